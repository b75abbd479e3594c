#pragma once
// frmEditS2: where the S-2 questionnaire is answered. Each line shows its own headings,
// unlocks only the cells the line has (and of those, an empty one a No answer makes
// superfluous stays locked), offers pick lists for its coded cells and checks every answer.

#include "shell/worksheet_window.h"

class frmEditS2 : public WorksheetWindow {
    Q_OBJECT
public:
    frmEditS2();

protected:
    QList<HeadingEntry> InitialHeadings() const override;
    RecordSource Query() const override;
    void FormatColumns() override;
    void AfterSetGrd() override;
    void RowColChange() override;
    void BeforeColUpdate(BeforeColUpdateArgs& args) override;
    void ButtonClick(int col) override;
    void Change(int col) override;

private:
    void ApplyLineRules();
};
