#pragma once
// frmCopy2Floppy, "Copy ECR and PI to removable drive": offers up to three removable media
// and copies the ECR file and the PI file of the last build to the chosen one, replacing
// an earlier pair there as one, or tells where the two files lie when there is none. The window is
// modeless, with one instance; a later build shows it again with its media unchanged.

#include "filing/removable_copy.h"
#include "shell/modeless_dialog.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmCopy2Floppy : public ModelessDialog {
    Q_OBJECT
public:
    frmCopy2Floppy();

    // Takes the media (the first three are offered) and sets the default button; with none
    // the user is told so before the window shows.
    void Form_Load();
    // The files of the build; the location text names their folder.
    void FormSetup(const QString& ecrPath, const QString& piPath);

    void cmdProcess_Click();

    static constexpr int kDriveButtons = 3;

    QLabel* tbCopy;
    QGroupBox* frmDrive;
    QRadioButton* OptDrive[kDriveButtons];
    QLabel* tbLocation;
    QPushButton* cmdProcess;
    QPushButton* cmdCancel;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    // The first offered medium the user selected; none when none is.
    std::optional<RemovableMedium> ChosenMedium() const;

    // Each offered medium as it was when offered: a copy goes to that very medium or nowhere.
    RemovableMedium media_[kDriveButtons];
    QString ecrPath_;
    QString piPath_;
};

// Shows the copy window modeless (or brings the loaded one forward) with the files of a
// build: the hand-off at the build's end.
void ShowCopyWindow(const QString& ecrPath, const QString& piPath);
