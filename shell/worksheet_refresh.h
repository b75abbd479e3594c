#pragma once
// Reloading the open worksheet windows after the engine changed their tables. The window
// framework installs the handler; the engine only asks for the reload.

#include <QString>
#include <functional>

// exceptCode: the item code whose edit window is left alone; "" reloads every window.
using WorksheetRefreshHandler = std::function<void(const QString& exceptCode)>;
// Installs the handler; returns the previous one.
WorksheetRefreshHandler SetWorksheetRefreshHandler(WorksheetRefreshHandler handler);

// Reloads every open worksheet view and edit window but the edit window of exceptCode.
// Nothing happens while no handler is installed.
void RefreshWorksheetForms(const QString& exceptCode);

// The whole-report calculation the worksheet windows' ReCalculate button runs; the
// worksheet windows install it. Returns false when it was refused (or none is installed).
using WholeReportCalculation = std::function<bool()>;
WholeReportCalculation SetWholeReportCalculation(WholeReportCalculation calculation);
bool CalcWholeReport();
