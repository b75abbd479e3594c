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
#include "shell/missing_worksheet_message.h"
#include "shell/screen_fit.h"
#include "shell/window_layout.h"
#include "shell/worksheet_refresh.h"
#include "shell/worksheet_registry.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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
    // A reload may open a box (a row it writes first is refused): a window may go under it.
    const QList<QWidget*> loaded = LoadedWindows();
    const QList<QPointer<QWidget>> windows(loaded.begin(), loaded.end());
    for (const QPointer<QWidget>& window : windows) {
        if (!window)
            continue;
        const QString name = window->objectName();
        if (!IsWorksheetWindowName(name))
            continue;
        if (!exceptCode.isEmpty() && WindowRoleOfName(name) == WindowRole::Edit &&
            SameText(name.mid(kNamePrefixLength), exceptCode))
            continue;
        ReloadIgnoringErrors(window, &WorksheetForm::ReloadRows);
    }
}

// The largest usable window size: what a maximized window gets, the usable area of its
// screen.
void MeasureMaximizedSize(const QWidget* window) {
    const QRect usable = AvailableArea(window);
    if (usable.isEmpty())
        return;
    const bool bordered = !(window->windowFlags() & Qt::FramelessWindowHint);
    const FormSize size =
        MaximizedFormSize(PixelsToTwips(usable.width()), PixelsToTwips(usable.height()), bordered);
    gMaxFormWidth = size.width;
    gMaxFormHeight = size.height;
}

QRect TwipsRect(double left, double top, double width, double height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// The frame (outer geometry, in pixels) a new window opens with, worked out before it is
// shown, with the frame margins the window manager gives the program's windows: as tall as
// its rows (each as its wrapped text makes it) from below the main window's top, as wide as
// its visible columns, centred, within the usable area. A window without a grid keeps its
// size and is centred.
QRect OpeningFrame(QWidget* window, const QMargins& margins) {
    const QSize frameExtra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize outer = window->size() + frameExtra;
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("grd"));
    if (!grid) {
        const double left = CenteredFormLeft(gMaxFormWidth, PixelsToTwips(outer.width()));
        return {QPoint(TwipsToPixels(left), window->y()), outer};
    }
    MainWindowLink* main = MainWindow();
    GridFit fit;
    fit.mainTop = main ? PixelsToTwips(main->Window()->frameGeometry().top()) : 0;
    fit.editWindow = IsEditFormName(window->objectName());
    fit.outerHeight = PixelsToTwips(outer.height());
    const auto* bar = window->findChild<QWidget*>(QStringLiteral("picButtons"));
    fit.gridHeight = PixelsToTwips(TwipsToPixels(WorksheetGridHeight(
        PixelsToTwips(window->height()), bar ? PixelsToTwips(bar->height()) : 0)));
    fit.headLines = grid->HeadLines();
    fit.rowHeight = grid->RowHeight();
    fit.rowsHeight = grid->FittedRowsHeight();
    fit.maxFormHeight = gMaxFormHeight;
    const VerticalPlace place = FitFormToGrid(fit);
    // A window that enforces a larger width (its layout's least, its own opening width)
    // opens at that width, centred for it.
    const auto* form = dynamic_cast<const WorksheetForm*>(window);
    const double width = std::max(RequestedFormWidth(VisibleColumnWidths(grid), 1, gMaxFormWidth),
                                  form ? form->LeastOpeningWidth() : 0.0);
    const double height = std::max(static_cast<double>(place.height), double{kMinFormHeight});
    const QRect frame = TwipsRect(CenteredFormLeft(gMaxFormWidth, std::min(gMaxFormWidth, width)),
                                  place.top, width, height);
    // The rules above count from the screen's top left corner; the usable area may not.
    return FitFrameIntoArea(frame, AvailableArea(window), window->minimumSize() + frameExtra);
}

// Shows a new window once, at the place worked out before, and corrects it once when the
// window manager framed it otherwise than the other windows (the inside keeps the height its
// rows need) or placed it elsewhere. The user may close the window while it is
// being shown: then nothing more is done.
void ShowNewWorksheetForm(QWidget* window) {
    if (gMaxFormWidth == 0)
        MeasureMaximizedSize(window);
    const QMargins assumed = KnownFrameMargins(window);
    const QRect frame = OpeningFrame(window, assumed);
    const QSize inside = frame.size().shrunkBy(assumed);
    window->resize(inside);
    // Before it is shown a window's position is its frame's.
    window->move(frame.topLeft());
    const QPointer<QWidget> guard(window);
    window->show();
    if (!WaitUntilFramed(window) || !guard)
        return;
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    const QMargins margins = KnownFrameMargins(window);
    const QSize frameExtra(margins.left() + margins.right(), margins.top() + margins.bottom());
    // The width is the frame's (its columns' allowance holds any margins); the height is the
    // inside's, which its rows need.
    const QRect wanted = FitFrameIntoArea(
        QRect(frame.topLeft(), QSize(frame.width(), inside.height() + frameExtra.height())),
        AvailableArea(window), window->minimumSize() + frameExtra);
    if (window->frameGeometry() != wanted)
        SetFrameGeometry(window, wanted);
}

void CloseWindowsOfRole(WindowRole role) {
    CloseLoadedWindows(
        [role](const QWidget* window) { return WindowRoleOfName(window->objectName()) == role; });
}

} // namespace

QList<double> VisibleColumnWidths(const DataGrid* grid) {
    QList<double> widths;
    for (int col = 0; col < grid->ColumnCount(); ++col)
        if (grid->Column(col).visible)
            widths.append(grid->Column(col).widthTwips);
    return widths;
}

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
    if (MainWindow())
        window->setWindowIcon(MainWindow()->Window()->windowIcon());
    ShowNewWorksheetForm(window);
    return FindWorksheetForm(mode, code);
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
    // A window reads its worksheet's table by the item code; a table another program dropped
    // is named as Calculate names it.
    if (gDB && LookupWorksheetItem(code) && !gDB->TableExists(code))
        throw EngineError(MissingWorksheetMessage(code));
    CreateWorksheetForm(mode, code);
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
    QString firstWorksheet;
    for (const QWidget* window : LoadedWindows())
        if (IsWorksheetWindowName(window->objectName())) {
            firstWorksheet = window->objectName();
            break;
        }
    if (firstWorksheet.isEmpty())
        return false;
    if (!gDebug &&
        ShowMessage(QStringLiteral("This process requires all forms to be closed.  Pressing OK "
                                   "will close all open forms."),
                    vb::OKCancel | vb::DefaultButton2 | vb::Question,
                    QStringLiteral("Close form ") + firstWorksheet) == vb::Cancel)
        return true;
    // The windows are those loaded once the box is answered. A window may refuse (its row
    // cannot be written, its form is incomplete) after telling the user why: the caller must
    // not go on under it.
    return !CloseLoadedWindows([](const QWidget* window) {
        return WindowRoleOfName(window->objectName()) != WindowRole::Main;
    });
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
