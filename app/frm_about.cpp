/*
 * Builds the About window in code and fills it from the version information passed in. The
 * constructor creates the controls, places them in a two-column grid and only then runs the load
 * step, which writes into those labels and sets the window's title and icon. The window deletes
 * itself when closed, so it has to be created with new.
 */
#include "app/frm_about.h"

#include "shell/command_buttons.h"
#include "shell/kestrelon_logo.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// The space after "CMS Form" has to come from the product name: "Corvale 224" without its first
// seven characters is " 224", which gives "CMS Form 224". A name of seven characters or fewer
// leaves "CMS Form" alone.
QString AboutVersionText(const ProgramVersionInfo& info) {
    return QStringLiteral("Version ") + VersionText(info) + QLatin1Char('\n') +
           QStringLiteral("CMS Form") + info.productName.mid(7);
}

frmHelpAbout::frmHelpAbout(const ProgramVersionInfo& info, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHelpAbout"));
    setAttribute(Qt::WA_DeleteOnClose);

    picHelpAboutIcon = new QLabel(this);
    picHelpAboutIcon->setObjectName(QStringLiteral("picHelpAboutIcon"));
    picHelpAboutIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblHelpAboutTitle = new QLabel(this);
    lblHelpAboutTitle->setObjectName(QStringLiteral("lblHelpAboutTitle"));
    // The title's size is taken from the label's own font, so it stays six points above the other
    // texts.
    QFont titleFont = lblHelpAboutTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblHelpAboutTitle->setFont(titleFont);

    lblHelpAboutVersion = new QLabel(this);
    lblHelpAboutVersion->setObjectName(QStringLiteral("lblHelpAboutVersion"));
    lblHelpAboutDescription = new QLabel(this);
    lblHelpAboutDescription->setObjectName(QStringLiteral("lblHelpAboutDescription"));
    lblHelpAboutDescription->setWordWrap(true);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    lblHelpAboutDisclaimer = new QLabel(this);
    lblHelpAboutDisclaimer->setObjectName(QStringLiteral("lblHelpAboutDisclaimer"));
    lblHelpAboutDisclaimer->setWordWrap(true);
    lblHelpAboutDisclaimer->setText(
        QStringLiteral("Warning: this program is protected by copyright law. Reproducing or "
                       "distributing it, or any part of it, without the permission of "
                       "Kestrelon Systems LLC is prohibited and may be prosecuted."));

    cmdHelpAboutOK = new QPushButton(QStringLiteral("OK"), this);
    cmdHelpAboutOK->setObjectName(QStringLiteral("cmdHelpAboutOK"));
    cmdHelpAboutOK->setDefault(true);
    cmdHelpAboutOK->setMinimumWidth(96);
    ConnectCommandButton(cmdHelpAboutOK, [this] { close(); });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 12);
    grid->setHorizontalSpacing(16);
    // The icon spans the three text rows, so its height does not stretch the title row alone.
    grid->addWidget(picHelpAboutIcon, 0, 0, 3, 1);
    grid->addWidget(lblHelpAboutTitle, 0, 1);
    grid->addWidget(lblHelpAboutVersion, 1, 1);
    grid->addWidget(lblHelpAboutDescription, 2, 1);
    grid->addWidget(Line1, 3, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblHelpAboutDisclaimer, 1);
    bottom->addWidget(cmdHelpAboutOK, 0, Qt::AlignBottom);
    grid->addLayout(bottom, 4, 0, 1, 2);
    // Spare width goes to the text column. Of the 500 pixels the margins take 32, and a 64-pixel
    // icon with its spacing takes 80, which leaves 388 for the texts to wrap in.
    grid->setColumnStretch(1, 1);
    setFixedWidth(500);

    Form_Load(info);
}

void frmHelpAbout::Form_Load(const ProgramVersionInfo& info) {
    setWindowTitle(QStringLiteral("About Kestrelon System's ") + info.productName);
    // The main window's icon is the program's icon.
    const QIcon icon =
        QApplication::windowIcon().isNull() ? KestrelonIcon() : QApplication::windowIcon();
    setWindowIcon(icon);
    lblHelpAboutVersion->setText(AboutVersionText(info));
    lblHelpAboutTitle->setText(info.productName);
    lblHelpAboutDescription->setText(info.copyright);
    // The icon may give a smaller picture than asked for; the label then keeps it at the top
    // centre.
    picHelpAboutIcon->setPixmap(icon.pixmap(64, 64));
}
