#include "shell/loaded_windows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace {
// Windows in the order they were first seen; Qt keeps its own list of top-level widgets
// in no particular order.
QList<QPointer<QWidget>>& LoadOrder() {
    static QList<QPointer<QWidget>> order;
    return order;
}

bool IsProgramWindow(const QWidget* widget) {
    return widget->isWindow() && IsProgramWindowName(widget->objectName());
}

// A closed window is unloaded for the program, though it lingers until the event loop
// deletes it (or for good, when its close only hid it). The watcher notes the windows
// that were closed: those asked to close, and delete-on-close windows that were hidden (a
// dialog ended by accept or reject gets no close request). Showing one loads it again.
class CloseWatcher : public QObject {
public:
    using QObject::QObject;
    bool IsClosed(const QWidget* window) const {
        return window->isHidden() && closed_.contains(const_cast<QWidget*>(window));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Close && type != QEvent::Hide && type != QEvent::Show)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow())
            return false;
        if (type == QEvent::Show) {
            const bool loadedAgain = closed_.contains(widget);
            closed_.removeIf(
                [widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; });
            // Loaded again, it is the last loaded window, as a window made anew would be.
            if (loadedAgain)
                LoadOrder().removeAll(widget);
        } else if ((type == QEvent::Close || widget->testAttribute(Qt::WA_DeleteOnClose)) &&
                   !closed_.contains(widget)) {
            closed_.append(widget);
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> closed_;
};

CloseWatcher* gCloseWatcher = nullptr;

void WatchWindowCloses() {
    gCloseWatcher = new CloseWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gCloseWatcher);
}
Q_COREAPP_STARTUP_FUNCTION(WatchWindowCloses)

bool IsClosed(const QWidget* widget) {
    return gCloseWatcher && gCloseWatcher->IsClosed(widget);
}

void NoteNewWindows() {
    QList<QPointer<QWidget>>& order = LoadOrder();
    const QWidgetList topLevel = QApplication::topLevelWidgets();
    // A window that is no top-level widget any more has gone, even where its guard was not
    // cleared (as one taken while the window was being destroyed is not): it is not read again.
    order.removeIf([&topLevel](const QPointer<QWidget>& window) {
        return window.isNull() || !topLevel.contains(window.data());
    });
    QList<QWidget*> fresh;
    for (QWidget* widget : topLevel) {
        if (IsProgramWindow(widget) && !order.contains(widget))
            fresh.append(widget);
    }
    // Windows first seen together: a stable order, by name.
    std::sort(fresh.begin(), fresh.end(),
              [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    for (QWidget* widget : fresh)
        order.append(widget);
}
} // namespace

QList<QWidget*> LoadedWindows() {
    NoteNewWindows();
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : LoadOrder()) {
        if (IsProgramWindow(window) && !IsClosed(window))
            windows.append(window);
    }
    return windows;
}

QWidget* FindLoadedWindow(const QString& name) {
    const QList<QWidget*> windows = LoadedWindows();
    const auto found = std::find_if(windows.rbegin(), windows.rend(), [&](const QWidget* w) {
        return w->objectName().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == windows.rend() ? nullptr : *found;
}

QWidget* FindLoadedWindowByCaption(const QString& caption) {
    const QList<QWidget*> windows = LoadedWindows();
    const auto found = std::find_if(windows.rbegin(), windows.rend(),
                                    [&](const QWidget* w) { return w->windowTitle() == caption; });
    return found == windows.rend() ? nullptr : *found;
}

bool CloseLoadedWindows(const std::function<bool(const QWidget* window)>& chosen,
                        bool stopAtRefusal) {
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : LoadedWindows())
        if (window->objectName().compare(u"frmSplash", Qt::CaseInsensitive) != 0 && chosen(window))
            windows.prepend(window);
    bool allClosed = true;
    for (const QPointer<QWidget>& window : windows) {
        if (!window || IsClosed(window))
            continue;
        if (!window->close()) {
            allClosed = false;
            if (stopAtRefusal)
                break;
        }
    }
    return allClosed;
}

bool IsProgramWindowName(const QString& name) {
    return name.startsWith(QLatin1String("frm"), Qt::CaseInsensitive);
}

WindowRole WindowRoleOfName(const QString& name) {
    const QString head = name.left(7).toUpper();
    if (head == QLatin1String("FRMMAIN"))
        return WindowRole::Main;
    if (head == QLatin1String("FRMVIEW"))
        return WindowRole::View;
    if (head == QLatin1String("FRMEDIT"))
        return WindowRole::Edit;
    if (head == QLatin1String("FRMBATC") || head == QLatin1String("FRMSPLA"))
        return WindowRole::Passive;
    return WindowRole::Dialog;
}
