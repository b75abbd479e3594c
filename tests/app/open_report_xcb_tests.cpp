// The open report under the windows, on a real display: Save As with worksheet A's edit
// window (an entry committed, one still in the editor) and with the Edit Check Results
// window open, then typing, Recalculate and Close; a Save As that fails; and a Calculate
// held open by a test hook while the commands that would close, replace, rebuild or print
// the report are tried and keys are typed with the real X server (xdotool).

#include "app/frm_main.h"
#include "app/main_window_hooks.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/frm_view_error.h"
#include "platform/db/database.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/command_runner.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_window.h"
#include "store/calc_driver.h"
#include "store/new_report.h"
#include "tests/app/main_window_on_display.h"
#include "tests/shell/test_report_identity.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/skip_group.h"
#include "tests/support/test_responder.h"
#include "tests/support/window_on_screen.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"
#include "worksheets/worksheet_windows.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

enum EditColumn { kSalaries = 2, kOther = 3 };

// A cell of table A as text ("" for Null).
QString Stored(Database& db, const char* line, const char* column) {
    return db
        .QueryValue(QStringLiteral("SELECT %1 FROM A WHERE LineNum = ?")
                        .arg(Database::QuoteIdentifier(QLatin1String(column))),
                    {*Currency::parse(QString::fromLatin1(line))})
        .toText();
}

// The same in the report file at path, read on a connection of its own.
QString StoredIn(const QString& path, const char* line, const char* column) {
    return Stored(*Database::Open(path, true), line, column);
}

class OpenReportOnDisplay : public MainWindowOnDisplay {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowOnDisplay::SetUp());
        ASSERT_TRUE(BuildNewReportFile(TestReportIdentity(original_)));
        LeaveS2Consistent();
        main_ = ShowMainWindowOnReport(previousBoxes_);
    }

    // Worksheet A's edit window, shown and active.
    static WorksheetWindow* OpenEditA() { return OpenActiveWorksheetWindow("edit", "A"); }
    // Entries into the edit window, the stored value read from the open report.
    static void Enter(WorksheetWindow* edit, const QList<CellEntry>& entries) {
        RunCellEntries({edit->grd, [edit](const QString& line) { return RowOfLine(edit, line); },
                        [edit](const CellEntry& entry) {
                            return gDB
                                ->QueryValue(QStringLiteral("SELECT %1 FROM A WHERE LineNum = ?")
                                                 .arg(Database::QuoteIdentifier(
                                                     edit->grd->Column(entry.column).dataField)),
                                             {*Currency::parse(entry.row)})
                                .toText();
                        }},
                       entries);
    }
    // Clicks a cell and types into it, leaving the editor open.
    static void TypePending(WorksheetWindow* edit, const QString& line, int col,
                            const QString& text) {
        ASSERT_TRUE(ClickCell(edit->grd, RowOfLine(edit, line), col));
        TypeText(text);
        ASSERT_TRUE(edit->grd->IsEditing());
    }
    void SaveAs(const QString& target, const QList<Box>& boxes = {}) {
        ScriptedFileDialogs files;
        files.expect(QStringLiteral("Save Cost Report File As"), target);
        BoxAnswerer answers(boxes);
        main_->RunCommand(QStringLiteral("mnuReportSaveAs"));
        answers.finish(QStringLiteral("Save As"));
    }
    void Close() {
        BoxAnswerer answers({{QStringLiteral("requires all forms"), QStringLiteral("OK")}});
        main_->RunCommand(QStringLiteral("mnuReportClose"));
        answers.finish(QStringLiteral("Close"));
    }

    const QString original_ = folder_.filePath(QStringLiteral("ONE.CRF"));
    const QString copy_ = folder_.filePath(QStringLiteral("COPY.CRF"));
};

