#pragma once
// What the two identity dialogs (New Cost Report File and the identity change) share: the
// four entry boxes, whose text is selected when they take the focus and whose checks run
// when the user leaves them.

#include "store/report_identity_check.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class IdentityEntryDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    QLineEdit* txtProviderNum = nullptr;
    QLineEdit* txtFYStart = nullptr;
    QLineEdit* txtFYEnd = nullptr;
    QLineEdit* txtFacilityName = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    // Starts watching the boxes, each an entry box (platform/grid/entry_box.h); call once they
    // are made.
    void WatchEntryBoxes();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Tells the user why an entry is refused (exclamation box) and gives its box the focus.
    static void RefuseEntry(QLineEdit* box, const QString& text, const QString& title,
                            bool beep = true);
    // A period of more than a year is allowed only when the user confirms it; otherwise the
    // start box takes the focus and the result is false.
    bool ConfirmLongPeriod();
    // Runs the window's identity checks on its boxes: the boxes take the texts the checks
    // rewrote, and the first refusal is shown with the focus on the box to correct. The
    // dates read are set when all passed.
    bool RunIdentityChecks(const IdentityCheckRules& rules, double& fyStart, double& fyEnd);

    // The leave checks of the three checked boxes.
    virtual void ProviderNumberLeft() = 0;
    virtual void StartDateLeft() = 0;
    virtual void EndDateLeft() = 0;

    // True while a check runs: its own message box takes the focus, which must not start
    // another check.
    bool checking_ = false;
};
