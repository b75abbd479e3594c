#pragma once
// frmEditS3p1: where the visits of S-3 Part I are keyed, for the report's own site and each
// consolidated site. The totals are calculated: their lines and column are not shown, and
// the line number, text and CCN cannot be changed.

#include "shell/typed_cells.h"
#include "shell/worksheet_window.h"

class frmEditS3p1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditS3p1();
    // The visits keyed here: columns 1 to 4 of every line but the totals.
    static std::optional<ColumnCaption> TypedCell(const Currency& line, const QString& field);

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
};
