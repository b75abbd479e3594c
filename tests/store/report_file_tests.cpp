/*
 * Takes report files through building, opening, closing, copying and failing in a temporary
 * folder, and checks the names and bytes left on disk as well as the results returned. The calls
 * under test share process-wide state: gDB holds the open report, gCRFPath its path, and a lock
 * file sits beside the report while it is open. Opening therefore takes two steps, SetReportPath
 * and then OpenReportAtCurrentPath, and a close clears both globals. Many tests start from
 * MakeClosedReport, alter the file by raw bytes or plain SQL, and finish with
 * ExpectOpensWithItsRows, which looks for the row that MakeClosedReport committed.
 */
#include "store/report_file.h"

#include "platform/db/database.h"
#include "platform/db/temporary_beside.h"
#include "shell/app_state.h"
#include "shell/worksheet_registry.h"
#include "store/new_report.h"
#include "tests/platform/raw_sqlite.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/file_hash.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "worksheets/worksheet_modules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kMarker = QStringLiteral("Committed before the kill");

// Replaces the whole content in place: WriteOnly truncates an existing file, which keeps its
// permissions, and a connection that has it open stays attached to the same file. The ASSERT
// returns from this helper alone, so the caller goes on after a failed open.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, the same as a file of no bytes.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites the file's last page but one with a pattern, as a failing disk might.
void DamagePage(const QString& path) {
    QByteArray bytes = ReadBytes(path);
    // With more than three pages the damage begins past byte 4096, so the first page, which holds
    // SQLite's header, survives and the file still looks like a database. In a file of 40960 bytes
    // the loop overwrites 32768 to 36863.
    ASSERT_GT(bytes.size(), 3 * 4096);
    for (qsizetype i = bytes.size() - 8192; i < bytes.size() - 4096; ++i)
        bytes[i] = static_cast<char>(0xA5);
    WriteBytes(path, bytes);
}

// Gives each test its own folder and clock. gtest runs TearDown before it destroys the members, so
// the database is closed and the lock released while folder_ still exists.
class ReportFileLife : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        InstallWorksheetModules();
    }
    void TearDown() override {
        // The open report is process-wide, so a test that ends early would otherwise hand its
        // connection, lock and path to the next one.
        TakeOpenReportDatabase().reset();
        ReleaseReportLock();
        gCRFPath.clear();
    }
    NewReportIdentity Identity(const QString& name = QStringLiteral("TEST.CRF")) {
        return TestReportIdentity(folder_.filePath(name));
    }
    // Hidden names are included, so lock files, journals and temporary files show up and an exact
    // comparison proves that none was left.
    QStringList FolderFiles() { return FolderEntries(folder_.path()); }
    QString Path(const char* name) { return folder_.filePath(QString::fromLatin1(name)); }

    // A closed, compacted report at TEST.CRF with a committed marker row.
    QString MakeClosedReport() {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a QString.
        EXPECT_TRUE(BuildNewReportFile(Identity()));
        gDB->Execute(QStringLiteral("UPDATE HeaderLines SET LineText = ? WHERE LineNum = 1"),
                     {kMarker});
        // The close also takes the lock file away, so the tests can read, copy or overwrite
        // TEST.CRF with no connection on it.
        EXPECT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
        return Path("TEST.CRF");
    }
    // Opens the report and checks its committed rows.
    void ExpectOpensWithItsRows(const QString& path) {
        SetReportPath(path);
        const OpenOutcome opened = OpenReportAtCurrentPath();
        // A failed open leaves gDB null, so the checks below cannot run without this. It ends only
        // the helper; the calling test continues.
        ASSERT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
        EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT LineText FROM HeaderLines WHERE "
                                                 "LineNum = 1"))
                      .toText(),
                  kMarker);
        EXPECT_EQ(gProviderName, QStringLiteral("Prairie Health Center"));
        EXPECT_FALSE(gDB->TableExists(QStringLiteral("Unfinished")));
    }

    QTemporaryDir folder_;
    FixedClock clock_{QDate(2024, 3, 15), QTime(10, 30)};
};

