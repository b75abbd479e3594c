#pragma once
// The soak's walk (soak_driver.h) inside: the model of the report files, the steps and the
// checks. soak_driver.cpp holds the steps given one at a time (typing, windows, commands:
// through the X server, the dialogs the commands open filled in with events sent to their
// boxes), soak_bursts.cpp the steps given through the X server without waiting for the
// command before to end, soak_filing.cpp the certification window and the build
// behind it, and soak_checks.cpp the checks after every step.

#include "platform/file_dialogs.h"
#include "store/printer_output.h"
#include "tests/app/soak_driver.h"
#include "tests/app/soak_modals.h"
#include "tests/app/soak_targets.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QSet>
#include <optional>
#include <random>

class QLineEdit;
class WorksheetWindow;

namespace soak {

// What a report file must hold: each cell of the typing targets (by its key,
// soak_targets.h) with S-1 Part I's line 13, and the facility. A consolidated report (line 13
// Yes) holds its first site table with that table's cells; any other holds no site table.
struct FileModel {
    QMap<QString, QString> cells;
    QString facility;
    bool consolidated = false;
};

// S-1 Part I's line 13 (consolidated reporting, Yes or No).
inline const QString kConsolidatedKey = QStringLiteral("S1p1/13/Col_1");

// An entry typed into a cell and left in its editor.
struct Entry {
    int target = 0; // into kTypingTargets
    QString key;    // the cell
    QString value;  // what the cell holds once the entry is saved
};

// What is typed into a cell and how the entry ends, with the value it leaves stored
// (nothing: the cell keeps what it held) and the box it meets (empty: none).
struct Typing {
    QString text;
    Qt::Key key = Qt::Key_Down;
    std::optional<QString> stored;
    const char* kind = "Type";
    QString box = {};
};

// Lets what the last events posted run, and the boxes they opened be answered.
void Settle();
// Clicks into a box of a dialog and types over what it holds, with key events.
void TypeOver(QLineEdit* box, const QString& text);
// The worksheet windows shown, by name.
QList<QWidget*> WorksheetWindows();
// Gives the X server's focus back to the main window after input sent through it.
void GiveFocusBack(QWidget* main);
// The view windows the steps open from the menus: caption, item code.
struct ViewWindow {
    const char* caption;
    const char* code;
};
inline constexpr ViewWindow kViewWindows[] = {
    {"A", "A"},    {"A-2", "A2"},          {"E-1", "E1"},
    {"S-2", "S2"}, {"S-3 Part I", "S3p1"}, {"S-1 Part I", "S1p1"},
};
// The items ReBuild is asked for; the model sets the cells of a rebuilt table back to what a
// new report holds.
inline constexpr const char* kRebuildItems[] = {"A1", "A2", "B1", "E", "F1"};

// The boxes that steps meet.
BoxRule CloseFormsBox();
BoxRule S2FixedBox();

class Soak {
public:
    Soak(frmMain& main, const QString& folder, const QString& first, std::uint32_t seed);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    RunResult Play(int steps);

private:
    using Step = void (Soak::*)();
    Step Choose();

    // ---- soak_driver.cpp
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    QString NextFile(const char* prefix);
    QString Target(const char* prefix);
    void Describe(const QString& what);
    void Fail(const QString& what);
    // The boxes this step may meet: any other fails it.
    void Expect(QList<BoxRule> rules) { modals_.SetBoxRules(std::move(rules)); }
    FileModel ReadyToFile(const QString& path, const QString& facility);
    FileModel& Model(const QString& path);
    bool Menu(const QStringList& path);
    void FlushPending();
    WorksheetWindow* EditWindow(const QString& code, const QString& caption);
    QString SiteWindowCaption();
    bool AddEntryLines(WorksheetWindow* edit, const TypingTarget& target, const QStringList& lines);
    Typing ChooseTyping(bool commit, const TypingTarget& target);
    void TypeEntry(bool commit);
    void TypeCommitted() { TypeEntry(true); }
    void TypePending() { TypeEntry(false); }
    void Consolidate();
    void OpenWindow();
    void CloseWindow();
    void ClosePending();
    void CloseAll();
    void New();
    void Open();
    void SaveAs();
    void Close();
    // The ReBuild window's part: chooses the item and rebuilds it; the model follows.
    void SetRebuildAction(const QString& item, bool* shown);
    void Rebuilt(const QString& item);
    bool Consolidated() const { return !open_.isEmpty() && files_.value(open_).consolidated; }
    void ReBuild();
    void Calculate();
    void Recalculate();
    void Print();
    bool OpenIdentityWindow(const std::function<void(QWidget* dialog)>& fill,
                            const std::function<bool()>& done);
    void Identity();

    // ---- soak_bursts.cpp
    void WaitQuiet();
    void BurstAfterCalculate();
    void BurstPrintThenClose();
    void BurstIdentityThenReBuild();
    void TakeClose();
    void TakeSaveAs(const QString& target);
    // ---- soak_filing.cpp
    void Certify();

    // ---- soak_checks.cpp
    QMap<QString, QString> ReadCells(const QString& path);
    void Check(bool everyFile);
    void CheckFile(const QString& path, const FileModel& model);

    frmMain& main_;
    QString folder_;
    std::mt19937 rng_;
    ModalDriver modals_;
    QMap<QString, FileModel> files_;
    QMap<QString, QString> freshCells_; // what a rebuilt table holds in the typed cells
    QString open_;
    QSet<QString> touched_;        // the files the step may have changed
    std::optional<Entry> pending_; // typed, still in the editor
    int filesMade_ = 0;
    int step_ = 0;
    QString fileAnswer_;
    QStringList unexpectedDialogs_;
    int printed_ = 0;
    QElapsedTimer clock_;
    RunResult result_;
    FileDialogHandler previousFiles_;
    PrinterBackend previousPrinter_;
};

} // namespace soak
