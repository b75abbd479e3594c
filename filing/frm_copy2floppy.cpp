/*
 * Lets the user pick one of the media found when the window was first loaded and copies the last
 * build's two files there. ShowCopyWindow runs Form_Load once, before the window shows, and
 * FormSetup after every build, so the paths change while the choices stay. Ok turns the checked
 * button into its stored medium and hands it to CopyPairToMedium with both paths; the outcome
 * decides whether the window closes.
 */
#include "filing/frm_copy2floppy.h"

#include "platform/grid/grid_geometry.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/command_buttons.h"
#include "shell/filing_window_layout.h"
#include "shell/globals.h"
#include "shell/main_window_link.h"
#include "shell/work_scope.h"
#include "shell/worksheet_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kWindowName = QStringLiteral("frmCopy2Floppy");
const QString kHeading = QStringLiteral("Select a drive to copy the ECR and PI files to.");
const QString kLocationText = QStringLiteral(
    "Or If you do not have a removable drive then either burn a CD or use a FLASH drive.  The "
    "FQ and PI files (224 ECR file names) must be submitted and they are located at ");
const QString kNoMedia = QStringLiteral(
    "You do not have any removable drives. Please follow the instructions on the next screen "
    "and copy the files as directed and either burn a CD or insert a flash drive.");
constexpr int kDesignInnerWidth = 10635;
constexpr int kDesignInnerHeight = 4485;

// The folder of a file, with its final "/".
QString FolderWithSlash(const QString& path) {
    // Without a slash lastIndexOf gives -1 and the result is empty; "/a/b" has its last slash at
    // 2, so the first three characters, "/a/", are returned.
    return path.left(path.lastIndexOf(u'/') + 1);
}

} // namespace

frmCopy2Floppy::frmCopy2Floppy() : ModelessDialog(kWindowName, kHeading) {
    BuildControls();
    resize(TwipsToPixels(kDesignInnerWidth), TwipsToPixels(kDesignInnerHeight));
}

