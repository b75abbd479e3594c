#include "worksheets/s1/w_s1p1_layout.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/state_codes.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_sites.h"

#include <QDateTime>

namespace {

using Headings = QList<S1p1Heading>;

const Headings kSiteHeadings{{2, "1", "Site Name"},
                             {3, "2", "CCN"},
                             {4, "3", "CBSA"},
                             {5, "4", "Date Requested"},
                             {6, "5", "Date Approved"}};

bool IsQuestionLine(int whole) {
    return whole == 5 || whole == 9 || whole == 16 || whole == 19 || whole == 22 || whole == 23 ||
           whole == 24 || whole == 28;
}

// The headings of a line; the question lines also caption grid column 1 "Question".
Headings LineHeadings(const Currency& line) {
    const int whole = static_cast<int>(line.wholePart());
    const bool exact = line.fractionTicks() == 0;
    const S1p1Heading question{1, "0", "Question"};
    // Question lines are settled here, so 5 or 28 needs no case in the switch below. A sub-line
    // such as 5.01 is not exact and passes on.
    if (exact && IsQuestionLine(whole))
        return {question, {2, "1", "Answer (Y/N)"}};
    if (!exact)
        return whole == 14 ? kSiteHeadings : whole == 17 ? S1GrantHeadings() : Headings{};
    switch (whole) {
    case 1:
        return {{2, "1", "Site Name"},
                {3, "2", "Provider CCN"},
                {4, "3", "CBSA"},
                {5, "4", "Date Certified"},
                {6, "5", "Type of Control"}};
    case 2:
        return S1StreetHeadings();
    case 3:
        return S1CityHeadings();
    case 4:
        return {{2, "1", "Fiscal Year Start"}, {3, "2", "Fiscal Year End"}};
    case 6:
        return {{2, "1", "Name of Enty"}};
    case 7:
        return {{2, "1", "Street"}, {3, "2", "P.O. Box"}, {4, "3", "HRSA Award Number"}};
    case 8:
    case 12:
        return {{2, "1", "City"}, {3, "2", "State"}, {4, "3", "Zip"}};
    case 10:
        return {{2, "1", "Name of Chain Organization"}};
    case 11:
        return {{2, "1", "Street"}, {3, "2", "P.O. Box"}, {4, "3", "Home Office CCN"}};
    case 13:
        return {question,
                {2, "1", "Answer (Y/N)"},
                {3, "2", "Date Requested"},
                {4, "3", "Date Approved"},
                {5, "1", "# of FQHCs"}};
    case 15:
        return {question, {2, "1", "Type of FQHC"}, {3, "2", "Sub-Type"}};
    case 17:
        return S1GrantHeadings();
    case 18:
        return {question, {2, "1", "Answer (Y/N)"}, {3, "2", "Date of Coverage"}};
    case 20:
        return {question, {2, "1", "Claims-made / Occurrence"}};
    case 21:
        return {{2, "1", "Premiums"}, {3, "2", "Paid Losses"}, {4, "3", "Self Insurance"}};
    case 25:
    case 26:
        return {question,
                {2, "1", "Answer (Y/N)"},
                {3, "2", "FTE residents"},
                {4, "3", "Visits performed"}};
    case 27:
        return {question, {2, "1", "Answer (1/2)"}, {3, "2", "Expense"}};
    default:
        return {};
    }
}

bool ButtonOnCell(const Currency& line, int gridColumn, const Headings& headings) {
    const int whole = static_cast<int>(line.wholePart());
    const bool exact = line.fractionTicks() == 0;
    switch (gridColumn) {
    case 2:
        for (const S1p1Heading& heading : headings)
            if (heading.gridColumn == 2 && heading.caption.contains(u"Y/N"))
                return true;
        // The captions of these lines lack "Y/N", so they are named by number. The sub-line is not
        // tested here, so 17.01 gets its button as 17 does.
        return whole == 15 || whole == 17 || whole == 20 || whole == 27;
    case 3:
        return exact && (whole == 3 || whole == 8 || whole == 12);
    case 5:
        return exact && whole == 3;
    case 6:
        return exact && whole == 1;
    default:
        return false;
    }
}

// Reads the saved answer, not the one being typed. Any text starting with y or Y counts as yes.
bool StoredAnswerIsYes(int line) {
    return NzText(gDB->QueryValue(QStringLiteral("SELECT Col_1 FROM S1p1 WHERE LineNum = ?"),
                                  {S1Line(line)}))
        .toUpper()
        .startsWith(u'Y');
}

// The line whose answer governs a line's entries; 0 for none.
int GoverningLine(const Currency& line) {
    // A sub-line is governed by no line: 17.01 gives 0 although 17 gives 16.
    if (line.fractionTicks() != 0)
        return 0;
    switch (line.wholePart()) {
    case 6:
    case 7:
    case 8:
        return 5;
    case 10:
    case 11:
    case 12:
        return 9;
    case 17:
        return 16;
    case 20:
    case 21:
        return 19;
    default:
        return 0;
    }
}

// Removing a column that is not in the list does nothing, so several rules may lock the same
// column.
void Lock(QList<int>& unlocked, int gridColumn) {
    unlocked.removeAll(gridColumn);
}

void SiteAndGrantButtons(const S1p1CellContext& c, S1p1Layout& layout) {
    const int whole = static_cast<int>(c.line.wholePart());
    if (whole == 14) {
        layout.addEnabled = StoredAnswerIsYes(13) && CountSiteLines() < kMaxSites &&
                            gDB->QueryCurrency(QStringLiteral("SELECT Max(LineNum) FROM S1p1 WHERE "
                                                              "LineNum > ? AND LineNum < ?"),
                                               {kSiteLineRun.low, kSiteLineRun.high})
                                    .value_or(kSiteLineRun.low) < kLastSiteLine;
        layout.deleteEnabled = c.line.fractionTicks() != 0;
    } else if (whole == 17) {
        layout.addEnabled = CanAddGrantLine();
        layout.deleteEnabled = CanDeleteGrantLine();
    }
}

// Takes columns away and never adds one, so the order of these rules does not matter. Rules that
// use c.gridColumn judge just the current cell, so the layout must be worked out again when the
// cursor moves. Where currentCellEmpty is tested, a filled cell stays open and its old entry can
// still be changed or cleared.
void FurtherLocks(const S1p1CellContext& c, S1p1Layout& layout) {
    const int whole = static_cast<int>(c.line.wholePart());
    const bool exact = c.line.fractionTicks() == 0;
    const bool answerYes = c.rowAnswer.trimmed().toUpper().startsWith(u'Y');
    QList<int>& unlocked = layout.unlockedColumns;
    if (exact && whole == 1)
        Lock(unlocked, 4);
    if (exact && whole == 3) {
        Lock(unlocked, 5);
        Lock(unlocked, 6);
    }
    if (exact && whole == 13) {
        Lock(unlocked, 5);
        // With the answer "N", an empty Date Requested cell is locked, while one that holds a date
        // stays open.
        if (!answerYes && c.gridColumn >= 3 && c.currentCellEmpty)
            Lock(unlocked, c.gridColumn);
    }
    if (!exact && whole == 14) {
        Lock(unlocked, 4);
        if (!StoredAnswerIsYes(13))
            Lock(unlocked, c.gridColumn);
    }
    // An explicit N locks the date; a blank answer leaves it open.
    if (exact && whole == 18 && c.gridColumn == 3 &&
        c.rowAnswer.trimmed().toUpper().startsWith(u'N'))
        Lock(unlocked, 3);
    if (exact && whole == 27 && !c.rowAnswer.trimmed().startsWith(u'2') && c.gridColumn >= 3 &&
        c.currentCellEmpty)
        Lock(unlocked, c.gridColumn);
    const int governing = GoverningLine(c.line);
    if (governing != 0 && !StoredAnswerIsYes(governing) && c.gridColumn >= 2 && c.currentCellEmpty)
        Lock(unlocked, c.gridColumn);
}

} // namespace

