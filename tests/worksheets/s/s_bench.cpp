// Times the S, S-2 and S-3 calculations and the S-3 Part I and worksheet S prints on a
// report with 96 consolidated sites. Run by hand: s_bench [repeats].

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "store/core_tables.h"
#include "store/print_file.h"
#include "tests/support/bench_tables.h"
#include "tests/support/bench_timing.h"
#include "worksheets/s/w_s.h"
#include "worksheets/s/w_s2.h"
#include "worksheets/s/w_s3.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kSites = 96;

// Leaves a fresh report open as gDB with the tables the timed calls work on. S1p1 and its sites
// have to exist before MakeTableS3p1, which gives the visit lines one sub-line per site. The
// caller must have set the globals first, because the S-3 makers choose their lines by the period
// end.
void MakeReport(const QString& path) {
    Database::Create(path)->Close();
    SetOpenReportDatabase(Database::Open(path));
    BuildWorksheetsTable();
    gDB->CreateTable(TableDef(QStringLiteral("S1p1"))
                         .currency(QStringLiteral("LineNum"))
                         .memo(QStringLiteral("Description"))
                         .text(QStringLiteral("Col_2"), 255));
    for (int site = 1; site <= kSites; ++site)
        gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum, Description, Col_2) "
                                    "VALUES (?, 'site', ?)"),
                     {Currency::fromWhole(14) + Currency::fromTicks(100 * site),
                      QStringLiteral("14-%1").arg(1850 + site)});
    BuildMasterTable();
    MakeTableSp1();
    // One resubmission: the S Part I calculation marks line 5 amended, a change it makes.
    gDB->Execute(QStringLiteral("UPDATE Sp1 SET Col_1 = 1 WHERE LineNum = ?"),
                 {Currency::fromWhole(3)});
    MakeTableSp3();
    // Worksheet E's balance line, which S Part III copies.
    gDB->CreateTable(TableDef(QStringLiteral("E"))
                         .currency(QStringLiteral("LineNum"))
                         .text(QStringLiteral("Description"), 255)
                         .dbl(QStringLiteral("Col_1")));
    gDB->Execute(QStringLiteral("INSERT INTO E (LineNum, Col_1) VALUES (?, -1234.5)"),
                 {Currency::fromWhole(20)});
    MakeTableS2();
    MakeTableS3p1();
    MakeTableS3p2();
    MakeTableS3p3();
    // Without a WHERE this fills the total lines too, which the calculation then overwrites. An
    // entry line's row total comes to 10 + 20 + 30 + 40 = 100.
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_1 = 10, Col_2 = 20, Col_3 = 30, Col_4 = 40"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and max lifts 0 or a negative count to 1, so at
    // least one run takes place.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    SetMessageBoxHandler([](const MessageBoxRequest&) { return vb::No; });
    QTemporaryDir folder;
    gCRFFolder = folder.path();
    gFormNum = QStringLiteral("224");
    gProviderNumber = QStringLiteral("14-1850");
    gProviderName = QStringLiteral("Prairie Health Center");
    gFYStart = ToDateValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    // With a period end from 1 January 2024 on, the S-3 makers add lines such as 23, 25 and 26 of
    // Part I, so the timings cover those lines as well.
    gFYEnd = ToDateValue(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    gCRFPath = folder.filePath(QStringLiteral("BENCH.CRF"));
    MakeReport(gCRFPath);
    std::printf("%-6s %8s %8s %8s %8s %8s %8s %11s %9s   (ms, %d sites)\n", "run", "Sp1", "Sp3",
                "S2", "S3p1", "S3p2", "S3p3", "print S3p1", "print S", kSites);
    // The inner lambda keeps only the pointer to the table name, which works because the names
    // passed in are string literals that outlive the checks.
    const auto check = [](const char* name, const char* table, bool changes = true) {
        return bench::CalculationCheck(
            QLatin1String(name), [table] { return bench::TableText(QLatin1String(table)); },
            changes);
    };
    // S-2's step is a consistency check whose question is answered No: it changes nothing.
    bench::CalculationCheck checks[] = {check("Sp1", "Sp1"),      check("Sp3", "Sp3"),
                                        check("S2", "S2", false), check("S3p1", "S3p1"),
                                        check("S3p2", "S3p2"),    check("S3p3", "S3p3")};
    // Must stay in the order of checks and of the printed column headings: the loop uses one index
    // k for the calculation, its time and its check.
    void (*const calculations[])() = {CalcWorksheetSp1,  CalcWorksheetSp3,  CalcWorksheetS2,
                                      CalcWorksheetS3p1, CalcWorksheetS3p2, CalcWorksheetS3p3};
    const QString printPath = folder.filePath(QStringLiteral("whole.prt"));
    for (int run = 1; run <= repeats; ++run) {
        double calculated[6];
        for (int k = 0; k < 6; ++k) {
            // Check runs after the timer has stopped, so reading the table's text is not part of
            // the printed time.
            calculated[k] = bench::Milliseconds(calculations[k]);
            checks[k].Check();
        }
        // This time includes opening and closing the print file, while the one for worksheet S
        // covers the print call alone.
        const double print = bench::Milliseconds([&printPath] {
            const int fileNo = OpenPrintFile(printPath);
            PrintWorksheetS3p1(fileNo);
            ClosePrintFile(fileNo);
        });
        const qint64 printedS3p1 = QFileInfo(printPath).size();
        bench::Require(printedS3p1 > 0, QStringLiteral("print S3p1 wrote nothing"));
        // Into a file already open, as whole-report printing calls it.
        const int fileNo = OpenPrintFile(printPath);
        const double printS = bench::Milliseconds([fileNo] { PrintWorksheetS(fileNo); });
        ClosePrintFile(fileNo);
        bench::Require(QFileInfo(printPath).size() > 0, QStringLiteral("print S wrote nothing"));
        std::printf("%-6d %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %11.2f %9.2f\n", run, calculated[0],
                    calculated[1], calculated[2], calculated[3], calculated[4], calculated[5],
                    print, printS);
    }
    // The database is closed while its folder still exists: folder is destroyed when main returns
    // and then deletes the directory with BENCH.CRF in it.
    TakeOpenReportDatabase().reset();
    return 0;
}
