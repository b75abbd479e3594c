#pragma once
// frmViewA: worksheet A, the trial balance of expenses, read-only: every line with its
// group, cost-center name and the seven amount columns. The model of the view windows.

#include "shell/worksheet_window.h"

class frmViewA : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewA();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void PrintWorksheet() override;
};
