#include "platform/qt/keys_typed_before_box.h"

#include "platform/qt/typed_ahead_keys.h"
#include "platform/qt/window_system_time.h"
#include "platform/ui_services.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>
#include <xcb/xcb.h>

namespace {

// The boxes shown now, the one on top last.
std::vector<KeysTypedBeforeBoxDropped*> gBoxes;

void BeepOnce(KeysTypedBeforeBoxDropped& box) {
    if (!box.beeped)
        Beep();
    box.beeped = true;
}

// Every key the window system sent before the box on top was on the screen, pressed or
// released, read while the box is up: until the box is on the screen, every key read was
// typed before. Taken out before the toolkit sees it: it would otherwise go to the box, which
// has the keyboard now, or to a window the box blocks.
class KeysTypedBeforeShownBox : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (gBoxes.empty() || !gBoxes.back()->judging || eventType != "xcb_generic_event_t")
            return false;
        const uint8_t responseType =
            static_cast<const xcb_generic_event_t*>(message)->response_type;
        const uint8_t type = responseType & ~0x80;
        // A key another program sends (the high bit) carries no time the user typed it at.
        if ((type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) || (responseType & 0x80))
            return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        KeysTypedBeforeBoxDropped& box = *gBoxes.back();
        if (box.onScreenAt && !CameBefore(key->time, *box.onScreenAt))
            return false;
        if (type == XCB_KEY_PRESS)
            BeepOnce(box);
        return true;
    }
};

void WatchKeysTypedBeforeBoxes() {
    static KeysTypedBeforeShownBox filter;
    QCoreApplication::instance()->installNativeEventFilter(&filter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchKeysTypedBeforeBoxes)

// Notes the window system's time once the box is first on the screen, drawn.
class BoxOnScreenWatch : public QObject {
public:
    BoxOnScreenWatch(QWidget& box, KeysTypedBeforeBoxDropped& keys) : box_(&box), keys_(keys) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::Show && box_->windowHandle())
            box_->windowHandle()->installEventFilter(this);
        else if (event->type() == QEvent::Expose && !painting_ &&
                 static_cast<QWindow*>(watched)->isExposed()) {
            // The box paints itself as its exposure is handled: it is on the screen, drawn,
            // once that handling is over.
            painting_ = true;
            QMetaObject::invokeMethod(
                this, [this] { NoteOnScreen(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void NoteOnScreen() {
        keys_.onScreenAt = WindowSystemTimeNow();
        keys_.judging = keys_.onScreenAt.has_value();
    }

    bool painting_ = false;
    QPointer<QWidget> box_;
    KeysTypedBeforeBoxDropped& keys_;
};

KeysTypedBeforeBoxDropped::KeysTypedBeforeBoxDropped(QWidget& box)
    : judging(CanAskWindowSystemTime()), watch_(std::make_unique<BoxOnScreenWatch>(box, *this)) {
    gBoxes.push_back(this);
    // The keys the program has read but not handled yet reach the gate now, which keeps them
    // while work runs, and those kept go.
    if (KeepingTypedAhead())
        DeliverHeldUserInput();
    if (DropKeptKeyPresses())
        BeepOnce(*this);
}

KeysTypedBeforeBoxDropped::~KeysTypedBeforeBoxDropped() {
    std::erase(gBoxes, this);
}
