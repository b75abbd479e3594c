// The main window's commands on the offscreen platform: calculation and the build menu,
// the high-quality toggle, closing worksheet windows, the documents opened with the
// desktop and saving the row being edited before the program ends.

#include "app/main_commands.h"

#include "editchecks/edit_check_run.h"

#include "app/frm_main.h"
#include "app/program_wiring.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "platform/settings.h"
#include "shell/app_state.h"
#include "shell/loaded_windows.h"
#include "shell/pending_rows.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_refresh.h"
#include "store/core_tables.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/store/report_fixture.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "worksheets/a/w_a.h"
#include "worksheets/worksheet_modules.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <memory>

namespace {

class MainCommands : public ReportFixture {
protected:
    // The report's database and its table of worksheets exist before the main window is made and
    // its commands are wired, so the commands start with a report to work on.
    void SetUp() override {
        ReportFixture::SetUp();
        ASSERT_TRUE(CreateReportDatabase());
        BuildWorksheetsTable();
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
    }
    // The wiring goes first, while the report it works on still exists. The debug flag is global,
    // so one test's setting would otherwise reach the next.
    void TearDown() override {
        ResetProgramWiringAfterTest(main_);
        gDebug = false;
        ReportFixture::TearDown();
    }
    QAction* Menu(const char* name) { return main_->Menu(QString::fromLatin1(name)); }
    // A stand-in worksheet window: the framework knows windows by their names.
    std::unique_ptr<QWidget> Window(const char* name) {
        // The caller owns the widget, and a plain QWidget is not deleted when it closes. A test
        // can therefore let a command close it and still hold a valid pointer until its scope
        // ends.
        auto window = std::make_unique<QWidget>();
        window->setObjectName(QString::fromLatin1(name));
        window->show();
        return window;
    }

    TemporarySettings settings_;
    std::unique_ptr<frmMain> main_;
};

TEST_F(MainCommands, HighQualityToggleTwiceRestoresSettingAndCaption) {
    const auto setting = [] {
        // The last argument is the default, so a setting never stored reads as "True" and the
        // first toggle turns it to "False".
        return GetSetting(QStringLiteral("Corvale"), QStringLiteral("Printing"),
                          QStringLiteral("PrintQuality"), QStringLiteral("True"));
    };
    main_->RunCommand(QStringLiteral("mnuReportUtilitiesHQ"));
    EXPECT_EQ(setting(), QStringLiteral("False"));
    // The caption names what the next click will do, so it is the opposite of the stored setting.
    EXPECT_EQ(Menu("mnuReportUtilitiesHQ")->text(),
              QStringLiteral("Turn High Quality Printing On"));
    main_->RunCommand(QStringLiteral("mnuReportUtilitiesHQ"));
    EXPECT_EQ(setting(), QStringLiteral("True"));
    EXPECT_EQ(Menu("mnuReportUtilitiesHQ")->text(),
              QStringLiteral("Turn High Quality Printing Off"));
}

TEST_F(MainCommands, CalculateSetsTheBuildMenuFromTheSecondEditCheckRun) {
    // Calculate runs on a whole report only.
    InstallWorksheetModules();
    MakeOtherWorksheetTables();
    struct Case {
        std::vector<int> levels; // the runs' results; none: no edit checks installed
        bool mayFile;
    };
    // The second result decides and the first has no say: {3, 0} allows filing although the first
    // run gave 3, and {0, 3} forbids it although the first gave 0. A 2 still allows filing, a 3
    // does not. With no checks installed, filing stays off.
    const Case cases[] = {{{}, false}, {{3, 0}, true}, {{0, 2}, true}, {{0, 3}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.levels));
        // A copy, because the runner below uses up one result per call and the cases are const.
        std::vector<int> levels = c.levels;
        // The program's wiring installs its checks: a case without them takes them out.
        SetCalculateEditCheckRunner({});
        if (!levels.empty())
            SetCalculateEditCheckRunner([&levels] {
                const int level = levels.front();
                levels.erase(levels.begin());
                return level;
            });
        // Starts as the opposite of the expected state, so a Calculate that left the item alone
        // would fail.
        Menu("mnuReportSubmit")->setEnabled(!c.mayFile);
        Menu("mnuReportCalculate")->setEnabled(true);
        const auto results = Window("frmViewError");

        main_->RunCommand(QStringLiteral("mnuReportCalculate"));
        EXPECT_EQ(Menu("mnuReportSubmit")->isEnabled(), c.mayFile);
        EXPECT_TRUE(levels.empty()); // the checks ran twice
        EXPECT_TRUE(Menu("mnuReportCalculate")->isEnabled());
        // Calculate also closes the error list left from an earlier run.
        EXPECT_FALSE(FindLoadedWindow(QStringLiteral("frmViewError")));
        // The runner refers to this pass's own vector, so it must be gone before the vector is.
        SetCalculateEditCheckRunner({});
    }
}

