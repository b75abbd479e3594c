#pragma once
// The program's modeless dialog windows (the certification, copy and Edit Check Results
// windows): a sizable window of its own with the title bar's buttons, deleted when closed.
// No button answers Esc, as in the windows they stand for; Enter still presses the default
// button (or the focused one), and the title bar's close still closes.

#include "shell/loaded_windows.h"

#include <QDialog>

class ModelessDialog : public QDialog {
    Q_OBJECT
public:
    ModelessDialog(const QString& name, const QString& caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A second open of a window that is already loaded shows that window in front: the loaded
// window of that name and type shown, raised and activated; null when none is loaded.
template <typename Window> Window* BringLoadedWindowForward(const QString& name) {
    auto* window = qobject_cast<Window*>(FindLoadedWindow(name));
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    return window;
}
