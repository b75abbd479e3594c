// Worksheet A's edit window on a real display (xcb under Xvfb): cells clicked, typed and
// left with real key and mouse events, the program's real message boxes answered by
// clicking their buttons (tests/support/window_test_helper.h).

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/qt/qt_handlers.h"
#include "shell/frm_main.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_refresh.h"
#include "shell/worksheet_window.h"
#include "tests/shell/worksheet_windows_cleanup.h"
#include "tests/support/window_test_helper.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/a/family_a.h"
#include "worksheets/a/family_a_windows.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace wintest;

namespace {

enum EditColumn { kLine = 0, kName = 1, kSalaries = 2, kOther = 3 };

const QString kRounded = QStringLiteral("Your entry or modification is being rounded.");

class WorksheetAOnDisplay : public FamilyAFixture {
protected:
    void SetUp() override {
        FamilyAFixture::SetUp();
        if (HasFatalFailure())
            return;
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
        InstallWorksheetFamilyA();
        main_ = std::make_unique<frmMain>();
        InstallWorksheetFramework(*main_);
        InstallWorksheetWindowsA();
    }
    void TearDown() override {
        CloseWorksheetWindowsAfterTest(main_);
        SetMessageBoxHandler(previousBoxes_);
        FamilyAFixture::TearDown();
    }

    // Opens the edit window, shown and active.
    WorksheetWindow* OpenEdit() {
        OpenWorksheetForm(QStringLiteral("edit"), QStringLiteral("A"));
        auto* edit = dynamic_cast<WorksheetWindow*>(
            FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A")));
        if (!edit || !ShowAndActivate(edit))
            return nullptr;
        return edit;
    }

    static int RowOf(const WorksheetWindow* window, const QString& line) {
        const int field = window->dat->FieldIndex(QStringLiteral("LineNum"));
        const Currency wanted = *Currency::parse(line);
        for (int row = 0; row < window->dat->RecordCount(); ++row)
            if (window->dat->StoredValue(row, field).toCurrency() == wanted)
                return row;
        return -1;
    }
    // The grid of an edit window, its rows found by line number, the value stored in A.
    GridUnderTest Target(WorksheetWindow* edit) {
        return {edit->grd, [edit](const QString& line) { return RowOf(edit, line); },
                [edit](const CellEntry& entry) {
                    const QString field = edit->grd->Column(entry.column).dataField;
                    return gDB
                        ->QueryValue(QStringLiteral("SELECT %1 FROM A WHERE LineNum = ?")
                                         .arg(Database::QuoteIdentifier(field)),
                                     {*Currency::parse(entry.row)})
                        .toText();
                }};
    }

    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBoxes_;
};

// Issue 11, item 1: a cents entry in a whole-dollar cell, left with Down, opens the rounding
// box; answering it must not take the editor away under the running commit.
TEST_F(WorksheetAOnDisplay, CentsEntryLeftWithDownIsRoundedAndStored) {
    WorksheetWindow* edit = OpenEdit();
    ASSERT_NE(edit, nullptr);
    RunCellEntries(Target(edit),
                   {
                       {"25", kOther, "2500.50", Qt::Key_Down, {{kRounded, "OK"}}, "2501"},
                   });
    EXPECT_EQ(RowOf(edit, "26"), edit->grd->CurrentRow());
}

} // namespace
