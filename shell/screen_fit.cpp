/*
 * Keeps windows inside the available screen area, frame included, and grows them where wrapped
 * labels need more height. An application-wide event filter notes a program window on its Show
 * event and hands it to KeepOnScreen at its next exposure. KeepOnScreen adds the known frame
 * margins to the window's geometry, lets FitFrameIntoArea compute the target, and calls
 * SetFrameGeometry only when that differs.
 */
#include "shell/screen_fit.h"

#include "platform/ui_services.h"
#include "shell/loaded_windows.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// How long a shown window may take to be mapped and framed.
constexpr int kFramedTimeoutMs = 1000;

// Moves the span no further than needed: 300 pixels starting at 900 in an area from 0 to 1000
// start at 700. A span as long as the area or longer starts at the area's edge, which also keeps
// the bounds of std::clamp in order.
int FitSpan(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

bool IsFramedWindow(const QWidget* widget) {
    const QWindow* handle = widget->windowHandle();
    // Margins of zero on all sides count as not framed yet, so a window without decorations never
    // passes this test.
    return handle && handle->isExposed() && !handle->frameMargins().isNull();
}

// Keeps each program window on the screen once it is first exposed after being shown:
// only then has the window manager framed and placed it.
class ScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    // Show only registers the window, and the later Expose does the work. The result is false for
    // every event, so the filter never swallows one.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && IsProgramWindowName(widget->objectName()) &&
                widget->windowHandle())
                pending_.insert(widget->windowHandle(), widget);
        } else if (event->type() == QEvent::Expose) {
            auto* handle = qobject_cast<QWindow*>(watched);
            if (handle && handle->isExposed() && pending_.contains(handle)) {
                // Taking the entry out makes this happen once per showing; later exposures leave
                // the window where the user put it.
                const QPointer<QWidget> widget = pending_.take(handle);
                if (widget)
                    KeepOnScreen(widget);
            }
        }
        return false;
    }

private:
    // Keyed by the native window because that is the object Expose arrives at. The QPointer turns
    // null if the widget is deleted before then.
    QHash<QWindow*, QPointer<QWidget>> pending_;
};

void InstallScreenKeeper() {
    QCoreApplication::instance()->installEventFilter(
        new ScreenKeeper(QCoreApplication::instance()));
}
// Runs when the application object is constructed, which then owns the filter.
Q_COREAPP_STARTUP_FUNCTION(InstallScreenKeeper)

} // namespace

QRect FitFrameIntoArea(const QRect& frame, const QRect& area, const QSize& minimumSize) {
    // The minimum wins over the area: a frame 1200 wide with a minimum of 1100 in an area of 1000
    // becomes 1100.
    const int width = std::max(std::min(frame.width(), area.width()), minimumSize.width());
    const int height = std::max(std::min(frame.height(), area.height()), minimumSize.height());
    return {FitSpan(frame.x(), width, area.x(), area.width()),
            FitSpan(frame.y(), height, area.y(), area.height()), width, height};
}

QRect AvailableArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins KnownFrameMargins(const QWidget* window) {
    if (IsFramedWindow(window))
        return window->windowHandle()->frameMargins();
    for (const QWidget* other : LoadedWindows())
        if (other != window && other->isVisible() && IsFramedWindow(other))
            return other->windowHandle()->frameMargins();
    return {};
}

// True means only that the window still exists: it is also the answer for a hidden window and
// after the wait has timed out.
bool WaitUntilFramed(QWidget* window) {
    // Events handled during the wait can delete the window, so the raw pointer must not be used
    // after it.
    const QPointer<QWidget> guard(window);
    if (!window->windowHandle() || !window->isVisible())
        return true;
    // Through the program's one event spin: inside a command no key or click gets in.
    DoEventsUntil(
        [&] { return !guard || !guard->windowHandle() || guard->windowHandle()->isExposed(); },
        kFramedTimeoutMs);
    return !guard.isNull();
}

// move() takes the position of the frame but resize() takes the size inside it, so the margins
// come off the size alone.
void SetFrameGeometry(QWidget* window, const QRect& frame) {
    const QMargins margins = KnownFrameMargins(window);
    window->move(frame.topLeft());
    window->resize(std::max(1, frame.width() - margins.left() - margins.right()),
                   std::max(1, frame.height() - margins.top() - margins.bottom()));
}

void KeepOnScreen(QWidget* window) {
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return;
    const QMargins margins = KnownFrameMargins(window);
    const QRect frame = window->geometry().marginsAdded(margins);
    const QSize frameExtra(margins.left() + margins.right(), margins.top() + margins.bottom());
    // minimumSize() leaves out the frame, so the margins are added before it is compared with
    // outer sizes.
    const QRect fitted = FitFrameIntoArea(frame, area, window->minimumSize() + frameExtra);
    if (fitted != frame)
        SetFrameGeometry(window, fitted);
}

int LabelShortfall(const QLabel* label) {
    if (!label->wordWrap() || label->text().isEmpty())
        return 0;
    return std::max(0, label->heightForWidth(label->width()) - label->height());
}

int GrowToFitLabels(QWidget* window) {
    const QRect area = AvailableArea(window);
    const QMargins margins = KnownFrameMargins(window);
    int shortfall = 0;
    // Each pass grows by the largest shortfall; a label that does not take the height
    // (a fixed place) would ask again, so the passes are few.
    for (int pass = 0; pass < 4; ++pass) {
        shortfall = 0;
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisibleTo(window))
                shortfall = std::max(shortfall, LabelShortfall(label));
        // The height the screen still allows. With a shortfall of 40 and room for 25 the window
        // grows by 25, and the next pass finds no room and stops.
        const int room = area.height() - margins.top() - margins.bottom() - window->height();
        if (shortfall == 0 || room <= 0)
            break;
        window->resize(window->width(), window->height() + std::min(shortfall, room));
    }
    return shortfall;
}
