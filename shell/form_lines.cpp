/*
 * Stores each form's line rules by item code and tests line numbers against them. Lines are
 * Currency values, so the tests work on exact ticks and not on doubles. The period tests compare
 * gFYEnd with a change date, so their answers follow the open period.
 */
#include "shell/form_lines.h"

#include "shell/app_state.h"
#include "shell/worksheet_registry.h"

#include <QHash>
#include <algorithm>

namespace {

QHash<QString, FormLines>& Forms() {
    static QHash<QString, FormLines> forms;
    return forms;
}

// Hundredths are counted, not written as decimals: Line(49, 1) is 49.01 and Line(49, 10) is 49.10.
Currency Line(int whole, int hundredths = 0) {
    return Currency::fromWhole(whole) + Currency::fromTicks(hundredths * (Currency::kScale / 100));
}

bool AnyHolds(const QList<FormLineRun>& runs, const Currency& line) {
    return std::any_of(runs.begin(), runs.end(),
                       [&](const FormLineRun& run) { return run.Holds(line); });
}

} // namespace

bool FormLineRun::Holds(const Currency& line) const {
    // Steps count from low: from 5 in whole steps, 6 belongs and 5.5 leaves a remainder. The step
    // must not be zero, as it divides.
    return range.Holds(line) && (line - range.low).ticks() % range.step.ticks() == 0;
}

bool FormLines::AddedByWindows(const Currency& line) const {
    return AnyHolds(addedByWindows, line);
}

bool FormLines::MadeBesideTheNewTable(const Currency& line) const {
    return keptByUpgrade.contains(line) || AddedByWindows(line) || AnyHolds(olderLayout, line);
}

int64_t FormLines::LastKeptWholeLine() const {
    int64_t last = 0;
    // A sub-line counts as its whole part, so 13.01 alone gives 13.
    for (const Currency& line : keptByUpgrade)
        last = std::max(last, line.wholePart());
    return last;
}

FormLineRun SubLinesFrom(int whole, int hundredths, int highWhole, int highHundredths) {
    return {{Line(whole, hundredths), Line(highWhole, highHundredths), kSubLineStep}};
}

QList<FormLineRun> FormLineRuns(const QList<LineRange>& ranges) {
    QList<FormLineRun> runs;
    for (const LineRange& range : ranges)
        runs << FormLineRun{range};
    return runs;
}

bool PeriodEndsOnOrAfter(const FormChange& change) {
    return gFYEnd >= change.date();
}

bool PeriodEndsAfter(const FormChange& change) {
    // For a period ending on the change date itself this is false and PeriodEndsOnOrAfter is true.
    return gFYEnd > change.date();
}

void SetFormLines(const QString& code, FormLines form) {
    Forms()[code] = std::move(form);
}

std::optional<FormLines> FormLinesOf(const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    if (!found || !Forms().contains(found->item->code))
        return std::nullopt;
    return Forms().value(found->item->code);
}
