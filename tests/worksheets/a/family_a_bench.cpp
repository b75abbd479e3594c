// Times the worksheet A family with every block one line short of full (Add must stay
// possible): 98 A-1 lines, 134 free A-2 lines (14 to 49 and 49.01 to 49.98), 102 A-2-1
// Part I rows and 103 Part II rows. It times opening the view and edit windows of A, A-1,
// A-2 and A-2-1 and, with those ten windows open, the whole-report calculation, a reload of
// every window with nothing changed, and one Add and one Delete at the top of each full
// block; each time takes in the windows' repainting. It prints the median, fastest and
// slowest of the runs for each step. Run by hand, offscreen by default:
// family_a_bench [repeats].

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "shell/app_state.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_refresh.h"
#include "shell/worksheet_window.h"
#include "store/calc_driver.h"
#include "store/new_report.h"
#include "tests/support/bench_windows.h"
#include "worksheets/worksheet_modules.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

Currency Line(int whole, int hundredths = 0) {
    return Currency::fromWhole(whole) + Currency::fromTicks(hundredths * 100);
}

void Insert(const char* table, const Currency& line, const char* extra = "") {
    gDB->Execute(
        QStringLiteral("INSERT INTO %1 (LineNum%2) VALUES (?%3)")
            .arg(QString::fromLatin1(table), *extra ? QStringLiteral(", Col_1") : QString(),
                 *extra ? QStringLiteral(", '%1'").arg(QString::fromLatin1(extra)) : QString()),
        {line});
}

void FillFamily() {
    Transaction fill(*gDB);
    for (int line = 1; line <= 98; ++line)
        gDB->Execute(QStringLiteral("INSERT INTO A1 (LineNum, Col_1, Col_3, Col_4, Col_6, Col_7) "
                                    "VALUES (?, 'A', ?, 10, ?, 10)"),
                     {Line(line), Line(23), Line(24)});
    for (int line = 15; line <= 49; ++line)
        gDB->Execute(QStringLiteral("INSERT INTO A2 (LineNum, Col_2, Col_4) VALUES (?, 5, ?)"),
                     {Line(line), Line(23)});
    for (int sub = 1; sub <= 98; ++sub)
        Insert("A2", Line(49, sub));
    for (int line = 1; line <= 4; ++line)
        gDB->Execute(QStringLiteral("INSERT INTO A21p1 (LineNum, Col_1, Col_4) VALUES (?, ?, 7)"),
                     {Line(line), Line(26)});
    for (int sub = 1; sub <= 98; ++sub)
        Insert("A21p1", Line(4, sub));
    for (int line = 6; line <= 10; ++line)
        Insert("A21p2", Line(line), "B");
    for (int sub = 1; sub <= 98; ++sub)
        Insert("A21p2", Line(10, sub), "B");
    fill.Commit();
}

WorksheetWindow* Edit(const char* code) {
    return dynamic_cast<WorksheetWindow*>(
        FindWorksheetForm(QStringLiteral("edit"), QString::fromLatin1(code)));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    InstallWorksheetModules();
    frmMain main;
    InstallProgramCommands(main);
    QTemporaryDir folder;
    const char* codes[] = {"A", "A1", "A2", "A21p1", "A21p2"};
    bench::StepTimes times;
    for (int run = 1; run <= repeats; ++run) {
        const NewReportIdentity identity{folder.filePath(QStringLiteral("BENCH%1.CRF").arg(run)),
                                         QStringLiteral("224"),
                                         ToDateValue(QDateTime(QDate(2023, 1, 1), QTime(0, 0))),
                                         ToDateValue(QDateTime(QDate(2023, 12, 31), QTime(0, 0))),
                                         QStringLiteral("14-1850"),
                                         QStringLiteral("Prairie Health Center")};
        if (!BuildNewReportFile(identity))
            return 1;
        FillFamily();
        bench::TimeOpening(times, codes);
        const qsizetype loaded = LoadedWindows().size();
        bool calculated = false;
        times.Time(QStringLiteral("Calculate Entire CRF"),
                   bench::Painted([&calculated] { calculated = CalcAllWorksheets(); }));
        bench::Require(calculated, QStringLiteral("Calculate Entire CRF failed"));
        bench::RequireLoaded(loaded, QStringLiteral("Calculate Entire CRF"));
        times.Time(QStringLiteral("reload 10 windows, nothing changed"),
                   bench::Painted([] { RefreshWorksheetForms(QString()); }));
        bench::RequireLoaded(loaded, QStringLiteral("reload"));
        for (const char* code : codes) {
            if (std::string(code) == "A")
                continue;
            WorksheetWindow* edit = Edit(code);
            bench::Require(edit, QStringLiteral("no edit window of %1").arg(QLatin1String(code)));
            // The top of the block: A-2's first free line, the first row elsewhere.
            const int top = std::string(code) == "A2" ? 12 : 0;
            edit->grd->SetCurrentRow(top);
            bench::TimeRowChange(times, QStringLiteral("Add %1").arg(QLatin1String(code)),
                                 QLatin1String(code), 1, [edit] { edit->cmdAdd_Click(); });
            edit->grd->SetCurrentRow(top);
            bench::TimeRowChange(times, QStringLiteral("Delete %1").arg(QLatin1String(code)),
                                 QLatin1String(code), -1, [edit] { edit->cmdDelete_Click(); });
        }
        bench::DeleteWindowsBut(main);
        TakeOpenReportDatabase().reset();
    }
    times.Print();
    return 0;
}