Headings S1StreetHeadings() {
    return {{2, "1", "Street"}, {3, "2", "P.O. Box"}};
}

Headings S1CityHeadings() {
    return {{2, "1", "City"},
            {3, "2", "State"},
            {4, "3", "Zip"},
            {5, "4", "County"},
            {6, "5", "Rural / Urban"}};
}

Headings S1GrantHeadings() {
    return {{2, "1", "Type of HRSA"}, {3, "2", "Date of Grant"}, {4, "3", "Grant Award Number"}};
}

S1p1Layout EditLayoutS1p1(const S1p1CellContext& context) {
    S1p1Layout layout;
    layout.headings = LineHeadings(context.line);
    SiteAndGrantButtons(context, layout);
    // Must run before FurtherLocks, which can only remove columns. Column 1 carries the question
    // text and is never opened.
    for (const S1p1Heading& heading : layout.headings)
        if (heading.gridColumn >= 2 && !heading.caption.isEmpty())
            layout.unlockedColumns.append(heading.gridColumn);
    FurtherLocks(context, layout);
    layout.buttonOnCurrentCell = ButtonOnCell(context.line, context.gridColumn, layout.headings);
    return layout;
}

S1p1Layout ViewLayoutS1p1(const Currency& line, int gridColumn) {
    S1p1Layout layout;
    layout.headings = line == S1Line(14) ? kSiteHeadings : LineHeadings(line);
    layout.buttonOnCurrentCell = ButtonOnCell(line, gridColumn, layout.headings);
    return layout;
}

std::optional<QString> StateFillForLine3(const QString& stateCell) {
    // Any two characters count as a state here; whether such a code exists is not tested.
    if (stateCell.trimmed().size() == 2)
        return std::nullopt;
    const QString ccn = NzText(
        gDB->QueryValue(QStringLiteral("SELECT Col_2 FROM S1p1 WHERE LineNum = ?"), {S1Line(1)}));
    QString state;
    // The lookup uses the first two characters of the CCN, "05" for a CCN starting with 05. A
    // result other than 0 gives an empty text rather than nullopt, so the cell is blanked, not
    // kept.
    return LookupStateCode(state, ccn.left(2)) == 0 ? state : QString();
}

// Grid columns 2 and 3 are form columns 1 and 2.
bool IsIdentityCell(const Currency& line, int gridColumn) {
    return (line == S1Line(1) || line == S1Line(4)) && (gridColumn == 2 || gridColumn == 3);
}

bool IdentityChangeCancelled() {
    const FieldValue start =
        gDB->QueryValue(QStringLiteral("SELECT Col_1 FROM S1p1 WHERE LineNum = ?"), {S1Line(4)});
    // Without a valid start date there is nothing to compare, so no question is asked.
    if (!IsValidReportDate(start))
        return false;
    // A period starting on 2014-10-01 itself passes without the question; one starting on
    // 2014-09-30 brings it up.
    if (DateOfValue(start).value_or(0) >= DateValueOf(2014, 10, 1))
        return false;
    // Cancel is the second button and the default, so pressing Enter keeps the identity window
    // closed.
    return MsgBox(QStringLiteral("This Cost Report File is older then the 224 (10/1/14). The 222 "
                                 "must be used for ECR filings using this date. Please contact "
                                 "Kestrelon Systems for more information."),
                  vb::OKCancel | vb::Information | vb::DefaultButton2,
                  QStringLiteral("Caution")) == vb::Cancel;
}
