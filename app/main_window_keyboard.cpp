#include "app/main_window_keyboard.h"

#include "platform/qt/window_focus.h"

#include <QApplication>
#include <QWidget>

void GiveMainWindowTheKeyboard(QWidget& main) {
    if (!main.isVisible() || !main.isEnabled() || QApplication::activeWindow() ||
        QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    // The server gives no second focus event for a focus it already holds.
    if (HoldsWindowSystemFocus(&main))
        QApplication::setActiveWindow(&main);
    else
        main.activateWindow();
}
