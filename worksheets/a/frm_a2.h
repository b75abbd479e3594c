#pragma once
// The windows of worksheet A-2, the adjustments to expenses: frmViewA2 shows every line,
// the calculated lines 7 and 50 included; frmEditA2 keys the others, picks the basis from
// a menu, takes the cost center's name from the worksheet A line typed beside it, and
// adds and deletes the free lines 14 to 49.99.

#include "worksheets/a/family_a_columns.h"

class frmViewA2 : public FamilyAViewWindow {
    Q_OBJECT
public:
    frmViewA2();
};

class frmEditA2 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditA2();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void ButtonClick(int col) override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
    void AddLine() override;
    void DeleteLine() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyCellLocks();
};
