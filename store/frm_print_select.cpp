/*
 * Offers the report's worksheets as a list in which any number can be marked, and hands the marked
 * entries to the printing code. The list is filled once by Form_Load, and the marks in the list
 * widget are the only record of the choice. Printing first saves rows still being edited in grids,
 * then collects the marks in ChosenEntries.
 */
#include "store/frm_print_select.h"

#include "platform/engine_error.h"
#include "platform/msgbox.h"
#include "shell/command_runner.h"
#include "shell/kestrelon_logo.h"
#include "shell/pending_rows.h"
#include "store/missing_worksheet.h"
#include "store/whole_report_print.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* MakeButton(QWidget* parent, const QString& text, const QString& toolTip) {
    auto* button = new QPushButton(text, parent);
    button->setToolTip(toolTip);
    return button;
}
} // namespace

frmSelectivePrints::frmSelectivePrints(QWidget* parent)
    : QWidget(parent, Qt::Window), Label2(new QLabel(this)), lbWorksheets(new QListWidget(this)),
      cmdPrint(MakeButton(this, QStringLiteral("&Print"),
                          QStringLiteral("Print the select worksheets"))),
      cmdClearAll(MakeButton(this, QStringLiteral("&Clear All"),
                             QStringLiteral("Mark no worksheets for printing"))),
      cmdSelectAll(MakeButton(this, QStringLiteral("&Select All"),
                              QStringLiteral("Mark all worksheets for printing"))) {
    setObjectName(QStringLiteral("frmSelectivePrints"));
    setWindowTitle(QStringLiteral("Select Worksheets To Be Printed"));
    setWindowIcon(KestrelonIcon());
    // The window destroys itself on closing, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    Label2->setText(QStringLiteral("Select the worksheets to be printed"));
    // In this mode a click toggles one entry and leaves the other marks alone.
    lbWorksheets->setSelectionMode(QAbstractItemView::MultiSelection);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdPrint, cmdClearAll, cmdSelectAll})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(lbWorksheets);
    layout->addLayout(buttons);
    resize(380, 420);

    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { RunAsCommand([this] { cmdPrint_Click(); }); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { MarkAll(false); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { MarkAll(true); });
    Form_Load();
}

void frmSelectivePrints::Form_Load() {
    lbWorksheets->clear();
    lbWorksheets->addItems(SelectivePrintEntries());
}

QStringList frmSelectivePrints::ChosenEntries() const {
    QStringList chosen;
    // Walking the rows from the top gives the entries in list order, whatever order they were
    // marked in.
    for (int row = 0; row < lbWorksheets->count(); ++row)
        if (lbWorksheets->item(row)->isSelected())
            chosen.append(lbWorksheets->item(row)->text());
    return chosen;
}

void frmSelectivePrints::cmdPrint_Click() {
    // Printing must not run on data that lacks what was just typed. If a pending row cannot be
    // saved, nothing is printed and the marks stay.
    if (!SaveAllPendingGridRows())
        return;
    // The whole window is disabled during printing, so neither a second Print nor a change of
    // marks can come in between.
    setEnabled(false);
    try {
        PrintSelectedWorksheets(ChosenEntries());
    } catch (const EngineError& error) {
        // A failed print ends as a message; the window is enabled again below and the marks are
        // kept for another try.
        MsgBox(FailureDescription(error), vb::OKOnly | vb::Critical);
    }
    setEnabled(true);
}

void frmSelectivePrints::MarkAll(bool chosen) {
    if (chosen)
        lbWorksheets->selectAll();
    else
        lbWorksheets->clearSelection();
    // NoUpdate moves the current row to the top without changing the marks just set. An empty list
    // has no row 0, hence the count test.
    if (lbWorksheets->count() > 0)
        lbWorksheets->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void frmSelectivePrints::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A window left above the screen's top is brought back where its caption can be reached.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        windowState() == Qt::WindowNoState && y() < 0)
        move(x(), 0);
}
