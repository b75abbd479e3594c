// Times Calculate Entire CRF as the user meets it, the calculation and both edit-check runs, on
// the benchmarks' report, side by side with the same run without the check of every number
// against its filed field: that run does what the previous release's did (Calculate's check of
// what no column holds, and the 11-position rule alone), so the pair shows what the field
// check costs. Run by hand: calc_checks_bench [benchmark flags].

#include "editchecks/edit_check_run.h"
#include "shell/form_fields.h"
#include "shell/worksheet_registry.h"
#include "store/calc_driver.h"
#include "tests/editchecks/bench_report.h"
#include "tests/support/bench_timing.h"
#include "worksheets/worksheet_modules.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The form's fields taken away while it lives: no number is held to a filed field. The
// worksheet modules state them again as it ends.
class WithoutFiledFields {
public:
    WithoutFiledFields() {
        for (const WorksheetItem& item : WorksheetItemTable())
            SetFormFields(item.code, nullptr);
    }
    ~WithoutFiledFields() { InstallWorksheetModules(); }
    WithoutFiledFields(const WithoutFiledFields&) = delete;
    WithoutFiledFields& operator=(const WithoutFiledFields&) = delete;
};

void CalculateAndCheckTwice(benchmark::State& state) {
    for (auto _ : state) {
        bench::Require(CalcAllWorksheets(), QStringLiteral("Calculate failed"));
        RunEditChecks();
        benchmark::DoNotOptimize(RunEditChecks());
    }
}

void ThisRelease(benchmark::State& state) {
    CalculateAndCheckTwice(state);
}

void WithoutTheFieldCheck(benchmark::State& state) {
    const WithoutFiledFields previous;
    CalculateAndCheckTwice(state);
}

} // namespace

// In one run, each repeated: the medians compare.
BENCHMARK(ThisRelease)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(WithoutTheFieldCheck)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    bench::BuildReport(folder.filePath(QStringLiteral("BENCH.CRF")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
