// The main window's menu tree. Captions, control names, shortcuts and design states are
// the program's own and must stay exactly as they are: other code finds the items by name.

#include "app/frm_main.h"
#include "shell/command_runner.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace {
// One row can give two menu items: {"B-1", "B1", true} becomes mnuEditOpenB1 and mnuViewOpenB1.
// The item text is also what openWorksheet_ receives, so changing it changes more than a name.
struct WorksheetEntry {
    const char* caption;
    const char* item; // also names the entry: mnuEditOpen<item>, mnuViewOpen<item>
    // False keeps the row out of the Edit menu only; the View menu lists it regardless.
    bool hasEditWindow;
};

// The S-1 Part II reports come from the open report and go where this entry stands.
constexpr const char* kSiteReports = "S1p2";

// The worksheets of the Edit and View menus, in menu order. B Part II and S Part III have
// no edit window.
const WorksheetEntry kWorksheetEntries[] = {
    {"A", "A", true},
    {"A-1", "A1", true},
    {"A-2", "A2", true},
    {"A-2-1 Part I", "A21p1", true},
    {"A-2-1 Part II", "A21p2", true},
    {"B Part I", "Bp1", true},
    {"B Part II", "Bp2", false},
    {"B-1", "B1", true},
    {"E", "E", true},
    {"E-1", "E1", true},
    {"F-1", "F1", true},
    {"S Part I", "Sp1", true},
    {"S Part III", "Sp3", false},
    {"S-1 Part I", "S1p1", true},
    {"S-1 Part II", kSiteReports, true},
    {"S-2", "S2", true},
    {"S-3 Part I", "S3p1", true},
    {"S-3 Part II", "S3p2", true},
    {"S-3 Part III", "S3p3", true},
};

// The menu owns the new action. The enabled argument is just the state until the first activation,
// when ApplyMenuStates works out the state of the items whose names start with "mnu" afresh.
QAction* AddItem(QMenu* menu, const QString& caption, const QString& name,
                 const QKeySequence& shortcut = {}, bool enabled = true) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setEnabled(enabled);
    return action;
}

void AddSeparator(QMenu* menu, const QString& name) {
    menu->addSeparator()->setObjectName(name);
}

// A submenu sets its item's enabled state from its own whenever that changes, and disabling
// the main window (as Close does while it works) and enabling it again passes through every
// submenu: each would come back on, whatever the activation step had just set (Utilities, the
// worksheet lists and the build menu with no report open). It keeps the state its commands
// give it.
class KeepsItemState : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true ends the event here, before the menu's own handler can copy its enabled state
    // to its item. Other events pass through untouched.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::EnabledChange;
    }
};

// The parent must be a QMenuBar or a QMenu, since the last cast is used without a test. The parent
// given to the constructor owns the menu; addMenu only puts it in place.
QMenu* AddSubmenu(QWidget* parent, const QString& caption, const QString& name) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    // Menu and item share one name on purpose: AddSiteReportItem looks up the QMenu by it, while
    // Menu() looks up the QAction to enable or disable.
    menu->menuAction()->setObjectName(name);
    // As a child of the menu, the filter lives exactly as long as the menu it watches.
    menu->installEventFilter(new KeepsItemState(menu));
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->addMenu(menu);
    else
        qobject_cast<QMenu*>(parent)->addMenu(menu);
    return menu;
}
} // namespace

