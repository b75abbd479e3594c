#pragma once
// frmEditA: where worksheet A is keyed: the salaries and other expenses of every line the
// user enters (subtotal and total lines are hidden) and the names of the cost centers of
// groups 12, 69 and 79, where sub-lines are added and deleted. The cell checks, line rules
// and the references of and A-2-1 Part I are worksheet A's engine routines; this
// window applies them. The model of the edit windows.

#include "shell/typed_cells.h"
#include "shell/worksheet_window.h"

class frmEditA : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditA();
    // Salaries and other of every line but the subtotals and total, where the line opens
    // them, and the name of a line the user names.
    static std::optional<ColumnCaption> TypedCell(const Currency& line, const QString& field);

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void AddLine() override;
    void DeleteLine() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
    void AfterColUpdate(int col) override;
    void RowColChange() override;

private:
    void ApplyLineRules();
    void RenameCostCenter();
    void RestoreStoredName();
};
