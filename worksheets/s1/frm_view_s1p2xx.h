#pragma once
// frmViewS1p2xx: one consolidated site's S-1 Part II report read-only, one window per site
// report, with the headings of the current line and its pick lists, which change nothing
// here; prints the report.

#include "shell/worksheet_window.h"

class frmViewS1p2xx : public WorksheetWindow {
    Q_OBJECT
public:
    explicit frmViewS1p2xx(const QString& code);

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void PrintWorksheet() override;
    void RowColChange() override;
    void ButtonClick(int col) override;
};
