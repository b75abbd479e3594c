/*
 * Gives the S-2 windows their common grid behavior. FormatS2Grid sets the fixed layout, while
 * ApplyS2LineLayout has to run again at each move, because headings and pick-list button depend on
 * the current line and column. The rules for each line come from the S-2 edit rules; this code
 * only applies them to the grid.
 */
#include "worksheets/s/s2_grid.h"

#include "platform/grid/data_grid.h"
#include "shell/worksheet_window.h"

namespace {
constexpr int kDefaultColumnWidth = 1200;
} // namespace

void FormatS2Grid(DataGrid* grd, int descriptionWidth) {
    for (int col = 0; col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, kDefaultColumnWidth);
    const int widths[] = {650, descriptionWidth, 2400};
    for (int col = 0; col < 3 && col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, widths[col]);
    // Columns 1 to 4, one for each heading entry after the line number's.
    for (int col = kS2TextColumn; col <= kS2Col3 && col < grd->ColumnCount(); ++col)
        grd->SetColumnWordWrap(col, true);
    grd->SetHeadLines(3);
}

Currency S2CurrentLine(const DataGrid* grd) {
    if (grd->CurrentRow() < 0)
        return Currency();
    return grd->ColumnValue(kS2LineColumn).toCurrency();
}

std::array<S2Heading, kS2ColumnCount> ApplyS2LineLayout(DataGrid* grd) {
    const Currency line = S2CurrentLine(grd);
    const auto headings = S2LineHeadings(line);
    for (int col = 0; col < grd->ColumnCount() && col < kS2ColumnCount; ++col) {
        // Every column ends up locked, so a window that allows entry must unlock its cells after
        // this call.
        grd->SetColumnLocked(col, true);
        grd->SetColumnButton(col, false);
        SetGridColumnCaption(grd, col, headings[col].number, headings[col].caption);
    }
    // This has to follow the loop, which takes the button off every column.
    const int current = grd->CurrentColumn();
    if (current >= 0 && current < kS2ColumnCount && S2ShowsPickButton(line, current))
        grd->SetColumnButton(current, true);
    return headings;
}

std::optional<QString> ChooseS2PickListValue(DataGrid* grd, int col) {
    const QStringList list = S2PickListOf(S2CurrentLine(grd), col);
    if (list.isEmpty())
        return std::nullopt;
    const int item =
        grd->ShowPopupMenu(PopupMenu::FromCaptions(QString(), S2PickListCaptions(list)));
    // The menu's index is used on the list itself, so the captions must keep its order. Nothing is
    // written to the grid: the caller decides what becomes of the value.
    if (item < 0 || item >= list.size())
        return std::nullopt;
    return list.at(item);
}
