#pragma once
// The keys as the window system sends them, before the toolkit turns them into key events: the
// one place that judges a key by where the window system sent it and when it was typed.

// From now on, each key the window system sends the program (X11):
// - typed before the box on top was on the screen is dropped (platform/qt/keys_typed_before_box.h);
// - addressed to a window of the program that is gone (a closed box's, a popup's) goes to the
//   window that takes keys now: the toolkit would drop it;
// - meant for a window that a box or dialog shown since blocks (typed before that dialog had
//   the keyboard, as a file name right behind the key that opens the file dialog) is held, in
//   order, and sent again to the dialog once it has the keyboard: the toolkit would drop it.
void TakeKeysFromTheWindowSystem();
