// The Report File menu's Open and Close as the user meets them: each refusal or failure is
// told in one clear box, the file keeps its bytes and the main window returns to its welcome
// look, with nothing on in its menus that needs a report.

#include "app/report_file_commands.h"

#include "app/frm_main.h"
#include "platform/db/compaction_hook.h"
#include "platform/db/database.h"
#include "platform/db/file_lock.h"
#include "shell/app_state.h"
#include "store/new_report.h"
#include "store/report_file.h"
#include "tests/app/report_menu_states.h"
#include "tests/platform/raw_sqlite.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/file_hash.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/refused_database_write.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "worksheets/worksheet_modules.h"

#include <QDir>
#include <QGroupBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ReportFileCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        InstallWorksheetModules();
        InstallReportFileCommands(main_);
        ASSERT_TRUE(BuildNewReportFile(TestReportIdentity(report_)));
        ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
    }
    void TearDown() override {
        TakeOpenReportDatabase().reset();
        ReleaseReportLock();
        gCRFPath.clear();
    }
    void Open(const QString& path) {
        ScriptedFileDialogs files;
        files.expect(QStringLiteral("Open An Existing CRF"), path);
        main_.RunCommand(QStringLiteral("mnuReportOpen"));
    }
    void ExpectWelcomeState() {
        EXPECT_EQ(gDB, nullptr);
        EXPECT_EQ(main_.windowTitle(), frmMain::ClosedCaption());
        EXPECT_FALSE(main_.fraWelcome->isHidden());
        EXPECT_EQ(ItemsNotInState(main_, kItemsNeedingAReport, false), QStringList());
    }

    QTemporaryDir folder_;
    TemporarySettings settings_;
    FixedClock clock_{QDate(2024, 3, 15), QTime(10, 30)};
    frmMain main_;
    const QString report_ = folder_.filePath(QStringLiteral("TEST.CRF"));
};

TEST_F(ReportFileCommands, OpenRefusesWithOneClearBoxAndLeavesTheFile) {
    const QByteArray good = [&] {
        QFile file(report_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    struct Case {
        const char* name;
        QString change; // run on a copy of the report
        const char* box;
    } cases[] = {
        {"noWorksheets.CRF", QStringLiteral("DROP TABLE Worksheets"),
         "it has no table Worksheets.\n\nNothing in the file was changed."},
        {"otherForm.CRF",
         QStringLiteral("ALTER TABLE Master RENAME TO M; CREATE TABLE Master (FormNum TEXT); "
                        "INSERT INTO Master VALUES ('2552-10 hospital and health care')"),
         "containing data for a HCFA 2552-10  Cost Report."},
        {"notSQLite.CRF", QString(), "Nothing in the file was changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder_.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.change.isEmpty() ? QByteArray("Provider,Amount\r\n") : good);
        file.close();
        if (!c.change.isEmpty())
            StockExecute(path, c.change);
        const QByteArray before = FileHash(path);
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(QString::fromLatin1(c.box));
            Open(path);
        }
        EXPECT_EQ(FileHash(path), before);
        ExpectWelcomeState();
    }
}

// A report refused for a damage of its own, with the journal of a change cut off beside it (a
// crash in the middle of a write): SQLite rolls the change back before the refusal, which then
// says so; refused again, with no journal left, nothing changed. Each box is true to the bytes.
TEST_F(ReportFileCommands, ARefusalSaysWhetherAChangeCutOffWasRolledBackFirst) {
    const QString damaged = folder_.filePath(QStringLiteral("damaged.CRF"));
    const QString path = folder_.filePath(QStringLiteral("INTERRUPTED.CRF"));
    ASSERT_TRUE(QFile::copy(report_, damaged));
    StockExecute(damaged, QStringLiteral("UPDATE A SET LineNum = 10001 WHERE LineNum = 10000"));
    CopyMidWrite(damaged, path);
    const QString rolledBack = QStringLiteral("Before the file was read, a change cut off before "
                                              "it was complete was undone from the journal "
                                              "beside it (a program or the computer stopped "
                                              "while writing it), as the database does; nothing "
                                              "else in the file was changed.");
    const QString unchanged = QStringLiteral("Nothing in the file was changed.");
    for (const bool journalBeside : {true, false}) {
        SCOPED_TRACE(journalBeside ? "journal beside" : "no journal");
        ASSERT_EQ(QFile::exists(Database::JournalPath(path)), journalBeside);
        const QByteArray before = FileHash(path);
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("line 1.0001, a line number of more than two decimals"));
        Open(path);
        ASSERT_EQ(boxes.shown().size(), 1u);
        const QString box = boxes.shown().front().prompt;
        EXPECT_TRUE(box.endsWith(journalBeside ? rolledBack : unchanged)) << box.toStdString();
        EXPECT_EQ(FileHash(path) != before, journalBeside);
        EXPECT_FALSE(QFile::exists(Database::JournalPath(path)));
        ExpectWelcomeState();
    }
}

// The disk refuses a write while the change is rolled back: one box, one sentence, true to the
// bytes (the journal kept, unchanged); nothing opens. The next opening finishes the rollback.
TEST_F(ReportFileCommands, ARollBackTheDiskStopsIsToldInOneSentenceAndNothingOpens) {
    const QString path = folder_.filePath(QStringLiteral("INTERRUPTED.CRF"));
    ASSERT_TRUE(QFile::copy(report_, path));
    LeaveCutOffChange(path, QStringLiteral("UPDATE A SET Col_1 = 777;"));
    const QByteArray journal = FileHash(Database::JournalPath(path));
    {
        RefusedDatabaseWrite disk(2);
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("could not be undone"));
        Open(path);
        EXPECT_TRUE(disk.refused());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown().front().prompt,
                  QStringLiteral("The file INTERRUPTED.CRF could not be opened as a Cost Report "
                                 "File.\n\nA change to the file that was cut off before it was "
                                 "complete (a program or the computer stopped while writing it) "
                                 "could not be undone; the journal beside it was kept; nothing is "
                                 "lost while it stays there; try again when the disk works (disk "
                                 "I/O error)."));
    }
    EXPECT_EQ(FileHash(Database::JournalPath(path)), journal);
    ExpectWelcomeState();

    Open(path);
    EXPECT_NE(gDB, nullptr);
    EXPECT_FALSE(QFile::exists(Database::JournalPath(path)));
    EXPECT_EQ(
        gDB->QueryValue(QStringLiteral("SELECT count(*) FROM A WHERE Col_1 = 777")).toDouble(), 0);
}

