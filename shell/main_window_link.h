#pragma once
// What the windows and commands below the top of the program reach of the main window. The
// main window (app/frm_main.h) implements it and registers itself for its lifetime; no
// lower folder includes the main window's own header.

#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QWidget;

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    using Command = std::function<void()>;
    // Opens a worksheet window by mode ("edit", "view" or "View") and item code.
    using WorksheetOpener = std::function<void(const QString& mode, const QString& item)>;

    // The window itself: placement reads its frame, windows take its icon, the new-report
    // dialog hides and shows it, a new identity goes into its caption.
    virtual QMainWindow* Window() = 0;
    // The menu item (or submenu) with this control name; null when there is none.
    virtual QAction* Menu(const QString& controlName) const = 0;
    // Installs what a menu item (and its welcome button) runs.
    virtual void SetCommand(const QString& controlName, Command command) = 0;
    virtual void SetWorksheetOpener(WorksheetOpener opener) = 0;
    // Sets every menu item's state from the situation again.
    virtual void Form_Activate() = 0;

    // The welcome frame shown while no report file is open.
    virtual bool WelcomeVisible() const = 0;
    virtual void SetWelcomeVisible(bool visible) = 0;
    // The look while a report file is open, its path shown under the menus, and the help
    // scroller that runs then.
    virtual void ShowReportState() = 0;
    virtual void ShowReportPath(const QString& path) = 0;
    virtual void StartHelpScroller() = 0;
    // Shows a splash window that closes itself, with a word of what the program is doing
    // meanwhile (SetSplashStatus); returns it.
    virtual QWidget* ShowSplashWindow(const QString& status) = 0;
    // Puts a new word on a splash window ShowSplashWindow returned (one gone is passed over).
    virtual void SetSplashStatus(QWidget* splash, const QString& status) = 0;
};

// The main window of the run; null before it is made and after it is gone.
MainWindowLink* MainWindow();
// The main window registers itself (and null when it goes).
void SetMainWindow(MainWindowLink* main);
