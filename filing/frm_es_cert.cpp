/*
 * Shows the certification statement for the open report and turns the user's answer into a stored
 * or an erased signature, followed by a build unless the answer is Cancel. ShowCertificationWindow
 * loads the window before showing it, and Form_Load notes the report's path. Each button first
 * compares that path with the open report, then changes the signature, and goes on only if that
 * raised no EngineError. Layout is separate: Form_Resize places the controls again on every resize
 * and once more after the window is shown.
 */
#include "filing/frm_es_cert.h"

#include "filing/certification.h"
#include "filing/ecr_build.h"
#include "platform/engine_error.h"
#include "platform/grid/entry_box.h"
#include "platform/grid/grid_geometry.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/command_buttons.h"
#include "shell/filing_window_layout.h"
#include "shell/screen_fit.h"
#include "shell/worksheet_window.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

const QString kWindowName = QStringLiteral("frmESCert");
const QString kCaption = QStringLiteral("Certification and Electronic Signature");
const QString kSignText = QStringLiteral(
    "I have read and agree with the above certification statement. I certify that I intend "
    "my electronic signature on this certification statement to be the legally binding "
    "equivalent of my original signature.");
const QString kReportGone = QStringLiteral(
    "The report file this certification was opened for is no longer open. Nothing has been "
    "signed or built; open the report and start again.");
// Also cuts a longer name read from the report, since QLineEdit applies its maximum length to text
// set by code.
constexpr int kMaxNameLength = 255;
constexpr double kControlPoints = 9.75;
constexpr int kButtonWidth = 2424;

// Places a control by its design position in twips.
void PlaceTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                         TwipsToPixels(height));
}

QLabel* AddLabel(QWidget* window, const QString& name, const QString& text) {
    auto* label = new QLabel(text, window);
    label->setObjectName(name);
    label->setFont(MsSansSerifFont(kControlPoints, true));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* AddBox(QWidget* window, const QString& name) {
    auto* box = new QLineEdit(window);
    box->setObjectName(name);
    box->setFont(MsSansSerifFont(kControlPoints));
    box->setMaxLength(kMaxNameLength);
    MakeEntryBox(box);
    return box;
}

QPushButton* AddButton(QWidget* window, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, window);
    button->setObjectName(name);
    button->setFont(MsSansSerifFont(kControlPoints, true));
    return button;
}

// A failure of the report file reaches the user in a box; the caller then stops.
template <typename Action> bool ShowingFailure(Action&& action) {
    // Only an EngineError, or a class derived from it, becomes a box and false; any other
    // exception passes through to the caller.
    try {
        action();
        return true;
    } catch (const EngineError& error) {
        MsgBox(error.description(), vb::OKOnly | vb::Critical);
        return false;
    }
}

} // namespace

frmESCert::frmESCert() : ModelessDialog(kWindowName, kCaption) {
    BuildControls();
    resize(TwipsToPixels(kCertInnerWidth), TwipsToPixels(kCertInnerHeight));
}

