#include "tests/app/soak_driver.h"

#include "app/frm_main.h"
#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/grid/data_grid.h"
#include "shell/app_state.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_window.h"
#include "store/frm_create_new_crf.h"
#include "store/frm_crf_edit_key.h"
#include "store/frm_rebuild.h"
#include "store/printer_output.h"
#include "tests/app/soak_modals.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/window_test_helper.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <random>

using namespace wintest;

namespace soak {

namespace {

// The cells typed into: worksheet A's salaries and other columns on four cost lines.
const QStringList kLines{QStringLiteral("23"), QStringLiteral("24"), QStringLiteral("25"),
                         QStringLiteral("26")};
constexpr int kColumns[] = {2, 3}; // grid columns over Col_1 and Col_2

QString CellKey(const QString& line, int col) {
    return line + u'/' + QString::number(col);
}

// What a report file must hold: each cell typed into (empty: nothing), and the facility.
struct FileModel {
    QMap<QString, QString> cells;
    QString facility;
};

struct Entry {
    QString line;
    int col = 0;
    QString value;
};

// The worksheet windows the steps open from the menus: menu, caption, mode, item code.
struct MenuWindow {
    const char* menu;
    const char* caption;
    const char* mode;
    const char* code;
};
constexpr MenuWindow kWindows[] = {
    {"Edit", "A", "edit", "A"},
    {"Edit", "A-1", "edit", "A1"},
    {"Edit", "A-2", "edit", "A2"},
    {"Edit", "B-1", "edit", "B1"},
    {"Edit", "E", "edit", "E"},
    {"Edit", "S-2", "edit", "S2"},
    {"View", "A", "view", "A"},
    {"View", "A-2", "view", "A2"},
    {"View", "E-1", "view", "E1"},
    {"View", "S-3 Part I", "view", "S3p1"},
    {"Edit", "S-1 Part I", "edit", "S1p1"},
    {"View", "S-2", "view", "S2"},
};

// How often every file is checked, in steps (the files a step wrote: after each step).
constexpr int kWholeCheckEvery = 20;

// Worksheet A is not among ReBuild's choices: a rebuild never touches what the soak types.
constexpr const char* kRebuildItems[] = {"A1", "A2", "B1", "E", "F1"};

// The boxes a step may meet: the windows closed before a command, an entry rounded or
// discarded, and a new report's S-2 (line 8 "N" with lines 9 and 10 filled) fixed at
// Calculate.
const QList<BoxRule> kBoxRules{
    {QStringLiteral("requires all forms"), QStringLiteral("OK")},
    {QStringLiteral("Your entry or modification is being rounded."), QStringLiteral("OK")},
    {QStringLiteral("Your entry or modification is being discarded."), QStringLiteral("OK")},
    {QStringLiteral("must be empty when line 8 = N"), QStringLiteral("Yes")}};

QList<QWidget*> WorksheetWindows() {
    QList<QWidget*> windows;
    for (QWidget* window : LoadedWindows())
        if (IsWorksheetWindowName(window->objectName()) && window->isVisible())
            windows << window;
    std::sort(windows.begin(), windows.end(),
              [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
    return windows;
}

// Lets what the last events posted run.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    WaitUntil([] { return !QApplication::activeModalWidget(); });
}

// Clicks into a box of a dialog and types over what it holds, with key events.
void TypeOver(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// What is typed into a cell and how the entry ends, with the value it leaves stored
// (nothing: the cell keeps what it held).
struct Typing {
    QString text;
    Qt::Key key = Qt::Key_Down;
    std::optional<QString> stored;
    const char* kind = "Type";
};

class Soak {
public:
    Soak(frmMain& main, const QString& folder, const QString& first, std::uint32_t seed)
        : main_(main), folder_(folder), rng_(seed) {
        files_[first] = EmptyFile(QStringLiteral("Prairie Health Center"));
        open_ = first;
        modals_.SetBoxRules(kBoxRules);
        previousFiles_ = SetFileDialogHandler([this](const FileDialogRequest& request) {
            if (fileAnswer_.isEmpty())
                unexpectedDialogs_ << request.title;
            return std::exchange(fileAnswer_, QString());
        });
        previousPrinter_ = SetPrinterBackend({[] { return true; },
                                              [this](const PrintDocument&) {
                                                  ++printed_;
                                                  return QString();
                                              }});
    }
    ~Soak() {
        SetFileDialogHandler(previousFiles_);
        SetPrinterBackend(previousPrinter_);
    }
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    RunResult Play(int steps) {
        for (int step = 1; step <= steps && result_.passed; ++step) {
            step_ = step;
            touched_ = {open_};
            (this->*Choose())();
            touched_.insert(open_);
            // The files a step wrote, and now and then (and at the end) every file: a step
            // that harms another report shows within a few steps.
            if (result_.passed)
                Check(step % kWholeCheckEvery == 0 || step == steps);
        }
        return result_;
    }

private:
    static FileModel EmptyFile(const QString& facility) {
        FileModel file{{}, facility};
        for (const QString& line : kLines)
            for (const int col : kColumns)
                file.cells[CellKey(line, col)] = QString();
        return file;
    }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
    QString NextFile(const char* prefix) {
        return QDir(folder_).filePath(
            QStringLiteral("%1%2.CRF").arg(QLatin1String(prefix)).arg(++filesMade_));
    }
    // The file a command writes: now and then a report of the run that is not open (it is
    // replaced), else a new name.
    QString Target(const char* prefix) {
        QStringList closed = files_.keys();
        closed.removeAll(open_);
        if (closed.isEmpty() || Pick(4) != 0)
            return NextFile(prefix);
        return closed[Pick(static_cast<int>(closed.size()))];
    }
    void Describe(const QString& what) {
        const QString line = QStringLiteral("%1 %2").arg(step_).arg(what);
        result_.steps << line;
        // Written at once: a run that dies still shows where.
        std::fprintf(stderr, "soak step %s\n", qPrintable(line));
    }
    void Fail(const QString& what) {
        if (!result_.passed)
            return;
        result_.passed = false;
        result_.failure = QStringLiteral("step %1: %2").arg(step_).arg(what);
    }

    using Step = void (Soak::*)();
    Step Choose();
    void Check(bool everyFile);
    // The model of a file the step changes.
    FileModel& Model(const QString& path) {
        touched_.insert(path);
        return files_[path];
    }
    void CheckFile(const QString& path, const FileModel& model);
    bool Menu(const QStringList& path);
    void FlushPending();
    WorksheetWindow* EditA();
    Typing ChooseTyping(bool commit);
    void TypeEntry(bool commit);
    void TypeCommitted() { TypeEntry(true); }
    void TypePending() { TypeEntry(false); }
    void OpenWindow();
    void CloseWindow();
    void ClosePending();
    void CloseAll();
    void New();
    void Open();
    void SaveAs();
    void Close();
    void ReBuild();
    void Calculate();
    void Recalculate();
    void Print();
    void Identity();

    frmMain& main_;
    QString folder_;
    std::mt19937 rng_;
    ModalDriver modals_;
    QMap<QString, FileModel> files_;
    QString open_;
    QSet<QString> touched_;        // the files the step may have changed
    std::optional<Entry> pending_; // typed, still in the editor
    int filesMade_ = 0;
    int step_ = 0;
    QString fileAnswer_;
    QStringList unexpectedDialogs_;
    int printed_ = 0;
    RunResult result_;
    FileDialogHandler previousFiles_;
    PrinterBackend previousPrinter_;
};

Soak::Step Soak::Choose() {
    const bool open = !open_.isEmpty();
    // An entry left in the editor is followed by a command that must save it first.
    const bool free = open && !pending_;
    struct Choice {
        Step step;
        int weight;
        bool allowed;
    };
    const Choice choices[] = {
        {&Soak::TypeCommitted, 30, free},
        {&Soak::TypePending, 6, free},
        {&Soak::OpenWindow, 10, free},
        {&Soak::CloseWindow, 6, free && !WorksheetWindows().isEmpty()},
        {&Soak::CloseAll, 3, free},
        {&Soak::New, 3, true},
        {&Soak::Open, 4, true},
        {&Soak::ClosePending, 2, pending_.has_value()},
        {&Soak::SaveAs, 5, open},
        {&Soak::Close, 4, open},
        {&Soak::ReBuild, 3, open},
        {&Soak::Calculate, 5, open},
        {&Soak::Recalculate, 4,
         open && FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A")) != nullptr},
        {&Soak::Print, 3, open},
        {&Soak::Identity, 3, free},
    };
    std::vector<double> weights;
    for (const Choice& choice : choices)
        weights.push_back(choice.allowed ? choice.weight : 0);
    return choices[std::discrete_distribution<int>(weights.begin(), weights.end())(rng_)].step;
}

// A command as the user gives it: the main window brought forward, the menu clicked.
bool Soak::Menu(const QStringList& path) {
    if (!ShowAndActivate(&main_) || !ClickMenuPath(main_.menuBar(), path)) {
        Fail(QStringLiteral("the menu item %1 could not be chosen").arg(path.join(u'>')));
        return false;
    }
    Settle();
    return true;
}

// The entry left in the editor is saved by the command that comes next.
void Soak::FlushPending() {
    if (pending_)
        Model(open_).cells[CellKey(pending_->line, pending_->col)] = pending_->value;
    pending_.reset();
}

WorksheetWindow* Soak::EditA() {
    QWidget* window = FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A"));
    if (!window && Menu({QStringLiteral("Edit"), QStringLiteral("Open ..."), QStringLiteral("A")}))
        window = FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A"));
    auto* edit = dynamic_cast<WorksheetWindow*>(window);
    if (!edit)
        Fail(QStringLiteral("worksheet A's edit window did not open"));
    return edit;
}

Typing Soak::ChooseTyping(bool commit) {
    const int whole = 1 + Pick(999999);
    if (!commit)
        return {QString::number(whole), Qt::Key_unknown, QString::number(whole), "TypePending"};
    switch (Pick(10)) {
    case 0: { // cents, rounded with a box
        const bool up = Pick(2) == 0;
        return {QStringLiteral("%1.%2").arg(whole).arg(up ? 75 : 25), Qt::Key_Down,
                QString::number(up ? whole + 1 : whole), "TypeCents"};
    }
    case 1: // not a number: discarded with a box
        return {QStringLiteral("abc"), Qt::Key_Down, std::nullopt, "TypeRefused"};
    case 2: // left with Esc
        return {QString::number(whole), Qt::Key_Escape, std::nullopt, "TypeEscaped"};
    default:
        return {QString::number(whole), Qt::Key_Down, QString::number(whole), "Type"};
    }
}

void Soak::TypeEntry(bool commit) {
    const QString line = kLines[Pick(static_cast<int>(kLines.size()))];
    const int col = kColumns[Pick(std::size(kColumns))];
    const Typing typing = ChooseTyping(commit);
    Describe(QStringLiteral("%1 A line %2 column %3: %4")
                 .arg(QLatin1String(typing.kind), line)
                 .arg(col)
                 .arg(typing.text));
    WorksheetWindow* edit = EditA();
    if (!edit || !ShowAndActivate(edit))
        return;
    const int row = RowOfLine(edit, line);
    if (row < 0)
        return Fail(QStringLiteral("line %1 is not in worksheet A's grid").arg(line));
    if (!ClickCell(edit->grd, row, col))
        return;
    TypeText(typing.text);
    if (!commit) {
        pending_ = Entry{line, col, *typing.stored};
        return;
    }
    PressKey(typing.key);
    Settle();
    if (typing.stored)
        Model(open_).cells[CellKey(line, col)] = *typing.stored;
}

void Soak::OpenWindow() {
    const MenuWindow& window = kWindows[Pick(std::size(kWindows))];
    Describe(QStringLiteral("OpenWindow %1 %2")
                 .arg(QLatin1String(window.menu), QLatin1String(window.caption)));
    if (!Menu({QLatin1String(window.menu), QStringLiteral("Open ..."),
               QLatin1String(window.caption)}))
        return;
    if (!FindWorksheetForm(QLatin1String(window.mode), QLatin1String(window.code)))
        Fail(QStringLiteral("the window did not open"));
}

void Soak::CloseWindow() {
    const QList<QWidget*> windows = WorksheetWindows();
    QWidget* window = windows[Pick(static_cast<int>(windows.size()))];
    Describe(QStringLiteral("CloseWindow %1").arg(window->objectName()));
    window->close();
    Settle();
}

// Worksheet A's edit window closed with an entry still in its editor: the entry is saved.
void Soak::ClosePending() {
    Describe(QStringLiteral("ClosePending frmEditA"));
    QWidget* edit = FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A"));
    if (!edit)
        return Fail(QStringLiteral("worksheet A's edit window is gone"));
    FlushPending();
    edit->close();
    Settle();
}

// Edit > Close All Edits or View > Close All Views, whichever the menus offer.
void Soak::CloseAll() {
    if (!ShowAndActivate(&main_))
        return;
    QStringList offered;
    if (main_.Menu(QStringLiteral("mnuEditClose"))->isEnabled())
        offered << QStringLiteral("Edit") + u'>' + QStringLiteral("Close All Edits");
    if (main_.Menu(QStringLiteral("mnuViewCloseAll"))->isEnabled())
        offered << QStringLiteral("View") + u'>' + QStringLiteral("Close All Views");
    if (offered.isEmpty()) {
        Describe(QStringLiteral("CloseAll (none offered)"));
        return;
    }
    const QString path = offered[Pick(static_cast<int>(offered.size()))];
    Describe(path);
    Menu(path.split(u'>'));
}

void Soak::New() {
    const QString target = Target("NEW");
    const QString facility = QStringLiteral("Soak Clinic %1").arg(filesMade_);
    Describe(QStringLiteral("New %1").arg(QFileInfo(target).fileName()));
    FlushPending();
    modals_.SetDialogAction(QStringLiteral("frmCreateNewCRF"), [facility](QWidget* window) {
        auto* dialog = static_cast<frmCreateNewCRF*>(window);
        TypeOver(dialog->txtProviderNum, QStringLiteral("141850"));
        TypeOver(dialog->txtFYStart, QStringLiteral("01/01/2023"));
        TypeOver(dialog->txtFYEnd, QStringLiteral("12/31/2023"));
        TypeOver(dialog->txtFacilityName, facility);
        QTest::mouseClick(dialog->cmdCreate, Qt::LeftButton);
    });
    fileAnswer_ = target;
    Menu({QStringLiteral("Report File"), QStringLiteral("New ...")});
    modals_.ClearDialogActions();
    Model(target) = EmptyFile(facility);
    open_ = target;
}

void Soak::Open() {
    const QStringList files = files_.keys();
    const QString path = files[Pick(static_cast<int>(files.size()))];
    Describe(QStringLiteral("Open %1").arg(QFileInfo(path).fileName()));
    FlushPending();
    fileAnswer_ = path;
    Menu({QStringLiteral("Report File"), QStringLiteral("Open ...")});
    open_ = path;
}

void Soak::SaveAs() {
    const QString target = Target("COPY");
    Describe(QStringLiteral("SaveAs %1").arg(QFileInfo(target).fileName()));
    FlushPending();
    fileAnswer_ = target;
    Menu({QStringLiteral("Report File"), QStringLiteral("Save As ...")});
    Model(target) = Model(open_);
    open_ = target;
}

void Soak::Close() {
    Describe(QStringLiteral("Close"));
    FlushPending();
    Menu({QStringLiteral("Report File"), QStringLiteral("Close")});
    open_.clear();
}

void Soak::ReBuild() {
    const QString item = QLatin1String(kRebuildItems[Pick(std::size(kRebuildItems))]);
    Describe(QStringLiteral("ReBuild %1").arg(item));
    FlushPending();
    bool offered = true;
    QStringList choices;
    modals_.SetDialogAction(QStringLiteral("frmReBuild_A_Worksheet"), [&](QWidget* window) {
        auto* dialog = static_cast<frmReBuild_A_Worksheet*>(window);
        for (int i = 0; i < dialog->cboReBuild->count(); ++i)
            choices << dialog->cboReBuild->itemText(i);
        const int index = dialog->cboReBuild->findText(item);
        offered = index >= 0;
        if (offered) {
            dialog->cboReBuild->setCurrentIndex(index);
            emit dialog->cboReBuild->activated(index);
            QTest::mouseClick(dialog->cmdExecute, Qt::LeftButton); // the confirmation
            QTest::mouseClick(dialog->cmdExecute, Qt::LeftButton);
        }
        QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    });
    Menu({QStringLiteral("Report File"), QStringLiteral("Corvale Utilities ..."),
          QStringLiteral("ReBuild A Worksheet")});
    modals_.ClearDialogActions();
    if (!offered)
        Fail(QStringLiteral("ReBuild does not offer %1 among %2")
                 .arg(item, choices.join(QStringLiteral(", "))));
}

void Soak::Calculate() {
    Describe(QStringLiteral("Calculate"));
    FlushPending();
    Menu({QStringLiteral("Report File"), QStringLiteral("Calculate Entire CRF")});
}

// Worksheet A's Recalculate, clicked in its window: an entry still in the editor is saved
// by the command itself, the window never having lost the activation.
void Soak::Recalculate() {
    Describe(QStringLiteral("Recalculate A"));
    auto* edit = dynamic_cast<WorksheetWindow*>(
        FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A")));
    if (!edit)
        return Fail(QStringLiteral("worksheet A's edit window is gone"));
    if (!pending_ && !ShowAndActivate(edit))
        return;
    FlushPending();
    QTest::mouseClick(edit->cmdRecalculate, Qt::LeftButton);
    Settle();
}

void Soak::Print() {
    Describe(QStringLiteral("Print"));
    FlushPending();
    const int before = printed_;
    if (Menu({QStringLiteral("Report File"), QStringLiteral("Print Entire CRF")}) &&
        printed_ == before)
        Fail(QStringLiteral("nothing was printed"));
}

// The identity window, opened from S-1 Part I's line 1 and saved in place or as a copy.
void Soak::Identity() {
    const bool saveAs = Pick(3) == 0;
    const QString target = saveAs ? Target("ID") : QString();
    const QString facility = QStringLiteral("Soak Clinic %1").arg(filesMade_ + 100 * step_);
    Describe(saveAs ? QStringLiteral("IdentitySaveAs %1").arg(QFileInfo(target).fileName())
                    : QStringLiteral("IdentitySave"));
    if (!Menu({QStringLiteral("Edit"), QStringLiteral("Open ..."), QStringLiteral("S-1 Part I")}))
        return;
    auto* edit = dynamic_cast<WorksheetWindow*>(
        FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("S1p1")));
    if (!edit || !ShowAndActivate(edit))
        return Fail(QStringLiteral("S-1 Part I's edit window did not open"));
    bool shown = false;
    modals_.SetDialogAction(QStringLiteral("frmCRFEditKey"), [&](QWidget* window) {
        shown = true;
        auto* dialog = static_cast<frmCRFEditKey*>(window);
        TypeOver(dialog->txtFacilityName, facility);
        QTest::mouseClick(saveAs ? dialog->cmdSaveAs : dialog->cmdSave, Qt::LeftButton);
    });
    fileAnswer_ = target;
    if (!ClickCell(edit->grd, RowOfLine(edit, QStringLiteral("1")), 2))
        return;
    TypeText(QStringLiteral("x"));
    WaitUntil([&] { return shown && WorksheetWindows().isEmpty(); }, 10000);
    Settle();
    modals_.ClearDialogActions();
    if (!shown)
        return Fail(QStringLiteral("the identity window did not open"));
    if (saveAs) {
        Model(target) = Model(open_);
        open_ = target;
    }
    Model(open_).facility = facility;
}

void Soak::Check(bool everyFile) {
    Settle();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        Fail(QStringLiteral("a modal window stayed open: \"%1\"").arg(modal->windowTitle()));
        modal->close();
        return;
    }
    const QStringList unexpected = modals_.TakeUnexpected() + unexpectedDialogs_;
    unexpectedDialogs_.clear();
    if (!unexpected.isEmpty())
        return Fail(QStringLiteral("unexpected: %1").arg(unexpected.join(QStringLiteral("; "))));
    if (!fileAnswer_.isEmpty())
        return Fail(QStringLiteral("the file dialog never opened"));
    if (::testing::Test::HasFailure())
        return Fail(QStringLiteral("a window step failed (see above)"));
    if (!main_.isVisible())
        return Fail(QStringLiteral("the main window is gone"));
    if (gCRFPath != open_ || (gDB != nullptr) == open_.isEmpty())
        return Fail(
            QStringLiteral("the open report is \"%1\" (%2), expected \"%3\"")
                .arg(gCRFPath, gDB ? QStringLiteral("open") : QStringLiteral("closed"), open_));
    for (auto file = files_.cbegin(); file != files_.cend() && result_.passed; ++file)
        if (everyFile || touched_.contains(file.key()))
            CheckFile(file.key(), file.value());
}

// Every value the file must hold, read from the open report or from the closed file.
void Soak::CheckFile(const QString& path, const FileModel& model) {
    const QString name = QFileInfo(path).fileName();
    try {
        std::unique_ptr<Database> closed;
        Database* db = gDB;
        if (path != open_) {
            closed = Database::Open(path, /*readOnly=*/true);
            db = closed.get();
        }
        for (auto cell = model.cells.cbegin(); cell != model.cells.cend(); ++cell) {
            const QString line = cell.key().section(u'/', 0, 0);
            const int col = cell.key().section(u'/', 1).toInt();
            if (pending_ && path == open_ && CellKey(pending_->line, pending_->col) == cell.key())
                continue;
            const QString stored =
                db->QueryValue(
                      QStringLiteral("SELECT Col_%1 FROM A WHERE LineNum = ?").arg(col - 1),
                      {*Currency::parse(line)})
                    .toText();
            if (stored != cell.value())
                return Fail(
                    QStringLiteral("%1 holds \"%2\" on A line %3 column %4, expected \"%5\"")
                        .arg(name, stored, line)
                        .arg(col)
                        .arg(cell.value()));
        }
        const QString facility =
            db->QueryValue(QStringLiteral("SELECT ProviderName FROM Master")).toText();
        if (facility != model.facility)
            Fail(QStringLiteral("%1 names \"%2\", expected \"%3\"")
                     .arg(name, facility, model.facility));
    } catch (const EngineError& error) {
        Fail(QStringLiteral("%1 cannot be read: %2").arg(name, error.description()));
    }
}

} // namespace

RunResult PlaySoak(frmMain& main, const QString& folder, const QString& firstReport, int steps,
                   std::uint32_t seed) {
    Soak soak(main, folder, firstReport, seed);
    return soak.Play(steps);
}

} // namespace soak
