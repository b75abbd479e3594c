// A button's Alt key clicks it at once, as the keys come: Qt's own answer to the key shows the
// button pressed and clicks it a moment later (a timer), so keys typed right after it (Alt+A,
// then Tab and an entry) would be handled before the click, in a row the click has not yet
// made. As Qt's answer does, the key first gives the button the focus (a radio button so
// chosen keeps it). The click may have closed the button's window or brought another one
// forward: the Alt key's release goes to no other window, where a menu bar could take it for
// a lone Alt and arm its menus for the letters typed next. Installed for every application
// of the program, as it starts.

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>

namespace {

bool IsAltKey(const QEvent* event) {
    return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Alt;
}

class ButtonKeyClicker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            // A new press of the key: its release is the user's again.
            if (IsAltKey(event))
                altReleasePending_ = false;
            return false;
        case QEvent::KeyRelease:
            return IsAltKey(event) && IsAltReleaseForAnotherWindow(watched);
        case QEvent::Shortcut:
            return ClickOnItsKey(watched, static_cast<QShortcutEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool ClickOnItsKey(QObject* watched, const QShortcutEvent* shortcut) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // A key two buttons share moves the focus between them, as Qt does.
        if (!button || shortcut->isAmbiguous() || !button->isEnabled())
            return false;
        if (shortcut->key()[0].keyboardModifiers() & Qt::AltModifier) {
            altReleasePending_ = true;
            altPressedIn_ = button->window();
        }
        if (button->focusPolicy() != Qt::NoFocus)
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }

    // Judged where it reaches a widget (the window system's window hands it on to one).
    bool IsAltReleaseForAnotherWindow(QObject* watched) {
        if (!altReleasePending_ || !watched->isWidgetType())
            return false;
        altReleasePending_ = false;
        return !altPressedIn_ || static_cast<QWidget*>(watched)->window() != altPressedIn_;
    }

    // An Alt key clicked a button in that window (gone when it closed), and is still down.
    bool altReleasePending_ = false;
    QPointer<QWidget> altPressedIn_;
};

void ClickButtonsAtOnceOnTheirKeys() {
    QCoreApplication::instance()->installEventFilter(
        new ButtonKeyClicker(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ClickButtonsAtOnceOnTheirKeys)