TEST_F(ReportFileLife, NewReportHasCoreAndBuiltWorksheetTables) {
    ASSERT_TRUE(BuildNewReportFile(Identity()));
    // The report and, while it is open, its lock file.
    EXPECT_EQ(FolderFiles(),
              (QStringList{QStringLiteral(".TEST.CRF.corvale.lock"), QStringLiteral("TEST.CRF")}));
    ASSERT_NE(gDB, nullptr);
    for (const char* table : {"Worksheets", "Log", "Master", "HeaderLines", "A", "A1", "A2",
                              "A21p1", "A21p2", "NewCRFErrLog"})
        EXPECT_TRUE(gDB->TableExists(QString::fromLatin1(table))) << table;
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT ProviderNumber FROM Master")).toText(),
              QStringLiteral("14-1850"));
    EXPECT_EQ(gCRFTitle, QStringLiteral("TEST.CRF"));
    EXPECT_EQ(gCRFFolder, folder_.path());
    // Any SQLite tool can query and sort the report's text.
    EXPECT_EQ(StockQuery(gCRFPath, QStringLiteral("select CostCenter from A where CostCenter "
                                                  "like 'Phys%' order by CostCenter")),
              QStringList({QStringLiteral("Physical Therapist"), QStringLiteral("Physician"),
                           QStringLiteral("Physician Assistant"),
                           QStringLiteral("Physician Services Under Agreement")}));
}

TEST_F(ReportFileLife, TooLongIdentityIsRefusedBeforeAnythingIsWritten) {
    NewReportIdentity identity = Identity();
    // One character over the limit of 36 that the expected message names.
    identity.providerName = QString(37, u'x');
    // Has to exist before the build, since the refusal is reported through a message box as well
    // as by the false result.
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("at most 36"));
    EXPECT_FALSE(BuildNewReportFile(identity));
    EXPECT_FALSE(QFile::exists(identity.path));
    EXPECT_EQ(gDB, nullptr);
}

TEST_F(ReportFileLife, CloseCompactsToOneFileAndOpenReadsTheIdentity) {
    ASSERT_TRUE(BuildNewReportFile(Identity()));
    // Copied because the close empties gCRFPath, and the test opens the same file again by this
    // path.
    const QString path = gCRFPath;
    EXPECT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
    EXPECT_EQ(gDB, nullptr);
    EXPECT_TRUE(gCRFPath.isEmpty());
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("TEST.CRF")});

    // Cleared so that the name checked below can only have come from the file, not from the build
    // earlier in this test.
    gProviderName.clear();
    SetReportPath(path);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    ASSERT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
    EXPECT_EQ(gProviderName, QStringLiteral("Prairie Health Center"));
    EXPECT_EQ(gFYEnd, Identity().fyEnd);
}

TEST_F(ReportFileLife, CloseNeverCompactsOverADamagedReportNorWhenItCannot) {
    const QString path = MakeClosedReport();
    ExpectOpensWithItsRows(path);
    // A folder in the place of the report's journal: the compaction cannot be made.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("TEST.CRF-journal")));
    // SQLite cannot create its rollback journal where a folder already has that name. The hash is
    // taken after the open, so the comparison covers the close alone.
    QByteArray before = FileHash(path);
    CloseOutcome closed = CloseAndCompactReport();
    EXPECT_EQ(closed.result, CloseResult::NotCompacted);
    EXPECT_FALSE(closed.description.isEmpty());
    EXPECT_EQ(FileHash(path), before);
    // The folder has to go before the next open, so that the second failure is due to the damage
    // alone.
    ASSERT_TRUE(QDir(folder_.path()).rmdir(QStringLiteral("TEST.CRF-journal")));

    // Damaged while it was open: the check fails and the file is left as it is.
    ExpectOpensWithItsRows(path);
    // Damaged only after the open, because OpenReportAtCurrentPath refuses a damaged file and
    // there would be nothing to close.
    DamagePage(path);
    before = FileHash(path);
    closed = CloseAndCompactReport();
    EXPECT_EQ(closed.result, CloseResult::NotCompacted);
    // Either wording passes: SQLite's own message for corruption says that the disk image is
    // malformed.
    EXPECT_TRUE(closed.description.contains(QStringLiteral("damaged")) ||
                closed.description.contains(QStringLiteral("malformed")))
        << closed.description.toStdString();
    EXPECT_EQ(FileHash(path), before);
    // A close that does not compact still closes the report: the lock file is gone and the path is
    // forgotten.
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("TEST.CRF")});
    EXPECT_TRUE(gCRFPath.isEmpty());
}

