/*
 * Checks what the user enters in the identity boxes, one box at a time as it loses the focus and
 * all four together in RunIdentityChecks. The event filter passes a focus loss to a handler the
 * derived dialog supplies, with checking_ set so that focus moves made meanwhile start no second
 * check. RunIdentityChecks hands the texts to CheckReportIdentity, writes back what it returns,
 * then gives out the dates or shows the refusal.
 */
#include "store/identity_entry_dialog.h"

#include "platform/grid/entry_box.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

void IdentityEntryDialog::WatchEntryBoxes() {
    for (QLineEdit* box : {txtProviderNum, txtFYStart, txtFYEnd, txtFacilityName}) {
        box->installEventFilter(this);
        MakeEntryBox(box);
    }
}

bool IdentityEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Leaving a box for another control checks it, but not while a check's own message box
    // or the Cancel button takes the focus, nor when another window takes the activation
    // (the main window shown again as the dialog goes, or the user turning to another
    // program).
    if (box && event->type() == QEvent::FocusOut && !checking_ && isVisible() &&
        !cmdCancel->hasFocus() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        checking_ = true;
        // txtFacilityName is watched too but matches no branch, so leaving it checks nothing.
        if (box == txtProviderNum)
            ProviderNumberLeft();
        else if (box == txtFYStart)
            StartDateLeft();
        else if (box == txtFYEnd)
            EndDateLeft();
        checking_ = false;
    }
    // The event goes on even after a check, so the line edit still handles its own focus loss.
    return QDialog::eventFilter(watched, event);
}

void IdentityEntryDialog::RefuseEntry(QLineEdit* box, const QString& text, const QString& title,
                                      bool beep) {
    if (beep)
        Beep();
    MsgBox(text, vb::OKOnly | vb::Exclamation, title);
    // During a leave check checking_ is still set, so the box that loses the focus here is not
    // checked in its turn.
    box->setFocus();
}

bool IdentityEntryDialog::ConfirmLongPeriod() {
    Beep();
    if (MsgBox(QStringLiteral("The F/Y Start and F/Y End dates entered span more than one fiscal "
                              "year.  Click on the 'Yes' button to verify that this is what you "
                              "intended.  Or, click on the 'No' button to return to the form to "
                              "alter one or both of the dates."),
               vb::YesNo | vb::Exclamation,
               QStringLiteral("Warning: Dates Span More Than One Fiscal Year")) == vb::Yes)
        return true;
    txtFYStart->setFocus();
    return false;
}

bool IdentityEntryDialog::RunIdentityChecks(const IdentityCheckRules& rules, double& fyStart,
                                            double& fyEnd) {
    const IdentityEntry typed{txtProviderNum->text(), txtFYStart->text(), txtFYEnd->text(),
                              txtFacilityName->text()};
    const IdentityCheckResult result =
        CheckReportIdentity(typed, rules, [this] { return ConfirmLongPeriod(); });
    // setText would clear the selection and the undo history, so a box whose text is already right
    // is left alone.
    const auto rewrite = [](QLineEdit* box, const QString& text) {
        if (box->text() != text)
            box->setText(text);
    };
    // The texts are written back before the outcome is looked at, so a refused entry shows its
    // rewritten form too.
    rewrite(txtProviderNum, result.entry.providerNumber);
    rewrite(txtFYStart, result.entry.fyStart);
    rewrite(txtFYEnd, result.entry.fyEnd);
    rewrite(txtFacilityName, result.entry.facilityName);
    if (result.Passed()) {
        fyStart = result.fyStart;
        fyEnd = result.fyEnd;
        return true;
    }
    const IdentityRefusal& refusal = *result.refusal;
    if (!refusal.text.isEmpty()) {
        if (refusal.beep)
            Beep();
        MsgBox(refusal.text, refusal.style, refusal.title);
    }
    // The order must match the values of refusal.box, which serves as a bare index: 0 is the
    // provider number, 3 the facility name.
    QLineEdit* const boxes[] = {txtProviderNum, txtFYStart, txtFYEnd, txtFacilityName};
    boxes[static_cast<int>(refusal.box)]->setFocus();
    return false;
}