// What was committed and what was still in the editor go into both files; what is typed
// after Save As, and Recalculate, go into the copy alone; Close compacts the copy.
TEST_F(OpenReportOnDisplay, SaveAsGoesOnOnTheCopyInTheEditWindow) {
    WorksheetWindow* edit = OpenEditA();
    ASSERT_TRUE(edit);
    Enter(edit, {{"23", kSalaries, "1111", Qt::Key_Down, {}, "1111"}});
    TypePending(edit, QStringLiteral("25"), kOther, QStringLiteral("2222"));
    SaveAs(copy_);
    ASSERT_EQ(gCRFPath, copy_);
    ASSERT_TRUE(ShowAndActivate(edit));
    EXPECT_EQ(edit->grd->CurrentRow(), RowOfLine(edit, QStringLiteral("25")));
    EXPECT_EQ(edit->grd->CurrentColumn(), kOther);
    Enter(edit, {{"26", kOther, "12500", Qt::Key_Down, {}, "12500"}});
    {
        BoxAnswerer none({});
        QTest::mouseClick(edit->cmdRecalculate, Qt::LeftButton);
        none.finish(QStringLiteral("Recalculate"));
    }
    for (const QString& file : {original_, copy_}) {
        EXPECT_EQ(StoredIn(file, "23", "Col_1"), QStringLiteral("1111")) << file.toStdString();
        EXPECT_EQ(StoredIn(file, "25", "Col_2"), QStringLiteral("2222")) << file.toStdString();
    }
    EXPECT_EQ(StoredIn(copy_, "26", "Col_3"), QStringLiteral("12500"));
    EXPECT_EQ(StoredIn(original_, "26", "Col_2"), QString());
    EXPECT_EQ(StoredIn(original_, "26", "Col_3"), QString());
    Close();
    EXPECT_EQ(gDB, nullptr);
    EXPECT_EQ(StoredIn(copy_, "26", "Col_2"), QStringLiteral("12500"));
}

// The results window goes on on the copy: it reads its findings from there when next
// activated, and Close takes it with the report.
TEST_F(OpenReportOnDisplay, SaveAsKeepsTheResultsWindowOnTheCopy) {
    {
        BoxAnswerer none({});
        main_->RunCommand(QStringLiteral("mnuReportCalculate"));
        none.finish(QStringLiteral("Calculate"));
    }
    auto* results = dynamic_cast<frmViewError*>(FindLoadedWindow(QStringLiteral("frmViewError")));
    ASSERT_TRUE(results) << "a new report has findings";
    const int findings = results->dat->RecordCount();
    ASSERT_GT(findings, 0);
    ASSERT_TRUE(ShowAndActivate(main_.get()));
    SaveAs(copy_);
    ASSERT_EQ(gCRFPath, copy_);
    EXPECT_EQ(results->dat->GetDatabase(), gDB);
    {
        BoxAnswerer none({});
        ASSERT_TRUE(ShowAndActivate(results));
        none.finish(QStringLiteral("activating the results window"));
    }
    EXPECT_EQ(results->dat->RecordCount(), findings);
    ASSERT_TRUE(ShowAndActivate(main_.get()));
    Close();
    EXPECT_EQ(gDB, nullptr);
}

// A copy that cannot be written leaves the window on the original, where the next entry
// lands.
TEST_F(OpenReportOnDisplay, FailedSaveAsLeavesTheWindowOnTheOriginal) {
    WorksheetWindow* edit = OpenEditA();
    ASSERT_TRUE(edit);
    TypePending(edit, QStringLiteral("23"), kSalaries, QStringLiteral("3333"));
    SaveAs(folder_.filePath(QStringLiteral("no such folder/COPY.CRF")),
           {{QStringLiteral("Save As request failed"), QStringLiteral("OK")}});
    ASSERT_EQ(gCRFPath, original_);
    ASSERT_TRUE(ShowAndActivate(edit));
    Enter(edit, {{"25", kOther, "4444", Qt::Key_Down, {}, "4444"}});
    EXPECT_EQ(StoredIn(original_, "23", "Col_1"), QStringLiteral("3333"));
    EXPECT_EQ(StoredIn(original_, "25", "Col_2"), QStringLiteral("4444"));
}

