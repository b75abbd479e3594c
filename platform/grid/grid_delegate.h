#pragma once
// In-place editor of the grid: a plain line edit that reports live typing and hands the
// arrow keys and F2 to the grid's edit cycle (Alt+Down opens the cell's pick list) and takes
// no more characters than a text column holds; word wrap by column, the text and editor beside
// the cell button, and the whole text of a cell too narrow for it as its tool tip.

#include "platform/grid/text_lines.h"

#include <QStyledItemDelegate>

class DataGrid;

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid);

    // The most lines a row shows of a word-wrapped text in the font: as many as the screen
    // holds. A text of any length is broken only that far.
    static int ShownLinesAtMost(const QWidget* view, const QFont& font);
    // The style's margin on either side of a cell's text, in pixels.
    static int TextMargin(const QWidget* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // A text longer than the editor holds is not set into it, which would cut it: the editor
    // opens empty, for a character typed over the cell (DataGrid::edit).
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The grid learns whether the entry was taken or refused by its column's check.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // The text and the editor keep to the cell beside its cell button.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
    // Whether the cell's rectangle cuts its text: the style's own measure of the text in the
    // grid's font, wrapped to the rectangle's width in a word-wrapped column.
    bool isTextCut(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // The size of the cell's text column, in characters; 0 for any other column.
    int TextColumnSize(const QModelIndex& index) const;
    // The lines a word-wrapped cell shows of a text in the option's rectangle and font.
    ShownLines shownLines(const QStyleOptionViewItem& option, const QString& text) const;
    QStyleOptionViewItem besideButton(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const;

    DataGrid* grid_;
};
