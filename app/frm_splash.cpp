/*
 * Builds a frameless, fixed-size dialog that accepts itself when a single-shot timer runs out. The
 * constructor makes a boxed frame with a logo and text labels in it, then hands the version data
 * to Form_Load, which fills labels, places the logo and gives the frame its height. The timer
 * starts last, so its time runs from construction, not from the moment the window is shown.
 * SetStatus can change the bottom line of text at a later time.
 */
#include "app/frm_splash.h"

#include "platform/grid/grid_geometry.h"
#include "shell/app_state.h"
#include "shell/kestrelon_logo.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace {
constexpr int kSplashMilliseconds = 4500;
// Serves as the frame's left margin too; taken off both sides, it leaves a frame 540 - 2 * 8 = 524
// pixels wide.
constexpr int kFrameTop = 8;

int Twips(int twips) {
    return twips / kTwipsPerPixel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, int pointSize,
                  bool bold = false, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}
} // namespace

frmSplash::frmSplash(const ProgramVersionInfo& info, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(540, 320);
    setStyleSheet(QStringLiteral("frmSplash { background: #f4f1ea; }"));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    // Height 0 is only a start: Form_Load sets it to 320 - 2 * 8 = 304.
    Frame1->setGeometry(kFrameTop, kFrameTop, width() - 2 * kFrameTop, 0);

    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(KestrelonLogo(128));

    const int text = 170;
    // 540 - 16 - 24 = 500: a label starting at x = 12 in the 524-pixel frame keeps 12 pixels free
    // on the right as well.
    const int wide = width() - 2 * kFrameTop - 24;
    lblCompanyProduct = MakeLabel(Frame1, "lblCompanyProduct", {text, 24, 340, 24}, 12);
    lblCompanyProduct->setText(QStringLiteral("Kestrelon Systems LLC"));
    lblProductName = MakeLabel(Frame1, "lblProductName", {text, 52, 340, 48}, 28, true);
    lblPlatform = MakeLabel(Frame1, "lblPlatform", {text, 104, 340, 24}, 13);
    lblVersion = MakeLabel(Frame1, "lblVersion", {text, 130, 340, 22}, 11);
    lblWarning = MakeLabel(Frame1, "lblWarning", {12, 190, wide, 22}, 10, true);
    lblWarning->setText(QStringLiteral("Warning"));
    lblCopyright = MakeLabel(Frame1, "lblCopyright", {12, 218, wide, 22}, 9);
    lblCompany = MakeLabel(Frame1, "lblCompany", {12, 242, wide, 22}, 9);
    lblStatus = MakeLabel(Frame1, "lblStatus", {12, 270, wide, 22}, 10, true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kSplashMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);

    // Form_Load uses the labels and the frame without testing them, so they must all exist by now.
    Form_Load(info);
    Timer1->start();
}

void frmSplash::Form_Load(const ProgramVersionInfo& info) {
    lblVersion->setText(QStringLiteral("Version (") + gVersion + QLatin1Char(')'));
    lblProductName->setText(info.title);
    lblCompany->setText(info.trademark);
    lblCopyright->setText(info.copyright);
    lblPlatform->setText(info.productName);
    const QRect inside = Frame1->contentsRect();
    imgLogo->move(inside.left() + Twips(20), inside.top() + Twips(120));
    imgLogo->adjustSize();
    // Equal margins above and below the frame.
    Frame1->resize(Frame1->width(), height() - 2 * Frame1->y());
}

void frmSplash::SetStatus(const QString& status) {
    lblStatus->setText(status);
    // The work it names runs before the window system would paint it.
    if (isVisible())
        lblStatus->repaint();
}
