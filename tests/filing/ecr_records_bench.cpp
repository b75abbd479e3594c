// Times the ECR records of a full report: every line worksheet A's form allows, 99 A-1 entries
// and ten consolidated sites with their S-1 Part II reports, every worksheet table filled,
// written through the type 1, 2 and 3 writers into a temporary file.
// Run by hand: ecr_records_bench [repeats].

#include "filing/ecr_output.h"
#include "filing/ecr_records.h"
#include "platform/text_file.h"
#include "tests/editchecks/bench_report.h"
#include "tests/support/bench_timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSites = 10;
constexpr int kEntriesA1 = 99;

// Entry lines 1 to 99 in reclassification groups of up to five lines, codes A to T.
void FillWorksheetA1() {
    for (int line = 1; line <= kEntriesA1; ++line)
        gDB->Execute(QStringLiteral("UPDATE A1 SET Col_1 = ?, Col_2 = 'Physician', Col_3 = ?, "
                                    "Col_5 = 'Pharmacy', Col_6 = ? WHERE LineNum = ?"),
                     {QString(QChar(u'A' + (line - 1) / 5)), Currency::fromWhole(23),
                      Currency::fromWhole(9), Currency::fromWhole(line)});
}

void BuildReport(const QString& path) {
    bench::CreateFixtureReport(path);
    bench::MakeSiteTables(kSites);
    bench::FillWorksheetA(bench::kAsManyAsTheFormAllows, kEntriesA1);
    FillWorksheetA1();
    bench::FillNumericColumns();
    gDB->SetDiskSync(true);
}

void WriteRecords(const QString& path) {
    TextFileWriter file(path);
    EcrOutput out(file);
    WriteType1Records(out, ToDateValue(QDateTime(QDate(2024, 3, 15), QTime(10, 15))));
    WriteType2Records(*gDB, out);
    WriteType3Records(*gDB, out);
    file.close();
}

int RecordCount(const QString& path) {
    QFile written(path);
    return written.open(QIODevice::ReadOnly) ? static_cast<int>(written.readAll().count("\r\n"))
                                             : 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir folder;
    BuildReport(folder.filePath(QStringLiteral("BENCH.CRF")));
    const QString ecrPath = folder.filePath(QStringLiteral("FQ141850.23A1"));
    std::vector<double> times;
    int records = -1;
    for (int run = 0; run < repeats; ++run) {
        QElapsedTimer timer;
        timer.start();
        WriteRecords(ecrPath);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // Every run writes the same records, and the type 3 records of the whole report.
        const int written = RecordCount(ecrPath);
        bench::Require(written > kEntriesA1 && (records < 0 || written == records),
                       QStringLiteral("run %1 wrote %2 records").arg(run + 1).arg(written));
        records = written;
    }
    std::sort(times.begin(), times.end());
    std::printf("%d runs, %d records: fastest %.1f ms, median %.1f ms, slowest %.1f ms\n", repeats,
                RecordCount(ecrPath), times.front(), times[times.size() / 2], times.back());
    TakeOpenReportDatabase().reset();
    return 0;
}
