#pragma once
// The view windows of worksheets E, E-1 and F-1: every line, read-only, with the print.

#include "shell/worksheet_window.h"

// frmViewE: the settlement. Its Previous button opens the previous worksheet's view as in
// every view window.
class frmViewE : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewE();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void PrintWorksheet() override;
};

// frmViewE1: the analysis of payments, amended or not.
class frmViewE1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewE1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void PrintWorksheet() override;
};

// frmViewF1: revenues and expenses; the amount columns are captioned by the current line
// (the payers on line 1).
class frmViewF1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewF1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void PrintWorksheet() override;
};
