#include "tests/support/window_test_helper.h"

#include "tests/support/painted_text.h"
#include "tests/support/window_on_screen.h"

#include "platform/grid/data_grid.h"
#include "tests/support/modal_poll.h"
#include "tests/support/x_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace wintest {

namespace {
// How long the answerer lets a new box become the active window before it clicks anyway (a
// platform without activation changes).
constexpr int kActivationWaitMs = 2000;
// How long the activation handed back after a box waits for the worst moment.
constexpr int kHandBackWaitMs = 150;

QString TextOf(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        return modal->windowTitle() + u'\n' + box->text();
    return modal->windowTitle();
}

// Lets posted events and due timers run, a few rounds (what they post runs too).
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

std::string Str(const QString& text) {
    return text.toStdString();
}
} // namespace

struct BoxAnswerer::State : ModalPoll {
    State() : ModalPoll(kActivationWaitMs) {}
    QList<Box> expected;
    qsizetype next = 0;
    QStringList seen;
    QStringList unexpected;
    QStringList wrongButton;
    QPointer<QWidget> returnTo; // the window of the last box answered

    // The next expected box this text matches, skipping optional ones; -1 when none.
    qsizetype match(const QString& text) const {
        for (qsizetype i = next; i < expected.size(); ++i) {
            if (text.contains(expected[i].textPart))
                return i;
            if (!expected[i].optional)
                break;
        }
        return -1;
    }
    bool allMet() const {
        for (qsizetype i = next; i < expected.size(); ++i)
            if (!expected[i].optional)
                return false;
        return true;
    }
    // As a window manager gives the activation back to the window under a closed box: once
    // the box's own activation has gone (the X server sends that a moment later), and only
    // when no other window took it meanwhile. The focus the closing box hands back can
    // arrive after the request and take the activation away again, so the request is
    // repeated until the window holds it.
    QPointer<QWidget> answeredBox;
    QElapsedTimer answeredSince;
    void reactivate() {
        if (!returnTo || QApplication::activeModalWidget())
            return;
        QWidget* active = QApplication::activeWindow();
        if (active == returnTo || answeredSince.elapsed() > kActivationWaitMs ||
            (active && active != answeredBox) || !returnTo->isVisible())
            returnTo.clear();
        else if (!active)
            returnTo->activateWindow();
    }
    bool reactivationPending() const { return !returnTo.isNull(); }

    // A look found no box open: the window under the last one answered gets the activation.
    void NoModal() override { reactivate(); }
    void Answer(QWidget* modal) override {
        const QString text = TextOf(modal);
        seen.append(text);
        QAbstractButton* button = nullptr;
        returnTo = modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
        answeredBox = modal;
        answeredSince.start();
        const qsizetype matched = match(text);
        if (matched >= 0) {
            next = matched + 1;
            const Box& box = expected[matched];
            button = ButtonNamed(modal, box.button);
            if (!button)
                wrongButton.append(
                    QStringLiteral("no button \"%1\" in the box \"%2\"").arg(box.button, text));
        } else {
            unexpected.append(text);
        }
        if (!button)
            button = DismissButton(modal);
        const int boxLoopLevel = QThread::currentThread()->loopLevel();
        if (button) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        if (!modal->isVisible())
            handBack(std::static_pointer_cast<State>(shared_from_this()), boxLoopLevel);
    }

    // As a window manager hands the activation back to the window under a box closed by a
    // click: after the box's own event loop has ended and the code that opened the box has
    // run on, at a moment the program does not choose. The worst such moment is taken when it
    // comes within a short wait: while the window's focus widget is hidden but not yet gone
    // (an editor closed and left for deletion), where the activation would pick the next
    // widget of the focus chain. Until then the window stays inactive, as on a user's desktop.
    static void handBack(const std::shared_ptr<State>& state, int boxLoopLevel) {
        QElapsedTimer since;
        since.start();
        handBackLater(state, boxLoopLevel, since);
    }
    static void handBackLater(const std::shared_ptr<State>& state, int boxLoopLevel,
                              QElapsedTimer since) {
        QTimer::singleShot(0, qApp, [state, boxLoopLevel, since] {
            QWidget* window = state->returnTo;
            if (!window || !window->isVisible())
                return;
            const bool boxLoopRunning =
                boxLoopLevel > 0 && QThread::currentThread()->loopLevel() >= boxLoopLevel;
            const QWidget* focus = window->focusWidget();
            const bool focusHidden = focus && !focus->isVisible();
            if (boxLoopRunning || (!focusHidden && since.elapsed() < kHandBackWaitMs)) {
                handBackLater(state, boxLoopLevel, since);
                return;
            }
            QWidget* active = QApplication::activeWindow();
            if (QApplication::activeModalWidget() ||
                (active && active != state->answeredBox && active->isVisible()))
                return;
            QApplication::setActiveWindow(window);
            window->activateWindow();
        });
    }
};

