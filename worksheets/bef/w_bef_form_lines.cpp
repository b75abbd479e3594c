#include "worksheets/bef/w_bef_form_lines.h"

#include "worksheets/bef/w_ef_line_changes.h"
#include "worksheets/bef/w_f1.h"

void InstallFormLinesFamilyB() {
    FormLines fixed;
    fixed.wholeLinesFixed = true;
    for (const char* item : {"Bp1", "Bp2", "B1"})
        SetFormLines(QString::fromLatin1(item), fixed);
}

void InstallFormLinesFamilyEF() {
    FormLines e;
    e.wholeLinesFixed = true;
    e.addedByWindows = FormLineRuns(WindowLinesE());
    SetFormLines(QStringLiteral("E"), e);
    // Lump sums and tentative settlements: 3.01 to 3.49 and 3.50 to 3.98, the same under 5.
    FormLines e1;
    e1.wholeLinesFixed = true;
    e1.addedByWindows = FormLineRuns(WindowLinesE1());
    SetFormLines(QStringLiteral("E1"), e1);
    // The blocks add and delete whole lines, then sub-lines of the block's last whole line;
    // line 33, the net income, is the total.
    FormLines f1;
    f1.lastLineTotal = true;
    f1.addedByWindows = FormLineRuns(WindowLinesF1());
    // The older layout's entry lines 10 and 16 had sub-lines; where such a line held no amount
    // the upgrade puts the total line in its place and the sub-lines stay.
    for (const OlderEntryLineF1& older : kOlderEntryLinesF1)
        f1.olderLayout << SubLinesFrom(older.line, 1, older.line + 1);
    SetFormLines(QStringLiteral("F1"), f1);
}
