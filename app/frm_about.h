#pragma once
// frmHelpAbout: the About window of the Help menu, its texts from the program's version
// information. It unloads itself when closed.

#include "shell/program_info.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class frmHelpAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmHelpAbout(const ProgramVersionInfo& info = ProgramVersion(),
                          QWidget* parent = nullptr);

    QLabel* picHelpAboutIcon;
    QLabel* lblHelpAboutTitle;
    QLabel* lblHelpAboutVersion;
    QLabel* lblHelpAboutDescription;
    QLabel* lblHelpAboutDisclaimer;
    QFrame* Line1;
    QPushButton* cmdHelpAboutOK;

private:
    void Form_Load(const ProgramVersionInfo& info);
};

// The two lines of the About window's version label: "Version <version>" and "CMS Form"
// followed by the product name from its eighth character on.
QString AboutVersionText(const ProgramVersionInfo& info);
