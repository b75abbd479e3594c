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
