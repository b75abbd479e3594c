#pragma once
// frmEditBp1: where the visits of worksheet B Part I are keyed, on the practitioner lines
// below line 11. The earlier layout reads every column and hides the calculated ones; the
// 2024 layout reads only the keyed ones. Lines are neither added nor deleted here.

#include "shell/typed_cells.h"
#include "shell/worksheet_window.h"

class frmEditBp1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditBp1();
    // The visits keyed on the practitioner lines, in the layout the report had before a
    // period change (the other one than the period's own).
    static std::optional<ColumnCaption> TypedCell(const Currency& line, const QString& field);

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
};
