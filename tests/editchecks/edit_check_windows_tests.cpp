// The edit-check run with a worksheet window open on a real display: the run asks before it
// closes the windows to index a table, and a user who declines keeps them.

#include "app/program_wiring.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/worksheet_forms.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/editchecks/edit_check_fixture.h"
#include "tests/support/window_test_helper.h"
#include "worksheets/a/family_a.h"

namespace {

// Takes an index away from F1 while a worksheet window is open and checks that a run asks before
// it closes the window to make the index again. SetUp adds the main window and real message boxes
// to the fixture's report; TearDown removes them before the base fixture takes down the report.
// The one test goes through both answers.
class EditCheckWindows : public EditCheckReport {
protected:
    void SetUp() override {
        EditCheckReport::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so this one has to
        // stop by itself.
        if (HasFatalFailure())
            return;
        InstallWorksheetFamilyA();
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
    }
    void TearDown() override {
        ResetMainWindowHooksAfterTest(main_, previousBoxes_);
        EditCheckReport::TearDown();
    }
    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBoxes_;
};

TEST_F(EditCheckWindows, IndexingATableAsksToCloseTheWindowsFirst) {
    gDB->Execute("DROP INDEX ndxF1p1");
    // Cancel must come first: it leaves the index missing, which the OK pass needs to be asked
    // again.
    for (const char* answer : {"Cancel", "OK"}) {
        SCOPED_TRACE(answer);
        OpenWorksheetForm("view", "A");
        QWidget* view = FindWorksheetForm("view", "A");
        ASSERT_TRUE(view);
        ASSERT_TRUE(wintest::ShowAndActivate(view));
        wintest::BoxAnswerer boxes(
            {{"This process requires all forms to be closed.", QString::fromLatin1(answer)}});
        const std::vector<ErrorRow> rows = Findings();
        EXPECT_TRUE(boxes.finish());
        // Declining costs only the index; the checks still run and find the same.
        EXPECT_EQ(rows, std::vector<ErrorRow>({{" ", " ", "No errors found"}}));
        const bool closed = answer == std::string("OK");
        EXPECT_EQ(FindWorksheetForm("view", "A") != nullptr, !closed);
        EXPECT_EQ(gDB->Indexes("F1").size(), closed ? 1 : 0);
    }
}

} // namespace