BoxAnswerer::BoxAnswerer(QList<Box> expected, int timeoutMs) : state_(std::make_shared<State>()) {
    state_->expected = std::move(expected);
    timeoutMs_ = timeoutMs;
    state_->Start();
}

BoxAnswerer::~BoxAnswerer() {
    if (!finished_)
        finish();
}

const QStringList& BoxAnswerer::seenTexts() const {
    return state_->seen;
}

bool BoxAnswerer::finish(const QString& what) {
    finished_ = true;
    const std::shared_ptr<State> s = state_;
    // What the action posted runs first (a commit on Enter is queued by the delegate); the
    // boxes still expected, and any box still open, then get their time.
    Settle();
    WaitUntil([s] { return s->allMet() && !QApplication::activeModalWidget(); }, timeoutMs_);
    // What the answers posted (a save waiting for a commit's end), and the activation given
    // back to the window under the last box.
    Settle();
    WaitUntil([s] { return !s->reactivationPending(); }, kActivationWaitMs + 500);
    Settle();
    s->Stop();
    const std::string step = what.isEmpty() ? std::string("box check") : Str(what);
    bool ok = true;
    for (qsizetype i = s->next; i < s->expected.size(); ++i) {
        if (s->expected[i].optional)
            continue;
        ADD_FAILURE() << step << ": the box with \"" << Str(s->expected[i].textPart)
                      << "\" never opened (within " << timeoutMs_ << " ms); boxes seen: ["
                      << Str(s->seen.join(QStringLiteral(" | "))) << "]";
        ok = false;
    }
    for (const QString& text : s->unexpected) {
        ADD_FAILURE() << step << ": unexpected box \"" << Str(text) << "\"";
        ok = false;
    }
    for (const QString& text : s->wrongButton) {
        ADD_FAILURE() << step << ": " << Str(text);
        ok = false;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << step << ": a modal window is still open: \"" << Str(TextOf(modal)) << "\"";
        ok = false;
    }
    return ok;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(2);
    }
    return true;
}

bool ShowAndActivate(QWidget* window) {
    // Shown once, as the program shows it: a window that is not mapped is a fault to see, not
    // one to hide by showing it again.
    window->show();
    if (!QTest::qWaitForWindowExposed(window, kWindowTimeoutMs)) {
        ADD_FAILURE() << "the window " << Str(window->objectName()) << " \""
                      << Str(window->windowTitle()) << "\" was not mapped within "
                      << kWindowTimeoutMs / 1000 << " s (" << XWindowState(window) << ")";
        return false;
    }
    // With no window manager, focus that a closing box hands back may arrive after our
    // request and take the activation away again: ask again until it holds.
    QDeadlineTimer deadline(kWindowTimeoutMs);
    bool active = false;
    while (!active && !deadline.hasExpired()) {
        window->raise();
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window, 250);
    }
    if (!active) {
        ADD_FAILURE() << "the window \"" << Str(window->windowTitle())
                      << "\" did not become active";
        return false;
    }
    return true;
}

bool ClickCell(DataGrid* grid, int row, int col) {
    const QModelIndex index = grid->model()->index(row, col);
    if (!index.isValid()) {
        ADD_FAILURE() << "no cell (" << row << ", " << col << ") in the grid";
        return false;
    }
    // A real click activates the window it falls on (the xcb platform asks for it even
    // without a window manager); the event sent here does not, so it is asked for here.
    QWidget* window = grid->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window, kBoxTimeoutMs)) {
            ADD_FAILURE() << "the window \"" << Str(window->windowTitle())
                          << "\" did not become active for a click";
            return false;
        }
    }
    grid->scrollTo(index);
    QCoreApplication::processEvents();
    const QRect cell = grid->visualRect(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    const bool current =
        WaitUntil([&] { return grid->CurrentRow() == row && grid->CurrentColumn() == col; });
    if (!current)
        ADD_FAILURE() << "a click on cell (" << row << ", " << col << ") left the current cell at ("
                      << grid->CurrentRow() << ", " << grid->CurrentColumn() << ")";
    return current;
}

namespace {
QAction* ActionCaptioned(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* action : actions)
        if (action->isVisible() && PlainCaption(action->text()) == caption)
            return action;
    return nullptr;
}

// The item a user can choose; nullptr (with a test failure) when it is missing or off.
QAction* EnabledActionCaptioned(const QList<QAction*>& actions, const QString& caption) {
    QAction* action = ActionCaptioned(actions, caption);
    if (!action || !action->isEnabled()) {
        ADD_FAILURE() << "the menu item \"" << Str(caption)
                      << (action ? "\" is disabled" : "\" is not there");
        return nullptr;
    }
    return action;
}
} // namespace

