#pragma once
// Where the window system holds the keyboard, asked of it directly: what Qt was told can
// differ when a focus event never reaches the program (the server sends none for a focus
// given to the window that already holds it).

class QWidget;

// Whether the top-level window is a popup (a menu, a name's completion list) or a tooltip: it
// opens over a window the user works in and is never one to work in itself.
bool IsPopupWindow(const QWidget* window);

// Whether the window system's keyboard focus is on this top-level window (X11: the server's
// input focus); false where it cannot be asked.
bool HoldsWindowSystemFocus(const QWidget* window);
// Whether it can be asked at all (the xcb platform): elsewhere the toolkit's word is all.
bool CanAskWindowSystemFocus();

// Who asks the window system for a window's keyboard: the program itself, with the time of
// the user's last key or click, which a window manager that prevents focus stealing weighs
// against the time the user last typed into another window; or the user, as a pager asks,
// which managers grant as asked.
enum class FocusAskedBy { Program, User };

// Asks the window system to raise this shown top-level window and give it the keyboard. The
// toolkit's own request carries the time of the last event it handled, not the user's, and
// a window manager may then refuse it (the Alt key that opened the window, released in the
// window below, came later): the window maps under the active one. The answer comes later,
// as a focus event, or as the window marked as demanding attention (a refusal).
void RequestWindowSystemFocus(QWidget* window, FocusAskedBy askedBy);

// Whether a window manager refused this window the keyboard and marked it as demanding the
// user's attention instead (EWMH); false where it cannot be asked.
bool DemandsAttention(const QWidget* window);

// Tells the toolkit that this window holds the window system's keyboard, as the window system
// says it does (the program missed the focus event), without asking the window system for
// anything: made active the usual way, the toolkit would ask for the focus again, and a window
// manager that has since given it to a window just mapped would take it back from that one.
void TakeWindowSystemFocusAsItStands(QWidget* window);

// Gives the window system's keyboard from a shown top-level window that holds it to another
// shown one at once (X11: the server's input focus), as a box hides over the window it returns
// to: left to the window system, the focus would go first to the root or a window manager's
// own window, and the keys typed in between to no window of the program. Nothing is done
// unless `from` holds the keyboard.
void PassWindowSystemFocus(const QWidget* from, QWidget* to);

// The window the keyboard returns to as this one hides, or once it has hidden: its parent's
// window, else the shown window of the program that held the keyboard last (a window manager's
// choice); none when there is none.
QWidget* WindowReturnedTo(const QWidget* hiding);

// From now on, as this window hides, the window system's keyboard passes from it to the window
// it returns to, at once, as above: a box's or dialog's parent, else (a window of its own) the
// shown window of the program that held the keyboard last, as a window manager would choose.
// The keys typed as it closes go to that window.
void PassWindowSystemFocusAsItHides(QWidget* window);
