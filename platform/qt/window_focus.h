#pragma once
// Where the window system holds the keyboard, asked of it directly: what Qt was told can
// differ when a focus event never reaches the program (the server sends none for a focus
// given to the window that already holds it).

class QWidget;

// Whether the window system's keyboard focus is on this top-level window (X11: the server's
// input focus); false where it cannot be asked.
bool HoldsWindowSystemFocus(const QWidget* window);

// Returns once the window system has sent the program every event it made before the call
// (X11: a round trip to the server); at once where it cannot be asked.
void AwaitWindowSystem();