// A report in a shared folder stays shared after Close rewrites it: its permission bits, and
// its group where the system allows (root here: any group).
TEST_F(ReportFileLife, CloseKeepsTheReportsPermissionsAndGroup) {
    const QString path = MakeClosedReport();
    const QByteArray name = QFile::encodeName(path);
    // Root may give a file to any group number, even one with no entry in the system. Another user
    // may choose only among its own groups, so the test takes the one it runs under.
    const gid_t group = ::geteuid() == 0 ? 4321 : ::getgid();
    // chmod is not subject to the umask, so all of 0666 is set. Under a umask of 022 a file newly
    // created with 0666 comes out as 0644, which is how a rewrite that ignored the old mode would
    // show.
    ASSERT_EQ(::chmod(name.constData(), 0666), 0);
    // An owner of -1 leaves the owner as it is and changes the group alone.
    ASSERT_EQ(::chown(name.constData(), static_cast<uid_t>(-1), group), 0);
    ExpectOpensWithItsRows(path);
    ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
    struct stat info {};
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    // st_mode also carries the file type: a regular file reads 0100666, and the mask leaves 0666.
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(info.st_gid, group);
}

// What a kill leaves in the folder at each step of Close, of New and of an edit: the report
// opens under its name with every committed row, and the next Close leaves the report alone.
TEST_F(ReportFileLife, EveryFolderStateAKillLeavesOpensWithItsRows) {
    const QString report = MakeClosedReport();
    const QString temporary = Path(".TEST.CRF.corvale-0c0c0c0c.tmp");
    const QByteArray good = ReadBytes(report);
    // A separate source for the states below, since the report itself is opened, compacted and
    // rewritten between them.
    QFile::copy(report, Path("compacted.copy"));
    // Each make starts from a folder holding just the good report and compacted.copy. The lambdas
    // capture the locals above by reference, which holds because they run inside this test.
    struct State {
        const char* name;
        std::function<void()> make;
    } states[] = {
        {"temporary file made, nothing in it", [&] { WriteBytes(temporary, QByteArray()); }},
        {"half the compacted copy written", [&] { WriteBytes(temporary, good.left(8192)); }},
        {"compacted copy written, its journal still beside it",
         [&] { CopyMidWrite(Path("compacted.copy"), temporary); }},
        {"whole compacted copy, not yet renamed",
         [&] { QFile::copy(Path("compacted.copy"), temporary); }},
        {"an edit of the report cut off mid-write",
         [&] { CopyMidWrite(Path("compacted.copy"), report); }},
        {"a new report half built under its temporary name",
         [&] { WriteBytes(Path(".TEST.CRF.corvale-1a2b3c4d.tmp"), good.left(4096)); }},
        {"left in write-ahead-log mode by another tool",
         [&] { StockExecute(report, QStringLiteral("PRAGMA journal_mode = WAL")); }},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        // Puts the good report back before each state. No connection may be open here, as the
        // bytes change under it, and the leftovers are removed next because QFile::copy does not
        // overwrite an existing file.
        WriteBytes(report, good);
        for (const QString& name : FolderFiles())
            if (name != u"TEST.CRF" && name != u"compacted.copy")
                QFile::remove(Path(name.toLatin1().constData()));
        // In the last state the change sits in the report itself: write-ahead-log mode is stored
        // in the database header and outlasts the connection that set it.
        state.make();
        ExpectOpensWithItsRows(report);
        EXPECT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
        QStringList left = FolderFiles();
        left.removeAll(QStringLiteral("compacted.copy"));
        // This name is left out of the comparison, so the test passes whether or not the file is
        // still there. The temporary file with 0c0c0c0c in its name is not left out and has to be
        // gone.
        left.removeAll(QStringLiteral(".TEST.CRF.corvale-1a2b3c4d.tmp"));
        EXPECT_EQ(left, QStringList{QStringLiteral("TEST.CRF")});
        // Opened once more to show that the compacted file still holds the rows, then closed so
        // that the next state can overwrite it.
        ExpectOpensWithItsRows(report);
        TakeOpenReportDatabase().reset();
    }
}

