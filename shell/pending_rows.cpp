#include "shell/pending_rows.h"

#include "platform/grid/data_grid.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"

#include <QPointer>
#include <QWidget>

bool SaveAllPendingGridRows() {
    // A box a save opens lets events run: a window may go meanwhile.
    QList<QPointer<DataGrid>> grids;
    for (QWidget* window : LoadedWindows())
        for (DataGrid* grid : window->findChildren<DataGrid*>())
            grids.append(grid);
    for (const QPointer<DataGrid>& grid : grids) {
        if (!grid)
            continue;
        bool cancel = false;
        SaveGridEdits(grid, grid->DataSource(), cancel);
        if (cancel)
            return false;
    }
    return true;
}
