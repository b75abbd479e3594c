#pragma once
// frmCRFEditKey: changes the identity of the open report (provider number, period and
// facility name). Save writes it into the open report file; Save As first copies the file
// under a new name and writes the new identity into the copy, so the source keeps the old
// one. Nothing is written or copied before every check has passed.

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmCRFEditKey : public QDialog {
    Q_OBJECT
public:
    explicit frmCRFEditKey(QWidget* parent = nullptr);

    QLineEdit* txtProviderNum;
    QLineEdit* txtFYStart;
    QLineEdit* txtFYEnd;
    QLineEdit* txtFacilityName;
    QPushButton* cmdSaveAs;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    bool ValidateProviderFields();
    bool RunSaveChecks();
    bool WriteIdentity();
    void FinishSave();
    bool CopyReportForSaveAs();
    void SetButtonsEnabled(bool enabled);

    double fyStart_ = 0;
    double fyEnd_ = 0;
    bool saved_ = false;
    bool checking_ = false;
};

// Shows the identity window modally; true when a new identity was saved.
bool ShowIdentityChangeWindow(QWidget* parent);
