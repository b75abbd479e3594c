// A site's line 14.ss, its table S1p2r(ss-1) and its S-3 Part I visit lines are matched by
// number alone. A report changed outside the program can lose one of them; the upgrade would
// then pair a site's line with another site's table, so opening checks them first.
#include "worksheets/s1/w_s1.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "store/missing_worksheet.h"
#include "store/opening_check.h"
#include "worksheets/s1/w_s1_lines.h"

#include <QSet>
#include <algorithm>

namespace {

const QString kS1p1 = QStringLiteral("S1p1");

QSet<int> SitesOfLines() {
    QSet<int> sites;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM S1p1 WHERE LineNum > ? AND LineNum < ?"),
        {S1Line(14), S1Line(15)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(0).toCurrency();
        if (line.fractionTicks() % (Currency::kScale / 100) != 0)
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

} // namespace

void CheckConsolidatedSites(QStringList& mended) {
    if (!gDB->TableExists(kS1p1) || HasOlderSiteLayout())
        return;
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