TEST_F(MainCommands, JustRunningTheEditChecksLeavesTheBuildMenu) {
    gDebug = true;
    int runs = 0;
    for (const bool mayFile : {true, false}) {
        SetEditCheckRunner([&runs, mayFile] {
            ++runs;
            // Each result is the one that would make Calculate set the opposite state: 3 while the
            // item is on, 0 while it is off. A command that passed the result on to the build menu
            // would thus fail in both passes.
            return mayFile ? 3 : 0;
        });
        Menu("mnuReportSubmit")->setEnabled(mayFile);
        main_->RunCommand(QStringLiteral("mnuReportEditCheck"));
        EXPECT_EQ(Menu("mnuReportSubmit")->isEnabled(), mayFile);
    }
    EXPECT_EQ(runs, 2);
}

// No runner is put in here, so the checks that the program's wiring installed do the work and must
// leave rows in the error table.
TEST_F(MainCommands, JustRunningTheEditChecksFillsTheErrorTable) {
    gDebug = true;
    MakeTableA();
    Menu("mnuReportSubmit")->setEnabled(true);
    main_->RunCommand(QStringLiteral("mnuReportEditCheck"));
    EXPECT_GT(gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Error")).toDouble(), 0);
    EXPECT_TRUE(Menu("mnuReportSubmit")->isEnabled());
    // Calculate does not take the run up yet: the build menu stays off.
    main_->RunCommand(QStringLiteral("mnuReportCalculate"));
    EXPECT_FALSE(Menu("mnuReportSubmit")->isEnabled());
}

TEST_F(MainCommands, CloseAllViewsThenCloseAllEdits) {
    const auto viewA = Window("frmViewA");
    const auto results = Window("frmViewError");
    const auto editA = Window("frmEditA");
    // Brings the menu items in line with the windows just shown. It is called only this once, and
    // the later expectations need the items to follow as the commands close windows.
    main_->Form_Activate();
    ASSERT_TRUE(Menu("mnuViewCloseAll")->isEnabled());

    main_->RunCommand(QStringLiteral("mnuViewCloseAll"));
    EXPECT_FALSE(FindLoadedWindow(QStringLiteral("frmViewA")));
    // The error list counts as a view by its name, so it closes along with the worksheet's view
    // window.
    EXPECT_FALSE(FindLoadedWindow(QStringLiteral("frmViewError")));
    EXPECT_TRUE(FindLoadedWindow(QStringLiteral("frmEditA")));
    EXPECT_FALSE(Menu("mnuViewCloseAll")->isEnabled());
    EXPECT_TRUE(Menu("mnuEditClose")->isEnabled());

    main_->RunCommand(QStringLiteral("mnuEditClose"));
    EXPECT_FALSE(FindLoadedWindow(QStringLiteral("frmEditA")));
    EXPECT_FALSE(Menu("mnuEditClose")->isEnabled());
}

// Puts a file beside the test program for the life of a test.
class ProgramFile {
public:
    // The members are initialized in the order they are declared, and the path and the folder flag
    // both need the folder's name first. The flag is true only if the folder was missing and could
    // be made.
    ProgramFile(const QString& subfolder, const QString& name)
        : folder_(QDir(ProgramFolder()).filePath(subfolder)),
          madeFolder_(!QDir(folder_).exists() && QDir().mkpath(folder_)),
          path_(QDir(folder_).filePath(name)) {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ~ProgramFile() {
        QFile::remove(path_);
        // A folder that was there before, such as the program's own for ".", loses only the file.
        // Removing it whole would take the program with it.
        if (madeFolder_)
            QDir(folder_).removeRecursively();
    }
    const QString& path() const { return path_; }

private:
    QString folder_;
    bool madeFolder_;
    QString path_;
};

class Documents : public MainCommands {
protected:
    void SetUp() override {
        MainCommands::SetUp();
        // Records each path instead of starting a desktop program, and answers with opens_, so a
        // test can play a failed start. It refers to this fixture, hence TearDown puts the earlier
        // opener back.
        previous_ = SetDocumentOpener([this](const QString& path) {
            opened_ << path;
            return opens_;
        });
    }
    void TearDown() override {
        SetDocumentOpener(previous_);
        MainCommands::TearDown();
    }
    QStringList opened_;
    bool opens_ = true;
    DocumentOpener previous_;
};

TEST_F(Documents, InstructionsOnlyInTheCRFsFolderOpensThatCopy) {
    const ProgramFile instructions(QStringLiteral("CRFs"), QStringLiteral("R7P244i.PDF"));
    main_->RunCommand(QStringLiteral("mnuHelpContents"));
    EXPECT_EQ(opened_, QStringList{instructions.path()});
}

TEST_F(Documents, WorkbookIsFoundWhateverTheCaseOfItsName) {
    const ProgramFile workbook(QStringLiteral("."), QStringLiteral("Bad Debt.xlsx"));
    main_->RunCommand(QStringLiteral("mnu1"));
    ASSERT_EQ(opened_.size(), 1);
    // Only the end is compared, since the folder "." is part of the helper's path. The name must
    // be spelled as on disk, which is what a case-sensitive file system needs to open it.
    EXPECT_TRUE(opened_[0].endsWith(QStringLiteral("/Bad Debt.xlsx")));
}

TEST_F(Documents, MissingOrUnopenableDocumentsAreReported) {
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("The file \"R7P244i.PDF\" was not found"));
    main_->RunCommand(QStringLiteral("mnuHelpContents"));
    // A missing file is reported without the opener being called. The second half has a file but
    // an opener that fails, which gives a different message.
    EXPECT_TRUE(opened_.isEmpty());

    const ProgramFile workbook(QStringLiteral("."), QStringLiteral("BAD DEBT.XLSX"));
    opens_ = false;
    boxes.expect(QStringLiteral("No program could be started to open"));
    main_->RunCommand(QStringLiteral("mnu1"));
}

TEST_F(MainCommands, LeavingSavesTheRowBeingEdited) {
    gDB->Execute(QStringLiteral("CREATE TABLE T (LineNum INTEGER, Name TEXT)"));
    gDB->Execute(QStringLiteral("INSERT INTO T VALUES (1, 'old')"));
    const auto window = Window("frmEditT");
    DataControl dat;
    dat.SetDatabase(gDB);
    dat.SetRecordSource(QStringLiteral("SELECT * FROM T"));
    dat.Refresh();
    auto* grid = new DataGrid(window.get());
    grid->SetDataSource(&dat);
    // Reads the database and not the grid, which would show the typed text before it is saved.
    const auto stored = [] {
        return gDB->QueryValue(QStringLiteral("SELECT Name FROM T")).toText();
    };

    bool refuse = true;
    // Holds the flag by reference, so clearing it later lets the same pending row through without
    // a new handler.
    dat.BeforeUpdate = [&refuse](bool& cancel) { cancel = refuse; };
    grid->SetColumnValue(1, QStringLiteral("typed"));
    // A refused save returns false and keeps the edit pending: nothing is typed again before
    // ExitProgram, which then stores "typed".
    EXPECT_FALSE(SaveAllPendingGridRows());
    EXPECT_EQ(stored(), QStringLiteral("old"));

    refuse = false;
    main_->ExitProgram();
    EXPECT_EQ(stored(), QStringLiteral("typed"));
}

} // namespace