bool ClickMenuPath(QMenuBar* bar, const QStringList& captions) {
    QWidget* menuWidget = bar;
    QList<QAction*> actions = bar->actions();
    for (const QString& caption : captions) {
        QAction* action = EnabledActionCaptioned(actions, caption);
        if (!action)
            return false;
        auto* menu = qobject_cast<QMenu*>(menuWidget);
        const QPoint at =
            menu ? menu->actionGeometry(action).center() : bar->actionGeometry(action).center();
        QTest::mouseMove(menuWidget, at);
        QTest::mouseClick(menuWidget, Qt::LeftButton, Qt::NoModifier, at);
        QMenu* submenu = action->menu();
        if (!submenu)
            return true;
        if (!WaitUntil([submenu] { return submenu->isVisible(); })) {
            ADD_FAILURE() << "the menu \"" << Str(caption) << "\" did not open";
            return false;
        }
        menuWidget = submenu;
        actions = submenu->actions();
    }
    ADD_FAILURE() << "the last caption names a menu, not an item";
    return false;
}

namespace {
// The underlined letter of a caption ("&Edit": e); empty when it has none.
QString MnemonicOf(const QString& text) {
    const qsizetype mark = text.indexOf(u'&');
    return mark >= 0 && mark + 1 < text.size() ? text.mid(mark + 1, 1).toLower() : QString();
}
} // namespace

bool ChooseMenuPathWithKeys(QMenuBar* bar, const QStringList& captions) {
    QStringList keys;
    QList<QAction*> actions = bar->actions();
    for (const QString& caption : captions) {
        QAction* action = EnabledActionCaptioned(actions, caption);
        if (!action)
            return false;
        if (keys.isEmpty()) {
            const QString letter = MnemonicOf(action->text());
            if (letter.isEmpty()) {
                ADD_FAILURE() << "the menu \"" << Str(caption) << "\" has no underlined letter";
                return false;
            }
            keys << QStringLiteral("alt+") + letter;
        } else {
            // A menu opened from the keyboard shows its first item chosen; Down passes over
            // separators and items that are off.
            for (QAction* other : actions) {
                if (other == action)
                    break;
                if (other->isVisible() && !other->isSeparator() && other->isEnabled())
                    keys << QStringLiteral("Down");
            }
            keys << QStringLiteral("Return");
        }
        if (!action->menu())
            return SendXSteps(QStringList{QStringLiteral("key")} + keys) && WaitForXQueue();
        actions = action->menu()->actions();
    }
    ADD_FAILURE() << "the last caption names a menu, not an item";
    return false;
}

