#include "worksheets/s1/w_s1_sites.h"

#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/line_bands.h"
#include "shell/state_codes.h"
#include "store/core_tables.h"
#include "worksheets/s1/w_s1.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_site_reports.h"

#include <algorithm>

namespace {

const QString kS1p1 = QStringLiteral("S1p1");
const QString kS3p1 = QStringLiteral("S3p1");
// The distance between neighbouring sub-lines: 14.01 and this make 14.02.
constexpr Currency kHundredth = Currency::fromTicks(Currency::kScale / 100);
// The S-3 Part I visit line of a site is its S-1 Part I line moved by these.
constexpr int kVisitOffsets[] = {-13, -11, -9, 9};

bool HasS3p1() {
    return gDB->TableExists(kS3p1);
}

// A column name cannot be bound as a parameter, so it is quoted into the statement; the line is
// bound.
FieldValue LineCell(const QString& column, const Currency& line) {
    return gDB->QueryValue(QStringLiteral("SELECT %1 FROM S1p1 WHERE LineNum = ?")
                               .arg(Database::QuoteIdentifier(column)),
                           {line});
}

QList<Currency> SiteLines() {
    QList<Currency> lines;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM S1p1 WHERE LineNum > ? AND LineNum < ? ORDER BY "
                       "LineNum"),
        {kSiteLineRun.low, kSiteLineRun.high});
    for (; !rs.Eof(); rs.MoveNext())
        lines.append(rs.Field(0).toCurrency());
    return lines;
}

void StoreSiteCountOf(int count) {
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_4 = ? WHERE LineNum = ?"),
                 {QString::number(count), S1Line(13)});
}

// The site lines of S-1 Part I, and one visit group of S-3 Part I (1.ss, 3.ss, ...).
const QList<LineRange> kGrantLines{kGrantLineRun};
const QList<LineRange> kSiteLines{kSiteLineRun};
QList<LineRange> VisitGroup(const Currency& visitLine) {
    const Currency whole = Currency::fromWhole(visitLine.wholePart());
    return {{whole, whole + Currency::fromWhole(1), kSubLineStep, false}};
}

void SetDescription(const QString& table, const Currency& line, const QString& description) {
    gDB->Execute(QStringLiteral("UPDATE %1 SET Description = ? WHERE LineNum = ?")
                     .arg(Database::QuoteIdentifier(table)),
                 {description, line});
}

// The new site's visit lines take their places; the later sites' lines move up one.
void InsertVisitLinesAfter(const Currency& siteLine) {
    if (!HasS3p1())
        return;
    const int site = SiteNumberOfLine(siteLine + kHundredth);
    for (const SiteVisitLine& visit : SiteVisitLines(site, PeriodHasIopLines())) {
        InsertLineAfter(kS3p1, visit.line - kHundredth, VisitGroup(visit.line), visit.line);
        SetDescription(kS3p1, visit.line, visit.description);
    }
}

// For a site with none after it, so nothing is shifted. A visit line already there is ignored by
// the insert and keeps its answers.
void InsertVisitLines(int site) {
    if (!HasS3p1())
        return;
    for (const SiteVisitLine& visit : SiteVisitLines(site, PeriodHasIopLines()))
        gDB->Execute(
            QStringLiteral("INSERT OR IGNORE INTO S3p1 (LineNum, Description) VALUES (?, ?)"),
            {visit.line, visit.description});
}

// An empty hook counts as consent; a hook that returns false stops the caller before it changes
// anything.
bool CloseWindows(const CloseWindowsHook& hook) {
    return !hook || hook();
}

} // namespace

// Any text beginning with Y or y is a yes.
bool IsConsolidatedAnswer(const FieldValue& answer) {
    return NzText(answer).toUpper().startsWith(u'Y');
}

bool ReadConsolidated() {
    return IsConsolidatedAnswer(LineCell(QStringLiteral("Col_1"), S1Line(13)));
}

int CountSiteLines() {
    return static_cast<int>(
        gDB->QueryValue(
               QStringLiteral("SELECT Count(LineNum) FROM S1p1 WHERE LineNum > ? AND LineNum < ?"),
               {kSiteLineRun.low, kSiteLineRun.high})
            .toDouble());
}

bool SyncConsolidatedSites(std::optional<bool> consolidated,
                           const CloseWindowsHook& closeSiteReports) {
    const bool yes = consolidated.value_or(ReadConsolidated());
    const QList<int> listed = ListedSiteReports();
    // Windows need closing only when reports are about to go.
    if (!yes && !listed.isEmpty()) {
        if (!CloseWindows(closeSiteReports))
            return false;
        DoEvents();
    }
    // SwitchConsolidatedReporting and AddConsolidatedSite call this inside their own transactions,
    // so it has to work nested.
    Transaction sync(*gDB);
    if (yes) {
        for (const Currency& line : SiteLines()) {
            const int report = SiteNumberOfLine(line) - 1;
            if (listed.contains(report))
                continue;
            // The table exists but is not listed: it is not made again, so its answers stay.
            if (gDB->TableExists(SiteReportCode(report)))
                RecordWorksheetAction(SiteReportCode(report), QStringLiteral("Make"), 0);
            else
                MakeTableS1p2(report);
        }
    } else {
        SiteReportMover reports(SiteReportMover::Leftover::Refuses);
        for (int report : listed)
            reports.Drop(report);
        reports.Finish();
    }
    sync.Commit();
    return true;
}

