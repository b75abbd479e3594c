#include "editchecks/kept_results_window.h"

#include "editchecks/frm_view_error.h"
#include "shell/loaded_windows.h"

#include <QPointer>
#include <utility>

namespace {
QPointer<frmViewError>& Kept() {
    static QPointer<frmViewError> kept;
    return kept;
}
} // namespace

KeptResultsWindow::KeptResultsWindow() {
    QWidget* loaded = FindLoadedWindow(QStringLiteral("frmViewError"));
    auto* results = qobject_cast<frmViewError*>(loaded);
    // A window the user maximised or minimised goes as closed windows go: back in the normal
    // state, the window manager might still place it as it was.
    if (!results || results->windowState() != Qt::WindowNoState) {
        if (loaded)
            loaded->close();
        return;
    }
    // Closed, it is unloaded for the program: hidden, its rows released, out of the loaded
    // windows. Only its deletion waits.
    results->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!results->close()) {
        results->setAttribute(Qt::WA_DeleteOnClose);
        return;
    }
    Kept() = results;
}

KeptResultsWindow::~KeptResultsWindow() {
    // Not shown again: deleted, as a closed window is.
    if (const QPointer<frmViewError> left = std::exchange(Kept(), nullptr))
        left->deleteLater();
}

frmViewError* TakeKeptResultsWindow() {
    frmViewError* window = std::exchange(Kept(), nullptr);
    if (window)
        window->StartAfresh();
    return window;
}
