// A report opened with a change of another program cut off beside it (its rollback journal
// left hot): the report's own journal is always played before the report is judged, the
// refusal that follows speaks of the report and of the change undone, and no advice leaves a
// change that was never committed in the file. A rollback the disk stops part way is never
// called done, and the half-restored file is never opened.

#include "store/report_file.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "store/new_report.h"
#include "tests/platform/raw_sqlite.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/database_file_calls.h"
#include "tests/support/file_hash.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/refused_database_write.h"
#include "worksheets/worksheet_modules.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Another program's change, never committed, on six worksheets.
const QString kNeverCommitted = QStringLiteral(
    "UPDATE Sp1 SET Col_2 = 777; UPDATE S1p1 SET Col_2 = 777; UPDATE S2 SET Col_2 = 777; "
    "UPDATE S3p1 SET Col_2 = 777; UPDATE S3p2 SET Col_2 = 777; UPDATE S3p3 SET Col_2 = 777;");
const QString kUndone = QStringLiteral("a change cut off before it was complete was undone");
const QString kNotUndone = QStringLiteral(
    "could not be undone; the journal beside it was kept; nothing is lost while it stays there; "
    "try again when the disk works");
const QString kMoveJournal = QStringLiteral("Move the journal file out of the folder");

// What a kill leaves at each point while sql runs on a plain connection to path: copies of the
// file and its journal (named after path, "-1", "-2" ...) taken before each write or
// truncation of the file and before its journal goes; path itself ends committed.
QStringList CutOffStates(const QString& path, const QString& sql) {
    QStringList states;
    const auto copy = [&] {
        const QString state = path + QStringLiteral("-%1").arg(states.size() + 1);
        QFile::remove(state);
        QFile::remove(Database::JournalPath(state));
        if (QFile::copy(path, state) &&
            QFile::copy(Database::JournalPath(path), Database::JournalPath(state)))
            states << state;
    };
    {
        const DatabaseFileCalls calls([&](const DatabaseFileCalls::Call& call) {
            using Kind = DatabaseFileCalls::Kind;
            if ((call.database && (call.kind == Kind::Write || call.kind == Kind::Truncate)) ||
                (call.kind == Kind::Delete &&
                 call.path == Database::JournalPath(path).toStdString()))
                copy();
            return SQLITE_OK;
        });
        StockExecute(path, sql);
    }
    return states;
}

struct CommittedDamage {
    const char* name;
    const char* damage; // committed before the change was cut off
    const char* says;   // a part of the refusal
    const char* mend;   // what the user then does with a stock tool
};

const CommittedDamage kDamages[] = {
    {"period", "UPDATE Master SET FYEnd = 'abc'", "The report has no valid cost reporting period",
     "UPDATE Master SET FYEnd = FYStart + 364"},
    {"line on no form", "UPDATE A SET LineNum = 0 WHERE LineNum = 491000",
     "Worksheet A (table A) has line 0, below its first line 1.",
     "UPDATE A SET LineNum = 491000 WHERE LineNum = 0"},
    {"text in a number cell", "UPDATE A SET Col_1 = 'abc' WHERE LineNum = 40000",
     "has the text \"abc\" in column Col_1 of line 4",
     "UPDATE A SET Col_1 = NULL WHERE LineNum = 40000"},
};

class CutOffChangeOpening : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        InstallWorksheetModules();
        ASSERT_TRUE(BuildNewReportFile(TestReportIdentity(made_)));
        ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
    }
    void TearDown() override { Close(); }
    static void Close() {
        TakeOpenReportDatabase().reset();
        ReleaseReportLock();
        gCRFPath.clear();
    }

    // A fresh copy of the report with damage committed and the change cut off beside it.
    QString ReportWithChangeCutOff(const QString& damage) {
        QFile::remove(report_);
        QFile::remove(journal_);
        EXPECT_TRUE(QFile::copy(made_, report_));
        if (!damage.isEmpty())
            StockExecute(report_, damage);
        LeaveCutOffChange(report_, kNeverCommitted);
        EXPECT_TRUE(QFile::exists(journal_));
        return report_;
    }
    OpenOutcome Open() {
        Close();
        SetReportPath(report_);
        return OpenReportAtCurrentPath();
    }
    // The rows of the six worksheets that hold the change never committed; read only once no
    // change waits in a journal (a stock connection would roll it back).
    int NeverCommittedRows() {
        EXPECT_EQ(Database::RollBackInterruptedWrite(report_).change, CutOffChange::None);
        int rows = 0;
        for (const char* table : {"Sp1", "S1p1", "S2", "S3p1", "S3p2", "S3p3"})
            rows += StockQuery(report_, QStringLiteral("SELECT count(*) FROM %1 WHERE Col_2 = 777")
                                            .arg(QLatin1String(table)))
                        .value(0)
                        .toInt();
        return rows;
    }

    QTemporaryDir folder_;
    FixedClock clock_{QDate(2024, 3, 15), QTime(10, 30)};
    const QString made_ = folder_.filePath(QStringLiteral("MADE.CRF"));
    const QString report_ = folder_.filePath(QStringLiteral("TEST.CRF"));
    const QString journal_ = Database::JournalPath(report_);
};

