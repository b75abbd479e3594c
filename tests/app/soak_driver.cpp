#include "tests/app/soak_driver.h"

#include "app/frm_main.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/app_state.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_window.h"
#include "store/frm_create_new_crf.h"
#include "store/frm_crf_edit_key.h"
#include "store/frm_rebuild.h"
#include "tests/app/soak_walk.h"
#include "tests/filing/ready_to_file.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/key_trail.h"
#include "tests/support/modal_poll.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/x_steps.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace wintest;

namespace soak {

namespace {

// How often every file is checked, in steps (the files a step wrote: after each step).
constexpr int kWholeCheckEvery = 20;

// The grid column that shows a field; -1 when none does.
int ColumnOfField(const WorksheetWindow* window, const QString& field) {
    for (int col = 0; col < window->grd->ColumnCount(); ++col)
        if (window->grd->Column(col).dataField.compare(field, Qt::CaseInsensitive) == 0)
            return col;
    return -1;
}

// Where the keys typed into a cell could have gone: whether its editor is open, and the widget
// and window that hold the keyboard.
QString KeyboardSeen(const WorksheetWindow& edit) {
    const QWidget* focus = QApplication::focusWidget();
    return QStringLiteral("%1; the focus in %2 of %3, the active window %4")
        .arg(edit.grd->IsEditing() ? QStringLiteral("an editor is open")
                                   : QStringLiteral("no editor is open"),
             NameOf(focus), NameOf(focus ? focus->window() : nullptr),
             NameOf(QApplication::activeWindow()));
}

} // namespace

QList<QWidget*> WorksheetWindows() {
    QList<QWidget*> windows;
    for (QWidget* window : LoadedWindows())
        if (IsWorksheetWindowName(window->objectName()) && window->isVisible())
            windows << window;
    std::sort(windows.begin(), windows.end(),
              [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
    return windows;
}

void TypeOver(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    WaitUntil([] { return !QApplication::activeModalWidget(); });
}

BoxRule CloseFormsBox() {
    return {QStringLiteral("requires all forms"), QStringLiteral("OK")};
}

// A new report's S-2 (line 8 "N" with lines 9 and 10 filled) fixed at Calculate.
BoxRule S2FixedBox() {
    return {QStringLiteral("must be empty when line 8 = N"), QStringLiteral("Yes")};
}

Soak::Soak(frmMain& main, const QString& folder, const QString& first, std::uint32_t seed)
    : main_(main), folder_(folder), rng_(seed) {
    clock_.start();
    freshCells_ = ReadCells(first);
    files_[first] = ReadyToFile(first, QStringLiteral("Prairie Health Center"));
    open_ = first;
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

Soak::~Soak() {
    SetFileDialogHandler(previousFiles_);
    SetPrinterBackend(previousPrinter_);
}

RunResult Soak::Play(int steps) {
    for (int step = 1; step <= steps && result_.passed; ++step) {
        step_ = step;
        touched_ = {open_};
        Expect({});
        (this->*Choose())();
        touched_.insert(open_);
        // The files a step wrote, and now and then (and at the end) every file: a step
        // that harms another report shows within a few steps.
        if (result_.passed)
            Check(step % kWholeCheckEvery == 0 || step == steps);
    }
    return result_;
}

QString Soak::NextFile(const char* prefix) {
    return QDir(folder_).filePath(
        QStringLiteral("%1%2.CRF").arg(QLatin1String(prefix)).arg(++filesMade_));
}

// A new report, open, given what a clean report holds, as its user enters it at once:
// Calculate turns the filing menu on until the typing upsets its checks.
FileModel Soak::ReadyToFile(const QString& path, const QString& facility) {
    EnterWhatTheChecksNeed();
    return {ReadCells(path), facility};
}

// The file a command writes: now and then a report of the run that is not open (it is
// replaced), else a new name.
QString Soak::Target(const char* prefix) {
    QStringList closed = files_.keys();
    closed.removeAll(open_);
    if (closed.isEmpty() || Pick(4) != 0)
        return NextFile(prefix);
    return closed[Pick(static_cast<int>(closed.size()))];
}

void Soak::Describe(const QString& what) {
    const QString line = QStringLiteral("%1 %2").arg(step_).arg(what);
    result_.steps << line;
    // Written at once, with the time into the run: a run that dies still shows where.
    std::fprintf(stderr, "soak step %s (%.1f s)\n", qPrintable(line), clock_.elapsed() / 1000.0);
}

void Soak::Fail(const QString& what) {
    if (!result_.passed)
        return;
    result_.passed = false;
    result_.failure = QStringLiteral("step %1: %2").arg(step_).arg(what);
}

// The model of a file the step changes.
FileModel& Soak::Model(const QString& path) {
    touched_.insert(path);
    return files_[path];
}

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
        {&Soak::Consolidate, 5, free && !Consolidated()},
        {&Soak::OpenWindow, 8, free},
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
         pending_ || (open && FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A")))},
        {&Soak::Print, 3, open},
        {&Soak::Identity, 3, free},
        {&Soak::BurstAfterCalculate, 4, open},
        {&Soak::BurstPrintThenClose, 3, free},
        {&Soak::BurstIdentityThenReBuild, 1, free},
        {&Soak::Certify, 3, free},
    };
    std::vector<double> weights;
    for (const Choice& choice : choices)
        weights.push_back(choice.allowed ? choice.weight : 0);
    return choices[std::discrete_distribution<int>(weights.begin(), weights.end())(rng_)].step;
}

// A command as the user gives it: the main window brought forward, the menu clicked.
bool Soak::Menu(const QStringList& path) {
    if (!XActivate(&main_) || !ChooseMenuPathWithKeys(main_.menuBar(), path)) {
        Fail(QStringLiteral("the menu item %1 could not be chosen").arg(path.join(u'>')));
        return false;
    }
    Settle();
    return true;
}

// The entry left in the editor is saved by the command that comes next.
void Soak::FlushPending() {
    if (pending_)
        Model(open_).cells[pending_->key] = pending_->value;
    pending_.reset();
}

// The entry of the site table's window in its submenu, as the main window, once active,
// names it; "" when there is none.
QString Soak::SiteWindowCaption() {
    if (!XActivate(&main_))
        return QString();
    if (auto* menu = main_.findChild<QMenu*>(QStringLiteral("mnuEditOpenS1p2")))
        for (QAction* item : menu->actions())
            if (item->isVisible() &&
                item->text().endsWith(QStringLiteral("(%1)").arg(QLatin1String(kSiteTable))))
                return PlainCaption(item->text());
    return QString();
}

WorksheetWindow* Soak::EditWindow(const QString& code, const QString& caption) {
    QWidget* window = FindWorksheetForm(QStringLiteral("edit"), code);
    QStringList path{QStringLiteral("Edit"), QStringLiteral("Open ..."), caption};
    if (!window && caption == QLatin1String(kSiteCaption))
        path << SiteWindowCaption();
    if (!window && Menu(path))
        window = FindWorksheetForm(QStringLiteral("edit"), code);
    auto* edit = dynamic_cast<WorksheetWindow*>(window);
    if (!edit)
        Fail(QStringLiteral("the edit window of %1 did not open").arg(code));
    return edit;
}

Typing Soak::ChooseTyping(bool commit, const TypingTarget& target) {
    const int whole = 1 + Pick(target.largest);
    if (!commit)
        return {QString::number(whole), Qt::Key_unknown, QString::number(whole), "TypePending"};
    switch (Pick(10)) {
    case 0: // cents, rounded (with a box, or none)
        if (target.rounded) {
            const bool up = Pick(2) == 0 && whole < target.largest;
            return {QStringLiteral("%1.%2").arg(whole).arg(up ? 75 : 25), Qt::Key_Down,
                    QString::number(up ? whole + 1 : whole), "TypeCents",
                    QLatin1String(target.rounded)};
        }
        break;
    case 1: // not a number: refused with a box
        if (target.refused)
            return {QStringLiteral("abc"), Qt::Key_Down, std::nullopt, "TypeRefused",
                    QLatin1String(target.refused)};
        break;
    case 2: // left with Esc
        return {QString::number(whole), Qt::Key_Escape, std::nullopt, "TypeEscaped"};
    default:
        break;
    }
    return {QString::number(whole), Qt::Key_Down, QString::number(whole), "Type"};
}

void Soak::TypeEntry(bool commit) {
    // The site table's cells are there in a consolidated report only.
    QList<int> allowed;
    for (int i = 0; i < static_cast<int>(std::size(kTypingTargets)); ++i)
        if (!kTypingTargets[i].site || Consolidated())
            allowed << i;
    const int index = allowed[Pick(static_cast<int>(allowed.size()))];
    const TypingTarget& target = kTypingTargets[index];
    const QStringList lines = Words(target.lines);
    const QStringList fields = Words(target.fields);
    const QString line = lines[Pick(static_cast<int>(lines.size()))];
    const QString field = fields[Pick(static_cast<int>(fields.size()))];
    const QString key = CellKey(QLatin1String(target.code), line, field);
    const Typing typing = ChooseTyping(commit, target);
    Describe(QStringLiteral("%1 %2: %3").arg(QLatin1String(typing.kind), key, typing.text));
    if (!typing.box.isEmpty())
        Expect({{typing.box, QStringLiteral("OK")}});
    WorksheetWindow* edit = EditWindow(QLatin1String(target.code), QLatin1String(target.caption));
    if (!edit || !XActivate(edit))
        return;
    if (target.added && RowOfLine(edit, line) < 0 && !AddEntryLines(edit, target, lines))
        return;
    const int row = RowOfLine(edit, line);
    const int col = ColumnOfField(edit, field);
    if (row < 0 || col < 0)
        return Fail(QStringLiteral("no cell for %1 in the grid").arg(key));
    if (!XClickCell(edit->grd, row, col, typing.text))
        return;
    // The model takes only what the cell's editor holds: keys that went elsewhere fail here.
    if (!edit->grd->IsEditing() || edit->grd->CurrentRow() != row ||
        edit->grd->ColumnText(col) != typing.text)
        return Fail(QStringLiteral("the cell's editor holds \"%1\" after \"%2\" was typed (%3)")
                        .arg(edit->grd->IsEditing() ? edit->grd->ColumnText(col) : QString(),
                             typing.text, KeyboardSeen(*edit)));
    if (!commit) {
        pending_ = Entry{index, key, *typing.stored};
        return;
    }
    // Down from the last row would leave the entry in the row: up writes it as well.
    const bool last = row == edit->dat->RecordCount() - 1;
    if (!XPressKey(typing.key == Qt::Key_Down && last ? Qt::Key_Up : typing.key))
        return;
    Settle();
    // A refused entry may keep the user in the cell: Esc gives it up, once the window has the
    // keyboard again after the box.
    if (!typing.stored && edit->grd->IsEditing() && XActivate(edit))
        XPressKey(Qt::Key_Escape);
    if (!typing.stored && edit->dat->EditPending() && XActivate(edit))
        XPressKey(Qt::Key_Escape);
    if (edit->grd->IsEditing())
        return Fail(QStringLiteral("the entry stayed in the cell's editor"));
    // The focus a closed box hands back to its window (the window manager's, a moment later)
    // is taken here: coming during the next step, it would take the keyboard from the window
    // that step types into.
    if (!typing.box.isEmpty())
        XActivate(edit);
    if (typing.stored)
        Model(open_).cells[key] = *typing.stored;
}

// S-1 Part I's line 13 answered Yes (Y, completed) and left with Down: the report becomes
// consolidated, with the site line 14.01 and the site table. The site line is given its CCN
// at once, as the window refuses to close while a site lacks one (and every command that
// closes the windows would meet that refusal).
void Soak::Consolidate() {
    Describe(QStringLiteral("Consolidate (S-1 Part I line 13 Yes, line 14.01 CCN 141851)"));
    WorksheetWindow* edit = EditWindow(QStringLiteral("S1p1"), QStringLiteral("S-1 Part I"));
    if (!edit || !XActivate(edit))
        return;
    const int col1 = ColumnOfField(edit, QStringLiteral("Col_1"));
    if (!XClickCell(edit->grd, RowOfLine(edit, QStringLiteral("13")), col1, QStringLiteral("Y")) ||
        !XPressKey(Qt::Key_Down))
        return;
    Settle();
    if (!WaitUntil([edit] { return RowOfLine(edit, QStringLiteral("14.01")) >= 0; }))
        return Fail(QStringLiteral("line 13 Yes made no site line 14.01"));
    FileModel& model = Model(open_);
    model.consolidated = true;
    model.cells[kConsolidatedKey] = QStringLiteral("Yes");
    // A new site table holds nothing in the cells typed into.
    for (const QString& key : TargetCellKeys(/*site=*/true))
        model.cells[key] = QString();
    const int site = RowOfLine(edit, QStringLiteral("14.01"));
    if (XActivate(edit) && XClickCell(edit->grd, site, ColumnOfField(edit, QStringLiteral("Col_2")),
                                      QStringLiteral("141851")))
        XPressKey(Qt::Key_Down);
    Settle();
    if (edit->grd->IsEditing())
        Fail(QStringLiteral("the site's CCN stayed in the cell's editor"));
}

// A view window opened from the menu (the edit windows open to be typed into).
// Add, in the window as it opens, makes the lines one after the other, each given its code
// before anything else; moving up from the last writes it.
bool Soak::AddEntryLines(WorksheetWindow* edit, const TypingTarget& target,
                         const QStringList& lines) {
    const QString code = QLatin1String(target.addedCode ? target.addedCode : "");
    Describe(
        QStringLiteral("(Add makes lines %1%2)")
            .arg(lines.join(u' '), code.isEmpty() ? QString() : QStringLiteral(", code ") + code));
    for (const QString& line : lines) {
        if (!edit->cmdAdd->isEnabled()) {
            Fail(QStringLiteral("Add is off"));
            return false;
        }
        if (!XClick(edit->cmdAdd))
            return false;
        Settle();
        const int row = RowOfLine(edit, line);
        if (row < 0) {
            Fail(QStringLiteral("Add made no line %1").arg(line));
            return false;
        }
        if (code.isEmpty())
            continue;
        if (!XActivate(edit) ||
            !XClickCell(edit->grd, row, ColumnOfField(edit, QStringLiteral("Col_1")), code))
            return false;
    }
    if (code.isEmpty())
        return true;
    const bool written = XPressKey(Qt::Key_Up);
    Settle();
    return written;
}

void Soak::OpenWindow() {
    const ViewWindow& window = kViewWindows[Pick(std::size(kViewWindows))];
    Describe(QStringLiteral("OpenWindow View %1").arg(QLatin1String(window.caption)));
    if (!Menu({QStringLiteral("View"), QStringLiteral("Open ..."), QLatin1String(window.caption)}))
        return;
    if (!FindWorksheetForm(QStringLiteral("view"), QLatin1String(window.code)))
        Fail(QStringLiteral("the window did not open"));
}

void Soak::CloseWindow() {
    const QList<QWidget*> windows = WorksheetWindows();
    QWidget* window = windows[Pick(static_cast<int>(windows.size()))];
    Describe(QStringLiteral("CloseWindow %1").arg(window->objectName()));
    window->close();
    Settle();
}

// The edit window closed with an entry still in its editor: the entry is saved.
void Soak::ClosePending() {
    const TypingTarget& target = kTypingTargets[pending_->target];
    Describe(QStringLiteral("ClosePending %1").arg(QLatin1String(target.code)));
    QWidget* edit = FindWorksheetForm(QStringLiteral("edit"), QLatin1String(target.code));
    if (!edit)
        return Fail(QStringLiteral("the edit window with the entry is gone"));
    FlushPending();
    edit->close();
    Settle();
}

// Edit > Close All Edits or View > Close All Views, whichever the menus offer.
void Soak::CloseAll() {
    if (!XActivate(&main_))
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
    Expect({CloseFormsBox()});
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
    Model(target) = gCRFPath == target ? ReadyToFile(target, facility) : FileModel{};
    open_ = target;
}

void Soak::Open() {
    const QStringList files = files_.keys();
    const QString path = files[Pick(static_cast<int>(files.size()))];
    Describe(QStringLiteral("Open %1").arg(QFileInfo(path).fileName()));
    Expect({CloseFormsBox()});
    FlushPending();
    fileAnswer_ = path;
    Menu({QStringLiteral("Report File"), QStringLiteral("Open ...")});
    open_ = path;
}

void Soak::SaveAs() {
    const QString target = Target("COPY");
    Describe(QStringLiteral("SaveAs %1").arg(QFileInfo(target).fileName()));
    Expect({CloseFormsBox()});
    FlushPending();
    fileAnswer_ = target;
    Menu({QStringLiteral("Report File"), QStringLiteral("Save As ...")});
    Model(target) = Model(open_);
    open_ = target;
}

void Soak::Close() {
    Describe(QStringLiteral("Close"));
    Expect({CloseFormsBox()});
    FlushPending();
    Menu({QStringLiteral("Report File"), QStringLiteral("Close")});
    open_.clear();
}

void Soak::SetRebuildAction(const QString& item, bool* shown) {
    modals_.SetDialogAction(QStringLiteral("frmReBuild_A_Worksheet"), [=, this](QWidget* window) {
        *shown = true;
        auto* dialog = static_cast<frmReBuild_A_Worksheet*>(window);
        QStringList choices;
        for (int i = 0; i < dialog->cboReBuild->count(); ++i)
            choices << dialog->cboReBuild->itemText(i);
        const int index = dialog->cboReBuild->findText(item);
        if (index >= 0) {
            dialog->cboReBuild->setCurrentIndex(index);
            emit dialog->cboReBuild->activated(index);
            QTest::mouseClick(dialog->cmdExecute, Qt::LeftButton); // the confirmation
            QTest::mouseClick(dialog->cmdExecute, Qt::LeftButton);
            Rebuilt(item);
        } else {
            Fail(QStringLiteral("ReBuild does not offer %1 among %2")
                     .arg(item, choices.join(QStringLiteral(", "))));
        }
        QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    });
}

// A rebuilt table holds its default lines again: the model's cells of it too.
void Soak::Rebuilt(const QString& item) {
    if (item == QLatin1String(kSiteTable)) {
        for (const QString& key : TargetCellKeys(/*site=*/true))
            Model(open_).cells[key] = QString();
        return;
    }
    for (auto cell = freshCells_.cbegin(); cell != freshCells_.cend(); ++cell)
        if (cell.key().section(u'/', 0, 0) == item)
            Model(open_).cells[cell.key()] = cell.value();
}

void Soak::ReBuild() {
    QStringList items;
    for (const char* item : kRebuildItems)
        items << QLatin1String(item);
    if (Consolidated())
        items << QLatin1String(kSiteTable);
    const QString item = items[Pick(static_cast<int>(items.size()))];
    Describe(QStringLiteral("ReBuild %1").arg(item));
    Expect({CloseFormsBox()});
    FlushPending();
    bool shown = false;
    SetRebuildAction(item, &shown);
    Menu({QStringLiteral("Report File"), QStringLiteral("Corvale Utilities ..."),
          QStringLiteral("ReBuild A Worksheet")});
    modals_.ClearDialogActions();
    if (!shown)
        Fail(QStringLiteral("the ReBuild window did not open"));
}

void Soak::Calculate() {
    Describe(QStringLiteral("Calculate"));
    Expect({S2FixedBox()});
    FlushPending();
    Menu({QStringLiteral("Report File"), QStringLiteral("Calculate Entire CRF")});
}

// An edit window's Recalculate, clicked in it: an entry still in the editor is saved by the
// command itself, the window never having lost the activation.
void Soak::Recalculate() {
    const QString code =
        pending_ ? QLatin1String(kTypingTargets[pending_->target].code) : QStringLiteral("A");
    Describe(QStringLiteral("Recalculate %1").arg(code));
    Expect({S2FixedBox()});
    auto* edit = dynamic_cast<WorksheetWindow*>(FindWorksheetForm(QStringLiteral("edit"), code));
    if (!edit)
        return Fail(QStringLiteral("the edit window of %1 is gone").arg(code));
    if (!pending_ && !XActivate(edit))
        return;
    FlushPending();
    XClick(edit->cmdRecalculate);
    Settle();
}

void Soak::Print() {
    Describe(QStringLiteral("Print"));
    Expect({S2FixedBox()});
    FlushPending();
    const int before = printed_;
    if (Menu({QStringLiteral("Report File"), QStringLiteral("Print Entire CRF")}) &&
        printed_ == before)
        Fail(QStringLiteral("nothing was printed"));
}

// The identity window, opened from S-1 Part I's line 1 and filled in by `fill`; true once
// it opened.
bool Soak::OpenIdentityWindow(const std::function<void(QWidget* dialog)>& fill,
                              const std::function<bool()>& done) {
    if (!Menu({QStringLiteral("Edit"), QStringLiteral("Open ..."), QStringLiteral("S-1 Part I")}))
        return false;
    auto* edit = dynamic_cast<WorksheetWindow*>(
        FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("S1p1")));
    if (!edit || !XActivate(edit)) {
        Fail(QStringLiteral("S-1 Part I's edit window did not open"));
        return false;
    }
    bool shown = false;
    modals_.SetDialogAction(QStringLiteral("frmCRFEditKey"), [&](QWidget* window) {
        shown = true;
        fill(window);
    });
    if (!XClickCell(edit->grd, RowOfLine(edit, QStringLiteral("1")), 2, QStringLiteral("x")))
        return false;
    WaitUntil([&] { return shown && done(); });
    modals_.ClearDialogActions();
    if (!shown)
        Fail(QStringLiteral("the identity window did not open"));
    return shown;
}

// The identity change saved in place or as a copy.
void Soak::Identity() {
    const bool saveAs = Pick(3) == 0;
    const QString target = saveAs ? Target("ID") : QString();
    const QString facility = QStringLiteral("Soak Clinic %1").arg(filesMade_ + 100 * step_);
    Describe(saveAs ? QStringLiteral("IdentitySaveAs %1").arg(QFileInfo(target).fileName())
                    : QStringLiteral("IdentitySave"));
    fileAnswer_ = target;
    const bool opened = OpenIdentityWindow(
        [&](QWidget* window) {
            auto* dialog = static_cast<frmCRFEditKey*>(window);
            TypeOver(dialog->txtFacilityName, facility);
            QTest::mouseClick(saveAs ? dialog->cmdSaveAs : dialog->cmdSave, Qt::LeftButton);
        },
        [] { return WorksheetWindows().isEmpty(); });
    Settle();
    if (!opened)
        return;
    if (saveAs) {
        Model(target) = Model(open_);
        open_ = target;
    }
    Model(open_).facility = facility;
}

RunResult PlaySoak(frmMain& main, const QString& folder, const QString& firstReport, int steps,
                   std::uint32_t seed) {
    Soak soak(main, folder, firstReport, seed);
    return soak.Play(steps);
}

} // namespace soak