// The hook is asked only on the way to no, the direction that deletes site lines and reports.
bool SwitchConsolidatedReporting(bool consolidated, const CloseWindowsHook& closeSiteWindows) {
    if (!consolidated && !CloseWindows(closeSiteWindows))
        return false;
    Transaction change(*gDB);
    if (consolidated) {
        // Gives the first site, 14.01, its line; one that is already there is left as it is.
        gDB->Execute(
            QStringLiteral("INSERT OR IGNORE INTO S1p1 (LineNum, Description) VALUES (?, ?)"),
            {kSiteLineRun.low + kSiteLineRun.step, SiteLineText()});
        InsertVisitLines(1);
    } else {
        gDB->Execute(QStringLiteral("DELETE FROM S1p1 WHERE LineNum > ? AND LineNum < ?"),
                     {kSiteLineRun.low, kSiteLineRun.high});
        if (HasS3p1()) {
            for (int whole : {1, 3, 5, 23})
                gDB->Execute(QStringLiteral("DELETE FROM S3p1 WHERE LineNum > ? AND LineNum < ?"),
                             {S1Line(whole), S1Line(whole + 1)});
        }
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = NULL, Col_2 = NULL WHERE LineNum = ?"),
                     {kSiteLineRun.low});
    }
    SyncConsolidatedSites(consolidated);
    change.Commit();
    return true;
}

// Puts a new site directly after the given one. With sites 14.01 to 14.04 and after = 14.02, the
// new site is 14.03, the old 14.03 and 14.04 become 14.04 and 14.05, reports 3 and 2 move to 4 and
// 3, and report 2 is made empty. Nullopt means nothing was changed.
std::optional<Currency> AddConsolidatedSite(const Currency& after,
                                            const CloseWindowsHook& closeSiteWindows) {
    if (!IsLineOfRun(kSiteLineRun, after) || CountSiteLines() >= kMaxSites || !ReadConsolidated())
        return std::nullopt;
    if (!CloseWindows(closeSiteWindows))
        return std::nullopt;
    Transaction add(*gDB);
    const Currency added = after + kHundredth;
    // The new line takes over the description of the line it follows.
    const QString description = NzText(LineCell(QStringLiteral("Description"), after));
    InsertLineAfter(kS1p1, after, kSiteLines, added);
    SetDescription(kS1p1, added, description);
    InsertVisitLinesAfter(after);
    const int site = SiteNumberOfLine(added);
    StoreSiteCountOf(CountSiteLines());
    QList<int> later = ListedSiteReports();
    // Highest first: moving report 2 to 3 while 3 still holds its own report would be refused with
    // a DbError.
    std::sort(later.begin(), later.end(), std::greater<>());
    SiteReportMover reports(SiteReportMover::Leftover::Refuses);
    for (int report : later)
        if (report >= site - 1)
            reports.Move(report, report + 1);
    // Must come before the new table is made, because the table under that number still holds the
    // rows of the report that moved up.
    reports.Finish();
    MakeTableS1p2(site - 1);
    // Also makes reports for other site lines that have none listed.
    SyncConsolidatedSites(true);
    add.Commit();
    return added;
}

// The reverse of adding: deleting 14.02 closes up the later lines in S1p1 and in each visit group,
// drops report 1 and moves report 2 to 1, 3 to 2 and so on.
bool DeleteConsolidatedSite(const Currency& line, const CloseWindowsHook& closeSiteWindows) {
    if (!IsSiteLine(line))
        return false;
    if (!CloseWindows(closeSiteWindows))
        return false;
    Transaction remove(*gDB);
    const int site = SiteNumberOfLine(line);
    DeleteLineAndCloseUp(kS1p1, line, kSiteLines);
    if (HasS3p1())
        for (int offset : kVisitOffsets) {
            const Currency visit = line + Currency::fromWhole(offset);
            DeleteLineAndCloseUp(kS3p1, visit, VisitGroup(visit));
        }
    SiteReportMover reports(SiteReportMover::Leftover::Refuses);
    reports.Drop(site - 1);
    // Each report moves into the number just freed below it, so this loop depends on the list
    // being in ascending order.
    for (int report : ListedSiteReports())
        if (report > site - 1)
            reports.Move(report, report - 1);
    reports.Finish();
    StoreSiteCountOf(CountSiteLines());
    remove.Commit();
    return true;
}

void CopySiteName(const Currency& siteLine, const QString& name) {
    const QString table = SiteReportCode(SiteNumberOfLine(siteLine) - 1);
    if (!gDB->TableExists(table))
        return;
    gDB->Execute(QStringLiteral("UPDATE %1 SET Col_1 = ? WHERE LineNum = ?")
                     .arg(Database::QuoteIdentifier(table)),
                 {name.isEmpty() ? FieldValue::null() : FieldValue(name), S1Line(1)});
}

