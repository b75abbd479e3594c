// The filing road as a user walks it on a real display: a new report file calculated from
// the main window's menu, the build started from "Build an ECR file ...", the real build
// with the real fingerprint library beside the program (libecrseal.so in build/bin), and
// the copy window. Only the printer (none is installed) and the removable media (temporary
// folders) are stood in for; the save dialog is answered by the test responder.

#include "app/main_commands.h"
#include "app/program_wiring.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/frm_view_error.h"
#include "filing/ecr_build.h"
#include "filing/filing_commands.h"
#include "filing/frm_copy2floppy.h"
#include "filing/frm_es_cert.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/globals.h"
#include "shell/worksheet_forms.h"
#include "store/new_report.h"
#include "tests/app/main_window_test_reset.h"
#include "tests/editchecks/edit_check_fixture.h"
#include "tests/filing/copy_test_files.h"
#include "tests/filing/ready_to_file.h"
#include "tests/filing/seal_tool.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "tests/support/window_test_helper.h"
#include "worksheets/worksheet_modules.h"
#include "worksheets/worksheet_windows.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the main window through calculation, signing, build and copy, then reads the files that
// result. The fixture makes a report that passes the edit checks and opens the main window on it.
// Each test calls Calculate first, because that enables the build menu, then signs in one of the
// two ways and answers the save dialog. After that it reads the signature records back from the
// ECR file, finishes with the copy window, and ends in ExpectSealedAndPutRight, which checks the
// seals and the state the build must restore.
const QStringList kBuildMenu{QStringLiteral("Report File"),
                             QStringLiteral("Build an ECR file ...")};
// ExpectSealedAndPutRight requires each of these menus to be enabled again after a build.
const char* const kTopMenus[] = {"mnuReport", "mnuEdit", "mnuView", "mnuHelp"};

// The records of one worksheet identifier in an ECR file, each without its line end.
QStringList RecordsOf(const QByteArray& ecr, const QByteArray& identifier) {
    QStringList records;
    // Column 0 is the record type and the next seven characters are the identifier, so "3S000002"
    // gives "S000002". Splitting at the line feed leaves the carriage return on the line, which is
    // why it is chopped. The empty piece after the last line end matches no identifier.
    for (const QByteArray& line : ecr.split('\n'))
        if (line.mid(1, 7) == identifier)
            records << QString::fromLatin1(line.endsWith('\r') ? line.chopped(1) : line);
    return records;
}

// The findings of the last edit-check run, for a failure message.
struct LastFindings : EditCheckReport {
    using EditCheckReport::ErrorRows;
};

