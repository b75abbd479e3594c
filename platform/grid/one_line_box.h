#pragma once
// A box that takes one line, as a grid cell shows one: a line edit keeps a line break pasted
// or set into it, draws it as a blank and stores it as a break, which splits the line where
// the text is filed; it keeps a tab, a NUL or an ESC it does not show at all, and a filed or
// printed text must hold none.

class QLineEdit;
class QString;

// The box turns each line break put into it, typed, pasted or set (CR LF as one, a lone CR or
// LF, and the other breaks: vertical tab, form feed, U+0085, U+2028, U+2029), into a blank,
// and leaves out, with a beep, every other control character (tab, NUL, ESC, DEL, C1).
void TakeOneLine(QLineEdit* box);

// The text as such a box keeps it, the caret pos after the same character; true when a
// control character was left out (the caller beeps).
bool KeepOneLine(QString& text, int& pos);
