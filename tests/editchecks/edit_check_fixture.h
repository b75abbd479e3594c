#pragma once
// A report file with the worksheet tables the edit checks read, and clean: F-1 line 33 shows
// a net income, so a run finds nothing until a test puts a fault in.

#include "editchecks/edit_check_run.h"
#include "platform/clock.h"
#include "tests/editchecks/fixture_tables.h"
#include "tests/store/report_fixture.h"

#include <QFile>
#include <ostream>
#include <vector>

struct ErrorRow {
    QString level, code, message;
    bool operator==(const ErrorRow&) const = default;
    friend void PrintTo(const ErrorRow& row, std::ostream* os) {
        *os << '{' << row.level.toStdString() << " | " << row.code.toStdString() << " | "
            << row.message.toStdString() << '}';
    }
};

inline ErrorRow NonFatal(const char* code, const QString& message) {
    return {QStringLiteral("Non-Fatal Error"), QString::fromLatin1(code), message};
}
inline ErrorRow Potential(const char* code, const QString& message) {
    return {QStringLiteral("Potential Error"), QString::fromLatin1(code), message};
}

class EditCheckReport : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        MakeReport(QDate(2023, 1, 1), QDate(2023, 12, 31));
    }
    // A new report file for the period in place of the open one: the tables as their makers
    // lay them out for the period, every rule satisfied. The S-2 answers the makers leave on
    // lines 9 and 10 belong to a line 8 of "Yes", so they are cleared here.
    void MakeReport(const QDate& start, const QDate& end) {
        if (gDB) {
            TakeOpenReportDatabase().reset();
            QFile::remove(gCRFPath);
        }
        gFYStart = ToDateValue(QDateTime(start, QTime(0, 0)));
        gFYEnd = ToDateValue(QDateTime(end, QTime(0, 0)));
        ASSERT_TRUE(CreateReportDatabase());
        // A test file need not wait for the disk after every commit.
        gDB->SetDiskSync(false);
        BuildWorksheetsTable();
        MakeFixtureWorksheets();
        SetCell("F1", "33", "Col_2", 100.0);
        SetCell("S2", "4", "Col_4", "No");
        for (const char* line : {"9", "10"})
            SetCell("S2", line, "Col_1", FieldValue::null());
        SetCell("S2", "17", "Col_1", "Pat");
        SetCell("S2", "17", "Col_2", "Lee");
        SetCell("S2", "17", "Col_3", "CPA");
        SetCell("S2", "18", "Col_1", "Lee & Co.");
        SetCell("S2", "19", "Col_1", "555-0100");
        SetCell("S2", "19", "Col_2", "pat@example.com");
        for (const char* column : {"Col_1", "Col_2", "Col_7"})
            SetCell("A", "100", column, 1000.0);
    }
    void TearDown() override {
        SetWorksheetFormsCloser({});
        ReportFixture::TearDown();
    }

public:
    static void SetCell(const QString& table, const char* line, const QString& column,
                        const FieldValue& value) {
        const int changed = gDB->Execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE LineNum = ?")
                .arg(Database::QuoteIdentifier(table), Database::QuoteIdentifier(column)),
            {gDB->ColumnValue(table, column, value), Line(line)});
        ASSERT_EQ(changed, 1) << table.toStdString() << " line " << line;
    }

protected:
    static std::vector<ErrorRow> ErrorRows() {
        std::vector<ErrorRow> rows;
        Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM Error"));
        for (; !rs.Eof(); rs.MoveNext())
            rows.push_back({rs.Field(0).toText(), rs.Field(1).toText(), rs.Field(2).toText()});
        return rows;
    }
    // The findings of one run, with the run's level.
    std::vector<ErrorRow> Findings(int* level = nullptr) {
        const int result = RunEditChecks();
        if (level)
            *level = result;
        return ErrorRows();
    }
};
