#pragma once
// The lines a word-wrapped cell shows of its text. The style wraps a text at word ends only,
// cuts a word wider than the cell and ends a line it measures wider than its room with "...";
// so the text is broken into lines here, each measured to fit the room (after a blank where a
// whole word fits, within a word wider than the room where the room ends, never between the
// two halves of a character outside the basic plane), and the style paints these lines as
// they are.
//
// Only the lines a row can show are measured: a text of any length (a description written by
// another tool) costs the time of those lines, never of the whole text.

#include <QString>
#include <QStringView>
#include <functional>

// No line holds more characters: wider than any screen in the narrowest character of a font
// in use, it bounds a line of blanks (not measured at a line's end) or of characters without
// width, and the text of a cell that does not wrap.
inline constexpr qsizetype kLongestLine = 8192;

// The width of a piece of text in the cell's font.
using TextMeasure = std::function<qreal(QStringView)>;

struct ShownLines {
    QString text;      // the lines, each ended by a line separator but the last
    qsizetype end = 0; // where the part of the text the lines show ends
    bool cut = false;  // the text goes on past the last line: that line ends with an ellipsis
};

// The first `maxLines` lines (at least one) of the text broken to `width`; a width below one
// character's gives one character a line.
ShownLines BreakIntoLines(const QString& text, const TextMeasure& measure, qreal width,
                          int maxLines);

// The text cut after `maxCharacters` characters with an ellipsis, never within a character
// outside the basic plane; the text itself when it is no longer.
QString CutText(const QString& text, qsizetype maxCharacters);
