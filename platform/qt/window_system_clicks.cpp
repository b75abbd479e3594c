#include "platform/qt/window_system_clicks.h"

#include "platform/qt/window_system_time.h"
#include "platform/qt/x_connection.h"
#include "platform/ui_services.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

namespace {

// X Input 2's button events (the toolkit selects these, not the core ones, where the server
// has the extension), as the wire lays them out.
constexpr uint16_t kXiButtonPress = 4;
constexpr uint16_t kXiButtonRelease = 5;
struct XiButtonEvent {
    uint8_t responseType;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t eventType;
    uint16_t deviceId;
    uint32_t time;
    uint32_t detail;
};

// The wheel's steps come as presses of buttons 4 to 7: no click to beep for.
bool IsWheelButton(uint32_t button) {
    return button >= 4 && button <= 7;
}

struct ButtonEvent {
    bool press;
    uint32_t button;
    uint32_t time;
};

class ClicksFromTheWindowSystem : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (!refusedBefore_ || eventType != "xcb_generic_event_t")
            return false;
        const std::optional<ButtonEvent> button =
            ButtonOf(static_cast<const xcb_generic_event_t*>(message));
        if (!button)
            return false;
        // The window system sends them in the order made: once one made after the end is read,
        // none made before is left.
        if (!CameBefore(button->time, *refusedBefore_)) {
            refusedBefore_.reset();
            return false;
        }
        if (button->press && !IsWheelButton(button->button))
            Beep();
        return true;
    }

    void RefuseUntil(uint32_t time) { refusedBefore_ = time; }

private:
    std::optional<ButtonEvent> ButtonOf(const xcb_generic_event_t* event) {
        // Sent by a program (the high bit): not the user's.
        if (event->response_type & 0x80)
            return std::nullopt;
        const uint8_t type = event->response_type & ~0x80;
        if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
            const auto* core = reinterpret_cast<const xcb_button_press_event_t*>(event);
            return ButtonEvent{type == XCB_BUTTON_PRESS, core->detail, core->time};
        }
        if (type != XCB_GE_GENERIC ||
            reinterpret_cast<const xcb_ge_generic_event_t*>(event)->extension != XInputOpcode())
            return std::nullopt;
        XiButtonEvent xi;
        std::memcpy(&xi, event, sizeof xi);
        if (xi.eventType != kXiButtonPress && xi.eventType != kXiButtonRelease)
            return std::nullopt;
        return ButtonEvent{xi.eventType == kXiButtonPress, xi.detail, xi.time};
    }

    // The extension's number on this server, asked once; 0 (no extension's) without it.
    uint8_t XInputOpcode() {
        if (!xInputOpcode_) {
            xInputOpcode_ = 0;
            if (xcb_connection_t* connection = XConnection()) {
                constexpr char name[] = "XInputExtension";
                const XReply<xcb_query_extension_reply_t> reply(
                    xcb_query_extension_reply(
                        connection, xcb_query_extension(connection, sizeof name - 1, name),
                        nullptr),
                    &std::free);
                if (reply && reply->present)
                    xInputOpcode_ = reply->major_opcode;
            }
        }
        return *xInputOpcode_;
    }

    std::optional<uint32_t> refusedBefore_;
    std::optional<uint8_t> xInputOpcode_;
};

ClicksFromTheWindowSystem& Filter() {
    static ClicksFromTheWindowSystem filter;
    return filter;
}

} // namespace

void TakeClicksFromTheWindowSystem() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installNativeEventFilter(&Filter());
}

void RefuseClicksMadeUntilNow() {
    if (const std::optional<uint32_t> now = WindowSystemTimeNow())
        Filter().RefuseUntil(*now);
}
