#include "store/opening_line_check.h"

#include "platform/db/database.h"
#include "platform/db/open_report.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "shell/worksheet_registry.h"
#include "store/core_tables.h"
#include "store/missing_worksheet.h"
#include "store/opening_refusal.h"
#include "store/upgrade_driver.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {

// The filed report holds line numbers of three digits.
constexpr int64_t kLastFiledWholeLine = 999;

// The lines of a worksheet's table as the program makes it for a period: its whole lines in
// order, every line, and the whole part of its last line.
struct PeriodLines {
    QList<int64_t> whole;
    QSet<int64_t> ticks; // every line, in ticks
    int64_t last = 0;
    std::optional<Currency> first; // none in a table that starts empty
};

// Each worksheet's table for the period gFYEnd, by item code ("S1p2r" for the site reports):
// every table maker run on a scratch database, as a new report file is made, and the upgrade
// run over them, which adds what a report of the period gets at its first opening. A maker
// that cannot run there is a fault of the program, and opening says so.
using TablesOfAPeriod = QHash<QString, PeriodLines>;
TablesOfAPeriod MakeTablesOfThePeriod() {
    // The identity only fills cells; a report being opened has not set it yet.
    struct ScratchIdentity {
        const QString name = std::exchange(gProviderName, QStringLiteral("Scratch"));
        const QString number = std::exchange(gProviderNumber, QStringLiteral("00-0000"));
        ~ScratchIdentity() {
            gProviderName = name;
            gProviderNumber = number;
        }
    } const identity;
    TablesOfAPeriod lines;
    const std::unique_ptr<Database> scratch = Database::Create(QStringLiteral(":memory:"));
    const ScratchReport standIn(*scratch);
    BuildWorksheetsTable();
    QStringList items = CreationList();
    items.insert(items.indexOf(QStringLiteral("S1p1")) + 1, QStringLiteral("S1p2r00"));
    QStringList made;
    for (const QString& item : items) {
        const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
        if (!found || !found->routines.makeTable)
            continue;
        found->routines.makeTable(item);
        made << item;
    }
    VerifyCRF(OtherPeriodEntries::Delete());
    for (const QString& item : made) {
        if (!scratch->TableExists(item))
            continue;
        PeriodLines& period = lines[LookupWorksheetItem(item)->item->code];
        Recordset rs =
            scratch->OpenSnapshot(QStringLiteral("SELECT LineNum FROM %1 ORDER BY LineNum")
                                      .arg(Database::QuoteIdentifier(item)));
        for (; !rs.Eof(); rs.MoveNext()) {
            const Currency line = rs.Field(0).toCurrency();
            if (line.fractionTicks() == 0)
                period.whole << line.wholePart();
            period.ticks.insert(line.ticks());
            period.last = line.wholePart();
            if (!period.first)
                period.first = line;
        }
    }
    return lines;
}

// Made once for each period end.
const TablesOfAPeriod& TablesOfThePeriod() {
    static double madeFor = -1;
    static TablesOfAPeriod kept;
    if (madeFor != gFYEnd) {
        kept = MakeTablesOfThePeriod();
        madeFor = gFYEnd;
    }
    return kept;
}

std::optional<PeriodLines> PeriodLinesOf(const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    const TablesOfAPeriod& made = TablesOfThePeriod();
    if (!found || !made.contains(found->item->code))
        return std::nullopt;
    return made.value(found->item->code);
}

// Refuses the table when it lacks one of the lines; why names what makes them required.
void RequireLines(const QString& table, const QString& item, const QList<Currency>& lines,
                  const QString& why) {
    const QString sql =
        QStringLiteral("SELECT 1 FROM %1 WHERE LineNum = ?").arg(Database::QuoteIdentifier(table));
    for (const Currency& line : lines)
        if (gDB->QueryValue(sql, {line}).isNull())
            throw RefuseOpening(QStringLiteral("%1 has no line %2, %3.")
                                    .arg(WorksheetTableLabel(item), line.toString(), why));
}

// The first line of the table, in LineNum order, that satisfies where.
FieldValue FirstLineWhere(const QString& table, const QString& where, const SqlParams& params) {
    return gDB->QueryValue(
        QStringLiteral("SELECT LineNum FROM %1 WHERE %2 ORDER BY LineNum LIMIT 1")
            .arg(Database::QuoteIdentifier(table), where),
        params);
}

