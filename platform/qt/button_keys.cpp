// A button's Alt key clicks it at once, as the keys come: Qt's own answer to the key shows the
// button pressed and clicks it a moment later (a timer), so keys typed right after it (Alt+A,
// then Tab and an entry) would be handled before the click, in a row the click has not yet
// made. Installed for every application of the program, as it starts.

#include <QAbstractButton>
#include <QApplication>
#include <QShortcutEvent>

namespace {

class ButtonKeyClicker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // A key two buttons share moves the focus between them, as Qt does.
        if (!button || static_cast<QShortcutEvent*>(event)->isAmbiguous() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

void ClickButtonsAtOnceOnTheirKeys() {
    QCoreApplication::instance()->installEventFilter(
        new ButtonKeyClicker(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ClickButtonsAtOnceOnTheirKeys)