// Holds the report, the main window and three temporary folders for one test. The folders are
// members, so they outlive TearDown, which closes the window and the database that use them.
class FilingRoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(reports_.isValid() && filed_.isValid() && stick_.isValid());
        InstallWorksheetModules();
        ASSERT_TRUE(
            BuildNewReportFile(TestReportIdentity(reports_.filePath(QStringLiteral("ROAD.CRF")))));
        // Calculate depends on these entries: a finding that blocks filing would leave the build
        // menu disabled.
        EnterWhatTheChecksNeed();
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        SetRemovableDrivesForTest([this] { return QStringList{stick_.path()}; });
        // Boxes appear as real windows here, so that a BoxAnswerer can meet them. The earlier
        // handler is kept for TearDown.
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
        ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
        main_->Form_Activate();
    }
    void TearDown() override {
        // The function installed in SetUp captures this fixture, so it must be gone before the
        // fixture is.
        SetRemovableDrivesForTest({});
        ResetMainWindowHooksAfterTest(main_, previousBoxes_);
        // Taking the database out of its global and resetting it closes the report before its
        // folder is deleted.
        TakeOpenReportDatabase().reset();
        gCRFPath.clear();
    }

    // "Calculate Entire CRF" by its key: the checks find nothing non-fatal, so the build
    // menu comes on.
    void Calculate() {
        {
            // The empty list means that no message box is expected during the calculation.
            wintest::BoxAnswerer none(QList<wintest::Box>{});
            QTest::keyClick(main_.get(), Qt::Key_F4);
            ASSERT_TRUE(none.finish(QStringLiteral("Calculate")));
        }
        ASSERT_TRUE(main_->Menu(QStringLiteral("mnuReportSubmit"))->isEnabled())
            << "the edit checks found: " << testing::PrintToString(LastFindings::ErrorRows());
        // The results window may have come up even when the checks allow filing. It is closed so
        // that the main window can take the focus for the menu.
        if (QWidget* results = FindLoadedWindow(QStringLiteral("frmViewError")))
            results->close();
        ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    }

    // The copy window the build left open, shown and active.
    static frmCopy2Floppy* CopyWindow() {
        auto* window =
            qobject_cast<frmCopy2Floppy*>(FindLoadedWindow(QStringLiteral("frmCopy2Floppy")));
        // An ASSERT cannot be used in a function that returns a value, so the failure is added by
        // hand and the caller must test for null.
        if (!window || !wintest::ShowAndActivate(window)) {
            ADD_FAILURE() << "no copy window";
            return nullptr;
        }
        return window;
    }

    // What every build leaves behind it: both files sealed, the program's state as before.
    void ExpectSealedAndPutRight(const QString& ecr, const QString& pi) const {
        // The second argument is given only for the PI file; result 0 is required for both.
        EXPECT_EQ(RunSealTool(ecr).result, 0) << ecr.toStdString();
        EXPECT_EQ(RunSealTool(pi, true).result, 0) << pi.toStdString();
        for (const char* menu : kTopMenus)
            EXPECT_TRUE(main_->Menu(QString::fromLatin1(menu))->isEnabled()) << menu;
        EXPECT_TRUE(gECRDateTime.isEmpty());
        EXPECT_EQ(Clock::Now(), kStart);
        EXPECT_FALSE(main_->txtCalcMsg->isVisible());
    }

    static QStringList StoredNames() {
        QStringList names;
        // A column name cannot be a bound parameter, so it is quoted and put into the statement.
        for (const char* column : {"ESFirstName", "ESLastName", "ESTitle"})
            names << gDB->QueryValue(
                            QStringLiteral("SELECT %1 FROM Master")
                                .arg(Database::QuoteIdentifier(QString::fromLatin1(column))))
                         .toText();
        return names;
    }

    // The seconds matter: a clock put back only to the minute would read 10:15:00 and fail the
    // comparison in ExpectSealedAndPutRight.
    static inline const QDateTime kStart{QDate(2024, 3, 15), QTime(10, 15, 37)};
    FixedClock clock_{kStart};
    // The main window reads the Debug setting whenever it takes the focus.
    TemporarySettings settings_;
    // One folder each for the report, the built files and the medium, so a file landing in the
    // wrong place is noticed.
    QTemporaryDir reports_;
    QTemporaryDir filed_;
    QTemporaryDir stick_;
    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBoxes_;
};

TEST_F(FilingRoad, SignedElectronicallyBuiltSealedAndCopiedToTheMedium) {
    Calculate();
    // A failed ASSERT inside Calculate returns only from Calculate, so the test has to stop
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(wintest::ClickMenuPath(
        main_->menuBar(), kBuildMenu + QStringList{QStringLiteral("Sign Electronically")}));
    auto* cert = qobject_cast<frmESCert*>(FindLoadedWindow(QStringLiteral("frmESCert")));
    ASSERT_TRUE(cert);
    ASSERT_TRUE(wintest::ShowAndActivate(cert));
    const std::pair<QLineEdit*, QString> typed[] = {
        {cert->txtESFirst, QStringLiteral("Ann")},
        {cert->txtESLast, QStringLiteral("Lee")},
        {cert->txtESTitle, QStringLiteral("Chief Financial Officer")},
    };
    for (const auto& [box, text] : typed) {
        QTest::mouseClick(box, Qt::LeftButton);
        wintest::TypeText(text);
    }
    const QString ecr = filed_.filePath(QStringLiteral("FQ141850.23A1"));
    // The dialog is given only the ECR name. The build makes the PI name by putting PI in place of
    // the first two characters: FQ141850.23A1 becomes PI141850.23A1.
    const QString pi = filed_.filePath(QStringLiteral("PI141850.23A1"));
    {
        // The dialog's answer must be ready before the click, because the click on Accept runs the
        // whole build.
        ScriptedFileDialogs dialogs;
        dialogs.expect(QStringLiteral("Save ECR File As ..."), ecr);
        wintest::BoxAnswerer none(QList<wintest::Box>{});
        QTest::mouseClick(cert->cmdAccept, Qt::LeftButton);
        ASSERT_TRUE(none.finish(QStringLiteral("the build")));
    }
    EXPECT_EQ(StoredNames(), QStringList({QStringLiteral("Ann"), QStringLiteral("Lee"),
                                          QStringLiteral("Chief Financial Officer")}));
    const QString name = QStringLiteral("Ann Lee").leftJustified(36);
    const QString title = QStringLiteral("Chief Financial Officer").leftJustified(36);
    // First and last name are joined by one blank and padded to 36 characters, and the same name
    // fills two records. The date is the clock's day, 03/15/2024, although the test types no date.
    EXPECT_EQ(RecordsOf(ReadCopyTestFile(ecr), "S000002"),
              QStringList({QStringLiteral("3S000002    1    1  ") + name,
                           QStringLiteral("3S000002    1    2  Y"),
                           QStringLiteral("3S000002    2    1  ") + name,
                           QStringLiteral("3S000002    3    1  ") + title,
                           QStringLiteral("3S000002    4    1  03/15/2024")}));

    frmCopy2Floppy* copy = CopyWindow();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(
        copy->tbLocation->text().endsWith(QStringLiteral("located at ") + filed_.path() + u'/'));
    QRadioButton* medium = copy->OptDrive[0];
    QTest::mouseClick(medium, Qt::LeftButton, {}, QPoint(6, medium->height() / 2));
    ASSERT_TRUE(medium->isChecked());
    {
        wintest::BoxAnswerer none(QList<wintest::Box>{});
        QTest::mouseClick(copy->cmdProcess, Qt::LeftButton);
        EXPECT_TRUE(none.finish(QStringLiteral("the copy")));
    }
    // A successful copy closes the window by itself, without a message.
    EXPECT_FALSE(FindLoadedWindow(QStringLiteral("frmCopy2Floppy")));
    for (const QString& built : {ecr, pi})
        EXPECT_EQ(ReadCopyTestFile(stick_.filePath(QFileInfo(built).fileName())),
                  ReadCopyTestFile(built))
            << built.toStdString();
    ExpectSealedAndPutRight(ecr, pi);
}

