// The entries of the B Part I and B-1 edit windows as a user makes them: real clicks and keys
// on the xcb platform, the real "Entry Warning" and "Entry Error" boxes answered by a click.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/worksheet_window.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/test_responder.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/worksheets/bef/family_b_fixture.h"
#include "worksheets/bef/family_b_windows.h"
#include "worksheets/worksheet_modules.h"

#include <QPushButton>
#include <memory>

using namespace wintest;

namespace {

class WorksheetBEntries : public FamilyBFixture {
protected:
    void SetUp() override {
        FamilyBFixture::SetUp();
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
    }
    void TearDown() override {
        ResetProgramWiringAfterTest(main_);
        SetMessageBoxHandler(previousBoxes_);
        FamilyBFixture::TearDown();
    }
    static WorksheetWindow* OpenEdit(const char* code) {
        return OpenActiveWorksheetWindow("edit", code);
    }
    // The grid of an edit window: rows found by line number, values read from the table.
    static GridUnderTest Target(WorksheetWindow* window, const QString& table) {
        return {window->grd, [window](const QString& line) { return RowOfLine(window, line); },
                [window, table](const CellEntry& entry) {
                    const FieldValue value = Cell(table, entry.row.toLatin1().constData(),
                                                  window->grd->Column(entry.column).dataField);
                    return value.isNull() ? QString() : value.toText();
                }};
    }

    // Runs the entries one by one, the window made active again before each: Xvfb has no
    // window manager to give the focus back to it when a box closes.
    static void Enter(WorksheetWindow* window, const QString& table,
                      const QList<CellEntry>& entries) {
        for (const CellEntry& entry : entries) {
            ASSERT_TRUE(ShowAndActivate(window));
            RunCellEntries(Target(window, table), {entry});
        }
    }

    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBoxes_;
};

TEST_F(WorksheetBEntries, VisitsAreWholeNumbers) {
    MakeTables(2024, 6, 30);
    // Recalculate runs on a whole report only: S-3 Part I as its maker makes it.
    gDB->DropTable(QStringLiteral("S3p1"));
    InstallWorksheetModules();
    MakeOtherWorksheetTables();
    WorksheetWindow* edit = OpenEdit("Bp1");
    ASSERT_NE(edit, nullptr);
    // Grid columns of the 2024 layout: 3 medical visits, 5 IOP visits, 8 Medicare IOP visits.
    Enter(
        edit, "Bp1",
        {
            {"4", 3, "12.5", Qt::Key_Down, {{"being rounded", "OK"}}, "13"},
            {"5", 3, "abc", Qt::Key_Return, {{"only accepts numeric", "OK"}}, ""},
            {"9.11", 5, "7", Qt::Key_Down, {}, "7"},
            {"2", 8, "40", Qt::Key_Up, {}, "40"},
            {"3", 0, "9", Qt::Key_Down, {}, "3"}, // the line number is locked
            // After Recalculate the grid still takes the keys.
            {"4", 3, "12", Qt::Key_Return, {}, "12", {}, "14", "14", edit->cmdRecalculate},
            // ... and keeps the cell where the user was, not the first row's.
            {"9.11", 5, "8", Qt::Key_Return, {}, "8", {"9.11", 5}, "9", "9", edit->cmdRecalculate},
        });
}

TEST_F(WorksheetBEntries, BOneTakesTheRatioTheCountsAndLine1301InItsOwnColumns) {
    MakeTables(2021, 6, 30);
    SetB1("13", "Col_1", 4);
    WorksheetWindow* edit = OpenEdit("B1");
    ASSERT_NE(edit, nullptr);
    Enter(edit, "B1",
          {
              {"2", 2, "0.1234567", Qt::Key_Down, {{"being rounded", "OK"}}, "0.123457"},
              {"11", 3, "12.5", Qt::Key_Down, {{"being rounded", "OK"}}, "13"},
              {"13", 2, "x", Qt::Key_Return, {{"only accepts numeric", "OK"}}, "4"},
              {"13.01", 4, "5", Qt::Key_Up, {}, "5"},
              {"13", 2, "6", Qt::Key_Down, {}, "6"},
          });
    // Each character typed into a locked cell beeps.
    BeepCounter beeps;
    Enter(edit, "B1", {{"13.01", 2, "5", Qt::Key_Up, {}, ""}});
    EXPECT_EQ(beeps.count(), 1);
}

// An entry its filed field cannot carry is refused, the field's limit in the box, and the
// cell keeps what it held: B-1's ratio is filed with six decimals in 16 positions, its counts
// as whole numbers in 16.
TEST_F(WorksheetBEntries, BOneRefusesWhatItsFiledFieldsCannotCarry) {
    MakeTables(2021, 6, 30);
    InstallWorksheetModules();
    WorksheetWindow* edit = OpenEdit("B1");
    ASSERT_NE(edit, nullptr);
    Enter(edit, "B1",
          {
              {"2", 2, "123456789.5", Qt::Key_Down, {}, "123456789.5"},
              {"2",
               2,
               "1234567890.5",
               Qt::Key_Return,
               {{"1234567890.500000 takes 17 positions where its field F16.6 has 16", "OK"}},
               "123456789.5"},
              {"11", 3, "9000000000000000", Qt::Key_Down, {}, "9E+15"},
              {"11",
               3,
               "10000000000000000",
               Qt::Key_Return,
               {{"10000000000000000 takes 17 positions where its field I16 has 16", "OK"}},
               "9E+15"},
              // The box quotes what was typed, not the number the cell's check read.
              {"11",
               3,
               "10000000000000001",
               Qt::Key_Return,
               {{"['10000000000000001']", "OK"}},
               "9E+15"},
          });
}

} // namespace
