#include "worksheets/s1/w_s1.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "store/upgrade_driver.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_site_reports.h"

#include <vector>

namespace {

constexpr Currency kHundredth = Currency::fromTicks(Currency::kScale / 100);

std::vector<Currency> LinesOf14(bool descending) {
    std::vector<Currency> lines;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM S1p1 WHERE LineNum >= ? AND LineNum < ? ORDER BY "
                       "LineNum ") +
            (descending ? QStringLiteral("DESC") : QStringLiteral("ASC")),
        {kSiteLineRun.low, kSiteLineRun.high});
    for (; !rs.Eof(); rs.MoveNext())
        lines.push_back(rs.Field(0).toCurrency());
    return lines;
}

void MakeLine14AHeading() {
    // One statement would meet its own next line in the unique index: highest first.
    for (const Currency& line : LinesOf14(/*descending=*/true))
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET LineNum = ? WHERE LineNum = ?"),
                     {line + kHundredth, line});
    InsertLineIfMissing(QStringLiteral("S1p1"),
                        {QStringLiteral("LineNum"), QStringLiteral("Description")},
                        {S1Line(14), SiteListText()});
}

// A site's S-3 Part I visit lines follow its line to its new number. The number is free
// there: opening refuses a report with visit lines of a site it does not list.
void MoveVisitLines(int from, int to) {
    if (!gDB->TableExists(QStringLiteral("S3p1")))
        return;
    const QList<SiteVisitLine> old = SiteVisitLines(from, /*withIop=*/true);
    const QList<SiteVisitLine> moved = SiteVisitLines(to, /*withIop=*/true);
    for (qsizetype i = 0; i < old.size(); ++i)
        gDB->Execute(QStringLiteral("UPDATE S3p1 SET LineNum = ? WHERE LineNum = ?"),
                     {moved[i].line, old[i].line});
}

// Site lines 14.01, 14.03, 14.04 become 14.01, 14.02, 14.03, in their order, with their
// visit lines.
void CloseSiteLineGaps() {
    Currency expected = S1Line(14);
    for (const Currency& line : LinesOf14(/*descending=*/false)) {
        if (line == S1Line(14)) {
            expected = line + kHundredth;
            continue;
        }
        if (line != expected) {
            gDB->Execute(QStringLiteral("UPDATE S1p1 SET LineNum = ? WHERE LineNum = ?"),
                         {expected, line});
            MoveVisitLines(SiteNumberOfLine(line), SiteNumberOfLine(expected));
        }
        expected += kHundredth;
    }
}

void UpdateSiteReportTexts(const QString& table) {
    const QString quoted = Database::QuoteIdentifier(table);
    gDB->Execute(QStringLiteral("UPDATE %1 SET Description = ? WHERE LineNum = ?").arg(quoted),
                 {MalpracticeText(), S1Line(8)});
    if (!PeriodHasContractLabor())
        return;
    gDB->Execute(QStringLiteral("UPDATE %1 SET Description = ? WHERE LineNum = ?").arg(quoted),
                 {OwnOrLeaseText(true), S1Line(15)});
    InsertLineIfMissing(table, {QStringLiteral("LineNum"), QStringLiteral("Description")},
                        {S1Line(kContractLaborLineSite), ContractLaborText()});
}

// Reports 00, 02, 05 become 00, 01, 02: each moves down to the count of the reports before,
// with its table, index and title, as its site line did. Opening has checked that every site
// line has its report and every report its line, so they stay paired. A table left under
// that number that no directory row names gives way; it would otherwise hide the site's own
// answers.
void RenumberSiteReports(SiteReportMover& reports) {
    QList<int> listed = ListedSiteReports();
    for (int counter = 0; counter < listed.size(); ++counter) {
        if (listed[counter] != counter) {
            reports.Move(listed[counter], counter);
            listed[counter] = counter;
        }
        UpdateSiteReportTexts(SiteReportCode(counter));
    }
}

} // namespace

void UpgradeTablesS1p2() {
    Transaction upgrade(*gDB);
    SiteReportMover reports(SiteReportMover::Leftover::GivesWay);
    RenumberSiteReports(reports);
    reports.Finish();
    upgrade.Commit();
}

void UpgradeTableS1p1() {
    if (HasOlderSiteLayout())
        MakeLine14AHeading();
    gDB->Execute(QStringLiteral(
                     "UPDATE S1p1 SET Col_1 = NULL, Col_2 = NULL, Col_3 = NULL WHERE LineNum = ?"),
                 {S1Line(14)});
    gDB->Execute(
        QStringLiteral("UPDATE S1p1 SET Description = ? WHERE LineNum > ? AND LineNum < ?"),
        {SiteLineText(), kSiteLineRun.low, kSiteLineRun.high});
    CloseSiteLineGaps();
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Description = ? WHERE LineNum = ?"),
                 {MalpracticeText(), S1Line(19)});
    if (!PeriodHasContractLabor())
        return;
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Description = ? WHERE LineNum = ?"),
                 {OwnOrLeaseText(true), S1Line(27)});
    InsertLineIfMissing(QStringLiteral("S1p1"),
                        {QStringLiteral("LineNum"), QStringLiteral("Description")},
                        {S1Line(kContractLaborLineS1p1), ContractLaborText()});
}