void TypeText(const QString& text) {
    for (const QChar ch : text) {
        QWidget* target = QApplication::focusWidget();
        if (!target) {
            ADD_FAILURE() << "no widget has the keyboard focus to type \"" << Str(text) << "\"";
            return;
        }
        QTest::keyClick(target, ch.toLatin1());
    }
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        ADD_FAILURE() << "no widget has the keyboard focus for key " << key;
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

namespace {
QLineEdit* VisibleEditor(const DataGrid* grid) {
    for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

} // namespace

bool ExpectValueBesideCellButton(DataGrid* grid, const QString& what) {
    const auto* button = grid->findChild<QToolButton*>(QStringLiteral("cellButton"));
    if (!button || !button->isVisible())
        return true;
    bool whole = true;
    const QRect cell = grid->visualRect(grid->currentIndex());
    const QRect shown = button->geometry();
    if (!cell.contains(shown)) {
        ADD_FAILURE() << Str(what) << ": the cell button (" << shown.x() << ", " << shown.y()
                      << ", " << shown.width() << "x" << shown.height()
                      << ") is not within its cell";
        whole = false;
    }
    QLineEdit* editor = VisibleEditor(grid);
    if (editor && editor->geometry().intersects(shown)) {
        ADD_FAILURE() << Str(what) << ": the cell button covers the editor";
        whole = false;
    }
    // The value as it is painted (by the open editor, or by the grid in the cell) must read
    // whole, and no character of it may lie under the button.
    QList<PaintedRun> runs;
    if (editor) {
        for (PaintedRun run : PaintedRuns(editor, editor->rect())) {
            run.rect.translate(editor->geometry().topLeft());
            if (run.clip)
                run.clip->translate(editor->geometry().topLeft());
            runs << run;
        }
    } else {
        runs = PaintedRuns(grid->viewport(), cell);
    }
    QString painted;
    for (const PaintedRun& run : runs) {
        painted += run.text;
        const QRectF visible = run.clip ? run.rect.intersected(*run.clip) : run.rect;
        if (visible != run.rect || visible.intersects(shown)) {
            ADD_FAILURE() << Str(what) << ": \"" << Str(run.text) << "\" is painted at "
                          << run.rect.x() << ", " << run.rect.y() << " (" << run.rect.width()
                          << " px wide), cut or under the cell button at " << shown.x();
            whole = false;
        }
    }
    const QString text = grid->ColumnText(grid->CurrentColumn());
    if (QString(painted).remove(u' ') != QString(text).remove(u' ')) {
        ADD_FAILURE() << Str(what) << ": the cell shows \"" << Str(painted) << "\" of \""
                      << Str(text) << "\"";
        whole = false;
    }
    return whole;
}

namespace {
QString DescribeFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 \"%2\"")
        .arg(QLatin1String(focus->metaObject()->className()), focus->objectName());
}

// Where the entry's key went: whether the cell's editor was open and held the text, and the
// widget and window that held the keyboard.
QString KeyboardAtTheKey(const DataGrid* grid) {
    if (!grid)
        return QStringLiteral("the grid was gone");
    const QWidget* active = QApplication::activeWindow();
    return QStringLiteral("%1, the focus on %2, the active window %3")
        .arg(grid->IsEditing() ? QStringLiteral("the editor held \"%1\"")
                                     .arg(grid->ColumnText(grid->CurrentColumn()))
                               : QStringLiteral("no editor was open"),
             DescribeFocus(), active ? active->objectName() : QStringLiteral("none"));
}

// The checks of an entry's `then`, `typedOn` and `landed`.
void CheckWhereTheUserIsLeft(const GridUnderTest& target, const CellEntry& entry,
                             const QString& what) {
    DataGrid* grid = target.grid;
    if (entry.then.column >= 0) {
        const int row = target.rowOf(entry.then.row);
        const int col = entry.then.column;
        if (!WaitUntil([&] { return grid->CurrentRow() == row && grid->CurrentColumn() == col; })) {
            ADD_FAILURE() << Str(what) << ": the current cell is (" << grid->CurrentRow() << ", "
                          << grid->CurrentColumn() << "), not (" << row << ", " << col << ")";
            return;
        }
    }
    if (entry.typedOn.isEmpty())
        return;
    const int row = grid->CurrentRow();
    const int col = grid->CurrentColumn();
    // As a user clicks on the window's title when another window took the activation.
    if (!grid->window()->isActiveWindow() && !ShowAndActivate(grid->window()))
        return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != grid && !grid->isAncestorOf(focus))) {
        ADD_FAILURE() << Str(what) << ": the keyboard focus is on " << Str(DescribeFocus())
                      << ", not in the grid";
        return;
    }
    TypeText(entry.typedOn);
    PressKey(Qt::Key_Return);
    Settle();
    const QString landed =
        row < 0 ? QString() : grid->model()->index(row, col).data(Qt::EditRole).toString();
    EXPECT_EQ(Str(landed), Str(entry.landed))
        << Str(what) << ": \"" << Str(entry.typedOn) << "\" typed on";
}
} // namespace

void RunCellEntries(const GridUnderTest& target, const QList<CellEntry>& table) {
    for (const CellEntry& entry : table) {
        const QString what = QStringLiteral("row %1, column %2, \"%3\" then key 0x%4")
                                 .arg(entry.row)
                                 .arg(entry.column)
                                 .arg(entry.typed)
                                 .arg(int(entry.key), 0, 16);
        QPointer<DataGrid> grid = target.grid;
        const int row = target.rowOf(entry.row);
        if (row < 0) {
            ADD_FAILURE() << Str(what) << ": no such row";
            continue;
        }
        BoxAnswerer boxes(entry.boxes);
        QString atTheKey = QStringLiteral("the cell was not clicked");
        if (ClickCell(grid, row, entry.column)) {
            TypeText(entry.typed);
            if (grid && grid->IsEditing() && grid->ColumnText(entry.column) != entry.typed)
                ADD_FAILURE() << Str(what) << ": the editor holds \""
                              << Str(grid->ColumnText(entry.column)) << "\"";
            if (grid)
                ExpectValueBesideCellButton(grid, what);
            atTheKey = KeyboardAtTheKey(grid);
            if (entry.key != Qt::Key_unknown)
                PressKey(entry.key);
            if (entry.click)
                QTest::mouseClick(entry.click, Qt::LeftButton);
        }
        if (!boxes.finish(what))
            ADD_FAILURE() << Str(what) << ": as the key was pressed, " << Str(atTheKey);
        if (!grid) {
            ADD_FAILURE() << Str(what) << ": the grid is gone";
            return;
        }
        EXPECT_EQ(Str(target.storedValue(entry)), Str(entry.stored))
            << Str(what) << "; as the key was pressed, " << Str(atTheKey);
        CheckWhereTheUserIsLeft(target, entry, what);
    }
}

} // namespace wintest
