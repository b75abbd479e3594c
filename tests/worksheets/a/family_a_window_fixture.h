#pragma once
// The worksheet A family's windows over a report file with the family's tables: the main
// window wired as the program wires it (app/program_wiring.h), and helpers that find, move
// to and type into a window's rows as the grid's editor hands entries over.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/worksheet_window.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/a/family_a.h"
#include "worksheets/a/family_a_windows.h"

#include <memory>

class FamilyAWindowFixture : public FamilyAFixture {
protected:
    void SetUp() override {
        FamilyAFixture::SetUp();
        if (HasFatalFailure())
            return;
        InstallWorksheetFamilyA();
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
    }
    void TearDown() override {
        ResetProgramWiringAfterTest(main_);
        FamilyAFixture::TearDown();
    }

    // Opens (or brings forward) the window of the worksheet in the mode ("view", "edit").
    static WorksheetWindow* OpenWindow(const char* mode, const char* code) {
        return OpenWorksheetWindow(mode, code);
    }

    static int RowOf(const WorksheetWindow* window, const char* line) {
        return RowOfLine(window, Line(line).toCurrency());
    }
    static void GoTo(WorksheetWindow* window, const char* line) {
        ASSERT_TRUE(window->grd->SetCurrentRow(RowOf(window, line))) << line;
    }
    static QString CurrentLine(const WorksheetWindow* window) {
        return window->grd->ColumnValue(0).toCurrency().toString(); // the line number column
    }
    // Types an entry into a cell of the current row, as the grid's editor hands it over.
    static bool Type(WorksheetWindow* window, int col, const QString& text) {
        return TypeIntoCurrentRow(window, col, text);
    }

    std::unique_ptr<frmMain> main_;
    ScriptedMessageBoxes boxes_;
};
