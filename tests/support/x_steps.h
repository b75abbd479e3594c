#pragma once
// A user's steps through the X server one at a time (x_input.h gives the keys and clicks
// themselves), each returning once the program has handled it, so that the next step meets
// the program as the step left it; a long random walk takes thousands of them.
//
//     XActivate(edit);                              // the keyboard's window
//     XClickCell(edit->grd, row, col, "1250");      // the cell clicked, then typed into
//     XPressKey(Qt::Key_Down);                      // the entry ended

#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>

class DataGrid;
class QWidget;

namespace wintest {

// The same as SendXInput with XInputPace::Queued, through one xdotool that stays for the run
// (starting one takes about a tenth of a second): for many small steps. No argument may hold
// a blank. A step that does the same when given twice (a raise, a focus) may be given again
// once when xdotool met an X error: a window it looked at may have gone meanwhile (a box
// closing under the window manager).
enum class XStepRepeat { No, AfterXError };
bool SendXSteps(const QStringList& arguments, XStepRepeat repeat = XStepRepeat::No);

// Waits until the program has handled every event the X server had queued for it, whichever
// window it was for: a mark the program sends itself through the server comes out after
// them. Unlike the marker key it is not dropped while a box blocks the window, so it waits
// for a key that opened a box (and the box's answer) too. False (with a test failure) when
// the mark did not come out in time.
bool WaitForXQueue();
// The same, the events handled by this spin of the event loop (the program's DoEvents inside a
// command, which holds user input back): for a wait that the spin let no key through.
bool WaitForXQueue(const std::function<void()>& spin);

// The same, and first until the window manager (when one holds the screen and answers a
// request for a window's frame extents, as openbox does) has handled everything the server
// gave it before: the raises of windows (a window comes to the top only then), the focus
// and raise it gives a window clicked, the focus it hands on when a window goes. Without a
// window manager the same as WaitForXQueue.
bool WaitForWindowManager();

// Gives steps holding clicks (as SendXSteps) and waits until the X connection has handed the
// program the release of the first `clicks` of them, a click on a window that a box blocks
// included, then until the program has handled what came before: a window manager that takes
// a click to give the focus holds it and hands it on later than the queue's mark (and later
// than keys sent after it), so a wait for the queue alone can end before the click arrives.
// False (with a test failure) when a click did not come out in time.
bool SendXClicks(const QStringList& arguments, int clicks);

// The steps: each false (with a test failure) when it could not be given or did not land.
//
// Makes a shown top-level window the one the keyboard types into, as a click on it does:
// raised and given the X server's focus with the server's own time (the program's requests
// carry an earlier one once xdotool has moved the focus), and still active once the window
// manager and the program have handled everything the server held for them: the raise, and
// a focus the manager hands on late after a box closed, included. Keys and clicks sent after
// it go to this window.
bool XActivate(QWidget* window);
// Clicks the middle of a shown widget.
bool XClick(QWidget* widget);
// Clicks a grid cell (scrolled into view first), and types text into it once the click is
// handled, when given; false when the cell did not become current.
bool XClickCell(DataGrid* grid, int row, int col, const QString& typed = {});
// Presses one key where the X server's focus is (XActivate first).
bool XPressKey(Qt::Key key);

} // namespace wintest
