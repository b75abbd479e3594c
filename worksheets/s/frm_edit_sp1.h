#pragma once
// frmEditSp1: the two entries the provider makes on worksheet S Part I, the number of
// resubmissions of an amended report (line 3) and the Medicare utilization (line 4, with
// its pick list). The other lines are derived or the contractor's.

#include "shell/worksheet_window.h"

class frmEditSp1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditSp1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
    void ButtonClick(int col) override;
    void Change(int col) override;
};