// Refused for a damage of its own: the change was undone first and the refusal says so, never
// that the journal is foreign; whether or not the user follows the advice the box gives, the
// mended report opens in its committed state.
TEST_F(CutOffChangeOpening,
       ARefusedReportsOwnJournalIsUndoneAndTheMendedReportHoldsWhatWasCommitted) {
    for (const CommittedDamage& row : kDamages) {
        for (const bool followAdvice : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (followAdvice ? ", advice followed" : ""));
            ReportWithChangeCutOff(QString::fromLatin1(row.damage));
            const OpenOutcome refused = Open();
            ASSERT_NE(refused.result, OpenResult::Opened);
            const QString box = refused.description + u' ' + RefusedFileSentence(refused);
            EXPECT_TRUE(box.contains(QString::fromUtf8(row.says))) << box.toStdString();
            EXPECT_TRUE(box.contains(kUndone)) << box.toStdString();
            EXPECT_EQ(refused.cutOff, CutOffChange::Undone);
            if (followAdvice && box.contains(kMoveJournal)) {
                ASSERT_TRUE(QFile::rename(journal_, journal_ + QStringLiteral(".moved")));
            }
            EXPECT_FALSE(QFile::exists(journal_));

            StockExecute(report_, QString::fromLatin1(row.mend));
            const OpenOutcome opened = Open();
            ASSERT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
            Close();
            EXPECT_EQ(NeverCommittedRows(), 0);
            QFile::remove(journal_ + QStringLiteral(".moved"));
        }
    }
}

// The disk refuses each write of the rollback in turn (a page, the truncation, the sync):
// the box says the change could not be undone and the journal was kept, and so it is, with
// every byte; nothing is opened. The next opening finishes the rollback. On a report with
// nothing else wrong, and on one refused after the rollback.
TEST_F(CutOffChangeOpening, ARollBackTheDiskStopsIsNeverCalledDoneAndTheNextOpeningFinishesIt) {
    for (const char* damage : {"", kDamages[0].damage}) {
        SCOPED_TRACE(*damage ? "refused after" : "nothing else wrong");
        int nth = 1;
        for (;; ++nth) {
            SCOPED_TRACE(nth);
            ReportWithChangeCutOff(QString::fromLatin1(damage));
            const QByteArray journalBytes = FileHash(journal_);
            OpenOutcome stopped;
            bool refused = false;
            {
                RefusedDatabaseWrite disk(nth);
                stopped = Open();
                refused = disk.refused();
            }
            if (!refused)
                break;
            EXPECT_EQ(stopped.result, OpenResult::ChangeNotUndone);
            EXPECT_TRUE(stopped.description.contains(kNotUndone))
                << stopped.description.toStdString();
            EXPECT_FALSE(stopped.description.contains(kUndone));
            EXPECT_EQ(RefusedFileSentence(stopped), QString());
            EXPECT_EQ(gDB, nullptr);
            EXPECT_EQ(FileHash(journal_), journalBytes);

            const OpenOutcome finished = Open();
            EXPECT_EQ(finished.result, *damage ? OpenResult::Unreadable : OpenResult::Opened)
                << finished.description.toStdString();
            if (*damage) {
                EXPECT_TRUE(RefusedFileSentence(finished).contains(kUndone));
            }
            Close();
            EXPECT_FALSE(QFile::exists(journal_));
            EXPECT_EQ(NeverCommittedRows(), 0);
        }
        // Several pages written back, then the sync.
        EXPECT_GT(nth, 4);
    }
}

// Another tool's compaction to a new page size, killed at each of its writes, leaves the
// report's own journal in the old page size beside a file whose header may already give the
// new one: it is rolled back, and the report opens in its committed state every time. Another
// database's journal beside the same file is refused as not the file's, never called a file
// cut off.
TEST_F(CutOffChangeOpening, ACompactionToANewPageSizeCutOffAnywhereOpensAsCommitted) {
    const QString other = folder_.filePath(QStringLiteral("other.db"));
    StockExecute(other, QStringLiteral("CREATE TABLE Other (x); INSERT INTO Other VALUES (1);"));
    CopyMidWrite(other, other + QStringLiteral(".copy"));
    const QString foreign = Database::JournalPath(other + QStringLiteral(".copy"));
    const QString committed = folder_.filePath(QStringLiteral("COMMITTED.CRF"));
    for (const int pageSize : {1024, 8192}) {
        SCOPED_TRACE(pageSize);
        QFile::remove(committed);
        ASSERT_TRUE(QFile::copy(made_, committed));
        const QByteArray before = FileHash(committed);
        const QStringList states =
            CutOffStates(committed, QStringLiteral("PRAGMA page_size = %1; VACUUM;").arg(pageSize));
        ASSERT_EQ(StockQuery(committed, QStringLiteral("PRAGMA page_size")).value(0),
                  QString::number(pageSize));
        EXPECT_GT(states.size(), 2);
        for (const QString& state : states) {
            SCOPED_TRACE(state.toStdString());
            const auto leave = [&](const QString& journal) {
                QFile::remove(report_);
                QFile::remove(journal_);
                ASSERT_TRUE(QFile::copy(state, report_));
                ASSERT_TRUE(QFile::copy(journal, journal_));
            };
            leave(foreign);
            const OpenOutcome refused = Open();
            EXPECT_EQ(refused.result, OpenResult::Unreadable);
            EXPECT_TRUE(refused.description.contains(QStringLiteral("does not belong to it")))
                << refused.description.toStdString();

            leave(Database::JournalPath(state));
            const CutOffRollBack rollBack = Database::RollBackInterruptedWrite(report_);
            EXPECT_EQ(rollBack.change, CutOffChange::Undone) << rollBack.reason.toStdString();
            EXPECT_EQ(FileHash(report_), before);
            EXPECT_FALSE(QFile::exists(journal_));

            leave(Database::JournalPath(state));
            const OpenOutcome opened = Open();
            EXPECT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
            Close();
            EXPECT_FALSE(QFile::exists(journal_));
        }
    }
}

} // namespace
