#pragma once
// The edit windows of worksheets E, E-1 and F-1. The lines each shows, its locks, cell
// checks and line blocks are the worksheets' engine rules (w_ef_edit_rules.h,
// w_ef_line_changes.h); these windows apply them.

#include "shell/typed_cells.h"
#include "shell/worksheet_window.h"

// frmEditE: the settlement's entry lines; the descriptions and sub-lines of line 14.
class frmEditE : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditE();
    // The amount of every line the window shows; the calculated lines are not shown.
    static std::optional<ColumnCaption> TypedCell(const Currency& line, const QString& field);

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void AddLine() override;
    void DeleteLine() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
    void AfterColUpdate(int col) override;
};

// frmEditE1: payments with their dates; the lump sums, and for an amended report the
// tentative and net settlements.
class frmEditE1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditE1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void AddLine() override;
    void DeleteLine() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
};

// frmEditF1: revenues by payer, allowances, and the specified lines of the additions,
// subtractions and other revenues.
class frmEditF1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditF1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void AddLine() override;
    void DeleteLine() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
};
