#include "shell/worksheet_forms.h"

#include "platform/db/database.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_geometry.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/main_window_link.h"
#include "shell/message_log.h"
#include "shell/screen_fit.h"
#include "shell/window_layout.h"
#include "shell/worksheet_refresh.h"
#include "shell/worksheet_registry.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

// "View Worksheet " and "Edit Worksheet ": the code follows these 15 characters.
constexpr int kCaptionPrefixLength = 15;
// "frmView" and "frmEdit".
constexpr int kNamePrefixLength = 7;

QHash<QString, WorksheetWindowFactory>& Factories() {
    static QHash<QString, WorksheetWindowFactory> factories;
    return factories;
}

bool IsEditMode(const QString& mode) {
    return mode.compare(QLatin1String("edit"), Qt::CaseInsensitive) == 0;
}

bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString RegisteredWindowName(const QString& mode, const QString& code) {
    const auto found = LookupWorksheetItem(code);
    if (!found)
        return QString();
    return IsEditMode(mode) ? found->item->editWindow : found->item->viewWindow;
}

// Reloads a window, ignoring its failure: a window that cannot show its rows stays as it
// was and the others are still reloaded.
void ReloadIgnoringErrors(QWidget* window,
                          void (WorksheetForm::*reload)() = &WorksheetForm::SetGrd) {
    auto* form = dynamic_cast<WorksheetForm*>(window);
    if (!form)
        return;
    try {
        (form->*reload)();
    } catch (const std::exception&) {
    }
}

// The engine's RefreshWorksheetForms: every loaded worksheet window, oldest first, but
// the edit window of exceptCode.
void ReloadWorksheetForms(const QString& exceptCode) {
    for (QWidget* window : LoadedWindows()) {
        const QString name = window->objectName();
        if (!IsWorksheetWindowName(name))
            continue;
        if (!exceptCode.isEmpty() && WindowRoleOfName(name) == WindowRole::Edit &&
            SameText(name.mid(kNamePrefixLength), exceptCode))
            continue;
        ReloadIgnoringErrors(window, &WorksheetForm::ReloadRows);
    }
}

double OuterWidthTwips(const QWidget* window) {
    return PixelsToTwips(window->frameGeometry().width());
}

// Sets a window's outer geometry in twips; the frame, when the window manager draws one,
// is taken from the outer size.
void SetOuterGeometry(QWidget* window, double left, double top, double width, double height) {
    SetFrameGeometry(window, QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                                   TwipsToPixels(height)));
}

// The largest usable window size: what a maximized window gets, the usable area of its
// screen.
void MeasureMaximizedSize(QWidget* window) {
    DoEvents();
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect usable = screen->availableGeometry();
    const bool bordered = !(window->windowFlags() & Qt::FramelessWindowHint);
    const FormSize size =
        MaximizedFormSize(PixelsToTwips(usable.width()), PixelsToTwips(usable.height()), bordered);
    gMaxFormWidth = size.width;
    gMaxFormHeight = size.height;
}

// Top edge and height from the grid's rows; false when the window has no grid to fit.
bool FitNewFormToGrid(QWidget* window, DataGrid* grid, DataControl* dat) {
    if (!grid || !dat)
        return false;
    if (window->isMinimized() || window->isMaximized())
        return true;
    MainWindowLink* main = MainWindow();
    GridFit fit;
    fit.mainTop = main ? PixelsToTwips(main->Window()->frameGeometry().top()) : 0;
    fit.editWindow = IsEditFormName(window->objectName());
    fit.outerHeight = PixelsToTwips(window->frameGeometry().height());
    // The grid's height as the window's layout gives it at this size, not as the grid has it
    // now: a window shown lower than its least height has not laid its grid out yet (it
    // snaps taller first, and the window manager may answer that resize later).
    const auto* bar = window->findChild<QWidget*>(QStringLiteral("picButtons"));
    fit.gridHeight = PixelsToTwips(TwipsToPixels(WorksheetGridHeight(
        PixelsToTwips(window->height()), bar ? PixelsToTwips(bar->height()) : 0)));
    fit.headLines = grid->HeadLines();
    fit.rowHeight = grid->RowHeight();
    fit.rowCount = dat->RecordCount();
    fit.maxFormHeight = gMaxFormHeight;
    const VerticalPlace place = FitFormToGrid(fit);
    SetOuterGeometry(window, PixelsToTwips(window->frameGeometry().left()), place.top,
                     OuterWidthTwips(window), place.height);
    DoEvents();
    return true;
}

