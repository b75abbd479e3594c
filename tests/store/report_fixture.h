#pragma once
// A fresh report file in a temporary folder, open as gDB, with a fixed clock and the
// identity of a small test provider. Closed and forgotten at the end of the test.

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/worksheet_registry.h"
#include "store/core_tables.h"
#include "tests/support/fixed_clock.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        gCRFFolder = folder_.path();
        gCRFTitle = QStringLiteral("TEST.CRF");
        gCRFPath = folder_.filePath(gCRFTitle);
        gFormNum = QStringLiteral("224");
        gProviderNumber = QStringLiteral("14-1850");
        gProviderName = QStringLiteral("Prairie Health Center");
        gFYStart = ToDateValue(QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        gFYEnd = ToDateValue(QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
    }
    void TearDown() override {
        TakeOpenReportDatabase().reset();
        gCRFPath.clear();
    }
    // Opens an empty report database without the core tables.
    void OpenEmptyDatabase() {
        Database::Create(gCRFPath)->Close();
        SetOpenReportDatabase(Database::Open(gCRFPath));
    }
    // A worksheet table's cell on a line ("12.01"), read from the open report.
    static FieldValue Cell(const QString& table, const char* line, const QString& column) {
        return gDB->QueryValue(
            QStringLiteral("SELECT %1 FROM %2 WHERE LineNum = ?")
                .arg(Database::QuoteIdentifier(column), Database::QuoteIdentifier(table)),
            {*Currency::parse(QString::fromLatin1(line))});
    }
    // The line numbers of a worksheet table in order, as "1", "1.01", "9.1".
    static QStringList LineNumbers(const QString& table) {
        QStringList lines;
        Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT LineNum FROM %1 ORDER BY LineNum")
                                             .arg(Database::QuoteIdentifier(table)));
        for (; !rs.Eof(); rs.MoveNext())
            lines << rs.Field(0).toCurrency().toString();
        return lines;
    }
    QTemporaryDir folder_;
    FixedClock clock_{QDate(2024, 3, 15), QTime(10, 30)};
};

// Makes, each by its maker, the worksheet tables of a report that the test has not made, lists
// those the test made without a directory row, and empties S-2's lines 9 and 10 so that its
// calculation asks nothing: Calculate and the ECR build refuse a report that lacks a
// worksheet. The worksheet modules must be installed. Returns the items made.
inline QStringList MakeOtherWorksheetTables() {
    QStringList made;
    for (const QString& item : CreationList()) {
        if (!gDB->TableExists(item)) {
            LookupWorksheetItem(item)->routines.makeTable(item);
            made << item;
        } else if (gDB->QueryValue(QStringLiteral("SELECT Item FROM Worksheets WHERE Item = ?"),
                                   {item})
                       .isNull()) {
            RecordWorksheetAction(item, QStringLiteral("Make"),
                                  LookupWorksheetItem(item)->item->level);
        }
    }
    if (made.contains(QStringLiteral("S2")))
        gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = NULL WHERE LineNum IN (90000, 100000)"));
    return made;
}
