#pragma once
// frmViewS1p1: worksheet S-1 Part I read-only, with the headings of the current line and
// its pick lists, which change nothing here; prints the worksheet.

#include "shell/worksheet_window.h"

class frmViewS1p1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewS1p1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void PrintWorksheet() override;
    void RowColChange() override;
    void ButtonClick(int col) override;
};
