// Times Calculate Entire CRF as the menu runs it, the calculation and both edit-check runs, on
// seeded corpus reports. scripts/calc-bench.sh builds it from this one source in this tree and
// in an earlier commit's, each against its own library, and runs the two programs round by
// round on copies of the same reports. It asserts nothing about time.
//
//   corpus_calc_bench make FOLDER FIRST COUNT   makes COUNT reports that open, from seed
//                                               FIRST on, each in FOLDER/seed_NNNN
//   corpus_calc_bench time FOLDER               opens each report there and prints the
//                                               milliseconds its runs took, all summed
//
// A report that does not open in the timing program ends the run with a failure and the
// opening's words: a figure without it would compare less work.

#include "editchecks/edit_check_run.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "store/calc_driver.h"
#include "store/report_file.h"
#include "tests/corpus/corpus_report.h"
#include "tests/support/fixed_clock.h"
#include "worksheets/worksheet_modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <optional>

namespace {

constexpr const char* kUsage = "usage: corpus_calc_bench make FOLDER FIRST COUNT\n"
                               "       corpus_calc_bench time FOLDER\n";

int Fail(const QString& what) {
    std::fprintf(stderr, "corpus_calc_bench: %s\n", qPrintable(what));
    return 1;
}

// Whether the report at path opens; it is closed again.
bool Opens(const QString& path) {
    SetReportPath(path);
    const bool opened = OpenReportAtCurrentPath().result == OpenResult::Opened;
    TakeOpenReportDatabase().reset();
    return opened;
}

// The corpus holds reports made to be refused on opening: those are passed over, and the
// seeds after them taken until there are count.
int MakeReports(const QString& folder, quint64 first, quint64 count) {
    quint64 made = 0;
    for (quint64 seed = first; made < count; ++seed) {
        const QString place =
            QDir(folder).filePath(QStringLiteral("seed_%1").arg(seed, 4, 10, QChar(u'0')));
        if (!QDir().mkpath(place))
            return Fail(QStringLiteral("no folder %1").arg(place));
        const QString path = MakeCorpusReport(seed, place);
        TakeOpenReportDatabase().reset();
        if (path.isEmpty())
            return Fail(QStringLiteral("no report made for seed %1").arg(seed));
        if (Opens(path))
            ++made;
        else
            QDir(place).removeRecursively();
    }
    return 0;
}

// The calculation and both edit-check runs of the report, as the menu's Calculate runs them;
// the opening before and the closing after are not timed.
std::optional<double> TimedRuns(const QString& report) {
    SetReportPath(report);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    if (opened.result != OpenResult::Opened) {
        Fail(QStringLiteral("%1 did not open: %2").arg(report, opened.description));
        return std::nullopt;
    }
    QElapsedTimer timer;
    timer.start();
    CalcAllWorksheets();
    RunEditChecks();
    RunEditChecks();
    const double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    TakeOpenReportDatabase().reset();
    return milliseconds;
}

int TimeReports(const QString& folder) {
    const QStringList seeds =
        QDir(folder).entryList({QStringLiteral("seed_*")}, QDir::Dirs, QDir::Name);
    if (seeds.isEmpty())
        return Fail(QStringLiteral("no reports in %1").arg(folder));
    InstallWorksheetModules();
    double total = 0;
    for (const QString& seed : seeds) {
        const QString report = QDir(folder).filePath(seed + QStringLiteral("/CORPUS.CRF"));
        const std::optional<double> milliseconds = TimedRuns(report);
        if (!milliseconds)
            return 1;
        total += *milliseconds;
    }
    std::printf("%.1f\n", total);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The corpus's own moment, and every box answered as its default button would be.
    const FixedClock clock(QDate(2024, 3, 15), QTime(10, 30));
    SetMessageBoxHandler(DefaultAnswer);
    if (args.size() == 5 && args.at(1) == u"make")
        return MakeReports(args.at(2), args.at(3).toULongLong(), args.at(4).toULongLong());
    if (args.size() == 3 && args.at(1) == u"time")
        return TimeReports(args.at(2));
    std::fputs(kUsage, stderr);
    return 2;
}
