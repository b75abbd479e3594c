#pragma once
// A report file with the worksheet tables the edit checks read, and clean: F-1 line 33 shows
// a net income, so a run finds nothing until a test puts a fault in.

#include "editchecks/edit_check_run.h"
#include "tests/editchecks/fixture_tables.h"
#include "tests/store/report_fixture.h"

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

class EditCheckReport : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        ASSERT_TRUE(CreateReportDatabase());
        // A test file need not wait for the disk after every commit.
        gDB->SetDiskSync(false);
        BuildWorksheetsTable();
        MakeFixtureWorksheets();
        SetCell("F1", "33", "Col_2", 100.0);
    }
    void TearDown() override {
        SetWorksheetFormsCloser({});
        ReportFixture::TearDown();
    }

    static void SetCell(const QString& table, const char* line, const QString& column,
                        const FieldValue& value) {
        const int changed = gDB->Execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE LineNum = ?")
                .arg(Database::QuoteIdentifier(table), Database::QuoteIdentifier(column)),
            {gDB->ColumnValue(table, column, value), Line(line)});
        ASSERT_EQ(changed, 1) << table.toStdString() << " line " << line;
    }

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