TEST_F(ReportFileLife, NewReportTakesItsNameOnlyWhenWhole) {
    const QString path = Path("TEST.CRF");
    WriteBytes(path, QByteArray("an older file the user chose to replace"));
    const QByteArray before = FileHash(path);
    // A copy to put back later: the replacement stays registered after the failed build, and the
    // second build would fail in it too.
    const WorksheetRoutines a1 = LookupWorksheetItem(QStringLiteral("A1"))->routines;
    WorksheetRoutines failing = a1;
    // Runs in the middle of the build, where the older file must still be untouched, and then
    // fails as a full disk would. It captures path and before by reference, so it must not be
    // called after this test ends.
    failing.makeTable = [&](const QString&) {
        EXPECT_EQ(FileHash(path), before); // still building under another name
        throw DbError(QStringLiteral("The disk is full."));
    };
    SetWorksheetRoutines(QStringLiteral("A1"), failing);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("The disk is full."));
        EXPECT_FALSE(BuildNewReportFile(Identity()));
    }
    SetWorksheetRoutines(QStringLiteral("A1"), a1);
    // After the failure the older file keeps its bytes and its name, and neither a temporary file
    // nor a lock file is left.
    EXPECT_EQ(FileHash(path), before);
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("TEST.CRF")});
    EXPECT_EQ(gDB, nullptr);
    EXPECT_TRUE(gCRFPath.isEmpty());

    ASSERT_TRUE(BuildNewReportFile(Identity()));
    // The report was built under a temporary name, yet the connection must know it by the final
    // one.
    EXPECT_EQ(gDB->Path(), path);
    EXPECT_EQ(FolderFiles(),
              (QStringList{QStringLiteral(".TEST.CRF.corvale.lock"), QStringLiteral("TEST.CRF")}));
}

TEST_F(ReportFileLife, FileWrittenWithTheProgramsOwnCollationOpensForEveryTool) {
    const QString path = MakeClosedReport();
    // The schema as files made before were written (the program's connections write no
    // schema by hand).
    StockExecute(path, QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql "
                                      "= replace(sql, 'COLLATE NOCASE', 'COLLATE JETTEXT') WHERE "
                                      "type = 'table'; PRAGMA writable_schema = OFF;"));
    {
        std::unique_ptr<Database> db = Database::Open(path);
        // The definitions now name another collation while the indexes were sorted under NOCASE,
        // so the indexes are rebuilt to match. The connection closes at the end of this block,
        // before the report is opened.
        db->Execute(QStringLiteral("REINDEX"));
    }
    ExpectOpensWithItsRows(path);
    // Opening has to rewrite the definitions, so that none still names the program's own
    // collation.
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE sql LIKE "
                                             "'%JETTEXT%'"))
                  .toDouble(),
              0);
    // SQLite cannot run a sort that needs a collation its connection lacks, so this query shows
    // that the column no longer depends on it. The four rows are the same four names that a new
    // report gives.
    EXPECT_EQ(StockQuery(path, QStringLiteral("select CostCenter from A where CostCenter like "
                                              "'Phys%' order by CostCenter"))
                  .size(),
              4);
}

