#pragma once
// A text column's size counts characters, as the report file counts them; the line edit's own
// limit counts UTF-16 units, so it took half as many characters outside the basic plane and
// cut the last one in half (stored as "?").

class QLineEdit;
class QString;

// The editor takes one line (TakeOneLine) of no more than `size` characters, typed, pasted or
// set, with a beep for what it leaves out: of an insertion that goes past the size, its end;
// never half a character.
void LimitToCharacters(QLineEdit* editor, int size);

// Whether a text is longer than the line edit holds at all (32,767 UTF-16 units, whatever the
// column): set into it, the text would be cut without a sign, and a commit would store it so.
bool LongerThanEditorHolds(const QString& text);
