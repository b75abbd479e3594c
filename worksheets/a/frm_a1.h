#pragma once
// The windows of worksheet A-1, the reclassifications: frmViewA1 shows every line with the
// total line 100; frmEditA1 keys the entry lines 1 to 99, takes each cost center's name
// from the worksheet A line typed beside it, and adds and deletes whole lines.

#include "worksheets/a/family_a_columns.h"

class frmViewA1 : public FamilyAViewWindow {
    Q_OBJECT
public:
    frmViewA1();
};

class frmEditA1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditA1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
    void AddLine() override;
    void DeleteLine() override;

private:
    void ApplyLineButtons();
};