void frmESCert::BuildControls() {
    lblCert = new QLabel(this);
    lblCert->setObjectName(QStringLiteral("lblCert"));
    lblCert->setWordWrap(true);
    lblCert->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The positions given here are the starting layout in twips. Form_Resize later moves the
    // controls to fit the actual window, so a lasting change of place has to be made there too.
    PlaceTwips(lblCert, kCertMargin, kCertMargin, 6909, 3696);
    txtESFirst = AddBox(this, QStringLiteral("txtESFirst"));
    PlaceTwips(txtESFirst, 119, 3927, 2212, kCertBoxHeight);
    txtESLast = AddBox(this, QStringLiteral("txtESLast"));
    PlaceTwips(txtESLast, 2380, 3927, 2268, kCertBoxHeight);
    txtESTitle = AddBox(this, QStringLiteral("txtESTitle"));
    PlaceTwips(txtESTitle, 4760, 3927, 2240, kCertBoxHeight);
    lblESFirst = AddLabel(this, QStringLiteral("lblESFirst"), QStringLiteral("First Name"));
    PlaceTwips(lblESFirst, 119, 4284, 2212, kCertCaptionHeight);
    lblESLast = AddLabel(this, QStringLiteral("lblESLast"), QStringLiteral("Last Name"));
    PlaceTwips(lblESLast, 2380, 4284, 2212, kCertCaptionHeight);
    lblESTitle = AddLabel(this, QStringLiteral("lblESTitle"), QStringLiteral("Title"));
    PlaceTwips(lblESTitle, 4760, 4284, 2240, kCertCaptionHeight);
    lblSign = AddLabel(this, QStringLiteral("lblSign"), kSignText);
    PlaceTwips(lblSign, 119, 4641, 6762, kCertSignHeight);
    cmdAccept = AddButton(this, QStringLiteral("cmdAccept"), QStringLiteral("Accept"));
    PlaceTwips(cmdAccept, 119, 5474, kButtonWidth, kCertButtonHeight);
    lblAccept =
        AddLabel(this, QStringLiteral("lblAccept"),
                 QStringLiteral("Click Accept to electronically sign report and build ECR files."));
    PlaceTwips(lblAccept, kCertAcceptNoteLeft, 5474, 4291, kCertButtonHeight);
    cmdManually = AddButton(this, QStringLiteral("cmdManually"), QStringLiteral("Sign Manually"));
    PlaceTwips(cmdManually, 119, 6069, kButtonWidth, kCertButtonHeight);
    lblManually = AddLabel(
        this, QStringLiteral("lblManually"),
        QStringLiteral("Click Sign Manually to build ECR files and manually sign the report."));
    PlaceTwips(lblManually, kCertManuallyNoteLeft, 6069, 4291, kCertButtonHeight);
    cmdCancel = AddButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    PlaceTwips(cmdCancel, 119, 6664, kButtonWidth, kCertButtonHeight);

    // Enter must not sign electronically by default; Accept is also disabled until the names are
    // complete.
    cmdManually->setDefault(true);
    setTabOrder(txtESFirst, txtESLast);
    setTabOrder(txtESLast, txtESTitle);
    // Tab goes from the title to Cancel, then Accept, then Sign Manually, which differs from the
    // order of the buttons on the screen.
    setTabOrder(txtESTitle, cmdCancel);
    setTabOrder(cmdCancel, cmdAccept);
    setTabOrder(cmdAccept, cmdManually);
    // textChanged reports typing and setText alike, so Accept follows the boxes however they are
    // filled.
    for (QLineEdit* box : {txtESFirst, txtESLast, txtESTitle})
        connect(box, &QLineEdit::textChanged, this, &frmESCert::ApplyAcceptRule);
    // Each is a command of its own: Cancel's erasure must never run inside the build that
    // Accept or Sign Manually started, as its Alt key's delayed click would.
    ConnectCommandButton(cmdAccept, [this] { cmdAccept_Click(); });
    ConnectCommandButton(cmdManually, [this] { cmdManually_Click(); });
    ConnectCommandButton(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmESCert::Form_Load() {
    cmdAccept->setEnabled(false);
    // Kept for ReportStillOpen: gCRFPath may name another report by the time a button is clicked,
    // while the statement below still shows this one's provider.
    reportPath_ = gCRFPath;
    // The label breaks lines at line feeds; the statement parts its paragraphs with CRs.
    QString statement = CertificationStatement(gProviderName, gProviderNumber, gFYStart, gFYEnd);
    lblCert->setText(statement.replace(u'\r', u'\n'));
    // This read may throw. ShowCertificationWindow then deletes the window, which has not been
    // shown yet.
    const SignerNames names = ReadSignerNames();
    txtESFirst->setText(names.first);
    txtESLast->setText(names.last);
    txtESTitle->setText(names.title);
    // Needed although setText reports changes: three empty names leave the empty boxes unchanged,
    // and no signal comes.
    ApplyAcceptRule();
}

void frmESCert::ApplyAcceptRule() {
    cmdAccept->setEnabled(
        SignerNamesComplete({txtESFirst->text(), txtESLast->text(), txtESTitle->text()}));
}

// The buttons sign the report the window was opened for, never another one opened since.
bool frmESCert::ReportStillOpen() {
    // Both parts count: some report must be open, and it must be the one noted in Form_Load. A
    // different path is treated like a closed report.
    if (IsReportOpen() && gCRFPath == reportPath_)
        return true;
    // The window goes before the box appears, so its buttons cannot be used while the user reads
    // the message.
    close();
    MsgBox(kReportGone, vb::OKOnly | vb::Exclamation, kCaption);
    return false;
}

void frmESCert::cmdAccept_Click() {
    if (!ReportStillOpen())
        return;
    const SignerNames typed{txtESFirst->text(), txtESLast->text(), txtESTitle->text()};
    // A failed store ends here with the window open and the typed names still in the boxes, so the
    // user can try again or cancel.
    if (!ShowingFailure([&] { StoreElectronicSignature(typed); }))
        return;
    // The certification window is closed before the build starts, so its buttons are not on offer
    // while files are written.
    close();
    BuildECR();
}

void frmESCert::cmdManually_Click() {
    // The order matters: the erasure works on the open report, so it must not run until that
    // report is known to be the one shown here.
    if (!ReportStillOpen() || !ShowingFailure(EraseElectronicSignature))
        return;
    close();
    BuildECR();
}

void frmESCert::cmdCancel_Click() {
    // When the erasure fails the window stays open, as closing it would suggest that the signature
    // was gone. When the report is gone, ReportStillOpen has already closed it.
    if (ReportStillOpen() && ShowingFailure(EraseElectronicSignature))
        close();
}

void frmESCert::Form_Activate() {
    KeepTopOnScreen(this);
}

void frmESCert::Form_Resize() {
    // The button bar's height is not part of this layout.
    // The signing text takes the lines it needs in the font actually used.
    const int signHeight = PixelsToTwips(
        lblSign->heightForWidth(std::max(1, width() - 2 * TwipsToPixels(kCertMargin))));
    const CertificationLayout layout =
        LayoutCertificationForm(MeasureFormSizes(this, cmdCancel), signHeight);
    if (layout.skip)
        return;
    // Placing the controls now would use measures about to change. The new size brings its own
    // resize event, and that pass does the placing.
    if (layout.snapWidth || layout.snapHeight) {
        SetOuterSize(this, layout.snapWidth, layout.snapHeight);
        return;
    }
    PlaceTwips(lblCert, kCertMargin, kCertMargin, layout.statementWidth, layout.statementHeight);
    // Box and caption share an index, and with it a left edge and a width. The two arrays must
    // keep the same order.
    QLineEdit* const boxes[] = {txtESFirst, txtESLast, txtESTitle};
    QLabel* const captions[] = {lblESFirst, lblESLast, lblESTitle};
    for (int i = 0; i < 3; ++i) {
        PlaceTwips(boxes[i], layout.boxLefts[i], layout.boxTop, layout.boxWidth, kCertBoxHeight);
        PlaceTwips(captions[i], layout.boxLefts[i], layout.captionTop, layout.boxWidth,
                   kCertCaptionHeight);
    }
    PlaceTwips(lblSign, kCertMargin, layout.signTop, layout.statementWidth, layout.signHeight);
    PlaceTwips(cmdAccept, kCertMargin, layout.acceptTop, kButtonWidth, kCertButtonHeight);
    // The buttons keep their fixed width; the notes beside them take up a change in the window's
    // width.
    PlaceTwips(lblAccept, kCertAcceptNoteLeft, layout.acceptTop, layout.acceptNoteWidth,
               kCertButtonHeight);
    PlaceTwips(cmdManually, kCertMargin, layout.manuallyTop, kButtonWidth, kCertButtonHeight);
    PlaceTwips(lblManually, kCertManuallyNoteLeft, layout.manuallyTop, layout.manuallyNoteWidth,
               kCertButtonHeight);
    PlaceTwips(cmdCancel, kCertMargin, layout.cancelTop, kButtonWidth, kCertButtonHeight);
}

bool frmESCert::event(QEvent* event) {
    // The activation is only observed here. The event still goes on to QDialog, whose own handling
    // is needed.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

void frmESCert::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// The layout also runs when the window is first shown: a snap back to the minimum size made
// while the window was still being shown reaches it only once it is on the screen. The
// window then grows until the statement shows whole in the font actually used.
void frmESCert::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A zero timer fires once control is back in the event loop, after the current show handling.
    // With this as its context, it is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // The layout runs first, so that the labels have their places and widths before the window
        // is grown to fit them.
        Form_Resize();
        GrowToFitLabels(this);
    });
}

void ShowCertificationWindow() {
    if (!IsReportOpen())
        return;
    // A loaded window is not loaded again: it keeps its names and its report path, even if another
    // report has been opened since, and its buttons then refuse.
    if (BringLoadedWindowForward<QWidget>(kWindowName))
        return;
    auto* window = new frmESCert;
    if (!ShowingFailure([window] { window->Form_Load(); })) {
        delete window;
        return;
    }
    CentreOnScreen(window);
    window->show();
}
