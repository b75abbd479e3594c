#pragma once
// An Alt key that no control of the window answers (no button, label or menu has its letter,
// or the one that has it is off) reaches the widget with the focus as a plain key press, and a
// text box or grid would type its letter. As desktop programs do, such a key only beeps.

class QKeyEvent;
class QWidget;

// Whether this key press, reaching `receiver` after every shortcut passed it by, is an
// Alt+letter (or digit or sign) that nothing answered. A popup (a menu, a list dropped down)
// answers its keys itself.
bool IsUnansweredAltKey(const QWidget* receiver, const QKeyEvent& key);
