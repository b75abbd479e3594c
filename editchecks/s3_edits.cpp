// Worksheet S-3: no negative visits or FTEs, FTEs on the practitioner lines, and every
// consolidated site's visit lines carrying the site's CCN from worksheet S-1 Part I.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "worksheets/s1/w_s1_lines.h"

#include <QHash>

namespace {

void CheckNegativeCounts(EditCheckRun& run, const QString& sql, const QString& text) {
    Recordset rows = gDB->OpenSnapshot(sql);
    for (; !rows.Eof(); rows.MoveNext())
        run.AddNonFatalError(QStringLiteral("1450S"),
                             text.arg(LineText(rows.Field(QStringLiteral("LineNum")))));
}

void CheckFteTotal(EditCheckRun& run) {
    const std::optional<Currency> total = gDB->QueryCurrency(
        QStringLiteral("SELECT SUM(Col_3) FROM S3p3 WHERE LineNum >= ? AND LineNum < ?"),
        {Currency::fromWhole(16), Currency::fromWhole(30)});
    if (total && *total <= Currency())
        run.AddNonFatalError(QStringLiteral("1500S"),
                             QStringLiteral("Worksheet S-3 Part III: column 3, sum of lines 16 "
                                            "through 29, must be greater than zero."));
}

// Site nn owns the visit sub-lines 1.nn, 3.nn and 5.nn and sits on S-1 Part I line 14.nn.
void CheckSiteCcns(EditCheckRun& run) {
    QHash<int64_t, FieldValue> siteCcns; // by the site line's hundredths
    Recordset sites = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, Col_2 FROM S1p1 WHERE LineNum > ? AND LineNum < ? "
                       "ORDER BY LineNum"),
        {kSiteLineRun.low, kSiteLineRun.high});
    for (; !sites.Eof(); sites.MoveNext()) {
        const Currency line = sites.Field(0).toCurrency();
        if (line.fractionTicks() % 100 == 0 && !siteCcns.contains(line.fractionTicks()))
            siteCcns.insert(line.fractionTicks(), sites.Field(1));
    }
    SqlParams params;
    for (int line = 1; line <= 6; ++line)
        params.push_back(Currency::fromWhole(line));
    params.push_back(Currency::fromWhole(20));
    Recordset visits = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, Col_0 FROM S3p1 WHERE LineNum NOT IN (?,?,?,?,?,?) AND "
                       "LineNum < ? ORDER BY LineNum"),
        params);
    for (; !visits.Eof(); visits.MoveNext()) {
        const Currency line = visits.Field(0).toCurrency();
        // The site number is the line's first two decimals.
        const int64_t site = line.fractionTicks() / 100 * 100;
        const auto found = siteCcns.constFind(site);
        // A site whose S-1 CCN is Null is taken as matching whatever the sub-line holds.
        const bool matches = found != siteCcns.constEnd() &&
                             (found->isNull() || NzText(visits.Field(1)) == found->toText());
        if (!matches)
            run.AddNonFatalError(QStringLiteral("1460S"),
                                 QStringLiteral("Worksheet S-3 Part I: Line %1, Columns 0 must "
                                                "contain a valid CCN, call KSI.")
                                     .arg(line.toString()));
    }
}

} // namespace

void EditCheckS3(EditCheckRun& run) {
    run.RunRuleGroup([&run] {
        CheckNegativeCounts(
            run,
            QStringLiteral("SELECT LineNum FROM S3p1 WHERE Col_1 < 0 OR Col_2 < 0 OR Col_3 < 0 OR "
                           "Col_4 < 0 ORDER BY LineNum"),
            QStringLiteral("Worksheet S-3 Part I: Line %1, Columns 1, 2, 3 & 4 must be greater "
                           "than or equal zero."));
    });
    run.RunRuleGroup([&run] {
        CheckNegativeCounts(
            run,
            QStringLiteral("SELECT LineNum FROM S3p3 WHERE Col_1 < 0 OR Col_2 < 0 ORDER BY "
                           "LineNum"),
            QStringLiteral("Worksheet S-3 Part III: Line %1, Columns 1 & 2 must be greater than "
                           "or equal zero."));
    });
    run.RunRuleGroup([&run] { CheckFteTotal(run); });
    run.RunRuleGroup([&run] { CheckSiteCcns(run); });
}
