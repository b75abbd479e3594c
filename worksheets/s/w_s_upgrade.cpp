#include "worksheets/s/w_s_upgrade.h"

#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/opening_check.h"
#include "store/opening_value_check.h"
#include "store/upgrade_driver.h"
#include "worksheets/s/w_s.h"
#include "worksheets/s/w_s3.h"
#include "worksheets/s/w_s3_lines.h"
#include "worksheets/s/w_s_form_lines.h"
#include "worksheets/s1/w_s1.h"

#include <QSet>

namespace {

const QStringList kLineColumns{QStringLiteral("LineNum"), QStringLiteral("Description")};
const QStringList kVisitColumns{QStringLiteral("LineNum"), QStringLiteral("Description"),
                                QStringLiteral("Col_0")};

// Column 4 of S-2, which tables of the older layout lack.
const QString kS2AnswerColumn = QStringLiteral("Col_4");

const QString kS2Line4Text = QStringLiteral(
    "Were the financial statements prepared by a certified public accountant? (Y/N) If yes, "
    "enter (A)udited, (C)ompiled, or (R)eviewed in column 2. Submit complete copy of financial "
    "statements or enter date available in column 3. Column 4: are the cost report total "
    "expenses and total revenues different from those on the filed financial statements? If "
    "yes, submit reconciliation.");

void InsertLines(const QString& table, const QList<S3Line>& lines) {
    for (const S3Line& line : lines)
        InsertLineIfMissing(table, kLineColumns, {line.line, line.description});
}

// The mental health lines of 2024 (9.10 and 9.11 of Part II, 23.10 and 23.11 of Part III)
// follow the period end both ways.
void FollowMentalHealthLines(const QString& table, int whole) {
    const Currency therapist = S3LineNumber(whole, 10);
    const Currency counselor = S3LineNumber(whole, 11);
    if (S3HasLinesOf2024()) {
        InsertLines(table, {{therapist, QStringLiteral("Marriage and Family Therapist")},
                            {counselor, QStringLiteral("Mental Health Counselor")}});
    } else {
        RemoveLinesOfOtherPeriod(table, QStringLiteral("LineNum IN (?, ?)"), {therapist, counselor},
                                 kLineColumns);
    }
}

// The sub-lines that are no visit line of a site S-1 Part I has: a visit sub-line is a
// hundredth of line 1, 3, 5 or 23 whose site line S-1 Part I has.
std::vector<Currency> SubLinesWithoutSite(const QSet<int64_t>& siteHundredths) {
    std::vector<Currency> orphans;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT LineNum FROM S3p1 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(0).toCurrency();
        const int64_t fraction = line.fractionTicks();
        if (fraction == 0)
            continue;
        const int64_t whole = line.wholePart();
        const bool visitLine = whole == 1 || whole == 3 || whole == 5 || whole == 23;
        if (!visitLine || fraction % 100 != 0 || !siteHundredths.contains(fraction / 100))
            orphans.push_back(line);
    }
    return orphans;
}

QSet<int64_t> SiteHundredths(const QList<S3p1Site>& sites) {
    QSet<int64_t> siteHundredths;
    for (const S3p1Site& site : sites)
        siteHundredths.insert(site.line.fractionTicks() / 100);
    return siteHundredths;
}

void InsertVisitLines(const Currency& siteLine, const QString& ccn) {
    for (const S3p1SiteLine& line : S3p1LinesOfSite(siteLine))
        InsertLineIfMissing(QStringLiteral("S3p1"), kVisitColumns,
                            {line.line, line.description, ccn});
}

void MatchVisitLinesToSites() {
    QList<S3p1Site> sites = ConsolidatedSitesOfS1p1();
    // A line number with more than two decimals names no site.
    sites.removeIf([](const S3p1Site& site) { return site.line.fractionTicks() % 100 != 0; });
    for (const Currency& line : SubLinesWithoutSite(SiteHundredths(sites)))
        gDB->Execute(QStringLiteral("DELETE FROM S3p1 WHERE LineNum = ?"), {line});
    // Line 14 heads the sites; the main visit lines are its own and stay as they are.
    const Currency heading = S3LineNumber(14);
    Recordset line14 =
        gDB->OpenSnapshot(QStringLiteral("SELECT Col_2 FROM S1p1 WHERE LineNum = ?"), {heading});
    if (!line14.Eof())
        InsertVisitLines(heading, NzText(line14.Field(0)));
    for (const S3p1Site& site : sites)
        InsertVisitLines(site.line, site.ccn);
}

