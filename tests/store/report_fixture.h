#pragma once
// A fresh report file in a temporary folder, open as gDB, with a fixed clock and the
// identity of a small test provider. Closed and forgotten at the end of the test.

#include "platform/db/database.h"
#include "shell/app_state.h"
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
