#pragma once
// The worksheet window framework: finding, opening, reloading, navigating and closing the
// worksheet windows, which it knows by their names ("frmView..." and "frmEdit...") and
// captions ("View Worksheet <code>", "Edit Worksheet <code>": the mode in the first four
// characters, the item code from the 16th on). Every caller reaches a worksheet window
// through OpenWorksheetForm; the windows themselves are registered by their worksheet
// modules under the names the worksheet item registry gives them.

#include <QList>
#include <QString>
#include <functional>

class DataControl;
class DataGrid;
class QWidget;
class MainWindowLink;

// What the framework calls on any loaded worksheet window without knowing its kind: the
// worksheet windows, and the Edit Check Results window, which is named like a view window.
class WorksheetForm {
public:
    virtual ~WorksheetForm() = default;
    // Caption, neighbour buttons and grid; run by the window's load step.
    virtual void FormSetup() = 0;
    // Binds the data control to the open report file again and reformats the grid.
    virtual void SetGrd() = 0;
    // The reload after the engine changed tables: as SetGrd, keeping the user's place
    // (current record and scroll position) where the window can.
    virtual void ReloadRows() { SetGrd(); }
    // The least outer width, in twips, the window opens with: its layout's least width and
    // a wider opening of its own; 0 when it has none.
    virtual double LeastOpeningWidth() const { return 0; }
};

// Makes a window, its load step run, not yet shown. code is the item code asked for; only
// the windows with one instance per report (S-1 Part II) need it.
using WorksheetWindowFactory = std::function<QWidget*(const QString& code)>;
// Registers the window of a name the worksheet item registry lists. A window not
// registered is treated as one the registry does not list.
void RegisterWorksheetWindow(const QString& windowName, WorksheetWindowFactory factory);

// Whether the registry lists a window of that mode ("edit" or "view", any case) for the
// worksheet and its module has registered it.
bool IsWorksheetFormRegistered(const QString& mode, const QString& code);

// Opens the window of worksheet code in mode ("edit" or "view", any case), or brings the
// open one forward and reloads it. A new window is sized to its grid and centred before it
// is shown, and shown once.
void OpenWorksheetForm(const QString& mode, const QString& code);
// The open window of that worksheet and mode, the last loaded first; null when none.
QWidget* FindWorksheetForm(const QString& mode, const QString& code);
// Creates, places and shows the window; null (after the "Unknown worksheet requested" box)
// when the registry lists no such window, or when the user closed it while it was shown.
QWidget* CreateWorksheetForm(const QString& mode, const QString& code);

// Reloads the open window of that worksheet and mode, if any (its failure is not caught);
// the mode "view" (any case) also turns the build menu off.
void RefreshWorksheetView(const QString& mode, const QString& code);

// The item code of the worksheet before (previous) or after the one of the window with
// that caption, in the order of the worksheet titles of the open report file's directory;
// "" at either end. An edit window's neighbours skip the worksheets without an edit window.
// With open, the neighbour is also opened in the window's mode.
QString GetAdjacentWorksheet(const QString& caption, bool previous, bool open);

// Writes the grid's pending row through its data control; sets cancel when that failed
// and leaves it alone otherwise.
void SaveGridEdits(DataGrid* grid, DataControl* dat, bool& cancel);

// The widths in twips of a grid's visible columns, in order: what a window's width is made of.
QList<double> VisibleColumnWidths(const DataGrid* grid);

// Closes every loaded window but the main window, asking the user first when a worksheet
// window is open (not in Debug mode). Returns true when the user declined (nothing is
// closed then) or when a window refused to close (it told the user why): the caller stops.
bool CloseAllWorksheetForms();

// Whether a window of that name (any case) is loaded.
bool IsFormLoaded(const QString& windowName);

// Turns the main window's "&Build an ECR file ..." menu off.
void DisableBuildMenu();

// Wires the framework into the main window: the worksheet entries of the Edit and View
// menus, Close All Edits and Close All Views, and the reload of the open worksheet windows
// that the engine asks for (RefreshWorksheetForms).
void InstallWorksheetFramework(MainWindowLink& main);
