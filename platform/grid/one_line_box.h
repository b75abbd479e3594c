#pragma once
// A box that takes one line, as a grid cell shows one: a line edit keeps a line break pasted
// or set into it, draws it as a blank and stores it as a break, which splits the line where
// the text is filed.

class QLineEdit;

// The box turns each line break put into it, typed, pasted or set (CR LF as one, a lone CR or
// LF, and the other breaks: vertical tab, form feed, U+0085, U+2028, U+2029), into a blank.
void TakeOneLine(QLineEdit* box);
