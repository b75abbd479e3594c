#pragma once
// The keyboard back on the main window once a command has closed the windows above it (Open,
// Close, New): its menu keys work at once, with no click on it.

class QWidget;

// Makes the main window the program's active window where no window of the program is, and no
// box or menu is up. Where the window system already holds its focus on the main window (a
// window manager handed it back while the program was busy, and the program never heard), the
// program takes that as it stands; elsewhere the main window asks for the focus, as no window
// manager hands it back on a bare X server.
void GiveMainWindowTheKeyboard(QWidget& main);

// Shows the main window as the program starts, with the keyboard: without a window manager no
// one gives a window the keyboard as it maps, and the splash window before it leaves it nowhere.
void ShowMainWindowWithTheKeyboard(QWidget& main);

// Keeps the keyboard where the window system holds it: whenever the program is left with no
// active window while the window system's focus is on one of its windows (a box closed while
// a window manager was behind: the program heard the box lose the focus, but the server sends
// no event for the window beneath it, which held the focus all along), that window becomes
// the active one again once the events waiting have been handled, as no click on it would
// make it. Installed once for the program.
void KeepKeyboardWhereWindowSystemHoldsIt();
