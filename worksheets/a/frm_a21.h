#pragma once
// The windows of worksheet A-2-1. Part I (frmViewA21p1, frmEditA21p1): the costs of
// transactions with related organizations, each row against the worksheet A line whose
// name it takes; Part II (frmViewA21p2, frmEditA21p2): the related organizations with
// their symbol and percentages. The edit windows add and delete rows along each part's
// numbering (1 to 4 then 4.01 on; 6 to 10 then 10.01 on). Both parts print together.

#include "worksheets/a/family_a_columns.h"

class frmViewA21p1 : public FamilyAViewWindow {
    Q_OBJECT
public:
    frmViewA21p1();
};

class frmEditA21p1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditA21p1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void SelChange() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
    void AddLine() override;
    void DeleteLine() override;
};

class frmViewA21p2 : public FamilyAViewWindow {
    Q_OBJECT
public:
    frmViewA21p2();
};

class frmEditA21p2 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditA21p2();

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
    void ApplyDescriptionLock();
};
