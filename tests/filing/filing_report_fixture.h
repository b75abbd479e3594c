#pragma once
// A whole report for the ECR writers: every worksheet table as its maker lays it out for
// 2023 and the identity table Master (no electronic signature).

#include "store/core_tables.h"
#include "tests/editchecks/edit_check_fixture.h"

class FilingReport : public EditCheckReport {
protected:
    void SetUp() override {
        EditCheckReport::SetUp();
        BuildMasterTable();
    }
};
