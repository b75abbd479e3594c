#include "worksheets/s1/s1p2_window_support.h"

#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "worksheets/s1/s1p1_window_support.h"

using namespace s1p2grid;

QList<WorksheetWindow::HeadingEntry> S1p2InitialHeadings() {
    QList<WorksheetWindow::HeadingEntry> headings{{QString(), QStringLiteral("Line #")}};
    for (int col = 1; col <= 7; ++col)
        headings.append(WorksheetWindow::HeadingEntry{});
    return headings;
}

QString S1p2Query(const QString& code, bool editWindow) {
    // A table name cannot be a bound parameter, so the code is quoted into the text.
    return QStringLiteral("SELECT * FROM %1%2 ORDER BY LineNum")
        .arg(Database::QuoteIdentifier(code),
             editWindow ? QStringLiteral(" WHERE LineNum > 0") : QString());
}

void FormatS1p2Columns(DataGrid* grd) {
    const QList<int> widths{625, 7500, 3000, 3000, 2000};
    for (int col = 0; col < widths.size() && col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, widths[col]);
    grd->SetColumnWordWrap(kDescription, true);
    grd->SetColumnWordWrap(kCol1, true);
    grd->SetColumnLocked(kLine, true);
    grd->SetColumnLocked(kDescription, true);
    grd->SetHeadLines(2);
}

S1PickList CurrentS1p2PickList(const DataGrid* grd, S1Window window) {
    const std::optional<Currency> line = CurrentS1p1Line(grd);
    if (!line)
        return S1PickList::None;
    // The window is passed on because view and edit may offer different lists.
    return PickListS1p2(*line, grd->CurrentColumn() - 1, window);
}
