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

// A window (a box or dialog, or a window the work closed) has closed but still exists: the keys
// the window system sent it meanwhile (typed while it was closing) are taken now and kept for
// the window that takes keys when the work ends. Once its window is gone the window system
// would drop them.
void KeepKeysTypedIntoClosedWindow();

// A box or dialog is about to appear over running work: the keys the toolkit has read but not
// handled yet reach the gate now, which keeps them. Once the dialog is up, they would go to the
// window it blocks, which the toolkit drops; kept, they go to the dialog as it waits (a box
// drops them). Keys not read yet are the key filter's to hold once it is up.
void KeepKeysTypedBeforeDialog();
