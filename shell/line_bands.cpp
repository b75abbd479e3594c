#include "shell/line_bands.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/app_state.h"

namespace {

// Lines are parked above this while they are renumbered; no line reaches it.
constexpr Currency kParking = Currency::fromWhole(1000);

// Parks the later lines of each range, each by 1000 plus its signed step, then brings
// every parked line back by 1000. A line moving down lands at or above 0, so parked it
// lies at or above 1000.
void ShiftLater(const QString& table, const Currency& after, const QList<LineRange>& ranges,
                int direction) {
    const QString quoted = Database::QuoteIdentifier(table);
    for (const LineRange& range : ranges) {
        const Currency step = direction > 0 ? range.step : -range.step;
        gDB->Execute(
            QStringLiteral("UPDATE %1 SET LineNum = LineNum + ? WHERE LineNum > ? AND "
                           "LineNum %2 ? AND LineNum < ?")
                .arg(quoted, range.lowIncluded ? QStringLiteral(">=") : QStringLiteral(">")),
            {kParking + step, after, range.low, range.high});
    }
    gDB->Execute(
        QStringLiteral("UPDATE %1 SET LineNum = LineNum - ? WHERE LineNum >= ?").arg(quoted),
        {kParking, kParking});
}

} // namespace

bool LineRange::Holds(const Currency& line) const {
    return (lowIncluded ? line >= low : line > low) && line < high;
}

std::optional<Currency> NextLineNumber(const Currency& line, const QList<LineRange>& ranges) {
    for (const LineRange& range : ranges)
        if (range.Holds(line))
            return line + range.step;
    return std::nullopt;
}

void InsertLineAfter(const QString& table, const Currency& after, const QList<LineRange>& ranges,
                     const Currency& newLine) {
    Transaction change(*gDB);
    ShiftLater(table, after, ranges, +1);
    gDB->Execute(
        QStringLiteral("INSERT INTO %1 (LineNum) VALUES (?)").arg(Database::QuoteIdentifier(table)),
        {newLine});
    change.Commit();
}

void DeleteLineAndCloseUp(const QString& table, const Currency& line,
                          const QList<LineRange>& ranges) {
    Transaction change(*gDB);
    gDB->Execute(
        QStringLiteral("DELETE FROM %1 WHERE LineNum = ?").arg(Database::QuoteIdentifier(table)),
        {line});
    ShiftLater(table, line, ranges, -1);
    change.Commit();
}
