// Measures the program's memory over cycles of the day's work, wired as the program runs:
// Report File > Open, every worksheet view and edit window opened and closed, Calculate
// Entire CRF, Print Entire CRF (through the Qt printer, into a PDF where the machine has no
// printer) and Close, on a report of the results corpus; then over cycles of Open and Close
// with each of those steps alone, which tells the step that keeps memory. The counters are
// the resident memory and the heap in use before the first cycle, after it (the caches a
// first use fills) and after the last, and their growth per cycle after the first: a figure
// that grows with the cycles is memory the program keeps of reports and windows it no longer
// has. Every step is checked for what it must have done; a step that did nothing ends the
// benchmark with a failure.
// Run by hand: memory_cycle_bench [cycles [benchmark flags]]: 200 cycles by default;
// --benchmark_filter=OpenWindowsClose runs one of them.

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/app_state.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_registry.h"
#include "store/printer_output.h"
#include "store/qt_printer.h"
#include "tests/corpus/corpus_report.h"
#include "tests/support/bench_timing.h"
#include "tests/support/temporary_settings.h"
#include "worksheets/worksheet_modules.h"

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes handed out (its header comes with Clang only).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// A corpus report whose windows all close as they are opened.
constexpr quint64 kReportSeed = 2;

// The steps of a cycle between Open and Close.
enum Step { kWindows = 1, kCalculate = 2, kPrint = 4 };

// The resident set of the process, in bytes.
double ResidentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The bytes the heap has handed out and not had back: unlike the resident set, it does not
// count what was freed into pages the allocator holds (under AddressSanitizer, freed blocks
// wait in its quarantine, so the resident set grows by hundreds of megabytes with no leak).
double HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<double>(mallinfo2().uordblks);
#endif
}

struct MemoryFigures {
    double resident = 0;
    double heap = 0;
};

MemoryFigures Measure() {
    // What the event loop would have done by now: closed windows deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {ResidentBytes(), HeapInUse()};
}

// Every box is written to standard error once. Close is answered OK when it asks to close
// the windows (the Edit Check Results window is open then); the consistency questions of the
// S-1 and S-2 calculations take their default answer.
int AnswerBox(const MessageBoxRequest& request) {
    static QSet<QString> shown;
    if (!shown.contains(request.prompt)) {
        shown.insert(request.prompt);
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.prompt));
    }
    if (request.prompt.contains(u"requires all forms to be closed"))
        return vb::OK;
    return DefaultAnswer(request);
}

