// Rules that concern the whole report: described "(Specify)" lines, negative amounts and
// the length of the cost reporting period.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "editchecks/run_reads.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

// The descriptions lines carry until the user names them; matched exactly, case included.
const QStringList kSpecifyPlaceholderTexts{
    QStringLiteral("(Specify)"),
    QStringLiteral("Other General Service (specify)"),
    QStringLiteral("Other (Specify)"),
    QStringLiteral("Other Nonreimbursable (Specify)"),
    QStringLiteral("Other adjustments (specify)"),
    QStringLiteral("Other adjustments (Specify)"),
    QStringLiteral("Other revenues (Specify)"),
    QStringLiteral("Additions to operating expenses (Specify)"),
    QStringLiteral("Subtractions from operating expenses (Specify)"),
};

// Lines from first up to, not including, last.
struct LineRange {
    int first;
    int last;
};

struct DescribedLines {
    const char* table;
    const char* heading;
    std::vector<LineRange> ranges;
};

const DescribedLines kDescribedLines[] = {
    {"A", "Worksheet A: ", {{12, 13}, {69, 70}, {79, 80}}},
    {"A2", "Worksheet A2: ", {{14, 50}}},
    {"E", "Worksheet E: ", {{14, 15}}},
    {"F1", "Worksheet F1: ", {{5, 10}, {11, 16}, {28, 32}}},
};

void CheckDescribedLines(EditCheckRun& run, const DescribedLines& lines) {
    QStringList conditions;
    SqlParams params;
    for (const LineRange& range : lines.ranges) {
        conditions << QStringLiteral("(LineNum >= ? AND LineNum < ?)");
        params.push_back(Currency::fromWhole(range.first));
        params.push_back(Currency::fromWhole(range.last));
    }
    const QString table = QString::fromLatin1(lines.table);
    const QList<FieldDef> fields = gDB->Fields(table);
    qsizetype description = 0;
    while (description < fields.size() && fields[description].type != DaoType::Text &&
           fields[description].type != DaoType::Memo)
        ++description;
    Recordset rows =
        gDB->OpenSnapshot(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY LineNum")
                              .arg(Database::QuoteIdentifier(table), conditions.join(u" OR ")),
                          params);
    for (; !rows.Eof(); rows.MoveNext()) {
        const QString text = NzText(rows.Field(static_cast<int>(description)));
        if (!text.isEmpty() && !kSpecifyPlaceholderTexts.contains(text))
            continue;
        for (qsizetype column = description + 1; column < fields.size(); ++column)
            if (NzNumber(rows.Field(static_cast<int>(column))).toDouble() > 0)
                run.AddNonFatalError(
                    QStringLiteral("KSI"),
                    run.SectionHeading +
                        QStringLiteral(" Line %1 must contain a description when values are "
                                       "present.")
                            .arg(LineText(rows.Field(QStringLiteral("LineNum")))));
    }
}

constexpr int kNegativeColumnsChecked = 20;

// Where the form allows a negative amount: column i of line `line` of worksheet `item`.
bool AcceptsNegative(const QString& item, Currency line, int i) {
    const auto whole = [](int n) { return Currency::fromWhole(n); };
    if (item == u"A")
        return i >= 2; // only salaries may not be negative
    if (item == u"A2")
        return i == 2;
    if (item == u"A21p1")
        // Column 6 is column 4 less column 5, negative whenever worksheet A holds more.
        return line < whole(6) && i >= 4;
    if (item == u"E")
        return (line >= whole(10) && line < whole(16)) || line > whole(16);
    if (item == u"F1")
        return line == whole(18) || line >= whole(32);
    if (item == u"Sp3")
        return true;
    if (item == u"S3p2")
        return line < whole(16);
    return false;
}

// Whether the rows come in the order of strictly rising line numbers, which ordering them by
// line number gives too, ties and all. Leaves the first row current.
bool InStrictLineOrder(Recordset& rows) {
    const int lineIndex = rows.FieldIndex(QStringLiteral("LineNum"));
    if (lineIndex < 0)
        return false;
    bool rising = true;
    std::optional<Currency> previous;
    for (rows.MoveFirst(); rising && !rows.Eof(); rows.MoveNext()) {
        const FieldValue line = rows.Field(lineIndex);
        rising = line.kind() == FieldKind::Currency && (!previous || *previous < line.toCurrency());
        if (rising)
            previous = line.toCurrency();
    }
    rows.MoveFirst();
    return rising;
}

void CheckNegativeAmounts(EditCheckRun& run, const ListedWorksheet& table) {
    // The numeric-width step's read of the table serves when its order is the line order.
    Recordset* kept = KeptTableRows(run, table.item);
    std::optional<Recordset> read;
    if (!kept || !InStrictLineOrder(*kept))
        read = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM %1 ORDER BY LineNum")
                                     .arg(Database::QuoteIdentifier(table.item)));
    Recordset& rows = read ? *read : *kept;
    // Col_1, Col_2, ... up to the first that is missing; sub-columns are never looked at.
    std::vector<int> columns;
    while (columns.size() < kNegativeColumnsChecked) {
        const int index = rows.FieldIndex(QStringLiteral("Col_%1").arg(columns.size() + 1));
        if (index < 0)
            break;
        columns.push_back(index);
    }
    const int lineIndex = rows.FieldIndex(QStringLiteral("LineNum"));
    for (; !rows.Eof(); rows.MoveNext()) {
        const FieldValue line = rows.Field(lineIndex);
        for (size_t c = 0; c < columns.size(); ++c) {
            const int i = static_cast<int>(c) + 1;
            // A Null or a text that is no number is not numeric.
            const std::optional<double> amount = NumericValue(rows.Field(columns[c]));
            if (!amount || *amount >= 0 || AcceptsNegative(table.item, line.toCurrency(), i))
                continue;
            run.AddPotentialError(QStringLiteral("2000"),
                                  QStringLiteral("Worksheet %1: Line %2, Columns %3 may not be "
                                                 "negative.")
                                      .arg(table.title, LineText(line))
                                      .arg(i));
        }
    }
}

} // namespace

void EditCheckSpecifyLines(EditCheckRun& run) {
    for (const DescribedLines& lines : kDescribedLines) {
        run.SectionHeading = QString::fromLatin1(lines.heading);
        run.RunRuleGroup([&run, &lines] { CheckDescribedLines(run, lines); });
    }
}

void EditCheckNegativeAmounts(EditCheckRun& run) {
    QList<ListedWorksheet> tables;
    run.RunRuleGroup([&run, &tables] { tables = RunWorksheetTables(run, kSystemTableLevel); });
    for (const ListedWorksheet& table : tables)
        run.RunRuleGroup([&run, &table] { CheckNegativeAmounts(run, table); });
}

void EditCheckPeriodLength(EditCheckRun& run) {
    const auto days = static_cast<qint64>(std::floor(gFYEnd) - std::floor(gFYStart));
    constexpr int kShortest = 28, kLongest = 458;
    if (days < kShortest || days > kLongest)
        run.AddNonFatalError(QStringLiteral("1036"),
                             QStringLiteral("The length of the cost reporting period, %1, must be "
                                            "greater than 27 days and less than 459 days.")
                                 .arg(days));
}