void frmCopy2Floppy::BuildControls() {
    tbCopy = new QLabel(kHeading, this);
    tbCopy->setObjectName(QStringLiteral("tbCopy"));
    frmDrive = new QGroupBox(this);
    frmDrive->setObjectName(QStringLiteral("frmDrive"));
    auto* options = new QVBoxLayout(frmDrive);
    // These captions last only until Form_Load, which puts the medium's own caption on each button
    // it offers and hides the rest.
    const QChar designLetters[] = {u'A', u'B', u'C'};
    for (int i = 0; i < kDriveButtons; ++i) {
        OptDrive[i] = new QRadioButton(
            QStringLiteral("Copy To The &%1 Drive").arg(designLetters[i]), frmDrive);
        // Object names count from 1 and the array from 0: OptDrive[0] is named "OptDrive1".
        OptDrive[i]->setObjectName(QStringLiteral("OptDrive%1").arg(i + 1));
        options->addWidget(OptDrive[i]);
    }
    tbLocation = new QLabel(kLocationText, this);
    tbLocation->setObjectName(QStringLiteral("tbLocation"));
    tbLocation->setWordWrap(true);
    cmdProcess = new QPushButton(QStringLiteral("&Ok"), this);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdProcess->setDefault(true);
    ConnectCommandButton(cmdProcess, [this] { cmdProcess_Click(); });
    ConnectCommandButton(cmdCancel, [this] { close(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdProcess);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tbCopy);
    column->addWidget(frmDrive);
    column->addWidget(tbLocation);
    column->addStretch();
    column->addLayout(buttons);
}

void frmCopy2Floppy::Form_Load() {
    if (!isMinimized() && PixelsToTwips(frameGeometry().width()) < kCopyLoadWidth)
        SetOuterSize(this, kCopyLoadWidth, std::nullopt);
    // The media are looked up once: a later build shows the same choices.
    const QStringList media = GetRemovableDrives();
    // With two media, buttons 0 and 1 are offered and button 2 is hidden; a fourth medium would be
    // passed over. Button i and media_[i] must stay in step, since ChosenMedium goes from one to
    // the other by index.
    for (int i = 0; i < kDriveButtons; ++i) {
        if (i < media.size()) {
            media_[i] = MediumAt(media[i]);
            OptDrive[i]->setText(RemovableDriveCaption(media[i]));
            OptDrive[i]->setToolTip(media[i]);
        } else {
            OptDrive[i]->setEnabled(false);
            OptDrive[i]->hide();
        }
    }
    // Enter then cancels instead of copying. Under gDebug this holds even when there are media to
    // choose from.
    if (gDebug || media.isEmpty()) {
        cmdProcess->setDefault(false);
        cmdCancel->setDefault(true);
    }
    if (media.isEmpty()) {
        // The window still opens with Ok disabled, because its location text tells the user which
        // folder to copy the files from by hand.
        cmdProcess->setEnabled(false);
        MsgBox(kNoMedia, vb::OKOnly | vb::Information, QStringLiteral("CMS Delivery Problem"));
    }
    setWindowTitle(QStringLiteral("Copy ECR and PI to removable drive"));
    if (MainWindowLink* main = MainWindow())
        setWindowIcon(main->Window()->windowIcon());
}

void frmCopy2Floppy::FormSetup(const QString& ecrPath, const QString& piPath) {
    // Replaces the paths of an earlier build, so a window left open copies the newest pair.
    ecrPath_ = ecrPath;
    piPath_ = piPath;
    // Each build names its own folder once; the text does not grow with every build.
    tbLocation->setText(kLocationText + FolderWithSlash(piPath));
    // Paints the new folder at once instead of waiting for the event loop.
    tbLocation->repaint();
}

std::optional<RemovableMedium> frmCopy2Floppy::ChosenMedium() const {
    // isVisibleTo(this) asks whether the button itself was hidden, whatever the state of the
    // window, so a button without a medium cannot be the choice.
    for (int i = 0; i < kDriveButtons; ++i)
        if (OptDrive[i]->isVisibleTo(this) && OptDrive[i]->isChecked())
            return media_[i];
    return std::nullopt;
}

void frmCopy2Floppy::cmdProcess_Click() {
    // The copy is the filing's last write: a copy begun inside other work (a click that
    // bypassed the runner) shows in the nesting check.
    const WorkScope work(this);
    const std::optional<RemovableMedium> medium = ChosenMedium();
    // Ok without a chosen medium, or before any PI path was set, closes the window as Cancel does:
    // nothing is copied and no box appears.
    if (piPath_.isEmpty() || !medium) {
        close();
        return;
    }
    // Both files or neither: a failure keeps the window open, with what the medium holds.
    const PairCopyOutcome copied = CopyPairToMedium({ecrPath_, piPath_}, *medium);
    if (!copied.error.isEmpty()) {
        MsgBox(copied.error, vb::OKOnly | vb::Critical, QStringLiteral("Copy Error"));
        return;
    }
    // The copy is complete; only its reaching the medium is in doubt.
    if (!copied.warning.isEmpty())
        MsgBox(copied.warning, vb::OKOnly | vb::Exclamation, QStringLiteral("Copy Warning"));
    close();
}

void frmCopy2Floppy::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const OuterSizeSnap snap = CopyFormSizeSnap(MeasureFormSizes(this, cmdCancel));
    // Setting the size brings another resize event through this handler. The call is left out when
    // neither measure needs a snap, which lets the sequence end.
    if (snap.width || snap.height)
        SetOuterSize(this, snap.width, snap.height);
}

void ShowCopyWindow(const QString& ecrPath, const QString& piPath) {
    auto* window = BringLoadedWindowForward<frmCopy2Floppy>(kWindowName);
    if (!window) {
        window = new frmCopy2Floppy;
        // Only a new window is loaded. Loading one already open would look up the media again and
        // could change the choices in front of the user.
        window->Form_Load();
        CentreOnScreen(window);
        window->show();
    }
    window->FormSetup(ecrPath, piPath);
}