TEST_F(FilingRoad, SignedManuallyWithAWorksheetWindowOpenUnderANameKeptAgainstTheRule) {
    Calculate();
    ASSERT_FALSE(HasFatalFailure());
    // Signed electronically before: Sign Manually erases it.
    gDB->Execute(QStringLiteral("UPDATE Master SET ESFirstName = ?, ESLastName = ?, ESTitle = ?, "
                                "ESDate = ?"),
                 {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("CFO"),
                  FieldValue::date(ToDateValue(kStart))});
    OpenWorksheetForm(QStringLiteral("edit"), QStringLiteral("A"));
    QWidget* worksheet = FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A"));
    ASSERT_TRUE(worksheet);
    // Opening the worksheet took the focus, and the menu path needs the main window active.
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    const QString ecr = filed_.filePath(QStringLiteral("REPORT.TXT"));
    // The replacement is by position, whatever the name: REPORT.TXT loses RE and becomes
    // PIPORT.TXT.
    const QString pi = filed_.filePath(QStringLiteral("PIPORT.TXT"));
    {
        ScriptedFileDialogs dialogs;
        dialogs.expect(QStringLiteral("Save ECR File As ..."), ecr);
        // Answering No keeps the name as chosen, so the scripted save dialog is needed only once.
        wintest::BoxAnswerer boxes(QList<wintest::Box>{
            {"This is not a goverment file name, do you wish to re-enter it?", "No"}});
        ASSERT_TRUE(wintest::ClickMenuPath(
            main_->menuBar(), kBuildMenu + QStringList{QStringLiteral("Sign Manually")}));
        ASSERT_TRUE(boxes.finish(QStringLiteral("the build")));
    }
    // The same pointer shows that the worksheet window was neither closed nor opened anew by the
    // build.
    EXPECT_EQ(FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("A")), worksheet);
    EXPECT_TRUE(worksheet->isEnabled());
    EXPECT_EQ(StoredNames(), QStringList({QString(), QString(), QString()}));
    EXPECT_TRUE(RecordsOf(ReadCopyTestFile(ecr), "S000002").isEmpty());
    // Records of another identifier show that the file was written and can be searched, so the
    // empty list above means that there is no signature.
    EXPECT_FALSE(RecordsOf(ReadCopyTestFile(ecr), "S000001").isEmpty());

    frmCopy2Floppy* copy = CopyWindow();
    ASSERT_TRUE(copy);
    QTest::mouseClick(copy->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(FindLoadedWindow(QStringLiteral("frmCopy2Floppy")));
    // Cancel must leave nothing on the medium, although the built files stay in their own folder.
    EXPECT_TRUE(QDir(stick_.path()).isEmpty());
    ExpectSealedAndPutRight(ecr, pi);
}

} // namespace
