#include "store/identity_entry_dialog.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

void IdentityEntryDialog::WatchEntryBoxes() {
    for (QLineEdit* box : {txtProviderNum, txtFYStart, txtFYEnd, txtFacilityName})
        box->installEventFilter(this);
}

bool IdentityEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn)
        box->selectAll();
    // Leaving a box checks it, but not while a check's own message box or the Cancel
    // button takes the focus.
    if (box && event->type() == QEvent::FocusOut && !checking_ && isVisible() &&
        !cmdCancel->hasFocus()) {
        checking_ = true;
        if (box == txtProviderNum)
            ProviderNumberLeft();
        else if (box == txtFYStart)
            StartDateLeft();
        else if (box == txtFYEnd)
            EndDateLeft();
        checking_ = false;
    }
    return QDialog::eventFilter(watched, event);
}
