#pragma once
// The program's modeless dialog windows (the certification, copy and Edit Check Results
// windows): a sizable window of its own with the title bar's buttons, deleted when closed.
// No button answers Esc, as in the windows they stand for; Enter still presses the default
// button (or the focused one), and the title bar's close still closes.

#include <QDialog>

class ModelessDialog : public QDialog {
    Q_OBJECT
public:
    ModelessDialog(const QString& name, const QString& caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
