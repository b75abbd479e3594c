// Worksheet A: a positive total, net expenses on the lines worksheet B Part I draws from
// exactly when B Part I reports visits, practitioner salaries in step with the benefit cost
// and staff FTEs of worksheet S-3, and at most ten lines in each group the user names.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/upgrade_driver.h"
#include "worksheets/a/w_a_lines.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace {

const QString kWorksheetA = QStringLiteral("Worksheet A");

void NonFatal(EditCheckRun& run, const QString& code, const QString& text) {
    run.AddNonFatalError(code, run.SectionHeading + text);
}

void CheckTotalLine(EditCheckRun& run) {
    const Recordset total = ReadWorksheetLine(QStringLiteral("A"), kWorksheetA, kTotalLineA);
    for (const char* column : {"Col_1", "Col_2", "Col_7"})
        if (Amount(total, QString::fromLatin1(column)) <= 0) {
            NonFatal(run, QStringLiteral("1000A"),
                     QStringLiteral("Line 100, Columns 1, 2 and 7 must contain a positive "
                                    "value."));
            return;
        }
}

QHash<int64_t, double> AmountsByLine(const QString& table, const QString& column) {
    QHash<int64_t, double> amounts;
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, %1 FROM %2")
            .arg(Database::QuoteIdentifier(column), Database::QuoteIdentifier(table)));
    for (; !rows.Eof(); rows.MoveNext())
        amounts.insert(rows.Field(0).toCurrency().ticks(), NzNumber(rows.Field(1)).toDouble());
    return amounts;
}

// Pairs in which one side has an amount and the other none (Null on both sides is no pair),
// in A line order. The amounts are taken as every rule takes them, so a text in an amount
// cell counts as the number it begins with.
void CheckLinkToBp1(EditCheckRun& run, const QHash<int64_t, double>& netExpenses) {
    struct Pair {
        Currency aLine, bLine;
        double net;
    };
    std::vector<Pair> pairs;
    Recordset lines = gDB->OpenSnapshot(
        QStringLiteral("SELECT Col_0, LineNum, Col_2 FROM Bp1 WHERE Col_0 IS NOT NULL"));
    for (; !lines.Eof(); lines.MoveNext()) {
        const Currency aLine = lines.Field(0).toCurrency();
        const auto net = netExpenses.constFind(aLine.ticks());
        if (net == netExpenses.constEnd())
            continue;
        const double visits = NzNumber(lines.Field(2)).toDouble();
        if ((*net > 0 && visits <= 0) || (visits > 0 && *net <= 0))
            pairs.push_back({aLine, lines.Field(1).toCurrency(), *net});
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        return x.aLine != y.aLine ? x.aLine < y.aLine : x.bLine < y.bLine;
    });
    for (const Pair& pair : pairs)
        NonFatal(run, QStringLiteral("1060A"),
                 (pair.net > 0 ? QStringLiteral("Line %1, Columns 7 may not be greater than zero "
                                                "when there are no visits reported on B Part I, "
                                                "Line %2.")
                               : QStringLiteral("Line %1, Columns 7 may not be zero when there "
                                                "are visits reported on B Part I, Line %2."))
                     .arg(pair.aLine.toString(), pair.bLine.toString()));
}

// The S-3 Part II and Part III lines of a practitioner's worksheet A line: physician 23
// gives 2 and 16, lines 25 to 36 (with their sub-lines) give 22 and 8 lines less, and the
// nonallowable GME line 78 gives 15 and 29. Other lines have no partners.
std::optional<std::pair<Currency, Currency>> S3Partners(Currency aLine) {
    const auto whole = [](int n) { return Currency::fromWhole(n); };
    if (aLine == whole(23))
        return std::pair{aLine - whole(21), aLine - whole(7)};
    if (aLine >= whole(25) && aLine < whole(37))
        return std::pair{aLine - whole(22), aLine - whole(8)};
    if (aLine == whole(78))
        return std::pair{aLine - whole(63), aLine - whole(49)};
    return std::nullopt;
}

