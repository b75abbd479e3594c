#pragma once
// The measure a word-wrapped cell breaks its text by: each line as the style lays it out.
// The style wraps a line again where its layout finds it wider than the room, and that layout
// (which counts a last glyph reaching past its advance) can find a line wider than its
// advance, by a fraction of a pixel; so a line is measured by that same layout, never by its
// advance alone.

#include "platform/grid/text_lines.h"

class QFont;

// The width of a piece of text in `font` as one line of a word-wrapped cell `room` pixels
// wide: its natural width when the style's layout keeps it on one line, else wider than the
// room.
TextMeasure LaidOutMeasure(const QFont& font, int room);