// Another copy of the program holds the report's lock (report_lock_tests run a real second
// copy): Open says so and leaves the file; Save As onto it is refused, the copy left open.
TEST_F(ReportFileCommands, AReportOpenInAnotherCopyIsNeitherOpenedNorReplaced) {
    const FileLock otherCopy(folder_.filePath(QStringLiteral(".TEST.CRF.corvale.lock")));
    ASSERT_TRUE(otherCopy.held());
    const QByteArray before = FileHash(report_);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("The report file TEST.CRF is open in another copy of "
                                    "Corvale 224"));
        Open(report_);
    }
    ExpectWelcomeState();

    const QString other = folder_.filePath(QStringLiteral("OTHER.CRF"));
    ASSERT_TRUE(BuildNewReportFile(TestReportIdentity(other)));
    {
        ScriptedFileDialogs files;
        files.expect(QStringLiteral("Save Cost Report File As"), report_);
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("TEST.CRF is open in another copy of Corvale 224"));
        main_.RunCommand(QStringLiteral("mnuReportSaveAs"));
    }
    EXPECT_EQ(gCRFPath, other);
    EXPECT_NE(gDB, nullptr);
    EXPECT_EQ(FileHash(report_), before);
}

TEST_F(ReportFileCommands, CloseThatCannotCompactSaysSoAndLeavesTheReport) {
    Open(report_);
    ASSERT_NE(gDB, nullptr);
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("TEST.CRF-journal")));
    const QByteArray before = FileHash(report_);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("was closed but not compacted"));
        main_.RunCommand(QStringLiteral("mnuReportClose"));
    }
    EXPECT_EQ(FileHash(report_), before);
    ExpectWelcomeState();

    // Compacted without a word once it can be.
    ASSERT_TRUE(QDir(folder_.path()).rmdir(QStringLiteral("TEST.CRF-journal")));
    Open(report_);
    ASSERT_NE(gDB, nullptr);
    {
        ScriptedMessageBoxes boxes;
        main_.RunCommand(QStringLiteral("mnuReportClose"));
    }
    ExpectWelcomeState();
    EXPECT_EQ(FolderEntries(folder_.path()), QStringList{QStringLiteral("TEST.CRF")});
}

// Close's compacted copy takes the report's place only when it holds this very report: a
// copy whose identity differs (as a copy another program wrote under the same name would)
// is dropped, the report stays as it was and the user is told.
TEST_F(ReportFileCommands, CloseNeverPutsAnotherReportInThePlaceOfTheOpenOne) {
    Open(report_);
    ASSERT_NE(gDB, nullptr);
    const QByteArray before = FileHash(report_);
    const CompactedCopyHook previous = SetCompactedCopyHook([](const QString& copy) {
        Database::Open(copy)->Execute(QStringLiteral("UPDATE Master SET ProviderName = ?"),
                                      {QStringLiteral("Beta Clinic")});
    });
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("The compacted copy holds another report."));
        main_.RunCommand(QStringLiteral("mnuReportClose"));
    }
    SetCompactedCopyHook(previous);
    EXPECT_EQ(FileHash(report_), before);
    ExpectWelcomeState();
    EXPECT_EQ(FolderEntries(folder_.path()), QStringList{QStringLiteral("TEST.CRF")});
}

} // namespace
