// A site's line 14.ss, its table S1p2r(ss-1) and its S-3 Part I visit lines are matched by
// number alone. A report changed outside the program can lose one of them; the upgrade would
// then pair a site's line with another site's table, so opening checks them first.
#include "worksheets/s1/w_s1.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "store/missing_worksheet.h"
#include "store/opening_refusal.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_sites.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace {

const QString kS1p1 = QStringLiteral("S1p1");

bool NumbersASite(const Currency& line) {
    return line.fractionTicks() % (Currency::kScale / 100) == 0;
}

std::vector<Currency> SiteLines() {
    std::vector<Currency> lines;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM S1p1 WHERE LineNum > ? AND LineNum < ?"),
        {kSiteLineRun.low, kSiteLineRun.high});
    for (; !rs.Eof(); rs.MoveNext())
        lines.push_back(rs.Field(0).toCurrency());
    return lines;
}

QSet<int> SitesOfLines() {
    QSet<int> sites;
    for (const Currency& line : SiteLines()) {
        if (!NumbersASite(line))
            throw RefuseOpening(QStringLiteral("Worksheet %1 has line %2 among its site lines, "
                                               "which numbers no site.")
                                    .arg(GetWorksheetTitle(kS1p1), LineText(line)));
        sites.insert(SiteNumberOfLine(line));
    }
    return sites;
}

// The site reports whose tables the file has.
QSet<int> ReportsWithTables() {
    QSet<int> reports;
    for (const QString& table : gDB->TableNames())
        if (const std::optional<QString> item = WorksheetOfTable(table))
            if (IsSiteReportCode(*item))
                reports.insert(SiteReportOfCode(*item));
    return reports;
}

// Line 14's cells as ReadLine14 reads them, by the site headings the view shows them under.
const char* const kLine14Headings[] = {"Site Name", "CCN", "CBSA", "Date Requested",
                                       "Date Approved"};

Recordset ReadLine14() {
    return gDB->OpenSnapshot(
        QStringLiteral("SELECT Col_1, Col_2, Col_3, Col_4, Col_5 FROM S1p1 WHERE LineNum = ?"),
        {S1Line(14)});
}

// What the older layout's first site kept on line 14: a CCN, or a date.
bool HoldsSiteEntries(const Recordset& line14) {
    return !line14.Eof() && (NzText(line14.Field(1)).size() > 2 || !IsBlank(line14.Field(3)) ||
                             !IsBlank(line14.Field(4)));
}

// Sites 14.01 ... and their tables S1p2r00 ... pair by number, as the current layout has
// them; the older layout gave line 14 itself table 00.
bool SitesPairWithTablesByCurrentNumbers() {
    QSet<int> sites;
    for (const Currency& line : SiteLines()) {
        if (!NumbersASite(line))
            return false;
        sites.insert(SiteNumberOfLine(line));
    }
    QSet<int> tables;
    for (int report : ReportsWithTables())
        tables.insert(report + 1);
    // With neither, only line 13 tells: a consolidated report's one site stood on line 14.
    if (sites.isEmpty() && tables.isEmpty())
        return !ReadConsolidated();
    return sites == tables;
}

// An entry typed on the heading line of a current report (by hand, outside the program) is
// no site: it is removed and named, so that the user can type it where it belongs.
void ClearHeadingEntries(QStringList& mended) {
    const Recordset line14 = ReadLine14();
    if (!HoldsSiteEntries(line14))
        return;
    QStringList entries;
    for (int column = 0; column < line14.FieldCount(); ++column)
        if (!IsBlank(line14.Field(column)))
            entries << QStringLiteral("%1 \"%2\"")
                           .arg(QLatin1String(kLine14Headings[column]),
                                NzText(line14.Field(column)));
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = NULL, Col_2 = NULL, Col_3 = NULL, "
                                "Col_4 = NULL, Col_5 = NULL WHERE LineNum = ?"),
                 {S1Line(14)});
    mended << QStringLiteral("Line 14 of Worksheet %1 heads the list of consolidated sites and "
                             "holds no entries, but held %2; they are removed, and every site "
                             "keeps its own line, table and visit lines.")
                  .arg(GetWorksheetTitle(kS1p1), entries.join(QStringLiteral(", ")));
}

} // namespace

bool HasOlderSiteLayout() {
    return HoldsSiteEntries(ReadLine14()) && !SitesPairWithTablesByCurrentNumbers();
}

void CheckConsolidatedSites(QStringList& mended) {
    if (!gDB->TableExists(kS1p1) || HasOlderSiteLayout())
        return;
    ClearHeadingEntries(mended);
    const QSet<int> sites = SitesOfLines();
    const QSet<int> tables = ReportsWithTables();
    for (int report : tables)
        if (!sites.contains(report + 1))
            throw RefuseOpening(
                QStringLiteral("Worksheet %1 holds the answers of consolidated site %2, whose "
                               "line %2 Worksheet %3 does not have.")
                    .arg(GetWorksheetTitle(SiteReportCode(report)),
                         LineText(S1Line(14, report + 1)), GetWorksheetTitle(kS1p1)));
    QList<int> missing(sites.begin(), sites.end());
    std::sort(missing.begin(), missing.end());
    for (int site : missing) {
        if (tables.contains(site - 1))
            continue;
        MakeTableS1p2(site - 1);
        mended << QStringLiteral("Consolidated site %1 of Worksheet %2 had no table of its "
                                 "own; an empty one is made for it (%3): enter that site's "
                                 "answers there again.")
                      .arg(LineText(S1Line(14, site)), GetWorksheetTitle(kS1p1),
                           SiteReportCode(site - 1));
    }
    for (int report : ListedSiteReports()) {
        if (sites.contains(report + 1) || tables.contains(report))
            continue;
        gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = ?"),
                     {SiteReportCode(report)});
        mended << QStringLiteral("The worksheet directory listed %1, a site report the file "
                                 "does not have for a site Worksheet %2 does not list; it is no "
                                 "longer listed.")
                      .arg(SiteReportCode(report), GetWorksheetTitle(kS1p1));
    }
}
