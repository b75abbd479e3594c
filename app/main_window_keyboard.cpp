#include "app/main_window_keyboard.h"

#include "platform/qt/window_focus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// No window of the program is active, and no box or menu is up.
bool NoWindowActive() {
    return !QApplication::activeWindow() && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}

} // namespace

void GiveMainWindowTheKeyboard(QWidget& main) {
    if (!main.isVisible() || !main.isEnabled() || !NoWindowActive())
        return;
    // The server gives no second focus event for a focus it already holds.
    if (HoldsWindowSystemFocus(&main))
        TakeWindowSystemFocusAsItStands(&main);
    else
        main.activateWindow();
}

void ShowMainWindowWithTheKeyboard(QWidget& main) {
    main.show();
    // Asked before the window is mapped, the activation waits for the map.
    GiveMainWindowTheKeyboard(main);
}

namespace {

void TakeBackWindowSystemFocus() {
    if (!NoWindowActive())
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isEnabled() && HoldsWindowSystemFocus(window)) {
            TakeWindowSystemFocusAsItStands(window);
            return;
        }
}

// Looks again, after the events waiting (a focus moving on to another window of the program
// comes there first), whenever a window of the program is no longer the active one.
class WindowSystemFocusKeeper : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            QTimer::singleShot(0, this, [] { TakeBackWindowSystemFocus(); });
        return false;
    }
};

} // namespace

void KeepKeyboardWhereWindowSystemHoldsIt() {
    // One for the application, ending with it.
    static QPointer<WindowSystemFocusKeeper> keeper;
    if (keeper)
        return;
    keeper = new WindowSystemFocusKeeper;
    keeper->setParent(qApp);
    qApp->installEventFilter(keeper);
}