// Width from the visible columns, centred in the usable width. A window that enforces a
// larger minimum is centred for the width it took.
void FitFormWidthToColumns(QWidget* window, DataGrid* grid) {
    QList<double> widths;
    for (int col = 0; col < grid->ColumnCount(); ++col)
        if (grid->Column(col).visible)
            widths.append(grid->Column(col).widthTwips);
    const double requested = RequestedFormWidth(widths, 1, gMaxFormWidth);
    const double top = PixelsToTwips(window->frameGeometry().top());
    const double height = PixelsToTwips(window->frameGeometry().height());
    SetOuterGeometry(window, CenteredFormLeft(gMaxFormWidth, requested), top, requested, height);
    DoEvents();
    const double actual = OuterWidthTwips(window);
    if (std::abs(actual - requested) > kTwipsPerPixel) {
        const double left = CenteredFormLeft(gMaxFormWidth, std::min(gMaxFormWidth, actual));
        window->move(TwipsToPixels(left), window->frameGeometry().top());
    }
}

void PlaceNewWorksheetForm(QWidget* window) {
    // Placed once the window manager has framed it: until then the frame reads as none.
    WaitUntilFramed(window);
    if (gMaxFormWidth == 0)
        MeasureMaximizedSize(window);
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("grd"));
    auto* dat = window->findChild<DataControl*>(QStringLiteral("dat"));
    if (FitNewFormToGrid(window, grid, dat)) {
        if (auto* bar = window->findChild<QWidget*>(QStringLiteral("picButtons")))
            bar->setFixedHeight(TwipsToPixels(kButtonBarHeight));
        FitFormWidthToColumns(window, grid);
    } else {
        const double left = CenteredFormLeft(gMaxFormWidth, OuterWidthTwips(window));
        window->move(TwipsToPixels(left), window->frameGeometry().top());
    }
    // The rules above count from the screen's top left corner; the usable area may not.
    KeepOnScreen(window);
    DoEvents();
}

void CloseWindowsOfRole(WindowRole role) {
    const QList<QWidget*> windows = LoadedWindows();
    for (QWidget* window : windows)
        if (WindowRoleOfName(window->objectName()) == role)
            window->close();
}

} // namespace

void RegisterWorksheetWindow(const QString& windowName, WorksheetWindowFactory factory) {
    Factories().insert(windowName, std::move(factory));
}

bool IsWorksheetFormRegistered(const QString& mode, const QString& code) {
    const QString windowName = RegisteredWindowName(mode, code);
    return !windowName.isEmpty() && Factories().contains(windowName);
}

QWidget* FindWorksheetForm(const QString& mode, const QString& code) {
    const QString wantedMode = mode.toUpper();
    const QList<QWidget*> windows = LoadedWindows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        QWidget* window = windows[i];
        const QString caption = window->windowTitle();
        const QString name = window->objectName();
        const bool codeMatches = SameText(caption.mid(kCaptionPrefixLength), code) ||
                                 name.mid(kNamePrefixLength) == code;
        if ((codeMatches && SameText(caption.left(4), wantedMode)) || SameText(name, code))
            return window;
    }
    return nullptr;
}

QWidget* CreateWorksheetForm(const QString& mode, const QString& code) {
    const QString windowName = RegisteredWindowName(mode, code);
    const WorksheetWindowFactory factory =
        windowName.isEmpty() ? WorksheetWindowFactory() : Factories().value(windowName);
    if (!factory) {
        MsgBox(QStringLiteral("Unknown worksheet requested (%1) for %2.")
                   .arg(code, IsEditMode(mode) ? QStringLiteral("EDIT") : QStringLiteral("VIEW")),
               vb::Critical | vb::OKOnly, kProgramTitle);
        return nullptr;
    }
    QWidget* window = factory(code);
    if (!window)
        return nullptr;
    window->show();
    QWidget* found = FindWorksheetForm(mode, code);
    if (found && MainWindow())
        found->setWindowIcon(MainWindow()->Window()->windowIcon());
    return found;
}

