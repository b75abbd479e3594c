#pragma once
// The S-1 Part I windows over a report file with S-1 Part I and S-3 Part I (a period
// ending in 2024), in a main window wired as the program wires it (app/program_wiring.h).

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/popup_menu.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_window.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/worksheets/s1/s1_fixture.h"
#include "worksheets/s1/family_s1_windows.h"

#include <memory>

class S1WindowFixture : public S1Fixture {
protected:
    // The grid's columns: line number, line text and the form's columns 1 to 5.
    enum GridColumn { kLine = 0, kText = 1, kCol1 = 2, kCol2 = 3, kCol3 = 4, kCol4 = 5, kCol5 = 6 };

    void SetUp() override {
        S1Fixture::SetUp();
        SetPeriodEnd(2024, 12, 31);
        InstallWorksheetFamilyS1();
        MakeTableS1p1();
        MakeFixtureS3p1();
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        // A pick list shows as a menu that records itself and chooses chooseItem.
        previousPopup_ = SetPopupMenuHandler([this](const PopupMenu& menu) {
            shownMenu = menu;
            for (int i = 0; i < menu.Count(); ++i)
                if (menu.items[i].caption == chooseItem)
                    return i;
            return -1;
        });
    }
    void TearDown() override {
        SetPopupMenuHandler(previousPopup_);
        ResetProgramWiringAfterTest(main_);
        S1Fixture::TearDown();
    }

    static WorksheetWindow* Open(const char* mode, const char* code) {
        return OpenWorksheetWindow(mode, code);
    }
    static int RowOf(const WorksheetWindow* window, const char* line) {
        return RowOfLine(window, L(line).toCurrency());
    }
    static void GoTo(WorksheetWindow* window, const char* line, int col) {
        ASSERT_TRUE(window->grd->SetCurrentRow(RowOf(window, line))) << line;
        window->grd->SetCurrentColumn(col);
    }
    static QString Current(const WorksheetWindow* window) {
        return window->grd->ColumnValue(kLine).toCurrency().toString();
    }
    // Types into the current cell and ends the entry, as the grid's editor does.
    static bool Type(WorksheetWindow* window, int col, const QString& text) {
        return TypeIntoCurrentRow(window, col, text);
    }

    PopupMenu shownMenu;
    QString chooseItem;
    PopupMenuHandler previousPopup_;

    std::unique_ptr<frmMain> main_;
};
