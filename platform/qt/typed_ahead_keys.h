#pragma once
// Keys typed ahead. While work runs (a command, a long action, an entry's commit) the input
// gate (shell/command_input_gate.cpp) keeps the keys the user types, presses and releases in
// the order typed, and gives them back when the work ends to the widget that has the focus
// then, through the window system's own path, so that shortcuts, menu keys and a button's Alt
// key act on them as if they were typed at that moment: a desktop event queue keeps
// type-ahead, and a fast typist must not have to wait. A box never takes them: the keys typed
// before it appeared are dropped, with one beep, and it waits for keys typed after it.

#include <functional>

class QKeyEvent;
class QWidget;
class QWindow;

// Whether the keys typed now are kept (work runs); installed by the input gate. Without it
// no key is kept.
void SetTypedAheadKeeping(std::function<bool()> keeping);
bool KeepingTypedAhead();

// Keeps a copy of a key the user typed into a window, after those kept before it.
void KeepTypedAheadKey(const QKeyEvent& key, QWindow* sentTo);
bool AnyKeyTypedAhead();

// Gives the first kept key, as typed, to the window that takes keys now (the modal dialog on
// top, else the active window, where Qt hands it to its focus widget or to a popup open over
// it; with none active, the window it was typed into or, gone, the one that window returns
// to). With no such window the key is dropped, with a beep for a press.
void GiveFirstTypedAheadKey();

// True while the key being handled at this event spin is one given back here, not typed now.
bool IsTypedAheadKeyBeingGiven();

// Drops the kept key presses and their releases (a box is about to appear: it never takes keys
// typed before it, platform/qt/keys_typed_before_box.h); whether any was dropped. The release
// of a key pressed before the work stays: its window has its press.
bool DropKeptKeyPresses();

// The input the toolkit has read from the window system but not handled yet reaches the gate
// now, with no event loop turn: while work runs, the gate keeps its keys and refuses its clicks.
// As a box or dialog is about to appear over running work (once it is up, the toolkit would
// drop the keys meant for the window it blocks; kept, they go to the dialog as it waits, and a
// box drops them); as a window the work closed is put away (the keys sent to it would go with
// it); and as a command ends. Input not read yet is the window system filters' to judge
// (platform/qt/window_system_keys.h, platform/qt/window_system_clicks.h).
void KeepInputReadSoFar();
