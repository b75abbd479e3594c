#include "platform/grid/grid_delegate.h"

#include "platform/grid/character_limit.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/laid_out_measure.h"
#include "platform/grid/one_line_box.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <algorithm>

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

// A text column takes no more characters than its size: the editor refuses, with a beep, what
// is typed or pasted beyond it, rather than the row's write refusing the whole entry later.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (grid_->foreColor_.isValid()) {
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Text, grid_->foreColor_);
        editor->setPalette(palette);
    }
    // Every editor takes one line without control characters, as the filed texts hold them.
    if (const int size = TextColumnSize(index); size > 0)
        LimitToCharacters(editor, size);
    else
        TakeOneLine(editor);
    grid_->editorCreated(editor, index);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const bool overLong = LongerThanEditorHolds(index.data(Qt::EditRole).toString());
    if (editor == grid_->edit_.editor)
        grid_->edit_.overLongText = overLong;
    if (!overLong) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    static_cast<QLineEdit*>(editor)->clear();
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = line->text();
    // Nothing typed over a text the editor could not hold (or all of it taken back): the cell
    // keeps its text.
    if (line == grid_->edit_.editor && grid_->edit_.overLongText && text.isEmpty() &&
        !line->isModified()) {
        grid_->entryCommitted(editor, true);
        return;
    }
    grid_->entryCommitted(editor, model->setData(index, text, Qt::EditRole));
}

int GridDelegate::TextColumnSize(const QModelIndex& index) const {
    const DataControl* dat = grid_->DataSource();
    if (!dat || index.column() >= grid_->Model().ShownColumnCount())
        return 0;
    const std::optional<FieldDef> field =
        dat->FieldDefinition(grid_->Model().ShownColumn(index.column()).field);
    return field && field->type == DaoType::Text ? field->size : 0;
}

// The editor's key or focus event commits the entry and closes the editor, moving on with
// Tab or an arrow key: what the commit asks to run after it (a reload) waits for the move.
// The arrow keys and F2 go to the grid first.
bool GridDelegate::eventFilter(QObject* editor, QEvent* event) {
    const DataGrid::AfterCommitHold hold(grid_);
    if (event->type() == QEvent::KeyPress &&
        (grid_->OpenCellList(static_cast<QKeyEvent*>(event)) ||
         grid_->editorKeyPressed(editor, static_cast<QKeyEvent*>(event))))
        return true;
    return QStyledItemDelegate::eventFilter(editor, event);
}

int GridDelegate::ShownLinesAtMost(const QWidget* view, const QFont& font) {
    const QScreen* screen = view->screen();
    constexpr int kScreenHeightWithout = 1080;
    const int height = screen ? screen->availableGeometry().height() : kScreenHeightWithout;
    return static_cast<int>(height / QFontMetricsF(font).lineSpacing()) + 1;
}

int GridDelegate::TextMargin(const QWidget* view) {
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

ShownLines GridDelegate::shownLines(const QStyleOptionViewItem& option, const QString& text) const {
    const QWidget* view = option.widget ? option.widget : grid_;
    const int room = option.rect.width() - 2 * TextMargin(view);
    return BreakIntoLines(text, LaidOutMeasure(option.font, room), room,
                          ShownLinesAtMost(view, option.font));
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (grid_->foreColor_.isValid())
        option->palette.setColor(QPalette::Text, grid_->foreColor_);
    if (!grid_->Model().ShownColumn(index.column()).wordWrap) {
        option->features &= ~QStyleOptionViewItem::WrapText;
        option->text = CutText(option->text, kLongestLine);
        return;
    }
    option->features |= QStyleOptionViewItem::WrapText;
    option->text = shownLines(*option, option->text).text;
}

QStyleOptionViewItem GridDelegate::besideButton(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    QStyleOptionViewItem beside(option);
    beside.rect.setWidth(std::max(0, beside.rect.width() - grid_->CellButtonRoom(index)));
    return beside;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, besideButton(option, index), index);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::updateEditorGeometry(editor, besideButton(option, index), index);
}
