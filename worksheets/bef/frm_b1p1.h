#pragma once
// The windows of worksheet B-1 (item code B1): frmViewB1p1 shows every line read-only,
// frmEditB1p1 takes the entered lines 2, 11, 13 and 13.01. Columns 2.01 and 2.02 are shown by
// the view window for a period ending on or after 2020-04-30 and by the edit window only for
// one ending after it, as the calculation uses them.

#include "shell/typed_cells.h"
#include "shell/worksheet_window.h"

class frmViewB1p1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmViewB1p1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void PrintWorksheet() override;
};

class frmEditB1p1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditB1p1();
    // The amounts of the entered lines; line 13.01 only in columns 2.01 and 2.02.
    static std::optional<ColumnCaption> TypedCell(const Currency& line, const QString& field);

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
    void RowColChange() override;
};
