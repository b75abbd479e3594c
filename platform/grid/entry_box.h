#pragma once
// A window's entry box, made one way for every window that has one: it takes one line
// (one_line_box.h), and, as a dialog's boxes do, its text is selected whenever it takes the
// focus but by a click or back from its own context menu. A window that opens (or comes back)
// with a stored text in the box that has the focus, or a Tab into a box, leaves that text
// selected, so that what is typed replaces it rather than running on from its end.

class QLineEdit;

void MakeEntryBox(QLineEdit* box);
