#include "worksheets/s1/w_s1.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/worksheet_registry.h"
#include "store/core_tables.h"
#include "worksheets/s1/w_s1_lines.h"

#include <QDateTime>

namespace {

// The cells of S-1 are text; 255 characters hold every entry the cell rules accept.
constexpr int kCellSize = 255;

// Texts Part I and Part II share.
const char* const kTypeOfOrganization =
    "What type of organization is this FQHC? If you operate as more than one sub-type of an "
    "organization enter all of the applicable characters (see instructions).";
const char* const kDeeming =
    "Did this FQHC submit an initial deeming or annual redeeming application for medical "
    "malpractice coverage under the FTCA with HRSA? (Y/N) If yes, enter the effective date of "
    "coverage.";
const char* const kClaimsMade = "Is this malpractice insurance a claims-made or occurrence "
                                "policy? (1=claims-made, 2=occurrence)";
const char* const kAmounts = "List amounts of malpractice premiums, paid losses or self-insurance.";
const char* const kApprovedGme = "Is this FQHC involved in training residents in an approved GME "
                                 "program in accordance with 42 CFR 405.2468(f)? (Y/N)";
const char* const kUnapprovedGme =
    "Is this FQHC involved in training residents in an unapproved GME program? (Y/N)";
const char* const kPcre =
    "Did this FQHC receive a Primary Care Residency Expansion(PCRE) grant authorized under Part "
    "C of Title VII of the PHS Act from HRSA? (Y/N) If Y, enter the number of primary care FTE "
    "residents that your FQHC trained in this cost reporting period for which your FQHC "
    "received PCRE funding and the total number of visits performed by residents funded by the "
    "PCRE grant in this cost reporting period. (see instructions)";
const char* const kThc =
    "Did this FQHC receive a Teaching Health Center development grant authorized under Part C "
    "of Title VII of the PHS Act from HRSA? (Y/N) If Y, enter the number of FTE residents that "
    "your FQHC trained and received funding through your THC grant in this cost reporting "
    "period and the total number of visits performed by residents funded by the THC grant in "
    "this cost reporting period. (see instructions)";
const char* const kGrantType =
    "indicate the type of HRSA grant that was awarded. Enter the date of the grant award and "
    "enter the grant award number.";

struct DefaultLine {
    int line;
    QString description;
};

QList<DefaultLine> LinesS1p1UpTo14() {
    return {
        {1, QStringLiteral("Site Name / Provider CCN / CBSA / Date Certified / Type of Control")},
        {2, QStringLiteral("Street / P.O. Box")},
        {3, QStringLiteral("City / State / Zip Code / County")},
        {4, QStringLiteral("Reporting Period From / To")},
        {5, QStringLiteral("Is this FQHC part of an entity that owns, leases or controls multiple "
                           "FQHCs? (Y/N)")},
        {6, QStringLiteral("Name of Entity")},
        {7, QStringLiteral("Street / P.O. Box")},
        {8, QStringLiteral("City / State / Zip Code")},
        {9, QStringLiteral("Is the FQHC part of a chain organization that claims home office "
                           "costs in a Home Office Cost Statement? (Y/N)")},
        {10, QStringLiteral("Name of Chain Organization")},
        {11, QStringLiteral("Street / P.O. Box")},
        {12, QStringLiteral("City / State / Zip Code")},
        {13, QStringLiteral("Is this FQHC filing a consolidated cost report? (Y/N)")},
        {14, SiteListText()},
    };
}

QList<DefaultLine> LinesS1p1From15(bool contractLabor) {
    QList<DefaultLine> lines{
        {15, QString::fromLatin1(kTypeOfOrganization)},
        {16, QStringLiteral("Did this FQHC receive a grant under 330 of the PHS Act during this "
                            "cost reporting period or if this is a consolidated cost report, did "
                            "the FQHC reported on line 1, col. 2 receive a grant under 330 of the "
                            "PHS Act during this cost report period? (Y/N)")},
        {17, QStringLiteral("If 16 = Y, ") + QString::fromLatin1(kGrantType)},
        {18, QString::fromLatin1(kDeeming)},
        {19, MalpracticeText()},
        {20, QString::fromLatin1(kClaimsMade)},
        {21, QString::fromLatin1(kAmounts)},
        {22, QStringLiteral("Are malpractice premiums, paid losses or self-insurance reported in a "
                            "cost center other than the Admin. and General cost center? (Y/N)")},
        {23, QString::fromLatin1(kApprovedGme)},
        {24, QString::fromLatin1(kUnapprovedGme)},
        {25, QString::fromLatin1(kPcre)},
        {26, QString::fromLatin1(kThc)},
        {27, OwnOrLeaseText(contractLabor)},
    };
    if (contractLabor)
        lines.append({kContractLaborLineS1p1, ContractLaborText()});
    return lines;
}

QList<DefaultLine> LinesS1p2(bool contractLabor) {
    QList<DefaultLine> lines{
        {1, QStringLiteral("Site Name / Date Certified / Type of control / Date Decertified / "
                           "V/I Decertified / Date of CHOW")},
        {2, QStringLiteral("Street / P.O. Box")},
        {3, QStringLiteral("City / State / Zip Code / County / Designation")},
        {4, QString::fromLatin1(kTypeOfOrganization)},
        {5, QStringLiteral("Did this FQHC receive a grant under 330 of the PHS Act during this "
                           "cost reporting period? (Y/N)")},
        {6, QStringLiteral("If 5 = Y, ") + QString::fromLatin1(kGrantType)},
        {7, QString::fromLatin1(kDeeming)},
        {8, MalpracticeText()},
        {9, QString::fromLatin1(kClaimsMade)},
        {10, QString::fromLatin1(kAmounts)},
        {11, QString::fromLatin1(kApprovedGme)},
        {12, QString::fromLatin1(kUnapprovedGme)},
        {13, QString::fromLatin1(kPcre)},
        {14, QString::fromLatin1(kThc)},
        {15, OwnOrLeaseText(contractLabor)},
    };
    if (contractLabor)
        lines.append({kContractLaborLineSite, ContractLaborText()});
    return lines;
}

// Columns count from 1, so 5 gives Col_1 to Col_5. LineNum is a currency because sub-lines such as
// 14.01 must compare exactly in a WHERE clause.
TableDef AnswerTable(const QString& name, int columns) {
    TableDef def(name);
    def.currency(QStringLiteral("LineNum")).memo(QStringLiteral("Description"));
    for (int col = 1; col <= columns; ++col)
        def.text(QStringLiteral("Col_%1").arg(col), kCellSize).allowZeroLength();
    return def;
}

// A table name cannot be a bound parameter, so it is quoted into the statement. The answer columns
// are left out and stay Null. A partly inserted list is undone by the caller's transaction; none
// is opened here.
void InsertLines(const QString& table, const QList<DefaultLine>& lines) {
    const QString sql = QStringLiteral("INSERT INTO %1 (LineNum, Description) VALUES (?, ?)")
                            .arg(Database::QuoteIdentifier(table));
    for (const DefaultLine& line : lines)
        gDB->Execute(sql, {Currency::fromWhole(line.line), line.description});
}

void PresetNo(const QString& table, const QList<int>& lines) {
    SqlParams params;
    for (int line : lines)
        params.push_back(Currency::fromWhole(line));
    gDB->Execute(QStringLiteral("UPDATE %1 SET Col_1 = 'No' WHERE LineNum IN (%2)")
                     .arg(Database::QuoteIdentifier(table), Database::ParameterMarks(lines.size())),
                 params);
}

// Made after the inserts, the index also checks the rows just written: a repeated LineNum fails
// here, before the commit. Later moves of lines must avoid passing through a number still in use.
void IndexByLine(const QString& table) {
    gDB->CreateIndex(table, QStringLiteral("ndx") + table, {QStringLiteral("LineNum")},
                     /*unique=*/true);
}

QString PeriodDateText(double date) {
    return FromDateValue(date).date().toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

TableDef TableDefS1p1() {
    return AnswerTable(QStringLiteral("S1p1"), 5);
}

TableDef TableDefS1p2(const QString& table) {
    return AnswerTable(table, 6);
}

// Commit comes last, so a failing step leaves no half-made S1p1 behind. Lines must be inserted
// before the updates that address them by number.
void MakeTableS1p1() {
    const QString table = QStringLiteral("S1p1");
    Transaction make(*gDB);
    gDB->CreateTable(TableDefS1p1());
    QList<DefaultLine> upTo14 = LinesS1p1UpTo14();
    InsertLines(table, upTo14);
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = ?, Col_2 = ? WHERE LineNum = ?"),
                 {gProviderName, gProviderNumber, Currency::fromWhole(1)});
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = ?, Col_2 = ? WHERE LineNum = ?"),
                 {PeriodDateText(gFYStart), PeriodDateText(gFYEnd), Currency::fromWhole(4)});
    const QList<int> reports = ListedSiteReports();
    for (int report : reports)
        gDB->Execute(
            QStringLiteral("INSERT OR IGNORE INTO S1p1 (LineNum, Description) VALUES (?, ?)"),
            {S1Line(14, report + 1), SiteListText()});
    InsertLines(table, LinesS1p1From15(PeriodHasContractLabor()));
    PresetNo(table, {5, 9, 13, 16, 18, 19, 22, 23, 24, 25, 26, 28});
    // The site tables stay with the report: line 13 says so, or its next save would drop them.
    if (!reports.isEmpty())
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes', Col_4 = ? WHERE LineNum = ?"),
                     {QString::number(reports.size()), Currency::fromWhole(13)});
    IndexByLine(table);
    RecordWorksheetAction(table, QStringLiteral("Make"), 0);
    make.Commit();
}

void MakeTableS1p2(int siteReport) {
    const QString table = SiteReportCode(siteReport);
    Transaction make(*gDB);
    gDB->CreateTable(TableDefS1p2(table));
    InsertLines(table, LinesS1p2(PeriodHasContractLabor()));
    PresetNo(table, {5, 7, 8, 11, 12, 13, 14, 16});
    IndexByLine(table);
    RecordWorksheetAction(table, QStringLiteral("Make"), 0);
    make.Commit();
}