void CopySiteCCN(const Currency& siteLine, const QString& ccn) {
    if (!HasS3p1())
        return;
    SqlParams params{ccn.isEmpty() ? FieldValue::null() : FieldValue(ccn)};
    // Supplies one line for each of the four placeholders in the statement below, so the two must
    // change together. Visit lines that do not exist are simply not updated.
    for (int offset : kVisitOffsets)
        params.push_back(siteLine + Currency::fromWhole(offset));
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_0 = ? WHERE LineNum IN (?, ?, ?, ?)"), params);
}

bool StoreSiteCount() {
    const int count = ReadConsolidated() ? CountSiteLines() : 0;
    const FieldValue stored = LineCell(QStringLiteral("Col_4"), S1Line(13));
    // A missing count reads as 0 and would look equal to a count of 0; the null test makes sure
    // that "0" is written then.
    if (static_cast<int>(NzNumber(stored).toDouble()) == count && (count != 0 || !stored.isNull()))
        return false;
    StoreSiteCountOf(count);
    return true;
}

bool SyncSiteState(const Currency& siteLine) {
    const QString ccn =
        StripChar(NzText(LineCell(QStringLiteral("Col_2"), siteLine)), QStringLiteral("-"));
    // Hyphens are not counted; a CCN still being typed leaves the state alone.
    if (ccn.size() != 6)
        return false;
    QString state;
    if (LookupStateCode(state, ccn.left(2)) != 0)
        return false;
    const QString table = SiteReportCode(SiteNumberOfLine(siteLine) - 1);
    if (!gDB->TableExists(table))
        return false;
    const QString name = Database::QuoteIdentifier(table);
    const FieldValue stored = gDB->QueryValue(
        QStringLiteral("SELECT Col_2 FROM %1 WHERE LineNum = ?").arg(name), {S1Line(3)});
    if (NzText(stored) == state)
        return false;
    gDB->Execute(QStringLiteral("UPDATE %1 SET Col_2 = ? WHERE LineNum = ?").arg(name),
                 {state, S1Line(3)});
    return true;
}

std::optional<Currency> IncompleteSiteLine() {
    if (!ReadConsolidated())
        return std::nullopt;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, Col_2 FROM S1p1 WHERE LineNum > ? AND LineNum < ? ORDER "
                       "BY LineNum"),
        {kSiteLineRun.low, kSiteLineRun.high});
    for (; !rs.Eof(); rs.MoveNext())
        if (StripChar(NzText(rs.Field(1)), QStringLiteral("-")).size() != 6)
            return rs.Field(0).toCurrency();
    return std::nullopt;
}

QString IncompleteSiteMessage(const Currency& siteLine) {
    return QStringLiteral("When Line 13 = 'Yes' than line ") + LineText(siteLine) +
           QStringLiteral(" and all subscripts of 14 must be completed.");
}

bool CanAddGrantLine() {
    if (!IsConsolidatedAnswer(LineCell(QStringLiteral("Col_1"), S1Line(16))))
        return false;
    const std::optional<Currency> highest = gDB->QueryCurrency(
        QStringLiteral("SELECT Max(LineNum) FROM S1p1 WHERE LineNum >= ? AND LineNum < ?"),
        {kGrantLineRun.low, kGrantLineRun.high});
    // An insertion moves the later lines up by one, so the highest line must stand below the end
    // of the run. With no grant line at all there is nothing to follow, and the answer is no.
    return highest && *highest < LastLineOfRun(kGrantLineRun);
}

bool CanDeleteGrantLine() {
    return gDB->QueryValue(QStringLiteral("SELECT Count(LineNum) FROM S1p1 WHERE LineNum >= ? AND "
                                          "LineNum < ?"),
                           {kGrantLineRun.low, kGrantLineRun.high})
               .toDouble() > 1;
}

std::optional<Currency> AddGrantLine(const Currency& after) {
    if (!IsLineOfRun(kGrantLineRun, after) || !CanAddGrantLine())
        return std::nullopt;
    Transaction add(*gDB);
    const Currency added = after + kHundredth;
    // Read before the insertion; the new grant line starts with the same description.
    const QString description = NzText(LineCell(QStringLiteral("Description"), after));
    InsertLineAfter(kS1p1, after, kGrantLines, added);
    SetDescription(kS1p1, added, description);
    add.Commit();
    return added;
}

bool DeleteGrantLine(const Currency& line) {
    if (!IsLineOfRun(kGrantLineRun, line) || !CanDeleteGrantLine())
        return false;
    Transaction remove(*gDB);
    // A number within the run need not have a row. Nothing has been written at this point, so
    // leaving without Commit loses nothing.
    if (gDB->QueryValue(QStringLiteral("SELECT LineNum FROM S1p1 WHERE LineNum = ?"), {line})
            .isNull())
        return false;
    DeleteLineAndCloseUp(kS1p1, line, kGrantLines);
    remove.Commit();
    return true;
}