// Whether a file is a report is decided before anything is written: a refused file keeps
// every byte, and nothing is left beside it.
TEST_F(ReportFileLife, RefusedFilesAreNotWritten) {
    const QString report = MakeClosedReport();
    const QByteArray good = ReadBytes(report);
    // Writes a good report under another name and alters it by the given SQL, so that the variant
    // has a single thing wrong with it.
    const auto reportWith = [&](const QString& name, const QString& change) {
        WriteBytes(Path(name.toLatin1().constData()), good);
        StockExecute(Path(name.toLatin1().constData()), change);
    };
    reportWith(QStringLiteral("wrong.CRF"), QStringLiteral("UPDATE Master SET FormNum = '224 '"));
    reportWith(QStringLiteral("noA.CRF"), QStringLiteral("DROP TABLE A"));
    reportWith(QStringLiteral("noWorksheets.CRF"), QStringLiteral("DROP TABLE Worksheets"));
    // Opening a file in write-ahead-log mode normally makes -wal and -shm files beside it; the
    // folder comparison at the end would catch any that stayed.
    StockExecute(Path("wal.CRF"), QStringLiteral("PRAGMA journal_mode = WAL; CREATE TABLE t (x); "
                                                 "INSERT INTO t VALUES (1)"));
    StockExecute(Path("longForm.CRF"),
                 QStringLiteral("CREATE TABLE Master (FormNum TEXT); INSERT INTO Master VALUES "
                                "('2552-10 hospital and health care complex')"));
    // The cut falls inside the last page of 4096 bytes, so the file is no longer a whole number of
    // pages.
    WriteBytes(Path("cut.CRF"), good.left(good.size() - 1000));
    WriteBytes(Path("damaged.CRF"), good);
    DamagePage(Path("damaged.CRF"));
    // SQLite takes a file of no bytes for a new, empty database, so this is an error for the
    // report code though not for SQLite.
    WriteBytes(Path("empty.CRF"), QByteArray());
    WriteBytes(Path("text.CRF"), QByteArray("Provider,Amount\r\n14-1850,12\r\n"));

    struct Case {
        const char* name;
        OpenResult result;
        const char* told; // in the form number or the description
    } cases[] = {
        {"wrong.CRF", OpenResult::WrongForm, "224 "},
        {"longForm.CRF", OpenResult::WrongForm, "2552-10 "},
        {"noA.CRF", OpenResult::Unreadable, "no table A"},
        {"noWorksheets.CRF", OpenResult::Unreadable, "no table Worksheets"},
        {"wal.CRF", OpenResult::Unreadable, "no cost report identity"},
        {"cut.CRF", OpenResult::Damaged, ""},
        {"damaged.CRF", OpenResult::Damaged, ""},
        {"empty.CRF", OpenResult::Unreadable, "format"},
        {"text.CRF", OpenResult::Unreadable, "format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.name);
        // The hash and the folder listing are both taken before the attempt, so that a lock, a
        // journal or a changed byte shows up afterwards.
        const QByteArray before = FileHash(path);
        const QStringList files = FolderFiles();
        SetReportPath(path);
        const OpenOutcome outcome = OpenReportAtCurrentPath();
        EXPECT_EQ(outcome.result, c.result) << outcome.description.toStdString();
        if (c.result == OpenResult::WrongForm) {
            // The form number is compared whole, with its trailing space: of "2552-10 hospital and
            // health care complex" the first eight characters come back.
            EXPECT_EQ(outcome.formNum, QString::fromLatin1(c.told));
        } else {
            EXPECT_FALSE(outcome.description.isEmpty());
            EXPECT_TRUE(outcome.description.contains(QString::fromLatin1(c.told)))
                << outcome.description.toStdString();
        }
        EXPECT_EQ(gDB, nullptr);
        // The path set just before the attempt is dropped again when the open fails.
        EXPECT_TRUE(gCRFPath.isEmpty());
        EXPECT_EQ(FileHash(path), before);
        EXPECT_EQ(FolderFiles(), files);
    }
}

// A file refused by the check on opening, or whose upgrade fails part-way, is refused as it
// was found: no step before the failure kept its change, no message table was left.
TEST_F(ReportFileLife, AFileWhoseUpgradeFailsKeepsEveryByte) {
    const QString report = MakeClosedReport();
    const QByteArray good = ReadBytes(report);
    struct Case {
        const char* name;
        const char* change;
        OpenResult result;
    } cases[] = {
        {"aWithoutLineNum.CRF", "ALTER TABLE A RENAME COLUMN LineNum TO LineNo",
         OpenResult::Unreadable},
        {"worksheetsWithoutCalcLvl.CRF",
         "ALTER TABLE Worksheets RENAME COLUMN Calc_Lvl TO CalcLevel", OpenResult::Unreadable},
        // Written past the column's width by a tool that ignores its check: refused before
        // the upgrade writes it.
        {"longCellS1p1.CRF",
         "PRAGMA ignore_check_constraints = ON; UPDATE S1p1 SET Col_2 = "
         "printf('%.10000c', 'x') WHERE LineNum = 10000",
         OpenResult::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(c.name);
        WriteBytes(path, good);
        StockExecute(path, QString::fromLatin1(c.change));
        // Taken after the change, so it is the altered file that has to survive the attempt.
        const QByteArray before = ReadBytes(path);
        const QStringList files = FolderFiles();
        SetReportPath(path);
        const OpenOutcome outcome = OpenReportAtCurrentPath();
        EXPECT_EQ(outcome.result, c.result) << outcome.description.toStdString();
        EXPECT_EQ(gDB, nullptr);
        EXPECT_TRUE(ReadBytes(path) == before);
        EXPECT_EQ(FolderFiles(), files);
        // The count comes back as text. A message table left behind by the failed upgrade would
        // make it 1.
        EXPECT_EQ(StockQuery(path, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name "
                                                  "= 'JunkErrLog'")),
                  QStringList{QStringLiteral("0")});
    }
}

// A worksheet table other than A may be missing (damaged, or a file made before its module):
// the report opens, the upgrade passes over the missing tables, and ReBuild can make them.
TEST_F(ReportFileLife, AReportLackingAWorksheetTableOtherThanAOpens) {
    const QString report = MakeClosedReport();
    StockExecute(report, QStringLiteral("DROP TABLE E; DROP TABLE B1; DROP TABLE S2"));
    ExpectOpensWithItsRows(report);
    // Opening does not make the missing tables, so code that reads a worksheet of an open report
    // has to allow for its absence. A missing A or Worksheets, by contrast, makes the open fail.
    for (const char* table : {"E", "B1", "S2"})
        EXPECT_FALSE(gDB->TableExists(QString::fromLatin1(table))) << table;
}

// With CRFLoc "None" the dialogs start in the user's home folder; after New or Save As they
// start beside the file just made, for this run only, until Open stores a folder.
TEST_F(ReportFileLife, ReportDialogsStartAtHomeThenBesideTheFileJustMade) {
    TemporarySettings settings;
    // A function rather than a stored request, so that each check sees the start folder as it is
    // at that moment.
    const auto dialog = [] {
        return ReportFileDialogRequest(FileDialogRequest::Kind::Open, QStringLiteral("Open"), 0);
    };
    EXPECT_EQ(dialog().startFolder, QDir::homePath());
    EXPECT_EQ(dialog().fileName, QDir::home().filePath(QStringLiteral("*.CRF")));

    ASSERT_TRUE(BuildNewReportFile(Identity()));
    EXPECT_EQ(dialog().startFolder, folder_.path());
    QTemporaryDir other;
    ASSERT_TRUE(CopyOpenReportTo(other.filePath(QStringLiteral("COPY.CRF"))));
    EXPECT_EQ(dialog().startFolder, other.path());
    EXPECT_EQ(dialog().fileName, other.filePath(QStringLiteral("*.CRF")));

    const QString opened = QStringLiteral("/srv/reports");
    // A stored folder takes precedence over the one remembered from Save As. It is returned as
    // stored; the test never creates it.
    SaveSetting(QStringLiteral("Corvale 224"), QStringLiteral("Startup"), QStringLiteral("CRFLoc"),
                opened);
    EXPECT_EQ(dialog().startFolder, opened);
}

TEST_F(ReportFileLife, SaveAsCopiesAndKeepsTheReportFolder) {
    ASSERT_TRUE(BuildNewReportFile(Identity()));
    const QString original = gCRFPath;
    // Copying the open report onto itself is refused, and the report stays open.
    EXPECT_FALSE(CopyOpenReportTo(original));
    EXPECT_NE(gDB, nullptr);

    QTemporaryDir other;
    const QString copy = other.filePath(QStringLiteral("COPY.CRF"));
    ASSERT_TRUE(CopyOpenReportTo(copy));
    // The copy becomes the open report, yet gCRFFolder keeps the folder of the original.
    EXPECT_EQ(gCRFPath, copy);
    EXPECT_EQ(gCRFTitle, QStringLiteral("COPY.CRF"));
    EXPECT_EQ(gCRFFolder, folder_.path());
    EXPECT_EQ(gDB->Path(), copy);
    EXPECT_TRUE(QFile::exists(original));
    // QDir::Hidden is needed to list the lock file, whose name begins with a dot.
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".COPY.CRF.corvale.lock"), QStringLiteral("COPY.CRF")}));
    // The original's lock went with it.
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("TEST.CRF")});

    // A copy that cannot be made leaves the open report as it was.
    EXPECT_FALSE(CopyOpenReportTo(other.filePath(QStringLiteral("no-folder/X.CRF"))));
    // The target's folder does not exist, so the first copy is still the open report.
    EXPECT_EQ(gCRFPath, copy);
    EXPECT_NE(gDB, nullptr);
}