// Salaries against benefit cost and staff FTEs; the stricter rule from 2019-03-31 on.
void CheckSalariesAgainstS3(EditCheckRun& run) {
    const bool strict = PeriodEndsOnOrAfter(2019, 3, 31);
    const QHash<int64_t, double> benefits =
        AmountsByLine(QStringLiteral("S3p2"), QStringLiteral("Col_2"));
    const QHash<int64_t, double> staff =
        AmountsByLine(QStringLiteral("S3p3"), QStringLiteral("Col_1"));
    Recordset rows = gDB->OpenSnapshot(QStringLiteral("SELECT LineNum, Col_1 FROM A ORDER BY "
                                                      "LineNum"));
    for (; !rows.Eof(); rows.MoveNext()) {
        const Currency aLine = rows.Field(0).toCurrency();
        const auto partners = S3Partners(aLine);
        if (!partners || !benefits.contains(partners->first.ticks()) ||
            !staff.contains(partners->second.ticks()))
            continue;
        const double benefit = benefits.value(partners->first.ticks());
        const double fte = staff.value(partners->second.ticks());
        const QString partII = partners->first.toString();
        const QString partIII = partners->second.toString();
        double salaries = NzNumber(rows.Field(1)).toDouble();
        QString label = aLine.toString();
        if (!strict) {
            if (salaries > 0 && fte <= 0)
                NonFatal(run, QStringLiteral("1230A"),
                         QStringLiteral("Line %1 column 1 is greater than zero, then Worksheet "
                                        "S-3 Part III line %2 column 1 must be greater than zero.")
                             .arg(label, partIII));
            if (salaries > 0 && benefit <= 0)
                NonFatal(run, QStringLiteral("1230A"),
                         QStringLiteral("Line %1 column 1 is greater than zero, then Worksheet "
                                        "S-3 Part II line %2 column 2 must be greater than zero.")
                             .arg(label, partII));
            continue;
        }
        // Allowable and nonallowable GME salaries go together against the residents' lines.
        if (aLine == Currency::fromWhole(78)) {
            salaries +=
                Amount(ReadWorksheetLine(QStringLiteral("A"), kWorksheetA, Currency::fromWhole(47)),
                       QStringLiteral("Col_1"));
            label = QStringLiteral("47 + 78");
        }
        const bool anyPositive = salaries > 0 || benefit > 0 || fte > 0;
        const bool anyNotPositive = salaries <= 0 || benefit <= 0 || fte <= 0;
        if (anyPositive && anyNotPositive)
            NonFatal(run, QStringLiteral("1231A"),
                     QStringLiteral("Line %1 column 1, S-3, Part II: Line %2 column 2, S-3 Part "
                                    "III: Line %3 column 1 must all be simultaneously zero or all "
                                    "greater than zero.")
                         .arg(label, partII, partIII));
    }
}

// Lines 12, 69 and 79 take sub-lines x.01 to x.09; an x.10 is one too many.
void CheckGroupsOfTen(EditCheckRun& run) {
    SqlParams eleventhLines;
    for (const char* line : {"12.10", "69.10", "79.10"})
        eleventhLines.push_back(*Currency::parse(QString::fromLatin1(line)));
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM A WHERE LineNum IN (?,?,?) ORDER BY LineNum"),
        eleventhLines);
    for (; !rows.Eof(); rows.MoveNext())
        NonFatal(run, QStringLiteral("KSI"),
                 QStringLiteral("Line %1 may not exceed ten lines, X.00 - X.09. Please "
                                "consolidate those lines.")
                     .arg(rows.Field(0).toCurrency().wholePart()));
}

} // namespace

void EditCheckA(EditCheckRun& run) {
    run.SectionHeading = QStringLiteral("Worksheet A: ");
    run.RunRuleGroup([&run] { CheckTotalLine(run); });
    run.RunRuleGroup([&run] {
        CheckLinkToBp1(run, AmountsByLine(QStringLiteral("A"), QStringLiteral("Col_7")));
    });
    if (PeriodEndsOnOrAfter(2018, 6, 30))
        run.RunRuleGroup([&run] { CheckSalariesAgainstS3(run); });
    run.RunRuleGroup([&run] { CheckGroupsOfTen(run); });
}
