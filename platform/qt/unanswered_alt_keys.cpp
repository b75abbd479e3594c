/*
 * Picks out an unanswered Alt+letter press by its modifiers, the receiver's window and its text.
 */
#include "platform/qt/unanswered_alt_keys.h"

#include <QKeyEvent>
#include <QWidget>

bool IsUnansweredAltKey(const QWidget* receiver, const QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress)
        return false;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    if (receiver->window()->windowType() == Qt::Popup)
        return false;
    // Alt+K carries "k" and counts; Alt+Left carries no text and does not.
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}
