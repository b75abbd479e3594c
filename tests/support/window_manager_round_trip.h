#pragma once
// A round trip through the window manager: for a wait that the window manager has done what
// the program asked of it (a move, a resize, a maximise, a placement), where waiting a while
// would only guess how long it takes on a loaded machine.

namespace wintest {

// Waits until the window manager has handled every request the program sent so far, and the
// program every event the manager sent back: the manager answers a request for the frame
// extents of a window of the wait's own (never mapped) after them, by setting a property on
// it. Without a window manager, the same as WaitForXQueue. False (with a test failure) when
// the answer did not come within the hang bound.
bool WaitForWindowManager();

} // namespace wintest