void Run(frmMain& main, const QString& command) {
    main.RunCommand(command);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens and closes each worksheet window of the report, view and edit, one at a time, as a
// user closes it.
int OpenEveryWorksheetWindow() {
    int opened = 0;
    for (const WorksheetItem& item : WorksheetItemTable()) {
        // The site reports' pattern stands for the first site's report, where there is one.
        const QString code = item.code == u"S1p2r" ? QStringLiteral("S1p2r01") : item.code;
        if (!gDB->TableExists(code))
            continue;
        for (const char* mode : {"view", "edit"}) {
            const QString name = QLatin1String(mode) == u"view" ? item.viewWindow : item.editWindow;
            if (name.isEmpty() || !IsWorksheetFormRegistered(QLatin1String(mode), code))
                continue;
            OpenWorksheetForm(QLatin1String(mode), code);
            QCoreApplication::processEvents();
            QWidget* window = FindWorksheetForm(QLatin1String(mode), code);
            bench::Require(
                window && window->isVisible(),
                QStringLiteral("no %1 window of %2 shown").arg(QLatin1String(mode), code));
            bench::Require(window->close(), QStringLiteral("the %1 window of %2 refused to close")
                                                .arg(QLatin1String(mode), code));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ++opened;
        }
    }
    return opened;
}

class Cycle {
public:
    Cycle(frmMain& main, QString report) : main_(main), report_(std::move(report)) {
        previousFiles_ = SetFileDialogHandler([this](const FileDialogRequest&) { return report_; });
        const PrinterBackend printer = SetPrinterBackend({});
        previousPrinter_ = printer;
        SetPrinterBackend({printer.available, [this, printer](const PrintDocument& document) {
                               ++printed_;
                               return printer.print(document);
                           }});
    }
    ~Cycle() {
        SetFileDialogHandler(previousFiles_);
        SetPrinterBackend(previousPrinter_);
    }

    // Open, the steps, Close: the report is closed and only the main window is loaded after.
    void Once(int steps) {
        Run(main_, QStringLiteral("mnuReportOpen"));
        bench::Require(IsReportOpen(), QStringLiteral("Open left no report open"));
        if (steps & kWindows)
            bench::Require(OpenEveryWorksheetWindow() > 0, QStringLiteral("no worksheet window"));
        if (steps & kCalculate) {
            Run(main_, QStringLiteral("mnuReportCalculate"));
            bench::Require(FindLoadedWindow(QStringLiteral("frmViewError")),
                           QStringLiteral("Calculate showed no results window"));
        }
        if (steps & kPrint) {
            const int printedBefore = printed_;
            Run(main_, QStringLiteral("mnuReportPrint"));
            bench::Require(printed_ > printedBefore, QStringLiteral("Print printed nothing"));
        }
        Run(main_, QStringLiteral("mnuReportClose"));
        bench::Require(!IsReportOpen(), QStringLiteral("Close left the report open"));
        bench::Require(LoadedWindows().size() == 1,
                       QStringLiteral("%1 windows loaded after Close, only the main window "
                                      "expected")
                           .arg(LoadedWindows().size()));
    }

private:
    frmMain& main_;
    QString report_;
    int printed_ = 0;
    FileDialogHandler previousFiles_;
    PrinterBackend previousPrinter_;
};

void MeasureCycles(benchmark::State& state, Cycle* cycle, int steps) {
    const int cycles = static_cast<int>(state.range(0));
    MemoryFigures start, afterFirst, end;
    for (auto _ : state) {
        start = Measure();
        cycle->Once(steps);
        afterFirst = Measure();
        for (int done = 1; done < cycles; ++done)
            cycle->Once(steps);
        end = Measure();
    }
    const double mb = 1024.0 * 1024.0, kb = 1024.0;
    const double later = std::max(1, cycles - 1);
    state.counters["rss_start_MB"] = start.resident / mb;
    state.counters["rss_after_first_MB"] = afterFirst.resident / mb;
    state.counters["rss_end_MB"] = end.resident / mb;
    state.counters["rss_growth_per_cycle_kB"] = (end.resident - afterFirst.resident) / later / kb;
    state.counters["heap_start_MB"] = start.heap / mb;
    state.counters["heap_after_first_MB"] = afterFirst.heap / mb;
    state.counters["heap_end_MB"] = end.heap / mb;
    state.counters["heap_growth_per_cycle_kB"] = (end.heap - afterFirst.heap) / later / kb;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The number of cycles comes first; the benchmark library reads the flags after it.
    int cycles = 200;
    if (argc > 1 && std::atoi(argv[1]) > 0) {
        cycles = std::atoi(argv[1]);
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    benchmark::Initialize(&argc, argv);
    InstallQtHandlers();
    InstallQtPrinterOutput();
    InstallWorksheetModules();
    SetMessageBoxHandler(AnswerBox);
    TemporarySettings settings;
    QTemporaryDir folder;
    // A report made as users fill theirs, with consolidated sites, sub-lines and every
    // worksheet's cells.
    const QString report = MakeCorpusReport(kReportSeed, folder.path());
    bench::Require(!report.isEmpty(), QStringLiteral("the report could not be made"));
    TakeOpenReportDatabase().reset();
    gCRFFolder = folder.path();
    frmMain main;
    InstallProgramCommands(main);
    main.ShowWelcomeState();
    main.show();
    Cycle cycle(main, report);
    const std::pair<const char*, int> variants[] = {
        {"OpenWindowsCalculatePrintClose", kWindows | kCalculate | kPrint},
        {"OpenClose", 0},
        {"OpenWindowsClose", kWindows},
        {"OpenCalculateClose", kCalculate},
        {"OpenPrintClose", kPrint},
    };
    for (const auto& [name, steps] : variants)
        benchmark::RegisterBenchmark(name, MeasureCycles, &cycle, steps)
            ->Arg(cycles)
            ->ArgName("cycles")
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
