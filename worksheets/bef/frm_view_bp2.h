#pragma once
// frmViewBp2: worksheet B Part II, the allowable direct GME cost, read-only. Part II is all
// calculated and has no edit window: Open Edit stays disabled.

#include "shell/worksheet_window.h"

class frmViewBp2 : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewBp2();
    void FormSetup() override;

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void PrintWorksheet() override;
};