// What a program killed while writing a new file left, hidden beside the report, goes when
// the folder is next used; a file another program is still writing stays, and so do the
// user's own hidden files and those of other programs named in the same fashion.
TEST_F(ReportFileLife, LeftoverTemporaryFilesGoWhenTheFolderIsNextUsed) {
    const QString report = MakeClosedReport();
    // Plays a writer still at work, so it has to live to the end of the test. Its .lock file is
    // expected to stay along with it.
    const TemporaryBeside live(Path("LIVE.CRF"));
    WriteBytes(live.path(), "still being written");
    const QString liveName = QFileInfo(live.path()).fileName();
    // Apart from the live file and its lock, these names lack the "corvale-" part that the
    // leftovers written in the loop carry.
    const QStringList kept = {QStringLiteral(".notes.tmp"),
                              QStringLiteral(".notes.1a2b3c4d.tmp"),
                              QStringLiteral(".notes.1a2b3c4d.tmp-journal"),
                              QStringLiteral(".TEST.CRF.00ff00ff.tmp.lock"),
                              liveName,
                              liveName + QStringLiteral(".lock")};
    WriteBytes(Path(".notes.tmp"), "the user's own");
    WriteBytes(Path(".notes.1a2b3c4d.tmp"), "another program's");
    WriteBytes(Path(".notes.1a2b3c4d.tmp-journal"), "its journal");
    WriteBytes(Path(".TEST.CRF.00ff00ff.tmp.lock"), "");
    // The uses share one folder, so NEXT.CRF and COPY.CRF stay there for the later ones. They are
    // not hidden and do not enter the comparison.
    struct Use {
        const char* what;
        std::function<void()> use;
    } uses[] = {
        {"New", [&] { ASSERT_TRUE(BuildNewReportFile(Identity(QStringLiteral("NEXT.CRF")))); }},
        {"Save As",
         [&] {
             ExpectOpensWithItsRows(report);
             // The open just above has already cleared the folder, so a new leftover is written
             // for Save As itself to remove.
             WriteBytes(Path(".TEST.CRF.corvale-1a2b3c4d.tmp"), "half a new report");
             ASSERT_TRUE(CopyOpenReportTo(Path("COPY.CRF")));
         }},
        {"Open", [&] { ExpectOpensWithItsRows(report); }},
    };
    for (const Use& use : uses) {
        SCOPED_TRACE(use.what);
        // Written anew for each use, because the one before removed them. They stand for a file,
        // its journal, a lock without a file and a file meant for another report, and all four
        // have to go whichever report is used.
        WriteBytes(Path(".TEST.CRF.corvale-1a2b3c4d.tmp"), "half a new report");
        WriteBytes(Path(".TEST.CRF.corvale-1a2b3c4d.tmp-journal"), "its journal");
        WriteBytes(Path(".OTHER.CRF.corvale-00ff00ff.tmp.lock"),
                   ""); // killed before its file was made
        WriteBytes(Path(".COPY.CRF.corvale-abcdef12.tmp"), "half a copy");
        use.use();
        // An open report has a hidden lock file of its own, which would otherwise appear in the
        // list below.
        TakeOpenReportDatabase().reset();
        ReleaseReportLock();
        QStringList hidden = FolderFiles().filter(QRegularExpression(QStringLiteral("^\\.")));
        // kept is in no particular order, so both lists are sorted before they are compared.
        hidden.sort();
        QStringList expected = kept;
        expected.sort();
        EXPECT_EQ(hidden, expected);
    }
}

} // namespace
