/*
 * Works out headings, open columns and buttons for one cell of a site report's grid. The headings
 * come first and drive the rest: they decide which columns open and, through their captions, part
 * of the pick-list buttons. The edit path then locks columns again by line and by the row's
 * answer, and on grant rows reads the site's table for Add and Delete. The view path needs no
 * database.
 */
#include "worksheets/s1/w_s1p2_layout.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "worksheets/s1/w_s1_lines.h"

#include <algorithm>

namespace {

using Headings = QList<S1p1Heading>;

bool IsGrantRow(const Currency& line) {
    return IsLineOfRun(kGrantRowRun, line);
}

bool IsAnswerOnlyLine(const Currency& line) {
    for (int whole : {5, 8, 11, 12, 16})
        if (line == S1Line(whole))
            return true;
    return false;
}

bool ButtonOnColumn(const Currency& line, int gridColumn, const Headings& headings) {
    const int whole = static_cast<int>(line.wholePart());
    switch (gridColumn) {
    case 2:
        // A "Y/N" caption brings the button by itself; lines such as 4 or 9 have other captions
        // and are named by number.
        return std::any_of(headings.cbegin(), headings.cend(),
                           [](const S1p1Heading& h) {
                               return h.gridColumn == 2 && h.caption.contains(u"Y/N");
                           }) ||
               whole == 4 || whole == 6 || whole == 9 || whole == 15 || whole == 16;
    case 4:
    case 6:
        return line == S1Line(1);
    case 5:
        return line == S1Line(3);
    default:
        return false;
    }
}

struct GrantRows {
    bool addEnabled = false;
    bool deleteEnabled = false;
};

GrantRows ReadGrantRows(const QString& table) {
    // A name that is not a site report code leaves both buttons off and never reaches the SQL.
    if (!IsSiteReportCode(table))
        return {};
    const QString quoted = Database::QuoteIdentifier(table);
    const bool grantReceived =
        NzText(gDB->QueryValue(QStringLiteral("SELECT Col_1 FROM %1 WHERE LineNum = ?").arg(quoted),
                               {S1Line(5)}))
            .left(1)
            .toUpper() == u"Y";
    // Both queries share these bounds, the lower included and the upper not, so the highest line
    // and the count describe the same rows.
    const SqlParams grantRows{kGrantRowRun.low, kGrantRowRun.high};
    const std::optional<Currency> highest = gDB->QueryCurrency(
        QStringLiteral("SELECT Max(LineNum) FROM %1 WHERE LineNum >= ? AND LineNum < ?")
            .arg(quoted),
        grantRows);
    const double count =
        gDB->QueryValue(
               QStringLiteral("SELECT Count(LineNum) FROM %1 WHERE LineNum >= ? AND LineNum < ?")
                   .arg(quoted),
               grantRows)
            .toDouble();
    // Without any grant row there is no highest line, and Add stays off.
    const bool room = highest && *highest < LastLineOfRun(kGrantRowRun);
    return {grantReceived && room, count > 1};
}

} // namespace

Headings HeadingsS1p2(const Currency& line) {
    const S1p1Heading question{1, "0", "Question"};
    const S1p1Heading answer{2, "1", "Answer (Y/N)"};
    // Must come before the test for sub-lines below, or 6.01 would end without headings.
    if (IsGrantRow(line))
        return {
            {2, "1", "Type of HRSA"}, {3, "2", "Date of Grant"}, {4, "3", "Grant Award Number"}};
    if (IsAnswerOnlyLine(line))
        return {question, answer};
    if (line.fractionTicks() != 0)
        return {};
    switch (line.wholePart()) {
    case 1:
        return {{2, "1", "Site Name"},           {3, "2", "Date Certified"},
                {4, "3", "Type of Control"},     {5, "4", "Date Decertified"},
                {6, "5", "V/I Decertification"}, {7, "6", "Date of CHOW"}};
    case 2:
        return S1StreetHeadings();
    case 3:
        return S1CityHeadings();
    case 4:
        return {question, {2, "1", "Type of FQHC"}, {3, "2", "Sub-Type"}};
    case 7:
        return {question, answer, {3, "2", "Date of Coverage"}};
    case 9:
        return {question, {2, "1", "Claims-made / Occurrence"}};
    case 10:
        return {{2, "1", "Premiums"}, {3, "2", "Paid Losses"}, {4, "3", "Self Insurance"}};
    case 13:
    case 14:
        return {question, answer, {3, "2", "FTE residents"}, {4, "3", "Visits performed"}};
    case 15:
        return {question, {2, "1", "Answer (1/2)"}, {3, "2", "Expense"}};
    default:
        return {};
    }
}

S1p2Layout EditLayoutS1p2(const QString& table, const S1p1CellContext& context) {
    const Currency& line = context.line;
    S1p2Layout layout;
    layout.headings = HeadingsS1p2(line);
    // On other lines both buttons keep their default, off, and the table is not read.
    if (IsGrantRow(line)) {
        const GrantRows grants = ReadGrantRows(table);
        layout.addEnabled = grants.addEnabled;
        layout.deleteEnabled = grants.deleteEnabled;
    }
    // Opens each answer column that has a heading; the locks below can only take columns away.
    for (const S1p1Heading& heading : layout.headings)
        if (heading.gridColumn >= 2)
            layout.unlockedColumns.append(heading.gridColumn);
    const auto lock = [&](int gridColumn) { layout.unlockedColumns.removeAll(gridColumn); };
    // Uses the answer as it stands in the grid, so a change takes effect before the row is saved.
    const bool yes = context.rowAnswer.trimmed().left(1).toUpper() == u"Y";
    if (line == S1Line(3)) {
        // The state comes from the site's CCN, county and designation from the county list.
        lock(3);
        lock(5);
        lock(6);
    } else if ((line == S1Line(7) || line == S1Line(13) || line == S1Line(14) ||
                line == S1Line(16)) &&
               context.gridColumn >= 3 && !yes && context.currentCellEmpty) {
        lock(context.gridColumn);
    } else if (line == S1Line(15) && context.gridColumn == 3 &&
               !context.rowAnswer.trimmed().startsWith(u'2') && context.currentCellEmpty) {
        // The expense belongs to answer 2; with 1 or no answer its empty cell is locked.
        lock(3);
    }
    layout.buttonOnCurrentCell = ButtonOnColumn(line, context.gridColumn, layout.headings);
    return layout;
}

S1p2Layout ViewLayoutS1p2(const Currency& line, int gridColumn) {
    S1p2Layout layout;
    layout.headings = HeadingsS1p2(line);
    // ButtonOnColumn has no button for column 3, so the state's button is added here for the view
    // window alone; in the edit window that column is locked.
    layout.buttonOnCurrentCell =
        ButtonOnColumn(line, gridColumn, layout.headings) || (gridColumn == 3 && line == S1Line(3));
    return layout;
}
