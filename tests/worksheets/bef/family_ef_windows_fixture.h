#pragma once
// The window tests of worksheets E, E-1 and F-1: the report of FamilyEFFixture with the
// worksheets' routines installed, under a main window wired as the program wires it.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/worksheet_window.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/worksheets/bef/family_ef_fixture.h"
#include "worksheets/bef/family_ef.h"
#include "worksheets/bef/family_ef_windows.h"

#include <memory>

class FamilyEFWindowsFixture : public FamilyEFFixture {
protected:
    void SetUp() override {
        FamilyEFFixture::SetUp();
        if (HasFatalFailure())
            return;
        InstallWorksheetFamilyEF();
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
    }
    void TearDown() override {
        ResetProgramWiringAfterTest(main_);
        FamilyEFFixture::TearDown();
    }
    static WorksheetWindow* OpenWindow(const char* mode, const char* code) {
        return OpenWorksheetWindow(mode, code);
    }
    // The grid rows' line numbers, and the row of one.
    static QStringList GridLines(const WorksheetWindow* window) { return GridLineNumbers(window); }
    static int RowOf(const WorksheetWindow* window, const QString& line) {
        return RowOfLine(window, line);
    }

    std::unique_ptr<frmMain> main_;
};
