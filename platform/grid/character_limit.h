#pragma once
// A text column's size counts characters, as the report file counts them; the line edit's own
// limit counts UTF-16 units, so it took half as many characters outside the basic plane and
// cut the last one in half (stored as "?").

class QLineEdit;

// The editor takes no more than `size` characters, typed, pasted or set, with a beep for what
// it leaves out: of an insertion that goes past the size, its end; never half a character.
void LimitToCharacters(QLineEdit* editor, int size);
