#pragma once
// frmViewS2: the S-2 questionnaire read-only, with the edit window's headings line by line
// and its pick lists, whose items change nothing here; prints S2.prt.

#include "shell/worksheet_window.h"

class frmViewS2 : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewS2();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void ButtonClick(int col) override;
    void PrintWorksheet() override;
};
