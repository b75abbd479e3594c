/*
 * Binds a grid to the rows of table HeaderLines, so that the user edits the custom lines in place.
 * Form_Load makes sure the table exists, runs the query and attaches the grid. From then on each
 * changed text passes through the BeforeColUpdate handler, which can refuse it.
 */
#include "store/frm_header_lines.h"

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/app_state.h"
#include "shell/command_buttons.h"
#include "shell/kestrelon_logo.h"
#include "store/header_lines.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kLineColumn = 0;
constexpr int kTextColumn = 1;
} // namespace

frmHeaderLines::frmHeaderLines(QWidget* parent)
    : QWidget(parent, Qt::Window), dat(new DataControl(this)), grd(new DataGrid(this)),
      lblHeaderLines(new QLabel(this)), picButtons(new QWidget(this)),
      cmdClose(new QPushButton(QStringLiteral("Close"), picButtons)) {
    setObjectName(QStringLiteral("frmHeaderLines"));
    setWindowTitle(QStringLiteral("Header Lines"));
    setWindowIcon(KestrelonIcon());
    // Closing destroys the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    lblHeaderLines->setText(QStringLiteral(
        "The three lines of text entered above will appear at the top of all reports.  Each "
        "line may be up to 60 characters in length."));
    lblHeaderLines->setWordWrap(true);
    // The 8 pixels are the 4 above the button, set in resizeEvent, and 4 below it.
    picButtons->setMinimumHeight(cmdClose->sizeHint().height() + 8);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grd, 1);
    layout->addWidget(lblHeaderLines);
    layout->addWidget(picButtons);
    resize(520, 240);

    ConnectCommandButton(cmdClose, [this] { close(); });
    // Cancelling keeps a refused text from being stored; AcceptHeaderLineText has already told the
    // user why.
    grd->Events().BeforeColUpdate = [](BeforeColUpdateArgs& args) {
        if (args.col == kTextColumn && !AcceptHeaderLineText(args.newValue))
            args.cancel = true;
    };
    Form_Load();
}

void frmHeaderLines::Form_Load() {
    // The page header makes the table the first time it prints; the window needs it now.
    EnsureHeaderLinesTable();
    dat->SetDatabase(gDB);
    dat->SetRecordSource(QStringLiteral("SELECT * FROM HeaderLines ORDER BY LineNum;"));
    dat->Refresh();
    // The grid is bound after the query has run, and the columns are set up after the binding,
    // since they are addressed by position.
    grd->SetDataSource(dat);
    grd->ReBind();
    grd->SetColumnWidth(kLineColumn, 600);
    grd->SetColumnWidth(kTextColumn, 6000);
    grd->SetColumnCaption(kLineColumn, QStringLiteral(" "));
    grd->SetColumnCaption(kTextColumn, QStringLiteral(" "));
    grd->SetColumnLocked(kLineColumn, true);
}

void frmHeaderLines::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    // The button takes the middle half of the bar: at a width of 520 it starts at 130 and is 260
    // wide.
    const int width = picButtons->width();
    cmdClose->setGeometry(width / 4, 4, width / 2, cmdClose->sizeHint().height());
}
