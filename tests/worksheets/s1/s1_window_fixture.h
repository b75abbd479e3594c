#pragma once
// The S-1 Part I windows over a report file with S-1 Part I and S-3 Part I (a period
// ending in 2024), installed in a main window's framework.

#include "shell/frm_main.h"
#include "shell/worksheet_forms.h"
#include "tests/shell/worksheet_windows_cleanup.h"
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
        InstallWorksheetFramework(*main_);
        InstallWorksheetWindowsS1();
    }
    void TearDown() override {
        CloseWorksheetWindowsAfterTest(main_);
        S1Fixture::TearDown();
    }

    std::unique_ptr<frmMain> main_;
};
