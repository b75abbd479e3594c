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
