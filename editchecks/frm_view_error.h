#pragma once
// frmViewError, "Edit Check Results": the findings of the last edit-check run (the Error
// table) in a read-only grid, a note telling whether any of them bar the electronic filing,
// and the buttons Build ECR (to the certification window), Print ("CalcErrors.prt") and
// Close. The window is modeless. Its name makes the framework take it for a view window:
// Close All Views, CloseAllWorksheetForms and RefreshWorksheetForms act on it.
//
// Build ECR is enabled at each activation when the build menu is enabled and S Part I line
// 4 begins with "F"; a refresh that finds a "Non-Fatal Error" row disables it until the next
// activation. Without a certification window installed it stays disabled.

#include "shell/worksheet_forms.h"
#include "shell/worksheet_window.h"

#include "shell/modeless_dialog.h"

#include <QList>
#include <functional>

class DataControl;
class DataGrid;
class QLabel;
class QPushButton;
class MainWindowLink;

class frmViewError : public ModelessDialog, public WorksheetForm {
    Q_OBJECT
public:
    frmViewError();
    ~frmViewError() override;

    // The load step, also the callers' refresh: the headings, then FormSetup.
    void Form_Load();
    // The outer width back to 7860 (not when maximised or minimised), the main window's
    // icon, then the refresh.
    void FormSetup() override;
    // The refresh: reads the Error table into the grid, sets the note and lays the window
    // out. With no Error table the user is told so and the window closes itself.
    void SetGrd() override;
    // A loaded window's reload at the end of an edit-check run or from the menu: Form_Load,
    // then the size for its findings, which replaces the setup width, so that width is not
    // applied on the way: a window whose findings and size stay is not laid out or painted
    // again.
    void ReloadToFindings();
    // A closed window set up as if made anew, for the next show (see KeptResultsWindow):
    // deleted when closed, its design size, no control remembered as focused, Build ECR off
    // until its gate runs.
    void StartAfresh();
    // The Build ECR gate; run at every activation and whenever the build menu turns on or off.
    void Form_Activate();
    // Sizes the window to show its findings within the usable screen.
    void FitToFindings();

    void cmdBuildECR_Click();
    void cmdPrint_Click();

    // True once a refresh found no Error table and closed the window.
    bool Refused() const { return refused_; }
    bool ShowNote() const { return showNote_; }

    DataControl* dat;
    DataGrid* grd;
    QLabel* lblNonFatal;
    QWidget* picButtons;
    QPushButton* cmdBuildECR;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

    QList<WorksheetWindow::HeadingEntry> ColumnHeadings;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ReadFindings();
    void FormatColumns();
    void Form_Resize();
    void ApplyColumnHeading(int col);

    bool fitFollows_ = false; // the setup width is left to the fit that follows
    bool refused_ = false;
    bool showNote_ = false;
    int maxLineBreaks_ = 0;
    int maxMessageLength_ = 0;
};

// The end of every edit-check run: a loaded window is refreshed in place (not shown,
// activated or moved); otherwise the window is loaded, shown and centred.
void ShowEditCheckResults();
// "View Last Edit Check Entries": the same.
void mnuReportUtilitiesLog_Click();

// Shows the certification window, from which the ECR file is built. Returns the previous
// one; while none is installed Build ECR stays disabled.
using CertificationOpener = std::function<void()>;
CertificationOpener SetCertificationOpener(CertificationOpener opener);

// The window's part in the main window: the edit-check run ends by showing it, Calculate
// runs the edit checks after the calculation, and View Last Edit Check Entries opens it.
void InstallEditCheckResultsWindow(MainWindowLink& main);
