#pragma once
// Calculate closes the Edit Check Results window, and the first edit-check run after the
// calculation shows it again. A window made anew costs the display a new image buffer the
// size of the window (on X, a shared-memory segment of which every page is touched on both
// sides), and on a large report the window fills the screen: that was most of what the user
// waited for after the calculation itself. So while a KeptResultsWindow lives, the window it
// closed stays hidden, and the next results window shown is that one, set up as if made
// anew. At its end a window not shown again is deleted, as a closed one is.

class frmViewError;

class KeptResultsWindow {
public:
    // Closes the loaded results window, if any, and keeps it.
    KeptResultsWindow();
    ~KeptResultsWindow();
    KeptResultsWindow(const KeptResultsWindow&) = delete;
    KeptResultsWindow& operator=(const KeptResultsWindow&) = delete;
};

// The kept window, set up afresh and no longer kept; null when none is kept.
frmViewError* TakeKeptResultsWindow();
