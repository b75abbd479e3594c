/*
 * Shows a session's messages in one window whose controls are placed by arithmetic instead of a Qt
 * layout. The installed hooks create the window on demand, fill it and show it, or close it; a
 * guarded pointer that both use tells whether one exists. On a size change the pixel size is
 * turned into twips, LayoutBatchMsgs works out the positions from it, and applyLayout turns those
 * back into pixels and sets them.
 */
#include "app/frm_batch_msgs.h"

#include "platform/grid/grid_geometry.h"
#include "shell/command_buttons.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>

namespace {

constexpr int kMinWidth = 2000;
constexpr int kMinHeight = 3000;
constexpr int kLevelWidth = 600;
constexpr int kFormWidth = 800;
constexpr int kGridTop = 500;
constexpr int kGridLeft = 100;
constexpr int kCloseWidth = 1215;
constexpr int kCloseHeight = 375;
constexpr int kTitleTop = 90;
constexpr int kTitleHeight = 315;
const QSize kStartSize(9000, 5000);

int Pixels(int twips) {
    return TwipsToPixels(twips);
}
// Sizes round up, so that a size in pixels is never below the twips it stands for.
QSize PixelsAtLeast(QSize twips) {
    // Adding one less than the divisor before dividing rounds up. At 15 twips to the pixel, 2000
    // twips become 134 pixels (2010 twips), where plain division would give 133 (1995 twips), a
    // window below the minimum.
    return {(twips.width() + kTwipsPerPixel - 1) / kTwipsPerPixel,
            (twips.height() + kTwipsPerPixel - 1) / kTwipsPerPixel};
}
QRect Pixels(QRect twips) {
    return {Pixels(twips.x()), Pixels(twips.y()), Pixels(twips.width()), Pixels(twips.height())};
}

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The window deletes itself after closing, and the QPointer then turns null, so the hooks are not
// left with a dangling pointer.
QPointer<FrmBatchMsgs>& OpenWindow() {
    static QPointer<FrmBatchMsgs> window;
    return window;
}

} // namespace

// A window of 9000 by 5000 gives a grid of 8700 by 3300 at (100, 500), a Message column of 8700 -
// 600 - 800 - 70 = 7230 and a Close button at (7125, 4100), below the grid's end at 3800. At the
// minimum of 2000 by 3000 the Message column is still 230 wide.
BatchMsgsLayout LayoutBatchMsgs(QSize windowTwips) {
    BatchMsgsLayout layout;
    layout.window = windowTwips.expandedTo(QSize(kMinWidth, kMinHeight));
    const int width = layout.window.width();
    const int height = layout.window.height();
    layout.grid = QRect(kGridLeft, kGridTop, width - 300, height - 1700);
    layout.levelColumnWidth = kLevelWidth;
    layout.formColumnWidth = kFormWidth;
    // 70 twips leave room for the grid's borders, so the Message column needs no scroll bar.
    layout.messageColumnWidth = layout.grid.width() - kLevelWidth - kFormWidth - 70;
    layout.closeButton = QPoint(width - 1875, height - 900);
    layout.titleWidth = width;
    return layout;
}

FrmBatchMsgs::FrmBatchMsgs(QWidget* parent)
    : QWidget(parent, Qt::Window), tbTitle(new QLineEdit(this)), flxGrid(new QTableWidget(this)),
      cmdClose(new QPushButton(QStringLiteral("&Close"), this)) {
    setObjectName(QStringLiteral("frmBatchMsgs"));
    setWindowTitle(QStringLiteral("View Messages"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A default QSize is (-1, -1), so the layout snaps it to the minimum and the limit is kept in
    // one place.
    setMinimumSize(PixelsAtLeast(LayoutBatchMsgs(QSize()).window));

    tbTitle->setObjectName(QStringLiteral("tbTitle"));
    tbTitle->setReadOnly(true);
    flxGrid->setObjectName(QStringLiteral("flxGrid"));
    flxGrid->setColumnCount(3);
    flxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    flxGrid->verticalHeader()->hide();
    // Fixed stops the user from dragging the columns; setColumnWidth in applyLayout still works.
    flxGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    flxGrid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: blue; color: white; }"));
    const Qt::Alignment headerAlignment[] = {Qt::AlignCenter, Qt::AlignCenter,
                                             Qt::AlignLeft | Qt::AlignVCenter};
    const QString headers[] = {QStringLiteral("Level"), QStringLiteral("Form"),
                               QStringLiteral("Message")};
    for (int column = 0; column < 3; ++column) {
        auto* header = new QTableWidgetItem(headers[column]);
        header->setTextAlignment(headerAlignment[column]);
        flxGrid->setHorizontalHeaderItem(column, header);
    }
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    ConnectCommandButton(cmdClose, [this] { close(); });

    resize(PixelsAtLeast(kStartSize));
    // A hidden window gets its resize event only when it is shown, so the controls are placed here
    // for the time before that.
    applyLayout();
}

void FrmBatchMsgs::setContent(const MessagesWindowContent& content) {
    tbTitle->setText(content.title);
    flxGrid->setRowCount(static_cast<int>(content.rows.size()));
    // Level and Form are the grid's fixed columns: they look like its headings.
    const QBrush fixedBackground = palette().button();
    int row = 0;
    for (const LoggedMessage& message : content.rows) {
        const QString cells[] = {message.level, message.form, message.message};
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = ReadOnlyItem(cells[column]);
            if (column < 2)
                item->setBackground(fixedBackground);
            // The table owns the item and deletes the one it replaces, so the same window can be
            // filled repeatedly.
            flxGrid->setItem(row, column, item);
        }
        ++row;
    }
    if (row > 0)
        flxGrid->selectRow(0);
}

void FrmBatchMsgs::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyLayout();
}

void FrmBatchMsgs::applyLayout() {
    const BatchMsgsLayout layout = LayoutBatchMsgs(size() * kTwipsPerPixel);
    flxGrid->setGeometry(Pixels(layout.grid));
    flxGrid->setColumnWidth(0, Pixels(layout.levelColumnWidth));
    flxGrid->setColumnWidth(1, Pixels(layout.formColumnWidth));
    flxGrid->setColumnWidth(2, Pixels(layout.messageColumnWidth));
    cmdClose->setGeometry(Pixels(QRect(layout.closeButton, QSize(kCloseWidth, kCloseHeight))));
    // The title box ends at 90 + 315 = 405 twips, above the grid's top at 500.
    tbTitle->setGeometry(0, Pixels(kTitleTop), Pixels(layout.titleWidth), Pixels(kTitleHeight));
}

void InstallMessagesWindow() {
    MessagesWindowHooks hooks;
    hooks.show = [](const MessagesWindowContent& content) {
        // A window still open from before is filled again instead of a second one being made.
        QPointer<FrmBatchMsgs>& window = OpenWindow();
        if (!window)
            window = new FrmBatchMsgs;
        window->setContent(content);
        window->show();
        window->raise();
    };
    hooks.close = [] {
        if (QPointer<FrmBatchMsgs>& window = OpenWindow())
            window->close();
    };
    SetMessagesWindowHooks(std::move(hooks));
}
