// The entry checks of the S-2 and S-3 Part I edit windows as a user meets them: keys typed
// into the real grid on a real display, the real boxes answered by clicking.

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/qt/qt_handlers.h"
#include "shell/frm_main.h"
#include "shell/globals.h"
#include "shell/worksheet_window.h"
#include "tests/shell/worksheet_windows_cleanup.h"
#include "tests/support/window_test_helper.h"
#include "tests/worksheets/s/family_s_fixture.h"
#include "worksheets/s/family_s.h"
#include "worksheets/s/family_s_windows.h"

using namespace wintest;

namespace {

class WorksheetSWindowsOnScreen : public FamilySFixture {
protected:
    void SetUp() override {
        FamilySFixture::SetUp();
        if (HasFatalFailure())
            return;
        previousBox_ = SetMessageBoxHandler(ShowQtMessageBox);
        SetPeriodEnd(2024, 6, 30);
        AddSites({"14-1851"});
        MakeTables();
        InstallWorksheetFamilyS();
        main_ = std::make_unique<frmMain>();
        InstallWorksheetFramework(*main_);
        InstallWorksheetWindowsS();
    }
    void TearDown() override {
        CloseWorksheetWindowsAfterTest(main_);
        SetMessageBoxHandler(previousBox_);
        FamilySFixture::TearDown();
    }
    static WorksheetWindow* OpenEdit(const char* code) {
        OpenWorksheetForm(QStringLiteral("edit"), QLatin1String(code));
        auto* window = dynamic_cast<WorksheetWindow*>(
            FindWorksheetForm(QStringLiteral("edit"), QLatin1String(code)));
        if (window) {
            EXPECT_TRUE(ShowAndActivate(window));
        }
        return window;
    }
    static GridUnderTest Target(WorksheetWindow* window, const QString& table) {
        return {window->grd,
                [window](const QString& line) {
                    const int field = window->dat->FieldIndex(QStringLiteral("LineNum"));
                    for (int row = 0; row < window->dat->RecordCount(); ++row)
                        if (window->dat->StoredValue(row, field).toCurrency() ==
                            *Currency::parse(line))
                            return row;
                    return -1;
                },
                [window, table](const CellEntry& entry) {
                    const QString field = window->dat->FieldName(entry.column);
                    return gDB
                        ->QueryValue(
                            QStringLiteral("SELECT %1 FROM %2 WHERE LineNum = ?").arg(field, table),
                            {*Currency::parse(entry.row)})
                        .toText();
                }};
    }
    // Each entry on the window active again: with no window manager under Xvfb, a closed
    // box gives the activation back to no one.
    static void RunEntries(WorksheetWindow* window, const QString& table,
                           const QList<CellEntry>& entries) {
        for (const CellEntry& entry : entries) {
            ASSERT_TRUE(ShowAndActivate(window));
            RunCellEntries(Target(window, table), {entry});
        }
    }
    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBox_;
};

enum S2Column { kAnswer = 2, kCol2 = 3, kCol3 = 4, kCol4 = 5 };

TEST_F(WorksheetSWindowsOnScreen, S2AnswersAreExpandedOrRefused) {
    for (const char* line : {"1", "2", "4"})
        SetCell("S2", line, "Col_1", "Yes");
    WorksheetWindow* edit = OpenEdit("S2");
    ASSERT_NE(edit, nullptr);
    // Today is 03/15/2024 by the test clock: two years on is the last valid report date.
    RunEntries(edit, "S2",
               {
                   {"4", kCol2, "c", Qt::Key_Down, {}, "Compiled"},
                   {"4", kCol2, "aud", Qt::Key_Down, {}, "Audited"},
                   {"4",
                    kCol2,
                    "x",
                    Qt::Key_Return,
                    {{"This field only accepts A/C/R for input."}},
                    "Audited"},
                   {"2", kCol3, "v", Qt::Key_Down, {}, "Voluntary"},
                   {"2", kCol3, "inv", Qt::Key_Down, {}, "Involuntary"},
                   {"2",
                    kCol3,
                    "n",
                    Qt::Key_Return,
                    {{"This field only accepts V/I for input."}},
                    "Involuntary"},
                   {"5", kAnswer, "maybe", Qt::Key_Return, {{"only accepts Yes or No"}}, "No"},
                   {"1", kCol2, "03/16/2026", Qt::Key_Return, {{"Please enter a valid date."}}, ""},
                   {"1", kCol2, "03/15/2026", Qt::Key_Down, {}, "03/15/2026"},
                   {"4", kCol3, "03/16/2026", Qt::Key_Down, {}, "03/16/2026"},
                   {"4",
                    kCol3,
                    "12/31/1965",
                    Qt::Key_Return,
                    {{"Please enter a valid date."}},
                    "03/16/2026"},
               });
}

TEST_F(WorksheetSWindowsOnScreen, S3PartOneVisitsAreWholeNumbersWithinTheColumnsRange) {
    WorksheetWindow* edit = OpenEdit("S3p1");
    ASSERT_NE(edit, nullptr);
    RunEntries(edit, "S3p1",
               {
                   {"1", 3, "abc", Qt::Key_Return, {{"only accepts numeric data"}}, ""},
                   {"1", 3, "12.5", Qt::Key_Down, {{"being rounded"}}, "13"},
                   {"1.01", 4, "-2.5", Qt::Key_Down, {{"being rounded"}}, "-3"},
                   {"3", 6, "3000000000", Qt::Key_Down, {{"Overflow"}}, ""},
               });
}

} // namespace