void OpenWorksheetForm(const QString& mode, const QString& code) {
    if (QWidget* open = FindWorksheetForm(mode, code)) {
        if (open->isMinimized()) {
            open->showNormal();
        } else {
            open->raise();
            open->activateWindow();
        }
        ReloadIgnoringErrors(open);
        DoEvents();
        return;
    }
    if (QWidget* created = CreateWorksheetForm(mode, code))
        PlaceNewWorksheetForm(created);
}

void RefreshWorksheetView(const QString& mode, const QString& code) {
    if (auto* form = dynamic_cast<WorksheetForm*>(FindWorksheetForm(mode, code)))
        form->SetGrd();
    if (SameText(mode, QStringLiteral("view")))
        DisableBuildMenu();
}

QString GetAdjacentWorksheet(const QString& caption, bool previous, bool open) {
    if (!gDB)
        return QString();
    const QString title = GetWorksheetTitle(caption.mid(kCaptionPrefixLength));
    const QString mode = caption.left(4);
    // ItemName compares and orders with the report file's text collation: blanks before
    // hyphens before digits, which puts "B  Part-2" before "B-1".
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT Item FROM Worksheets WHERE Calc_Lvl < ? AND ItemName %1 ? ORDER "
                       "BY ItemName %2")
            .arg(previous ? QStringLiteral("<") : QStringLiteral(">"),
                 previous ? QStringLiteral("DESC") : QString()),
        {FieldValue::integer(kWorksheetLevelLimit), title});
    QString adjacent;
    for (; !rows.Eof(); rows.MoveNext()) {
        const QString item = rows.Field(0).toText();
        if (IsEditMode(mode) &&
            (item.startsWith(QLatin1String("Bp2")) || item.startsWith(QLatin1String("Sp3"))))
            continue;
        adjacent = item;
        break;
    }
    if (!adjacent.isEmpty() && open)
        OpenWorksheetForm(mode, adjacent);
    return adjacent;
}

void SaveGridEdits(DataGrid* grid, DataControl* dat, bool& cancel) {
    if (!grid || !grid->DataChanged())
        return;
    // The grid accepts the cell being edited and writes the row through its data control.
    const bool saved = grid->UpdateRecord() && (!dat || dat->UpdateRecord());
    if (!saved)
        cancel = true;
}

bool CloseAllWorksheetForms() {
    const QList<QWidget*> windows = LoadedWindows();
    QWidget* firstWorksheet = nullptr;
    for (QWidget* window : windows)
        if (IsWorksheetWindowName(window->objectName())) {
            firstWorksheet = window;
            break;
        }
    if (!firstWorksheet)
        return false;
    if (!gDebug &&
        ShowMessage(QStringLiteral("This process requires all forms to be closed.  Pressing OK "
                                   "will close all open forms."),
                    vb::OKCancel | vb::DefaultButton2 | vb::Question,
                    QStringLiteral("Close form ") + firstWorksheet->objectName()) == vb::Cancel)
        return true;
    // A window may refuse (its row cannot be written, its form is incomplete) after telling
    // the user why: the caller must not go on under it.
    bool refused = false;
    for (qsizetype i = windows.size() - 1; i >= 0; --i)
        if (WindowRoleOfName(windows[i]->objectName()) != WindowRole::Main && !windows[i]->close())
            refused = true;
    return refused;
}

bool IsFormLoaded(const QString& windowName) {
    return FindLoadedWindow(windowName) != nullptr;
}

void DisableBuildMenu() {
    if (const MainWindowLink* main = MainWindow())
        if (QAction* build = main->Menu(QStringLiteral("mnuReportSubmit")))
            build->setEnabled(false);
}

void InstallWorksheetFramework(MainWindowLink& main) {
    // A menu command reports a failure (no report file, a damaged table) in a box: the event
    // loop must not see it.
    main.SetWorksheetOpener([](const QString& mode, const QString& item) {
        try {
            OpenWorksheetForm(mode, item);
        } catch (const std::exception& error) {
            MsgBox(QString::fromUtf8(error.what()), vb::OKOnly | vb::Critical);
        }
    });
    main.SetCommand(QStringLiteral("mnuEditClose"), [&main] {
        CloseWindowsOfRole(WindowRole::Edit);
        main.Form_Activate();
    });
    main.SetCommand(QStringLiteral("mnuViewCloseAll"), [&main] {
        CloseWindowsOfRole(WindowRole::View);
        main.Form_Activate();
    });
    SetWorksheetRefreshHandler(&ReloadWorksheetForms);
}
