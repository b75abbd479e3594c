#pragma once
// frmEditS1p1: where worksheet S-1 Part I is answered. Each line shows its own headings and
// opens only the cells it has; answers of governing questions lock their dependent cells;
// pick lists fill coded answers; Add and Delete act on the consolidated sites and the grant
// lines; the identity cells of lines 1 and 4 open the identity window. The rules are the
// S-1 engine routines; this window applies them.

#include "platform/currency.h"
#include "shell/worksheet_window.h"
#include "worksheets/s1/w_s1_lists.h"

#include <optional>

class frmEditS1p1 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditS1p1();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void AddLine() override;
    void DeleteLine() override;
    void BeforeColEdit(int col, bool& cancel) override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
    void AfterColUpdate(int col) override;
    void RowColChange() override;
    void ButtonClick(int col) override;
    void Change(int col) override;
    void AfterRowSaved() override;
    bool QueryClose() override;

private:
    struct GridPosition {
        int row = -1;
        int column = 0;
    };
    void ApplyLineRules();
    void ChooseItem(S1PickList list, const QString& item);
    void ChooseAnswer(const QString& value);
    void ChooseCounty(const QString& county);
    void ChooseState(const QString& state);
    void AfterSiteCellUpdate(const Currency& line, int col);
    void AfterLine13Update();
    void EditReportIdentity();
    // The windows that show the tables a site change touches; false when one stays open.
    static bool UnloadSiteForms();
    static bool UnloadSiteReportForms();

    bool busy_ = false;
    bool choosingCounty_ = false;
    std::optional<Currency> savingLine_;
};