// Items appear in the order they are added here. Those passed to command() run through RunCommand
// and are switched off by DisableItemsWithoutCommand while they have no command. Exit, About and
// the worksheet entries are connected directly and stay out of commandItems_, so that step does
// not touch them.
void frmMain::BuildMenuTree() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuBar"));
    // The object name is copied when the connection is made, so it must be set before this is
    // called. Commands themselves can be installed later, since the click passes only the name.
    const auto command = [this](QAction* action) {
        commandItems_.append(action);
        connect(action, &QAction::triggered, this,
                [this, name = action->objectName()] { RunCommand(name); });
    };

    QMenu* report = AddSubmenu(bar, QStringLiteral("&Report File"), QStringLiteral("mnuReport"));
    command(AddItem(report, QStringLiteral("&New ..."), QStringLiteral("mnuReportNew")));
    command(AddItem(report, QStringLiteral("&Open ..."), QStringLiteral("mnuReportOpen")));
    command(AddItem(report, QStringLiteral("&Close"), QStringLiteral("mnuReportClose")));
    command(AddItem(report, QStringLiteral("Save &As ..."), QStringLiteral("mnuReportSaveAs")));
    QAction* editCheck = AddItem(report, QStringLiteral("Just run the edit checks"),
                                 QStringLiteral("mnuReportEditCheck"));
    // Stays hidden until ApplyMenuStates shows it, which it does only while gDebug is set.
    editCheck->setVisible(false);
    command(editCheck);
    command(AddItem(report, QStringLiteral("Ca&lculate Entire CRF"),
                    QStringLiteral("mnuReportCalculate"), Qt::Key_F4, false));
    AddSeparator(report, QStringLiteral("mnuReportLine1"));
    command(AddItem(report, QStringLiteral("Prin&ter Setup ..."),
                    QStringLiteral("mnuReportPrinterSetup")));
    command(AddItem(report, QStringLiteral("Print Select Worksheets"),
                    QStringLiteral("mnuReportPrintSelect")));
    command(AddItem(report, QStringLiteral("&Print Entire CRF"), QStringLiteral("mnuReportPrint"),
                    Qt::Key_F7));
    AddSeparator(report, QStringLiteral("mnuReportLine2"));
    QMenu* submit = AddSubmenu(report, QStringLiteral("&Build an ECR file ..."),
                               QStringLiteral("mnuReportSubmit"));
    // This first state matters beyond start-up: ApplyMenuStates reads it before switching the
    // items on and puts it back afterwards.
    submit->menuAction()->setEnabled(false);
    command(AddItem(submit, QStringLiteral("Sign Manually"), QStringLiteral("mnuReportManually")));
    command(AddItem(submit, QStringLiteral("Sign Electronically"),
                    QStringLiteral("mnuReportElectronically")));
    AddSeparator(report, QStringLiteral("mnuReportLine3"));
    QMenu* utilities = AddSubmenu(report, QStringLiteral("Corvale &Utilities ..."),
                                  QStringLiteral("mnuReportUtilities"));
    command(AddItem(utilities, QStringLiteral("&ReBuild A Worksheet"),
                    QStringLiteral("mnuReportUtilitiesReBuild"), Qt::CTRL | Qt::Key_F1, false));
    // The load step puts the caption of the current setting in place at once.
    command(AddItem(utilities, QStringLiteral("Turn High Quality Print &Off"),
                    QStringLiteral("mnuReportUtilitiesHQ"), Qt::CTRL | Qt::Key_F2, false));
    command(AddItem(utilities, QStringLiteral("Set/Change Custom &Header Lines"),
                    QStringLiteral("mnuReportUtilitiesHeader"), Qt::CTRL | Qt::Key_F3, false));
    command(AddItem(utilities, QStringLiteral("View Last &Edit Check Entries"),
                    QStringLiteral("mnuReportUtilitiesLog"), Qt::CTRL | Qt::Key_F4, false));
    AddSeparator(report, QStringLiteral("mnuReportLine4"));
    connect(AddItem(report, QStringLiteral("E&xit"), QStringLiteral("mnuReportExit")),
            &QAction::triggered, this, &frmMain::ExitProgram);

    QMenu* edit = AddSubmenu(bar, QStringLiteral("&Edit"), QStringLiteral("mnuEdit"));
    BuildWorksheetMenu(edit, true);
    command(AddItem(edit, QStringLiteral("&Close All Edits"), QStringLiteral("mnuEditClose")));

    QMenu* view = AddSubmenu(bar, QStringLiteral("&View"), QStringLiteral("mnuView"));
    BuildWorksheetMenu(view, false);
    command(AddItem(view, QStringLiteral("Close &All Views"), QStringLiteral("mnuViewCloseAll")));

    QAction* badDebt = bar->addAction(QStringLiteral("&Bad Debt Log"));
    // This item sits in the bar itself and does not go through AddItem, so it needs its name here,
    // before command() copies it.
    badDebt->setObjectName(QStringLiteral("mnu1"));
    command(badDebt);

    QMenu* help = AddSubmenu(bar, QStringLiteral("&Help"), QStringLiteral("mnuHelp"));
    command(AddItem(help, QStringLiteral("&CMS Instructions"), QStringLiteral("mnuHelpContents")));
    AddSeparator(help, QStringLiteral("mnuHelpLine1"));
    connect(AddItem(help, QStringLiteral("&About Corvale 224"), QStringLiteral("mnuHelpAbout")),
            &QAction::triggered, this, &frmMain::ShowAboutWindow);
}

