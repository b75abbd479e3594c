// Times the consolidated-site changes over a sweep of report sizes (0, 24, 48 and 96 sites):
// Add on line 14, Delete of line 14.01, the consistency step of S-1 Part I and the upgrade
// renumbering the site reports from 01 up to 00 up; then a grant Add on 6.01 among 98 grant
// rows. Each figure is the median of the runs with the SQL statements one run executed, so
// the growth in the sites is seen. Each run's result is checked (the site added or removed
// with its report, the reports numbered from 00). Run by hand:
// s1_sites_bench [runs [sites ...]] (5 runs by default; the sizes above unless given).

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "tests/support/bench_tables.h"
#include "tests/support/bench_timing.h"
#include "worksheets/s1/w_s1.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_site_reports.h"
#include "worksheets/s1/w_s1_sites.h"
#include "worksheets/s1/w_s1p2_edits.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

int gStatements = 0;

int CountStatement(unsigned /*event*/, void* /*context*/, void* /*statement*/, void* /*sql*/) {
    ++gStatements;
    return 0;
}

struct Figure {
    double milliseconds = 0;
    int statements = 0;
};

// The median time of the runs of step, with the statements of one run. `before` and
// `after` run untimed around each run; `check` right after the step, untimed, says whether
// it did its work.
Figure Median(int runs, const std::function<void()>& step, const std::function<void()>& before,
              const std::function<void()>& after, const std::function<bool()>& check,
              const QString& name) {
    std::vector<double> times;
    Figure figure;
    for (int run = 0; run < runs; ++run) {
        if (before)
            before();
        gStatements = 0;
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        figure.statements = gStatements;
        bench::Require(check(), name);
        if (after)
            after();
    }
    std::sort(times.begin(), times.end());
    figure.milliseconds = times[times.size() / 2];
    return figure;
}

