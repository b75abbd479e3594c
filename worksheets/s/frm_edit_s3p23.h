#pragma once
// The edit windows of worksheet S-3 Parts II and III. The totals (Part II line 1, Part III
// column 3) are calculated and not shown; interns and residents take no contract entry.

#include "shell/typed_cells.h"
#include "shell/worksheet_window.h"

// Contract labor and benefit cost, whole dollars; a cleared amount is stored as 0.
class frmEditS3p2 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditS3p2();
    // Columns 1 and 2 of every line but the total line 1; interns and residents only 2.
    static std::optional<ColumnCaption> TypedCell(const Currency& line, const QString& field);

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
};

// Staff and contract FTEs in hundredths, and the hours of the work week on line 0, which
// takes only the staff column.
class frmEditS3p3 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditS3p3();
    // Columns 1 and 2 (not on line 0, nor for interns and residents); column 3 is the total.
    static std::optional<ColumnCaption> TypedCell(const Currency& line, const QString& field);

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
};
