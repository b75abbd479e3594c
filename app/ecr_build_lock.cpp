/*
 * Keeps the main window's top menus and the other loaded windows off for as long as one lock
 * object exists: its constructor turns them off, its destructor gives them back. The installed
 * handler makes the lock when a build starts and drops it when the build ends. In between, a
 * connection on each held menu notes that the program turned it on and turns it off again, so the
 * destructor can apply the noted state.
 */
#include "app/ecr_build_lock.h"

#include "app/frm_main.h"
#include "filing/build_windows.h"
#include "shell/loaded_windows.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <vector>

namespace {

const char* const kTopMenus[] = {"mnuReport", "mnuEdit", "mnuView", "mnuHelp"};

// Swallows the shortcut of a menu item; its enabled state stays the program's own.
class ShortcutBlock : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Shortcut; }
};

// A top menu held off: the state the program last gave it is kept for the end.
struct HeldAction {
    QPointer<QAction> action;
    bool wanted = false;
    QMetaObject::Connection watch;
};

class BuildLock {
public:
    explicit BuildLock(frmMain& main) : shortcuts_(new ShortcutBlock) {
        for (const char* name : kTopMenus)
            if (QAction* menu = main.Menu(QString::fromLatin1(name))) {
                Hold(menu);
                if (QMenu* sub = menu->menu())
                    HoldShortcutItems(*sub);
            }
        for (QWidget* window : LoadedWindows())
            if (window != &main && window->isEnabled()) {
                // A window that was already disabled is not listed, so the end of the build does
                // not enable it.
                window->setEnabled(false);
                windows_.emplace_back(window);
            }
    }
    ~BuildLock() {
        for (HeldAction& held : actions_) {
            // The watch has to go first, or it would see the menu come back on and turn it off
            // again.
            QObject::disconnect(held.watch);
            if (held.action)
                held.action->setEnabled(held.wanted);
        }
        for (const QPointer<QWidget>& window : windows_)
            if (window)
                window->setEnabled(true);
    }
    BuildLock(const BuildLock&) = delete;
    BuildLock& operator=(const BuildLock&) = delete;

private:
    void Hold(QAction* action) {
        actions_.push_back({action, action->isEnabled(), {}});
        // The watch keeps an index, since a later push_back may move the elements and leave a
        // reference dangling.
        const size_t index = actions_.size() - 1;
        action->setEnabled(false);
        actions_[index].watch =
            QObject::connect(action, &QAction::enabledChanged, action, [this, index](bool on) {
                HeldAction& held = actions_[index];
                // The setEnabled(false) below comes back here with on false and ends at this test.
                if (!on || !held.action)
                    return;
                held.wanted = true;
                held.action->setEnabled(false);
            });
    }
    void HoldShortcutItems(QMenu& menu) {
        for (QAction* item : menu.actions()) {
            if (QMenu* sub = item->menu())
                HoldShortcutItems(*sub);
            else if (!item->shortcut().isEmpty())
                item->installEventFilter(shortcuts_.get());
        }
    }

    std::unique_ptr<ShortcutBlock> shortcuts_; // its filters go with it
    std::vector<HeldAction> actions_;
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace

void InstallEcrBuildLock(frmMain& main) {
    // A lambda holding the unique_ptr itself could not be copied; through the shared_ptr, copies
    // of the handler work on one lock. The main window must outlive the handler.
    SetEcrBuildWindowsHandler(
        [&main, lock = std::make_shared<std::unique_ptr<BuildLock>>()](bool building) {
            if (building)
                *lock = std::make_unique<BuildLock>(main);
            else
                lock->reset();
        });
}
