#include "platform/qt/keys_typed_before_box.h"

#include "platform/qt/typed_ahead_keys.h"
#include "platform/qt/window_system_time.h"
#include "platform/ui_services.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace {

// The boxes shown now, the one on top last.
std::vector<KeysTypedBeforeBoxDropped*> gBoxes;

void BeepOnce(KeysTypedBeforeBoxDropped& box) {
    if (!box.beeped)
        Beep();
    box.beeped = true;
}

} // namespace

bool DropsKeyTypedBeforeBox(uint32_t time, bool press) {
    if (gBoxes.empty() || !gBoxes.back()->judging)
        return false;
    KeysTypedBeforeBoxDropped& box = *gBoxes.back();
    if (box.onScreenAt && !CameBefore(time, *box.onScreenAt))
        return false;
    if (press)
        BeepOnce(box);
    return true;
}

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
    // The keys kept so far go, those read but not handled yet included.
    KeepInputReadSoFar();
    if (DropKeptKeyPresses())
        BeepOnce(*this);
}

KeysTypedBeforeBoxDropped::~KeysTypedBeforeBoxDropped() {
    std::erase(gBoxes, this);
}
