#pragma once
// frmMain: the program's main window, its start-up window and the home of its menus. One
// instance lives for the whole run (MainForm()); other windows use its progress line, its
// build menu and the welcome frame.
//
// Every menu item is a QAction whose object name is the item's control name. The commands
// behind the items are installed by the code that implements them (SetCommand, and
// SetWorksheetOpener for the worksheet entries); an item without a command does nothing.

#include "app/single_instance.h"
#include "shell/main_window_link.h"
#include "shell/site_report_entries.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

class frmMain : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The load step. Returns false when this copy must end because another copy runs.
    bool Form_Load();
    // The focus step: reads the Debug setting and the printout title.
    void Form_GotFocus();
    // The activation step: every menu item's state from the situation, and the S-1 Part II
    // entries from the open report.
    void Form_Activate() override;
    // One tick of the help-text scroller.
    void tmrMain_Timer();

    // The help-text scroller, started when a report file is opened or created and stopped
    // by Close (the label is hidden; a scroll under way ends at its next tick).
    void StartHelpScroller() override;
    void StopHelpScroller();
    const QString& HelpScrollerTag() const { return tmrMainTag_; }

    // The two looks: the welcome frame while no report file is open; the file's path and
    // the logo while one is.
    void ShowWelcomeState();
    void ShowReportState() override;

    static QString StartupCaption();
    static QString ReportCaption(const QString& fileName); // a report opened or saved as
    static QString ClosedCaption();

    // The menu item (or submenu) with this control name; null when there is none.
    QAction* Menu(const QString& controlName) const override;
    // The elements of mnuEditS1p2xx or mnuViewS1p2xx, by index.
    const QList<QAction*>& SiteReportItems(bool edit) const {
        return edit ? editSiteReports_ : viewSiteReports_;
    }

    // Installs what a menu item (and its welcome button) runs.
    void SetCommand(const QString& controlName, Command command) override;
    // Runs a menu item's command, one at a time (shell/command_runner.h); nothing when none is
    // installed, and nothing (a beep) while other work runs (a long action, another command).
    void RunCommand(const QString& controlName);
    // Turns the commands that would close, replace, rebuild, print or calculate the report off
    // while a long action runs, and the welcome buttons with them.
    void ApplyLongActionState();
    void SetWorksheetOpener(WorksheetOpener opener) override;

    QMainWindow* Window() override { return this; }
    bool WelcomeVisible() const override;
    void SetWelcomeVisible(bool visible) override;
    void ShowReportPath(const QString& path) override;
    QWidget* ShowSplashWindow(const QString& status) override;
    void SetSplashStatus(QWidget* splash, const QString& status) override;

    // Ends the program at once; the open report file is neither closed, repaired nor
    // compacted. The exit guard runs first: when it answers false (a grid row being edited
    // could not be saved) the program goes on.
    void ExitProgram();
    void SetExitGuard(std::function<bool()> guard);

    // For tests: where the single-instance lock lives, how the splash window is shown and
    // where the S-1 Part II reports come from.
    void SetInstanceLockPath(const QString& path);
    void SetSplashShower(std::function<void()> showSplash);
    void SetSiteReportSource(std::function<QList<SiteReportEntry>()> source);

    QGroupBox* fraWelcome;
    QPushButton* cmdNew;
    QPushButton* cmdOpen;
    QPushButton* cmdExit;
    QLabel* lblWelcomeNew;
    QLabel* lblWelcomeOpen;
    QLabel* lblWelcomeExit;
    QLineEdit* txtCalcMsg;
    QLabel* lblHelp;
    QLabel* lblCRFName;
    QLabel* imgKestrelon;
    QTimer* tmrMain;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenuTree();
    void BuildWorksheetMenu(QMenu* parent, bool edit);
    void AddSiteReportItem(bool edit);
    void SiteReportClicked(bool edit, QAction* item);
    void SetMenusEnabled(const QStringList& names, bool enabled);
    bool ApplyLoadedWindowStates();
    void ApplyMenuStates();
    // A command item whose command is not installed yet stays disabled.
    void DisableItemsWithoutCommand();
    void RebuildSiteReportEntries();
    void ShowAboutWindow();

    QHash<QString, Command> commands_;
    QList<QAction*> commandItems_;
    std::function<bool()> exitGuard_;
    WorksheetOpener openWorksheet_;
    std::function<void()> showSplash_;
    std::function<QList<SiteReportEntry>()> siteReports_;
    std::unique_ptr<SingleInstanceLock> instanceLock_;
    QString instanceLockPath_;
    QString tmrMainTag_;
    QString lastActivationError_;
    QList<QAction*> editSiteReports_;
    QList<QAction*> viewSiteReports_;
};

// The main window of the run; null before it is made and after it is gone.
frmMain* MainForm();
