#pragma once
// What a user sees of a window on a real display, under a window manager or none
// (tests/support/xcb_test_main.cpp starts either): the window wholly on its screen, frame
// included, its grid rows and headings or its controls visible, no label cut off. And the
// window manager's close, as openbox sends it from the title bar's close button.
//
//     OpenWorksheetForm("edit", "A");
//     QWidget* edit = FindWorksheetForm("edit", "A");
//     ExpectUsableOnScreen(edit);
//     ASSERT_TRUE(CloseAsWindowManager(edit));

#include <QString>
#include <cstdint>
#include <string>

class QWidget;
struct xcb_connection_t;

namespace wintest {

// Waits (bounded) until the window is shown, exposed and its geometry settled (a window
// manager frames and moves it after it is mapped), then checks, each failure naming the
// window: its frame within its screen's available area; every visible word-wrapped label
// as tall as its text needs in its font at its width (heightForWidth); every visible grid
// showing its headings whole and at least one row (all rows when they are few), or every
// visible button and input within the window. True when all held.
bool ExpectUsableOnScreen(QWidget* window);

// The label rule those checks and the program's LabelShortfall rest on (heightForWidth),
// held to one case worked out by hand in a fixed font: Liberation Mono at 20 px sets each
// character 12 px wide (1229/2048 of the em), so "aaaa bbbb cccc" breaks after "bbbb" into
// two lines in 120 px (ten characters) and stays on one in 180 px; a label one line high
// falls one line short at 120 px and none at 180. A test that takes the rule as its oracle
// calls this beside it. True when all held.
bool ExpectLabelRuleHoldsInAFixedFont();

// Sends the window the close request (WM_DELETE_WINDOW) a window manager sends when the
// user closes it from its title bar, and waits (bounded) until it is hidden. False (with a
// test failure) when it stayed shown.
bool CloseAsWindowManager(QWidget* window);

// Sends that request and returns at once, for a close that may be refused. It goes out
// through the program's own connection to the X server: keys sent afterwards through the
// server (WaitForXInputHandled's marker, x_input.h) come out after it. False (with a test
// failure) off the xcb platform.
bool SendWindowManagerClose(QWidget* window);

// The X atom of that name on the connection (interned when new); XCB_ATOM_NONE on an error.
uint32_t XAtom(xcb_connection_t* connection, const char* name);

// The X window that holds the X server's input focus; XCB_NONE on an error.
uint32_t XInputFocus(xcb_connection_t* connection);

// What the X server says of the window, for a failure that it did not show: its map state,
// the window it lies in (the window manager's frame, or the root) with that one's state, and
// whether a window manager holds the screen. Empty off the xcb platform.
std::string XWindowState(QWidget* window);

// Whether the window lies above the other one on the screen (the root's stacking order, frames
// included); false off the xcb platform.
bool StacksAbove(QWidget* upper, QWidget* lower);

} // namespace wintest
