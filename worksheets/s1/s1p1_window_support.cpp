/*
 * Supplies the grid work that the S-1 windows of both parts have in common. The current row and
 * column are turned into a cell context, the caller's line rules turn that into a layout, and the
 * layout is applied to the grid as locks, captions and a button. Later steps read that state back:
 * answer completion looks at the caption and pick-list placement at the lock of column 1, so a
 * layout must be applied before either is used. Values are put in the grid's row only; saving it
 * is left to the caller.
 */
#include "worksheets/s1/s1p1_window_support.h"

#include "platform/grid/data_grid.h"
#include "platform/grid/popup_menu.h"

#include <QPushButton>

using namespace s1p1grid;

QList<WorksheetWindow::HeadingEntry> S1p1InitialHeadings() {
    QList<WorksheetWindow::HeadingEntry> headings{{QString(), QStringLiteral("Line #")}};
    for (int col = 1; col <= kCol5; ++col)
        headings.append(WorksheetWindow::HeadingEntry{});
    return headings;
}

QString S1p1Query() {
    return QStringLiteral("SELECT * FROM S1p1 WHERE LineNum > 0 ORDER BY LineNum");
}

void FormatS1p1Columns(DataGrid* grd) {
    const QList<int> widths{650, 7500, 3000, 3000, 2000};
    // Five widths are given for seven columns, so columns 4 and 5 keep the width they have. The
    // second bound guards a grid with fewer columns.
    for (int col = 0; col < widths.size() && col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, widths[col]);
    grd->SetColumnWordWrap(kDescription, true);
    grd->SetColumnLocked(kLine, true);
    grd->SetColumnLocked(kDescription, true);
    grd->SetHeadLines(2);
}

std::optional<Currency> CurrentS1p1Line(const DataGrid* grd) {
    if (grd->CurrentRow() < 0)
        return std::nullopt;
    const FieldValue line = grd->ColumnValue(kLine);
    if (line.isNull())
        return std::nullopt;
    return line.toCurrency();
}

std::optional<S1p1CellContext> CurrentS1CellContext(const DataGrid* grd) {
    const std::optional<Currency> line = CurrentS1p1Line(grd);
    if (!line)
        return std::nullopt;
    const int column = grd->CurrentColumn();
    // A cell holding only spaces counts as empty.
    return S1p1CellContext{*line, column, grd->ColumnText(kCol1),
                           grd->ColumnText(column).trimmed().isEmpty()};
}

void ApplyS1p1Layout(DataGrid* grd, const S1p1Layout& layout) {
    // Everything is reset first, so no lock, button or heading of the previous line remains.
    // Unlocking before this loop would be undone by it.
    for (int col = 0; col < grd->ColumnCount(); ++col) {
        grd->SetColumnLocked(col, true);
        grd->SetColumnButton(col, false);
        SetGridColumnCaption(grd, col, QString(), QString());
    }
    SetGridColumnCaption(grd, kDescription, QStringLiteral("0"), QStringLiteral("Description"));
    for (const S1p1Heading& heading : layout.headings)
        if (heading.gridColumn < grd->ColumnCount())
            SetGridColumnCaption(grd, heading.gridColumn, heading.number, heading.caption);
    for (int col : layout.unlockedColumns)
        grd->SetColumnLocked(col, false);
    if (layout.buttonOnCurrentCell)
        grd->SetColumnButton(grd->CurrentColumn(), true);
}

S1PickList CurrentS1p1PickList(const DataGrid* grd) {
    const std::optional<Currency> line = CurrentS1p1Line(grd);
    if (!line)
        return S1PickList::None;
    // The rules count worksheet columns: grid column 4 (kCol3) becomes 3. The description gives 0
    // and the line number -1.
    return PickListS1p1(*line, grd->CurrentColumn() - 1);
}

std::optional<QString> ShowS1p1PickList(DataGrid* grd, S1PickList list, S1Window window) {
    QStringList items;
    if (list == S1PickList::County) {
        // The counties depend on the state in column 2 of the same row; when there is no list for
        // it, no menu is shown.
        const std::optional<QStringList> counties = CountyItems(grd->ColumnText(kCol2));
        if (!counties)
            return std::nullopt;
        items = *counties;
    } else {
        items = PickListItems(list, window);
    }
    if (list == S1PickList::None)
        return std::nullopt;
    const int chosen = grd->ShowPopupMenu(PopupMenu::FromCaptions(QString(), items));
    // An index outside the list means nothing was chosen.
    if (chosen < 0 || chosen >= items.size())
        return std::nullopt;
    return items.at(chosen);
}

// ---- Edit windows ------------------------------------------------------------------------

void ApplyS1EditLayout(WorksheetWindow* window,
                       const std::function<S1p1Layout(const S1p1CellContext&)>& layoutOf) {
    window->cmdAdd->setEnabled(false);
    window->cmdDelete->setEnabled(false);
    // With no line under the cursor the layout stays as it was, and Add and Delete stay off.
    const std::optional<S1p1CellContext> context = CurrentS1CellContext(window->grd);
    if (!context)
        return;
    const S1p1Layout layout = layoutOf(*context);
    ApplyS1p1Layout(window->grd, layout);
    window->cmdAdd->setEnabled(layout.addEnabled);
    window->cmdDelete->setEnabled(layout.deleteEnabled);
}

bool TakeS1CellVerdict(BeforeColUpdateArgs& args, bool cancel, const QString& checkedText) {
    if (cancel) {
        // On refusal newValue is left alone; the caller's cancel flag alone carries the verdict.
        args.cancel = true;
        return false;
    }
    args.newValue = checkedText.isEmpty() ? FieldValue::null() : FieldValue(checkedText);
    return true;
}

void CompleteS1Entry(DataGrid* grd, int col, bool designationCell) {
    const QString text = grd->ColumnText(col);
    std::optional<QString> completed;
    // The caption is the one the current line's layout has set, so the same column can take Yes/No
    // on one line and free text on another. This test goes before the designation test.
    if (grd->Column(col).caption.contains(u"(Y/N)"))
        completed = CompleteYesNo(text);
    else if (designationCell)
        completed = CompleteRuralUrban(text);
    // A text that is already complete is not written again.
    if (completed && *completed != text)
        grd->SetColumnText(col, *completed);
}

void PutS1PickedValue(DataGrid* grd, std::span<const S1PickTarget> targets, S1PickList list,
                      const QString& value) {
    // The search does not stop at the first match, so a list named twice in the table would fill
    // both columns. For ClaimOcc and Grant, a locked column 1 means the choice is dropped.
    for (const S1PickTarget& target : targets)
        if (target.list == list && (!target.whileColumn1Open || !grd->Column(kCol1).locked))
            grd->SetColumnValue(target.column, FieldValue(value));
}

std::optional<CBSARecord> PutS1County(DataGrid* grd, const QString& county) {
    // The lookup comes before both writes, so an unknown county cannot leave columns 4 and 5 half
    // changed.
    const std::optional<CBSARecord> record = FindCountyRecord(grd->ColumnText(kCol2), county);
    if (!record)
        return std::nullopt;
    grd->SetColumnValue(kCol4, FieldValue(county.trimmed()));
    grd->SetColumnValue(kCol5, FieldValue(RuralUrbanOf(*record)));
    return record;
}
