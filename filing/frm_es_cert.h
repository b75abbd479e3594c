#pragma once
// frmESCert, "Certification and Electronic Signature": the statement of the provider's
// chief financial officer or administrator, and the choice how the report is signed.
// Accept stores the signer's names and the time in Master and builds the ECR file; Sign
// Manually (the default button) erases a stored signature and builds; Cancel erases it and
// builds nothing. The window is modeless, with one instance; no button answers Esc.
//
// The window keeps the path of the report file whose identity it shows: when that report is
// no longer the open one, any button closes the window with a box saying so and changes
// nothing. A failure of the report file is shown in a box; nothing is built and the window
// stays open.

#include "shell/modeless_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmESCert : public ModelessDialog {
    Q_OBJECT
public:
    frmESCert();

    // Builds the statement, fills the boxes from Master and sets Accept. DbError when
    // Master cannot be read.
    void Form_Load();

    void cmdAccept_Click();
    void cmdManually_Click();
    void cmdCancel_Click();

    QLabel* lblCert;
    QLineEdit* txtESFirst;
    QLineEdit* txtESLast;
    QLineEdit* txtESTitle;
    QLabel* lblESFirst;
    QLabel* lblESLast;
    QLabel* lblESTitle;
    QLabel* lblSign;
    QPushButton* cmdAccept;
    QLabel* lblAccept;
    QPushButton* cmdManually;
    QLabel* lblManually;
    QPushButton* cmdCancel;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ApplyAcceptRule();
    void Form_Activate();
    void Form_Resize();
    // False (after closing the window with a box) when the report shown is no longer open.
    bool ReportStillOpen();

    QString reportPath_;
};

// Shows the certification window modeless, or brings the loaded one forward. Nothing while
// no report file is open; a failure reading Master is shown in a box and no window opens.
void ShowCertificationWindow();
