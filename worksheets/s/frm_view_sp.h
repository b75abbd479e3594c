#pragma once
// frmViewSp1 and frmViewSp3: worksheet S Part I (all twelve lines, with the creation date
// and time columns) and Part III (the settlement) read-only. Either prints the whole of
// worksheet S into Spx.prt. Part III has no edit window.

#include "shell/worksheet_window.h"

class frmViewSp1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewSp1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void PrintWorksheet() override;
};

class frmViewSp3 : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewSp3();
    void FormSetup() override;

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void PrintWorksheet() override;
};
