#pragma once
// Keys and clicks given through the X server, as a user's keyboard and mouse give them
// (xdotool's XTEST requests): they pass through the X queue and the program's own event
// handling, where QTest's events are handed to a widget directly.
//
//     SendXInput({"key", "F4", "ctrl+F1"});                  // two keys, 12 ms apart
//     SendXInput({"windowfocus", XWindowId(main), "key", "alt+r", "c"});
//     SendXInput(XClickAt(button) + QStringList{"key", "ctrl+F1"});
//     SendXInput({"key", "alt+p", "sleep", "0.1", "key", "alt+c"}, XInputPace::Live);

#include <QString>
#include <QStringList>
#include <Qt>

class DataGrid;
class QWidget;

namespace wintest {

// Whether xdotool is installed here.
bool XInputAvailable();

// How the program meets the input. Queued: xdotool runs to its end while the program
// processes nothing, so every key of the call is queued at the X server before the program
// sees the first (a second command pressed while the first one's key is still on its way).
// Live: the program runs on while xdotool types, as when the user goes on typing while a
// command runs.
enum class XInputPace { Queued, Live };

// Runs xdotool with these arguments to its end; false (with a test failure) when it could
// not run or failed.
bool SendXInput(const QStringList& arguments, XInputPace pace = XInputPace::Queued);

// The same as SendXInput with XInputPace::Queued, through one xdotool that stays for the run
// (starting one takes about a tenth of a second): for many small steps. No argument may hold
// a blank.
bool SendXSteps(const QStringList& arguments);

// The X window of a shown top-level widget, as xdotool names it.
QString XWindowId(QWidget* window);

// xdotool's arguments for a left click at the middle of a shown widget.
QStringList XClickAt(QWidget* widget);

// Waits until the program has handled every key and click sent through the X server so far,
// those a command held back included: a marker key sent after them to this window (shown,
// the main window say) comes out after them, and is kept from the program. For a wait that
// something did not happen ("no key came out"). False (with a test failure) when the marker
// did not come out in time.
bool WaitForXInputHandled(QWidget* window);

// Waits until the program has handled every event the X server had queued for it, whichever
// window it was for: a mark the program sends itself through the server comes out after
// them. Unlike the marker key it is not dropped while a box blocks the window, so it waits
// for a key that opened a box (and the box's answer) too. False (with a test failure) when
// the mark did not come out in time.
bool WaitForXQueue();

// A user's steps through the X server, each waiting (WaitForXQueue) until the program has
// handled it; false (with a test failure) when it could not be given or did not land.
//
// Makes a shown top-level window the one the keyboard types into, as a click on it does:
// raised and given the X server's focus with the server's own time (the program's requests
// carry an earlier one once xdotool has moved the focus), and still active once every event
// the server held for the program has been handled, a focus handed back late by a closed box
// included. Keys sent after it go to this window.
bool XActivate(QWidget* window);
// Clicks the middle of a shown widget.
bool XClick(QWidget* widget);
// Clicks a grid cell (scrolled into view first), and types text into it once the click is
// handled, when given; false when the cell did not become current.
bool XClickCell(DataGrid* grid, int row, int col, const QString& typed = {});
// Presses one key where the X server's focus is (XActivate first).
bool XPressKey(Qt::Key key);

} // namespace wintest