void FollowTotalAndIopLines() {
    InsertLines(QStringLiteral("S3p1"),
                {{S3LineNumber(20), QStringLiteral("Total FQHC Medical Visits")},
                 {S3LineNumber(21), QStringLiteral("Total FQHC Mental Health Visits")},
                 {S3LineNumber(22),
                  QStringLiteral("Total FQHC Visits Performed by Interns and Residents")}});
    if (S3HasLinesOf2024())
        InsertLines(QStringLiteral("S3p1"),
                    {{S3LineNumber(23), QStringLiteral("IOP Visits")},
                     {S3LineNumber(25), QStringLiteral("Total IOP Visits")},
                     {S3LineNumber(26), QStringLiteral("Total FQHC Visits")}});
    else
        RemoveLinesOfOtherPeriod(QStringLiteral("S3p1"), QStringLiteral("LineNum > ?"),
                                 {S3LineNumber(22)}, kVisitColumns);
}

// The upgrade removes the visit lines of sites S-1 Part I lacks; opening refuses a report
// that has any, since the numbers of its sites no longer tell where their visits belong.
void RefuseVisitLinesWithoutSite(QStringList&) {
    // The older site layout is converted by the upgrade, which then makes the visit lines.
    if (!gDB->TableExists(QStringLiteral("S3p1")) || !gDB->TableExists(QStringLiteral("S1p1")) ||
        HasOlderSiteLayout())
        return;
    const std::vector<Currency> orphans =
        SubLinesWithoutSite(SiteHundredths(ConsolidatedSitesOfS1p1()));
    if (orphans.empty())
        return;
    throw RefuseOpening(QStringLiteral("Worksheet %1 has line %2, which is no visit line of a "
                                       "consolidated site that Worksheet %3 lists.")
                            .arg(GetWorksheetTitle(QStringLiteral("S3p1")),
                                 orphans.front().toString(),
                                 GetWorksheetTitle(QStringLiteral("S1p1"))));
}

} // namespace

void UpgradeTableS2() {
    if (gDB->FieldExists(QStringLiteral("S2"), kS2AnswerColumn))
        return;
    FieldDef col4{kS2AnswerColumn, DaoType::Text, 255};
    col4.allowZeroLength = true;
    gDB->AddField(QStringLiteral("S2"), col4);
    DoEvents();
    gDB->Execute(QStringLiteral("UPDATE S2 SET Description = ?, Col_4 = 'No' WHERE LineNum = ?"),
                 {kS2Line4Text, S3LineNumber(4)});
}

void UpgradeTableS3p1() {
    // Without S-1 Part I there are no sites to match, and no CCN to copy: the visit lines
    // are left as they are rather than taken for those of removed sites.
    const bool hasSites = gDB->TableExists(QStringLiteral("S1p1"));
    if (hasSites)
        MatchVisitLinesToSites();
    FollowTotalAndIopLines();
    if (!hasSites)
        return;
    Recordset line1 = gDB->OpenSnapshot(QStringLiteral("SELECT Col_2 FROM S1p1 WHERE LineNum = ?"),
                                        {S3LineNumber(1)});
    if (line1.Eof())
        return;
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_0 = ? WHERE LineNum IN (?, ?, ?, ?)"),
                 {NzText(line1.Field(0)), S3LineNumber(1), S3LineNumber(3), S3LineNumber(5),
                  S3LineNumber(23)});
}

void UpgradeTableS3p2() {
    FollowMentalHealthLines(QStringLiteral("S3p2"), 9);
}

void UpgradeTableS3p3() {
    const std::pair<int, const char*> texts[] = {{18, "Nurse Practitioner"},
                                                 {19, "Visiting Registered Nurse"},
                                                 {20, "Visiting Licensed Practical Nurse"}};
    for (const auto& [line, text] : texts)
        gDB->Execute(QStringLiteral("UPDATE S3p3 SET Description = ? WHERE LineNum = ?"),
                     {QString::fromLatin1(text), S3LineNumber(line)});
    FollowMentalHealthLines(QStringLiteral("S3p3"), 23);
}

void InstallUpgradesFamilyS() {
    SetUpgradeProcedure(QStringLiteral("UpgradeTableSp1"), UpgradeTableSp1);
    SetUpgradeProcedure(QStringLiteral("UpgradeTableS2"), UpgradeTableS2);
    SetUpgradeProcedure(QStringLiteral("UpgradeTableS3p1"), UpgradeTableS3p1);
    SetUpgradeProcedure(QStringLiteral("UpgradeTableS3p2"), UpgradeTableS3p2);
    SetUpgradeProcedure(QStringLiteral("UpgradeTableS3p3"), UpgradeTableS3p3);
    SetOpeningCheck(QStringLiteral("S3p1VisitLines"), RefuseVisitLinesWithoutSite);
    SetColumnsAddedByUpgrade(QStringLiteral("S2"), {kS2AnswerColumn});
    InstallFormLinesFamilyS();
}