// Held open in the middle of the run: the row typed before it is saved, the commands are
// off and refuse to run, and keys typed meanwhile are kept and run after it, never inside it.
TEST_F(OpenReportOnDisplay, NothingRunsInsideCalculate) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        SKIP_GROUP("xdotool", "xdotool is not installed");
    const BeepCounter beeps;
    ResetCommandNestingHighWater();
    WorksheetWindow* edit = OpenEditA();
    ASSERT_TRUE(edit);
    TypePending(edit, QStringLiteral("23"), kSalaries, QStringLiteral("4321"));
    Database* const open = gDB;
    bool held = false;
    SetCalculationStepHook([&](const QString&) {
        if (std::exchange(held, true))
            return;
        // On the run's own connection: it holds the file while it writes.
        EXPECT_EQ(Stored(*gDB, "23", "Col_1"), QStringLiteral("4321"));
        for (const char* name :
             {"mnuReportNew", "mnuReportOpen", "mnuReportClose", "mnuReportSaveAs",
              "mnuReportCalculate", "mnuReportPrint", "mnuReportPrintSelect", "mnuReportUtilities",
              "mnuReportUtilitiesReBuild", "mnuReportUtilitiesHeader", "mnuEditOpen",
              "mnuEditClose", "mnuViewOpen", "mnuReportExit"})
            EXPECT_FALSE(main_->Menu(QLatin1String(name))->isEnabled()) << name;
        EXPECT_FALSE(main_->cmdOpen->isEnabled());
        {
            BoxAnswerer none({});
            for (const char* name : {"mnuReportClose", "mnuReportSaveAs", "mnuReportNew",
                                     "mnuReportOpen", "mnuReportPrint", "mnuReportCalculate"})
                main_->RunCommand(QLatin1String(name));
            main_->ExitProgram();
            none.finish(QStringLiteral("commands inside Calculate"));
        }
        EXPECT_EQ(gDB, open);
        EXPECT_EQ(gCRFPath, original_);
        // Keys from the X server, typed into the edit window while the run yields.
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("type"), QStringLiteral("987")});
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("key"), QStringLiteral("Down")});
        // The run's own spin meets the keys: the mark sent after them comes out through it.
        ASSERT_TRUE(WaitForXQueue([] { DoEvents(); }));
        EXPECT_FALSE(edit->grd->IsEditing());
        EXPECT_EQ(Stored(*gDB, "23", "Col_1"), QStringLiteral("4321"));
    });
    const KeyPressWindows keysWentTo;
    {
        BoxAnswerer none({});
        main_->RunCommand(QStringLiteral("mnuReportCalculate"));
        none.finish(QStringLiteral("Calculate"));
    }
    ASSERT_TRUE(held);
    // Every key kept back has come out, after the run, to the window Calculate opened: its
    // results window, on top and active. The entry saved before the run stays as it was.
    ASSERT_TRUE(WaitForXInputHandled(main_.get()));
    ASSERT_TRUE(WaitUntil([&] { return !IsCommandRunning() && !edit->grd->IsCommitting(); }));
    QWidget* results = FindLoadedWindow(QStringLiteral("frmViewError"));
    ASSERT_TRUE(results) << "a new report has findings";
    ASSERT_TRUE(WaitForWindowManager());
    EXPECT_EQ(QApplication::activeWindow(), results);
    EXPECT_TRUE(StacksAbove(results, edit)) << "the results window is under the edit window";
    EXPECT_EQ(keysWentTo.windows(), QList<QWidget*>{results});
    EXPECT_FALSE(edit->grd->IsEditing());
    EXPECT_EQ(StoredIn(original_, "23", "Col_1"), QStringLiteral("4321"));
    EXPECT_GE(beeps.count(), 4) << "each start refused during the run beeps";
    EXPECT_EQ(CommandNestingHighWater(), 1);
    EXPECT_TRUE(main_->Menu(QStringLiteral("mnuReportClose"))->isEnabled());
}

} // namespace
