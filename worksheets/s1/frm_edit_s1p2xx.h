#pragma once
// frmEditS1p2xx: where one consolidated site's S-1 Part II report is answered; one window
// per site report, which it knows by its code (its caption's end). Each line shows its own
// headings and opens only the cells it has; answers lock their dependent cells; pick lists
// fill coded answers and the county; Add and Delete act on the grant lines 6 to 6.99; the
// site name goes to the site's line on S-1 Part I.

#include "shell/worksheet_window.h"
#include "worksheets/s1/w_s1_lists.h"

class frmEditS1p2xx : public WorksheetWindow {
    Q_OBJECT
public:
    explicit frmEditS1p2xx(const QString& code);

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
    void ButtonClick(int col) override;
    void Change(int col) override;

private:
    int SiteReport() const;
    void ApplyLineRules();
    void ChooseItem(S1PickList list, const QString& item);
    void ChooseCounty(const QString& county);
    // Reloads every open worksheet window and puts the grid back on the current line, in
    // the column.
    void ReloadAllKeepingCell(int column);

    bool busy_ = false;
};
