#pragma once
// Every worksheet window over a new report file that has every line the worksheets know (a
// period of 2024, so that 31.10, 49.10 ... are there), in a main window wired as the program
// wires it (app/program_wiring.h), with the program's real message boxes: the fixture of the
// window tests that go through all worksheets, or several of them, on a real display.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/app_state.h"
#include "shell/worksheet_window.h"
#include "store/new_report.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "worksheets/worksheet_modules.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class WholeReportWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(reports_.isValid());
        InstallWorksheetModules();
        NewReportIdentity identity =
            TestReportIdentity(reports_.filePath(QStringLiteral("TEXT.CRF")));
        identity.fyStart = ToDateValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        identity.fyEnd = ToDateValue(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
        ASSERT_TRUE(BuildNewReportFile(identity));
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
    }
    void TearDown() override {
        ResetMainWindowHooksAfterTest(main_, previousBoxes_);
        TakeOpenReportDatabase().reset();
        gCRFPath.clear();
    }

    // The window shown and active.
    static WorksheetWindow* Open(const char* mode, const QString& code) {
        WorksheetWindow* window = OpenWorksheetWindow(mode, code.toLatin1().constData());
        if (window) {
            EXPECT_TRUE(wintest::ShowAndActivate(window)) << mode << " " << code.toStdString();
        }
        return window;
    }

    // The worksheets of the report file, in the order of its directory.
    static QStringList WorksheetCodes() {
        QStringList codes;
        Recordset rs = gDB->OpenSnapshot(
            QStringLiteral("SELECT Item FROM Worksheets WHERE Item <> 'Worksheets' ORDER BY Item"));
        for (; !rs.Eof(); rs.MoveNext())
            codes << rs.Field(QStringLiteral("Item")).toText();
        return codes;
    }

    static inline const QDateTime kToday{QDate(2025, 3, 15), QTime(10, 0)};
    FixedClock clock_{kToday};
    TemporarySettings settings_;
    QTemporaryDir reports_;
    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBoxes_;
};
