#pragma once
// frmCRFEditKey: changes the identity of the open report (provider number, period and
// facility name). Save writes it into the open report file; Save As writes it into a hidden
// copy of the file, which then takes the new name, so the source keeps the old one. Nothing
// is written or copied before every check has passed.

#include "store/identity_change.h"
#include "store/identity_entry_dialog.h"

class QLineEdit;
class QPushButton;

class frmCRFEditKey : public IdentityEntryDialog {
    Q_OBJECT
public:
    explicit frmCRFEditKey(QWidget* parent = nullptr);

    QPushButton* cmdSaveAs;
    QPushButton* cmdSave;

    void cmdSave_Click();
    void cmdSaveAs_Click();
    void cmdCancel_Click();
    // The checks run when the user leaves a field.
    void txtProviderNum_LostFocus();
    void txtFYStart_LostFocus();
    void txtFYEnd_LostFocus();

    // True once a new identity was written.
    bool Saved() const { return saved_; }

protected:
    void ProviderNumberLeft() override { txtProviderNum_LostFocus(); }
    void StartDateLeft() override { txtFYStart_LostFocus(); }
    void EndDateLeft() override { txtFYEnd_LostFocus(); }
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    bool RunSaveChecks();
    ReportIdentity EnteredIdentity() const;
    bool WriteIdentity();
    void FinishSave();
    bool CopyReportForSaveAs();
    void SetButtonsEnabled(bool enabled);

    double fyStart_ = 0;
    double fyEnd_ = 0;
    bool saved_ = false;
};

// Shows the identity window modally; true when a new identity was saved.
bool ShowIdentityChangeWindow(QWidget* parent);
