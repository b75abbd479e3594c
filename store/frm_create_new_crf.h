#pragma once
// frmCreateNewCRF: the modal dialog in which the user enters the identity of a new cost
// report. Create checks the entries, normalises them in the boxes and builds the file.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmCreateNewCRF : public QDialog {
    Q_OBJECT
public:
    explicit frmCreateNewCRF(QWidget* parent = nullptr);

    QLineEdit* txtProviderNum;
    QLineEdit* txtFYStart;
    QLineEdit* txtFYEnd;
    QLineEdit* txtFacilityName;
    QPushButton* cmdCreate;
    QPushButton* cmdCancel;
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    bool RunChecks();
    bool CreateNewReportFile();
    void RestoreMainWindow(bool showWelcome);

    // The dates entered, to the day: the boxes show them back as m/d/yy.
    double fyStart_ = 0;
    double fyEnd_ = 0;
    bool welcomeWasVisible_ = false;
    bool created_ = false;
    bool checking_ = false;
};

// The New command's dialog: shows it modally and returns whether a report was created.
bool ShowNewReportDialog(QWidget* parent);
