#pragma once
// frmSplash: the splash window shown while the program starts; it closes itself after
// 4.5 seconds, which ends its modal show. Shown again while an identity change ends, it
// says what the program does meanwhile (lblStatus).

#include "shell/program_info.h"

#include <QDialog>

class QFrame;
class QLabel;
class QTimer;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(const ProgramVersionInfo& info = ProgramVersion(),
                       QWidget* parent = nullptr);

    QTimer* Timer1;
    QFrame* Frame1;
    QLabel* imgLogo;
    QLabel* lblCopyright;
    QLabel* lblCompany;
    QLabel* lblWarning;
    QLabel* lblVersion;
    QLabel* lblPlatform;
    QLabel* lblProductName;
    QLabel* lblCompanyProduct;
    QLabel* lblStatus;

    // The word of what the program is doing while the splash shows; empty at start-up.
    void SetStatus(const QString& status);

private:
    void Form_Load(const ProgramVersionInfo& info);
};
