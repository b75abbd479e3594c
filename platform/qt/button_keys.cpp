#include "platform/qt/button_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QShortcutEvent>

namespace {

class ButtonKeyClicker : public QObject {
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

} // namespace

void ClickButtonsAtOnceOnTheirKeys() {
    // Once an application: it goes with it.
    static QPointer<ButtonKeyClicker> clicker;
    if (clicker)
        return;
    clicker = new ButtonKeyClicker;
    clicker->setParent(qApp);
    qApp->installEventFilter(clicker);
}
