#pragma once
// frmCreateNewCRF: the modal dialog in which the user enters the identity of a new cost
// report. Create checks the entries, normalises them in the boxes and builds the file.

#include "store/identity_entry_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmCreateNewCRF : public IdentityEntryDialog {
    Q_OBJECT
public:
    explicit frmCreateNewCRF(QWidget* parent = nullptr);

    QPushButton* cmdCreate;
    QLineEdit* txtFormNum;

    void cmdCreate_Click();
    void cmdCancel_Click();
    // The lost-focus rules of the three checked boxes (the window runs them on focus-out).
    bool txtProviderNum_LostFocus();
    void txtFYStart_LostFocus();
    void txtFYEnd_LostFocus();

    // True once a report file was built from the dialog.
    bool Created() const { return created_; }

protected:
    void reject() override;
    void ProviderNumberLeft() override { txtProviderNum_LostFocus(); }
    void StartDateLeft() override { txtFYStart_LostFocus(); }
    void EndDateLeft() override { txtFYEnd_LostFocus(); }

private:
    bool RunChecks();
    bool CreateNewReportFile();
    void RestoreMainWindow(bool showWelcome);

    // The dates entered, to the day: the boxes show them back as m/d/yy.
    double fyStart_ = 0;
    double fyEnd_ = 0;
    bool welcomeWasVisible_ = false;
    bool created_ = false;
};

// The New command's dialog: shows it modally and returns whether a report was created.
bool ShowNewReportDialog(QWidget* parent);