// A line that neither the table makers, the upgrade, a window nor an older layout make: a
// stock tool put it in, and it would be filed as if the form had it.
void RefuseLinesOnNoForm(const QString& table, const QString& item, const FormLines& form,
                         const PeriodLines& period) {
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT LineNum FROM %1 ORDER BY LineNum")
                                         .arg(Database::QuoteIdentifier(table)));
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(0).toCurrency();
        if (period.ticks.contains(line.ticks()) || form.MadeBesideTheNewTable(line))
            continue;
        throw RefuseOpening(QStringLiteral("%1 has line %2, which its form does not have and no "
                                           "window of this program makes.")
                                .arg(WorksheetTableLabel(item), line.toString()));
    }
}

} // namespace

std::optional<int64_t> LastWholeLine(const QString& item) {
    // A worksheet whose windows add lines (A-2, A-2-1, F-1) goes beyond its new table.
    const std::optional<FormLines> form = FormLinesOf(item);
    if (!form || !form->wholeLinesFixed)
        return std::nullopt;
    const std::optional<PeriodLines> period = PeriodLinesOf(item);
    if (!period)
        return std::nullopt;
    return std::max(period->last, form->LastKeptWholeLine());
}

Currency FirstLine(const QString& item) {
    const Currency one = Currency::fromWhole(1);
    const std::optional<PeriodLines> period = PeriodLinesOf(item);
    // Where the worksheet's new table is not known, no line but a negative one is refused.
    if (!period)
        return Currency::fromWhole(0);
    return period->first && *period->first < one ? *period->first : one;
}

std::optional<int64_t> TotalLine(const QString& item) {
    const std::optional<FormLines> form = FormLinesOf(item);
    if (!form || !form->lastLineTotal)
        return std::nullopt;
    const std::optional<PeriodLines> period = PeriodLinesOf(item);
    if (!period || !period->first)
        return std::nullopt;
    return period->last;
}

void CheckLinesOnForm(const QString& table, const QString& item) {
    const auto lineText = [](const FieldValue& line) { return line.toCurrency().toString(); };
    const Currency first = FirstLine(item);
    const FieldValue below = FirstLineWhere(table, QStringLiteral("LineNum < ?"), {first});
    if (!below.isNull())
        throw RefuseOpening(QStringLiteral("%1 has line %2, below its first line %3.")
                                .arg(WorksheetTableLabel(item), lineText(below), first.toString()));
    // No worksheet has a line beyond the last one of its form; nor can the filed report hold
    // a line number of more than three digits.
    const int64_t last =
        std::min<int64_t>(LastWholeLine(item).value_or(kLastFiledWholeLine), kLastFiledWholeLine);
    const FieldValue beyond =
        FirstLineWhere(table, QStringLiteral("LineNum >= ?"), {Currency::fromWhole(last + 1)});
    if (!beyond.isNull())
        throw RefuseOpening(QStringLiteral("%1 has line %2, beyond its last line %3.")
                                .arg(WorksheetTableLabel(item), lineText(beyond))
                                .arg(last));
    // Nor a line after a total line, which would be left out of the total.
    if (const std::optional<int64_t> total = TotalLine(item)) {
        const FieldValue after =
            FirstLineWhere(table, QStringLiteral("LineNum > ?"), {Currency::fromWhole(*total)});
        if (!after.isNull())
            throw RefuseOpening(QStringLiteral("%1 has line %2, after its total line %3.")
                                    .arg(WorksheetTableLabel(item), lineText(after))
                                    .arg(*total));
    }
}

void CheckStandardLines() {
    for (const QString& table : gDB->TableNames()) {
        const std::optional<QString> item = WorksheetOfTable(table);
        const std::optional<FormLines> form = item ? FormLinesOf(*item) : std::nullopt;
        if (!form || !form->standardLines)
            continue;
        RequireLines(table, *item, form->standardLines(), QStringLiteral("which every report has"));
    }
}

void CheckLinesAfterUpgrade() {
    for (const QString& table : gDB->TableNames()) {
        const std::optional<QString> item = WorksheetOfTable(table);
        const std::optional<FormLines> form = item ? FormLinesOf(*item) : std::nullopt;
        const std::optional<PeriodLines> period = form ? PeriodLinesOf(*item) : std::nullopt;
        if (!period)
            continue;
        if (form->wholeLinesFixed) {
            QList<Currency> lines;
            for (const int64_t line : period->whole)
                lines << Currency::fromWhole(line);
            RequireLines(table, *item, lines,
                         QStringLiteral("which every report of its period has"));
        }
        RefuseLinesOnNoForm(table, *item, *form, *period);
    }
}
