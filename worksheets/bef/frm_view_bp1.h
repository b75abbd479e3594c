#pragma once
// frmViewBp1: worksheet B Part I, the cost per visit by practitioner type, read-only, in the
// layout of the report's period (the IOP columns 8.01, 10.01 and 12.01 from 2024).

#include "shell/worksheet_window.h"

class frmViewBp1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewBp1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void PrintWorksheet() override;
};
