// Times the calculations and prints of worksheets B and B-1 on a 2024 report with every line
// filled. Run by hand: w_b_bench [repeats].

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "store/core_tables.h"
#include "store/print_file.h"
#include "tests/support/bench_tables.h"
#include "tests/support/bench_timing.h"
#include "worksheets/a/w_a.h"
#include "worksheets/bef/w_b.h"
#include "worksheets/bef/w_b1.h"
#include "worksheets/s/w_s3.h"
#include "worksheets/s1/w_s1.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

void FillReport() {
    // The counter runs on through the three tables, so rows of different tables get different
    // amounts.
    int n = 1;
    Recordset a = gDB->OpenDynaset(QStringLiteral("SELECT * FROM A"));
    for (; !a.Eof(); a.MoveNext(), ++n) {
        a.Edit();
        // Row n gets 1000.37 * n, for example 3001.11 for the third.
        a.SetField(QStringLiteral("Col_7"), 1000.0 * n + 0.37 * n);
        a.Update();
    }
    Recordset b = gDB->OpenDynaset(QStringLiteral("SELECT * FROM Bp1"));
    for (; !b.Eof(); b.MoveNext(), ++n)
        for (const char* column : {"Col_7", "Col_8", "Col_801", "Col_9", "Col_10", "Col_1001"}) {
            b.Edit();
            // The counter moves once per row, so the six columns of a row share one value: n = 80
            // gives 560 % 500 = 60.
            b.SetField(QString::fromLatin1(column), static_cast<double>(n * 7 % 500));
            b.Update();
        }
    Recordset b1 = gDB->OpenDynaset(QStringLiteral("SELECT * FROM B1"));
    for (; !b1.Eof(); b1.MoveNext(), ++n)
        for (const QString& column : kAmountColumnsB1) {
            b1.Edit();
            // Stays between 3 and 3.89, so no count used as a divisor is zero. Lines that the
            // calculation fills are written too, and it overwrites them.
            b1.SetField(column, 0.01 * (n % 90) + 3);
            b1.Update();
        }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and max turns that or a negative count into one
    // run. Without an argument there are five.
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir folder;
    gCRFFolder = folder.path();
    gCRFPath = folder.filePath(QStringLiteral("BENCH.CRF"));
    gProviderNumber = QStringLiteral("14-1850");
    gProviderName = QStringLiteral("Prairie Health Center");
    // The period has to be set before the tables are made, because the makers go by its end.
    // FillReport writes Col_801 and Col_1001, which Bp1 has from 2024 on.
    gFYStart = ToDateValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    gFYEnd = ToDateValue(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    SetOpenReportDatabase(Database::Create(gCRFPath));
    BuildWorksheetsTable();
    MakeTableA();
    MakeTableBp1();
    MakeTableBp2();
    MakeTableB1();
    MakeTableS1p1();
    MakeTableS3p1();
    FillReport();
    std::printf("%-6s %10s %10s %10s %10s\n", "run", "calc B", "print B", "calc B-1", "print B-1");
    // Check is called after the timed call, so reading the table back does not count towards the
    // time.
    bench::CalculationCheck calcB(QStringLiteral("calc B"),
                                  [] { return bench::TableText(QStringLiteral("Bp1")); });
    bench::CalculationCheck calcB1(QStringLiteral("calc B-1"),
                                   [] { return bench::TableText(QStringLiteral("B1")); });
    // Each print into a file of its own, opened and closed untimed, so that what it wrote is
    // seen on disk.
    const auto timePrint = [&folder](const char* name, void (*print)(int)) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        const int fileNo = OpenPrintFile(path);
        // The lambda keeps the file number out of the timing helper, which takes a call without
        // arguments.
        const double ms = bench::Milliseconds([&] { print(fileNo); });
        ClosePrintFile(fileNo);
        bench::Require(QFileInfo(path).size() > 0, QStringLiteral("%1 is empty").arg(path));
        return ms;
    };
    for (int run = 1; run <= repeats; ++run) {
        const double timeCalcB = bench::Milliseconds(CalcWorksheetB);
        calcB.Check();
        const double timePrintB = timePrint("B.prt", PrintWorksheetB);
        const double timeCalcB1 = bench::Milliseconds(CalcWorksheetB1);
        calcB1.Check();
        const double timePrintB1 = timePrint("B1.prt", PrintWorksheetB1);
        std::printf("%-6d %10.2f %10.2f %10.2f %10.2f\n", run, timeCalcB, timePrintB, timeCalcB1,
                    timePrintB1);
    }
    // Takes the database out of the global and closes it while the folder still exists; the folder
    // is deleted when main returns.
    TakeOpenReportDatabase().reset();
    return 0;
}
