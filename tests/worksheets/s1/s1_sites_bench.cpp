// Times the consolidated-site changes of a large report: 96 sites, then Add on line 14,
// Delete of line 14.01 and the consistency step of S-1 Part I; the upgrade renumbering the
// 96 site reports from 01 to 96, and a grant Add on 6.01 among 98 grant rows. Run by hand:
// s1_sites_bench.

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "worksheets/s1/w_s1.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_sites.h"
#include "worksheets/s1/w_s1p2_edits.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

double Milliseconds(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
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

// Moves every site report one number up, as an older file left them (01 to 96).
void NumberSiteReportsFromOne() {
    for (int nn = 95; nn >= 0; --nn) {
        gDB->RenameTable(SiteReportCode(nn), SiteReportCode(nn + 1));
        gDB->Execute(QStringLiteral("UPDATE Worksheets SET Item = ? WHERE Item = ?"),
                     {SiteReportCode(nn + 1), SiteReportCode(nn)});
    }
}

void FillGrantRows() {
    for (int hundredths = 1; hundredths <= 97; ++hundredths)
        gDB->Execute(QStringLiteral("INSERT INTO S1p2r00 (LineNum, Description) VALUES (?, 'g')"),
                     {S1Line(6, hundredths)});
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    gCRFPath = folder.filePath(QStringLiteral("BENCH.CRF"));
    gCRFFolder = folder.path();
    gProviderName = QStringLiteral("Bench Health Center");
    gProviderNumber = QStringLiteral("14-1850");
    gFYStart = ToDateValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    gFYEnd = ToDateValue(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    SetOpenReportDatabase(Database::Create(gCRFPath));
    BuildWorksheetsTable();
    MakeTableS1p1();
    MakeS3p1();
    SwitchConsolidatedReporting(true, {});
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"), {S1Line(13)});
    for (int ss = 2; ss <= 96; ++ss)
        AddConsolidatedSite(S1Line(14, ss - 1), {});
    std::printf("sites: %d\n", CountSiteLines());
    std::printf("Add on line 14:       %8.1f ms\n",
                Milliseconds([] { AddConsolidatedSite(S1Line(14), {}); }));
    std::printf("Delete of 14.01:      %8.1f ms\n",
                Milliseconds([] { DeleteConsolidatedSite(S1Line(14, 1), {}); }));
    std::printf("S-1 Part I step:      %8.1f ms\n", Milliseconds([] { CalcWorksheetS1p1(); }));
    NumberSiteReportsFromOne();
    std::printf("Upgrade of 96 reports: %7.1f ms\n", Milliseconds([] {
                    Transaction upgrade(*gDB);
                    UpgradeTablesS1p2();
                    upgrade.Commit();
                }));
    std::printf("reports left: %lld\n", static_cast<long long>(ListedSiteReports().size()));
    FillGrantRows();
    std::printf("Grant Add on 6.01:    %8.1f ms\n",
                Milliseconds([] { AddSiteGrantLine(QStringLiteral("S1p2r00"), S1Line(6, 1)); }));
    TakeOpenReportDatabase().reset();
    return 0;
}
