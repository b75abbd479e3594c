#pragma once
// A grid bound to a data control, shown in its window with the keyboard in the grid.

#include "platform/grid/data_grid.h"

#include <QWidget>
#include <QtTest/QTest>

// False when the window was not shown in time.
inline bool ShowBoundGrid(QWidget& window, DataGrid& grid, DataControl& dat) {
    grid.SetDataSource(&dat);
    window.resize(600, 300);
    window.show();
    window.activateWindow();
    grid.setFocus();
    return QTest::qWaitForWindowExposed(&window);
}
