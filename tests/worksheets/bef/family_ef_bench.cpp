// Times worksheets E, E-1 and F-1 with full blocks (E 99 sub-lines of line 14, each E-1
// block 49 lines, F-1's three blocks full): in each run, opening their six windows, then
// with the six open Calculate Entire CRF, Delete and Add in a full block of each edit
// window, E's Delete and Add without the windows, and a reload of the six with nothing
// changed; each time takes in the windows' repainting. It prints the median, fastest and
// slowest of the runs for each step. Run by hand on the offscreen platform:
// family_ef_bench [repeats].

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "shell/app_state.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_refresh.h"
#include "shell/worksheet_window.h"
#include "store/calc_driver.h"
#include "store/new_report.h"
#include "tests/support/bench_windows.h"
#include "worksheets/bef/w_ef_line_changes.h"
#include "worksheets/worksheet_modules.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// The six windows timed: the view and edit window of each.
const char* const kCodes[] = {"E", "E1", "F1"};

Currency Line(int whole, int hundredths) {
    return Currency::fromTicks(whole * Currency::kScale + hundredths * 100);
}

void AddLines(const char* table, int whole, int from, int to) {
    for (int n = from; n <= to; ++n)
        gDB->Execute(QStringLiteral("INSERT OR IGNORE INTO %1 (LineNum) VALUES (?)")
                         .arg(QLatin1String(table)),
                     {Line(whole, n)});
}

// The lines E reads from B Part II and B-1, where the report has no such tables yet.
void AddSourceStandIns() {
    if (!gDB->TableExists(QStringLiteral("Bp2"))) {
        gDB->Execute(QStringLiteral("CREATE TABLE Bp2 (LineNum CURRENCY, Col_5 DOUBLE)"));
        gDB->Execute(QStringLiteral("INSERT INTO Bp2 VALUES (?, 1000)"), {Line(14, 0)});
    }
    if (!gDB->TableExists(QStringLiteral("B1"))) {
        gDB->Execute(QStringLiteral("CREATE TABLE B1 (LineNum CURRENCY, Col_1 DOUBLE, Col_2 "
                                    "DOUBLE)"));
        gDB->Execute(QStringLiteral("INSERT INTO B1 VALUES (?, 10, NULL)"), {Line(16, 0)});
    }
}

void FillBlocks() {
    AddLines("E", 14, 1, 99);
    AddLines("E1", 3, 1, 49);
    AddLines("E1", 3, 50, 98);
    AddLines("E1", 5, 1, 49);
    AddLines("E1", 5, 50, 98);
    AddLines("F1", 9, 1, 99);
    AddLines("F1", 15, 1, 99);
    AddLines("F1", 31, 1, 99);
    gDB->Execute(QStringLiteral("UPDATE E SET Col_1 = 100"));
    gDB->Execute(QStringLiteral("UPDATE E1 SET Amount = 10"));
    gDB->Execute(QStringLiteral("UPDATE F1 SET Col_1 = 1"));
}

// Delete on the line of the edit window, then Add on the line before it.
void DeleteAndAdd(bench::StepTimes& times, const char* code, const Currency& line) {
    auto* edit = dynamic_cast<WorksheetWindow*>(FindWorksheetForm("edit", QLatin1String(code)));
    const auto goTo = [edit](const Currency& wanted) {
        for (int row = 0; row < edit->grd->Model().rowCount(); ++row) {
            edit->grd->SetCurrentRow(row);
            if (edit->grd->ColumnValue(0).toCurrency() == wanted)
                return;
        }
    };
    bench::Require(edit, QStringLiteral("no edit window of %1").arg(QLatin1String(code)));
    goTo(line);
    bench::TimeRowChange(times, QStringLiteral("Delete %1").arg(QLatin1String(code)),
                         QLatin1String(code), -1, [&] { edit->cmdDelete->click(); });
    goTo(line - Line(0, 1));
    bench::TimeRowChange(times, QStringLiteral("Add %1").arg(QLatin1String(code)),
                         QLatin1String(code), 1, [&] { edit->cmdAdd->click(); });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    InstallWorksheetModules();
    frmMain main;
    InstallProgramCommands(main);
    QTemporaryDir folder;
    const NewReportIdentity identity{folder.filePath(QStringLiteral("BENCH.CRF")),
                                     QStringLiteral("224"),
                                     DateValueOf(2022, 1, 1),
                                     DateValueOf(2022, 12, 31),
                                     QStringLiteral("14-1850"),
                                     QStringLiteral("Prairie Health Center")};
    if (!BuildNewReportFile(identity))
        return 1;
    AddSourceStandIns();
    FillBlocks();
    bench::StepTimes times;
    for (int run = 1; run <= repeats; ++run) {
        bench::TimeOpening(times, kCodes);
        const qsizetype loaded = LoadedWindows().size();
        bool calculated = false;
        times.Time(QStringLiteral("Calculate Entire CRF"),
                   bench::Painted([&calculated] { calculated = CalcAllWorksheets(); }));
        bench::Require(calculated, QStringLiteral("Calculate Entire CRF failed"));
        DeleteAndAdd(times, "E", Line(14, 50));
        DeleteAndAdd(times, "E1", Line(3, 70));
        DeleteAndAdd(times, "F1", Line(9, 50));
        const int rowsE = bench::RowCount(QStringLiteral("E"));
        Currency inserted;
        times.Time(QStringLiteral("E Delete and Add, engine only"), [&inserted] {
            DeleteLineE(Line(14, 50));
            inserted = InsertLineE(Line(14, 49));
        });
        // The lines after 14.49 moved up and back down: the block is as full as before.
        bench::Require(bench::RowCount(QStringLiteral("E")) == rowsE && inserted == Line(14, 50),
                       QStringLiteral("E Delete and Add, engine only: the block changed"));
        times.Time(QStringLiteral("reload 6 windows, nothing changed"),
                   bench::Painted([] { RefreshWorksheetForms(QString()); }));
        bench::RequireLoaded(loaded, QStringLiteral("reload"));
        bench::DeleteWindowsBut(main);
    }
    times.Print();
    return 0;
}