void MakeS3p1() {
    gDB->CreateTable(TableDef(QStringLiteral("S3p1"))
                         .currency(QStringLiteral("LineNum"))
                         .text(QStringLiteral("Description"), 255)
                         .allowZeroLength()
                         .text(QStringLiteral("Col_0"), 255)
                         .allowZeroLength());
    for (int line : {1, 2, 3, 4, 5, 6, 20, 21, 22, 23, 25, 26})
        gDB->Execute(QStringLiteral("INSERT INTO S3p1 (LineNum, Description) VALUES (?, 'x')"),
                     {Currency::fromWhole(line)});
    gDB->CreateIndex(QStringLiteral("S3p1"), QStringLiteral("ndxS3p1"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
}

// A new report file with line 13 answered Yes and the given number of sites.
void MakeReport(const QTemporaryDir& folder, int sites) {
    TakeOpenReportDatabase().reset();
    gCRFPath = folder.filePath(QStringLiteral("BENCH%1.CRF").arg(sites));
    SetOpenReportDatabase(Database::Create(gCRFPath));
    sqlite3_trace_v2(gDB->Handle(), SQLITE_TRACE_STMT, CountStatement, nullptr);
    BuildWorksheetsTable();
    MakeTableS1p1();
    MakeS3p1();
    if (sites == 0) {
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"),
                     {S1Line(13)});
        return;
    }
    SwitchConsolidatedReporting(true, {});
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"), {S1Line(13)});
    for (int ss = 2; ss <= sites; ++ss)
        bench::Require(AddConsolidatedSite(S1Line(14, ss - 1), {}).has_value(),
                       QStringLiteral("a report of %1 sites cannot be made").arg(sites));
}

// The site reports numbered from 00, one a site line.
bool SiteReportsFromZero() {
    const int sites = CountSiteLines();
    QList<int> expected;
    for (int report = 0; report < sites; ++report)
        expected << report;
    return ListedSiteReports() == expected;
}

// Moves every site report one number up, as an older file left them (01 up).
void NumberSiteReportsFromOne() {
    QList<int> reports = ListedSiteReports();
    std::sort(reports.begin(), reports.end(), std::greater<>());
    Transaction renumber(*gDB);
    SiteReportMover mover(SiteReportMover::Leftover::Refuses);
    for (int report : reports)
        mover.Move(report, report + 1);
    mover.Finish();
    renumber.Commit();
}

void FillGrantRows() {
    for (int hundredths = 1; hundredths <= 97; ++hundredths)
        gDB->Execute(QStringLiteral("INSERT INTO S1p2r00 (LineNum, Description) VALUES (?, 'g')"),
                     {S1Line(6, hundredths)});
}

void PrintFigure(const Figure& figure) {
    std::printf("  %7.1f (%5d)", figure.milliseconds, figure.statements);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<int> sizes;
    for (int arg = 2; arg < argc; ++arg)
        sizes.push_back(std::atoi(argv[arg]));
    if (sizes.empty())
        sizes = {0, 24, 48, 96};
    QTemporaryDir folder;
    gCRFFolder = folder.path();
    gProviderName = QStringLiteral("Bench Health Center");
    gProviderNumber = QStringLiteral("14-1850");
    gFYStart = ToDateValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    gFYEnd = ToDateValue(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));

    std::printf("median of %d runs in ms (statements of one run)\n", runs);
    std::printf("sites    Add on line 14  Delete of 14.01  S-1 Part I step  Upgrade renumbering\n");
    // Add goes from the sites to one more and Delete back, so every run starts alike; each
    // must change the site count by one with the reports following.
    int sitesBefore = 0;
    const auto addOn14 = [] { AddConsolidatedSite(S1Line(14), {}); };
    const auto deleteFirst = [] { DeleteConsolidatedSite(S1Line(14, 1), {}); };
    const auto countBefore = [&sitesBefore] { sitesBefore = CountSiteLines(); };
    const auto changedBy = [&sitesBefore](int change) {
        return [&sitesBefore, change] {
            return CountSiteLines() == sitesBefore + change && SiteReportsFromZero();
        };
    };
    for (int sites : sizes) {
        MakeReport(folder, sites);
        const QString at = QStringLiteral(" at %1 sites").arg(sites);
        std::printf("%5d", sites);
        PrintFigure(Median(runs, addOn14, countBefore, deleteFirst, changedBy(1),
                           QStringLiteral("Add on line 14") + at));
        std::printf("   ");
        PrintFigure(Median(
            runs, deleteFirst, [&] { addOn14(), countBefore(); }, {}, changedBy(-1),
            QStringLiteral("Delete of 14.01") + at));
        std::printf("  ");
        // Line 13 counts the sites after the consistency step.
        PrintFigure(Median(
            runs, [] { CalcWorksheetS1p1(); }, {}, {},
            [sites] {
                return gDB->QueryValue(QStringLiteral("SELECT Col_4 FROM S1p1 WHERE LineNum = ?"),
                                       {S1Line(13)})
                           .toText()
                           .toInt() == sites;
            },
            QStringLiteral("S-1 Part I step") + at));
        std::printf("     ");
        PrintFigure(Median(
            runs,
            [] {
                Transaction upgrade(*gDB);
                UpgradeTablesS1p2();
                upgrade.Commit();
            },
            NumberSiteReportsFromOne, {}, SiteReportsFromZero,
            QStringLiteral("Upgrade renumbering") + at));
        std::printf("\n");
    }
    std::printf("reports left: %lld\n", static_cast<long long>(ListedSiteReports().size()));
    FillGrantRows();
    const int grantRows = bench::RowCount(QStringLiteral("S1p2r00"));
    const Figure grant = Median(
        1, [] { AddSiteGrantLine(QStringLiteral("S1p2r00"), S1Line(6, 1)); }, {}, {},
        [grantRows] { return bench::RowCount(QStringLiteral("S1p2r00")) == grantRows + 1; },
        QStringLiteral("Grant Add on 6.01"));
    std::printf("Grant Add on 6.01 among 98 grant rows: %.1f ms (%d statements)\n",
                grant.milliseconds, grant.statements);
    TakeOpenReportDatabase().reset();
    return 0;
}
