/*
 * Lets the user choose a worksheet and has it rebuilt after a confirmation. The confirmation has
 * no flag of its own: whether the warning frame fraConfirm is hidden tells cmdExecute_Click if a
 * press is the first or the second. Choosing an entry stores its name in chosen_ and enables
 * Execute. After a rebuild, successful or not, Form_Load returns the window to its opening state,
 * so the next one needs a new choice and two presses again.
 */
#include "store/frm_rebuild.h"

#include "platform/db/db_error.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/worksheet_forms.h"
#include "store/rebuild.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmReBuild_A_Worksheet::frmReBuild_A_Worksheet(QWidget* parent)
    : QDialog(parent), lblReBuild(new QLabel(this)), Label1(new QLabel(this)),
      cboReBuild(new QComboBox(this)), fraConfirm(new QGroupBox(this)),
      lblConfirm(new QLabel(fraConfirm)), picButtons(new QWidget(this)),
      cmdExecute(new QPushButton(QStringLiteral("&Execute"), picButtons)),
      cmdCancel(new QPushButton(QStringLiteral("&Cancel"), picButtons)) {
    setObjectName(QStringLiteral("frmReBuild_A_Worksheet"));
    setWindowTitle(QStringLiteral("ReBuild A Worksheet"));
    setModal(true);
    lblReBuild->setObjectName(QStringLiteral("lblReBuild"));
    lblReBuild->setText(QStringLiteral(
        "Select below the name of the Worksheet you want to rebuild.  WARNING: This process will "
        "result in the unrecoverable loss of any pre-existing data in the Worksheet you "
        "rebuild."));
    lblReBuild->setWordWrap(true);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Worksheet"));
    cboReBuild->setObjectName(QStringLiteral("cboReBuild"));
    cboReBuild->setEditable(false);
    cboReBuild->setToolTip(
        QStringLiteral("Select a Worksheet to ReBuild from the drop-down list."));
    Label1->setBuddy(cboReBuild);

    fraConfirm->setObjectName(QStringLiteral("fraConfirm"));
    fraConfirm->setTitle(QStringLiteral("CONFIRMATION:"));
    fraConfirm->setStyleSheet(QStringLiteral("QGroupBox#fraConfirm { color: red; background: "
                                             "yellow; } QGroupBox#fraConfirm QLabel { color: red; "
                                             "font-weight: bold; }"));
    lblConfirm->setObjectName(QStringLiteral("lblConfirm"));
    lblConfirm->setText(QStringLiteral(
        "WARNING: This procedure causes the UNRECOVERABLE loss of all data in the Worksheet "
        "you're about to rebuild.  This will be your ONLY CHANCE to cancel this request."));
    lblConfirm->setWordWrap(true);
    (new QVBoxLayout(fraConfirm))->addWidget(lblConfirm);
    // Hidden is the starting state: the next press of Execute counts as the first.
    fraConfirm->hide();

    picButtons->setObjectName(QStringLiteral("picButtons"));
    cmdExecute->setObjectName(QStringLiteral("cmdExecute"));
    cmdExecute->setAutoDefault(false);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setDefault(true); // Enter and Esc both cancel
    auto* buttons = new QHBoxLayout(picButtons);
    buttons->addWidget(cmdExecute, 1);
    buttons->addSpacing(27); // 400 twips between the buttons
    buttons->addWidget(cmdCancel, 1);

    auto* choice = new QHBoxLayout;
    choice->addWidget(Label1);
    choice->addWidget(cboReBuild, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblReBuild);
    layout->addLayout(choice);
    layout->addWidget(fraConfirm);
    layout->addStretch(1);
    layout->addWidget(picButtons);
    setMinimumWidth(460);

    // The activated signal comes only from a choice by the user, so filling the list and resetting
    // its index in Form_Load do not reach cboReBuild_Click.
    connect(cboReBuild, &QComboBox::activated, this, &frmReBuild_A_Worksheet::cboReBuild_Click);
    connect(cmdExecute, &QPushButton::clicked, this, &frmReBuild_A_Worksheet::cmdExecute_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

// Runs when the window is made and again after each rebuild. If reading the choices fails, the
// list is empty and Execute stays disabled, leaving Cancel as the way out.
void frmReBuild_A_Worksheet::Form_Load() {
    cboReBuild->clear();
    cmdExecute->setEnabled(false);
    chosen_.clear();
    try {
        cboReBuild->addItems(RebuildChoices());
    } catch (const DbError& error) {
        MsgBox(error.description(), vb::OKOnly | vb::Critical);
    }
    // Adding items to an empty combo box makes the first one current. Index -1 takes that back, so
    // no worksheet appears chosen while chosen_ is empty.
    cboReBuild->setCurrentIndex(-1);
}

void frmReBuild_A_Worksheet::cboReBuild_Click() {
    chosen_ = cboReBuild->currentText();
    cmdExecute->setEnabled(!chosen_.isEmpty());
}

void frmReBuild_A_Worksheet::cmdExecute_Click() {
    // isHidden reports the frame's own state, where isVisible would also depend on the dialog
    // being shown.
    if (fraConfirm->isHidden()) {
        Beep();
        // The list is locked between the two presses, so the worksheet confirmed is the one chosen
        // before the warning appeared.
        cboReBuild->setEnabled(false);
        fraConfirm->show();
        // With the focus on Cancel, a key pressed by reflex gives the rebuild up instead of
        // confirming it.
        cmdCancel->setFocus();
        return;
    }
    fraConfirm->hide();
    // Must come before Form_Load, which clears chosen_.
    RebuildChosenItem();
    cmdCancel->setFocus();
    cboReBuild->setEnabled(true);
    Form_Load();
}

// A rebuilt table holds its default lines again: the report must be calculated before it
// may be filed.
void frmReBuild_A_Worksheet::RebuildChosenItem() {
    HourglassCursor hourglass;
    // Filing is barred before the rebuild is tried, so it stays barred even when the rebuild
    // fails.
    DisableBuildMenu();
    try {
        RebuildWorksheet(chosen_);
    } catch (const DbError& error) {
        MsgBox(error.description(), vb::OKOnly | vb::Critical,
               QStringLiteral("ReBuild of ") + chosen_ + QStringLiteral(" failed"));
    }
}

void ShowRebuildWindow(QWidget* parent) {
    frmReBuild_A_Worksheet window(parent);
    window.exec();
}
