/*
 * Builds a separate window that frees itself on close and keeps Esc from QDialog, which would take
 * it as a reject.
 */
#include "shell/modeless_dialog.h"

#include <QKeyEvent>

ModelessDialog::ModelessDialog(const QString& name, const QString& caption) {
    setObjectName(name);
    // Closing deletes the object, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
}

void ModelessDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
