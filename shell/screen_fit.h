#pragma once
// Keeping windows wholly on the screen, frame included, under whatever window manager runs
// (or none). A reparenting window manager frames and places a window only after it is
// mapped: until then the frame margins read as none. So a window is placed once its frame
// is known (WaitUntilFramed), in pixels of the screen's available area (where no panel
// sits), and every program window ("frm...") is kept on the screen when first shown.

#include <QMargins>
#include <QRect>

class QLabel;
class QWidget;

// The frame moved (minimally) and, where larger than the area, cut to it, so it lies
// wholly inside the area. minimumSize is never cut: such a frame keeps its top left corner
// inside the area.
QRect FitFrameIntoArea(const QRect& frame, const QRect& area, const QSize& minimumSize = {});

// The available area of the window's screen (the primary screen's when it has none).
QRect AvailableArea(const QWidget* window);
// The frame margins the window manager gives the window; before its frame is known, those
// of another framed program window (the manager frames them alike), else none.
QMargins KnownFrameMargins(const QWidget* window);
// Waits (bounded) until a shown window is exposed, so that the window manager has mapped
// and framed it and its frame margins are known. False when the window was closed and
// deleted meanwhile (the user may close it as soon as it shows): the caller stops.
[[nodiscard]] bool WaitUntilFramed(QWidget* window);
// Gives a window that outer geometry, frame included.
void SetFrameGeometry(QWidget* window, const QRect& frame);
// Moves a shown window (and cuts it, where larger than the available area) so that it lies
// wholly inside its screen's available area, frame included. Not when minimized or maximized.
void KeepOnScreen(QWidget* window);

// How much taller a word-wrapped label must be to show its text whole in its font at its
// present width; 0 when it fits.
int LabelShortfall(const QLabel* label);
// Grows the window's height (within the screen) until none of its visible word-wrapped labels
// falls short of its text, its layout handing the height on to them; the largest shortfall left.
int GrowToFitLabels(QWidget* window);
