#include "worksheets/a/w_a_form_lines.h"

#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "worksheets/a/w_a_edit_rules.h"
#include "worksheets/a/w_a_family_entries.h"
#include "worksheets/a/w_a_lines.h"

namespace {

Currency Line(int whole, int hundredths = 0) {
    return Currency::fromWhole(whole) + Currency::fromTicks(hundredths * 100);
}

// Every whole line of a new table A. Line 70 apart: the older layout, which the upgrade
// converts, ended the other-services group on line 69.
QList<Currency> StandardLinesA() {
    QList<Currency> lines;
    for (const DefaultLineA& line : DefaultLinesA(gFYEnd))
        if (line.line.fractionTicks() == 0 && line.line != Line(70))
            lines << line.line;
    return lines;
}

// A's specify groups take sub-lines; its lines 31.10 and 31.11 stay when the period moves back.
FormLines FormLinesA() {
    FormLines form;
    form.wholeLinesFixed = true;
    form.lastLineTotal = true;
    // Each holds at most ten lines: x and x.01 to x.09.
    for (const int group : kSpecifyGroupsA)
        form.addedByWindows << SubLinesFrom(group, 1, group, kMaxGroupLinesA);
    // The IOP practitioners' lines of 2024 stay when the period moves back.
    for (const DefaultLineA& line : IopPractitionerLinesA())
        form.keptByUpgrade << line.line;
    form.standardLines = StandardLinesA;
    return form;
}

FormLines FormLinesA2() {
    FormLines form;
    form.lastLineTotal = true;
    form.addedByWindows = FormLineRuns(WindowLinesA2());
    return form;
}

} // namespace

void InstallFormLinesFamilyA() {
    SetFormLines(QStringLiteral("A"), FormLinesA());
    // A-1's entries lie below its total line 100.
    FormLines a1;
    a1.wholeLinesFixed = true;
    a1.lastLineTotal = true;
    a1.addedByWindows = FormLineRuns(WindowLinesA1());
    SetFormLines(QStringLiteral("A1"), a1);
    SetFormLines(QStringLiteral("A2"), FormLinesA2());
    // A-2-1 Part I: rows 1 to 4, then 4.01 to 4.99, before its total line.
    FormLines a21p1;
    a21p1.lastLineTotal = true;
    a21p1.addedByWindows = FormLineRuns(WindowLinesA21p1());
    SetFormLines(QStringLiteral("A21p1"), a21p1);
    // A-2-1 Part II starts empty: rows 6 to 10, then 10.01 to 10.99.
    FormLines a21p2;
    a21p2.addedByWindows = FormLineRuns(WindowLinesA21p2());
    SetFormLines(QStringLiteral("A21p2"), a21p2);
}