// Fills the Open submenu of Edit or View from the one table, so both keep the same order. For Bp2,
// which has no edit window, the Edit pass adds nothing and the View pass adds mnuViewOpenBp2.
void frmMain::BuildWorksheetMenu(QMenu* parent, bool edit) {
    const QString prefix = edit ? QStringLiteral("mnuEditOpen") : QStringLiteral("mnuViewOpen");
    const QString mode = edit ? QStringLiteral("edit") : QStringLiteral("view");
    QMenu* open = AddSubmenu(parent, QStringLiteral("&Open ..."), prefix);
    for (const WorksheetEntry& entry : kWorksheetEntries) {
        if (edit && !entry.hasEditWindow)
            continue;
        const QString item = QLatin1String(entry.item);
        if (item == QLatin1String(kSiteReports)) {
            // The submenu has to exist first: AddSiteReportItem finds it by this name, for example
            // "mnuEditOpen" + "S1p2" = mnuEditOpenS1p2.
            AddSubmenu(open, QLatin1String(entry.caption), prefix + item);
            AddSiteReportItem(edit);
            continue;
        }
        connect(AddItem(open, QLatin1String(entry.caption), prefix + item), &QAction::triggered,
                this, [this, mode, item] {
                    // Tested at each click, not when the menu is built, so the opener can be set
                    // later; until then a click does nothing.
                    if (openWorksheet_)
                        RunAsCommand([this, mode, item] { openWorksheet_(mode, item); });
                });
    }
}

// Appends one item to the submenu and to its list. BuildWorksheetMenu adds the first;
// RebuildSiteReportEntries adds more when there are more reports than items, writes the real
// captions over the placeholder and deletes surplus items from the end. An item's place in the
// list therefore matches its report's place.
void frmMain::AddSiteReportItem(bool edit) {
    QList<QAction*>& items = edit ? editSiteReports_ : viewSiteReports_;
    const QString submenu =
        edit ? QStringLiteral("mnuEditOpenS1p2") : QStringLiteral("mnuViewOpenS1p2");
    auto* menu = findChild<QMenu*>(submenu);
    // Each item in a submenu gets the same object name, so Menu() cannot tell them apart; the
    // lists are the way to reach a given one.
    QAction* action =
        AddItem(menu, QStringLiteral("S-1 Part II Report xx"),
                edit ? QStringLiteral("mnuEditS1p2xx") : QStringLiteral("mnuViewS1p2xx"));
    action->setProperty("index", items.size());
    connect(action, &QAction::triggered, this,
            [this, edit, action] { SiteReportClicked(edit, action); });
    items.append(action);
}

// The report is identified by the item's caption as it stands when the command runs, because
// RebuildSiteReportEntries may have given the same item another report since it was made. That
// caption has its ampersands doubled.
void frmMain::SiteReportClicked(bool edit, QAction* item) {
    if (openWorksheet_)
        RunAsCommand([this, edit, item] {
            openWorksheet_(edit ? QStringLiteral("edit") : QStringLiteral("View"),
                           ItemCodeFromSiteReportCaption(item->text()));
        });
}

// Searches all descendants, so items in nested submenus are found too. Returns null for an unknown
// name, which SetMenusEnabled skips; callers that use the result directly rely on the name being
// in the tree.
QAction* frmMain::Menu(const QString& controlName) const {
    return findChild<QAction*>(controlName);
}
