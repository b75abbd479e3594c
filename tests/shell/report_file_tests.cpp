/*
 * Takes a report file through its life on disk: built, closed and compacted, opened again,
 * refused, and copied. The open report lives in globals: gDB is its connection, and gCRFPath,
 * gCRFTitle and gCRFFolder say where it is. BuildNewReportFile and CopyOpenReportTo leave a report
 * open, CloseAndCompactReport ends it and clears the path, and OpenReportAtCurrentPath needs
 * SetReportPath first. The tests look at both the globals and the files left behind.
 */
#include "shell/report_file.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "store/new_report.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/test_responder.h"
#include "worksheets/worksheet_modules.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unreadable file gives an empty array, while an empty file gives the 32-byte digest of no
// bytes, so the two stay distinct.
QByteArray Hash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class ReportFileLife : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        InstallWorksheetModules();
    }
    // Closes the report before folder_ is destroyed, and clears the path so that no later test
    // starts with it.
    void TearDown() override {
        TakeOpenReportDatabase().reset();
        gCRFPath.clear();
    }
    NewReportIdentity Identity(const QString& name = QStringLiteral("TEST.CRF")) {
        NewReportIdentity identity;
        identity.path = folder_.filePath(name);
        identity.formNum = QStringLiteral("224");
        identity.fyStart = ToDateValue(QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        identity.fyEnd = ToDateValue(QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
        identity.providerNumber = QStringLiteral("14-1850");
        identity.providerName = QStringLiteral("Prairie Health Center");
        return identity;
    }
    // Hidden files count too, so a leftover journal or temporary file would show.
    QStringList FolderFiles() { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder_;
    FixedClock clock_{QDate(2024, 3, 15), QTime(10, 30)};
};

TEST_F(ReportFileLife, NewReportHasCoreAndBuiltWorksheetTables) {
    ASSERT_TRUE(BuildNewReportFile(Identity()));
    ASSERT_NE(gDB, nullptr);
    // NewCRFErrLog is the log table of a message session with the prefix NewCRF; it stays in the
    // report after the session ends.
    for (const char* table : {"Worksheets", "Log", "Master", "HeaderLines", "A", "A1", "A2",
                              "A21p1", "A21p2", "NewCRFErrLog"})
        EXPECT_TRUE(gDB->TableExists(QString::fromLatin1(table))) << table;
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT ProviderNumber FROM Master")).toText(),
              QStringLiteral("14-1850"));
    EXPECT_EQ(gCRFTitle, QStringLiteral("TEST.CRF"));
    EXPECT_EQ(gCRFFolder, folder_.path());
}

TEST_F(ReportFileLife, TooLongIdentityIsRefusedBeforeAnythingIsWritten) {
    NewReportIdentity identity = Identity();
    // One character past the limit of 36.
    identity.providerName = QString(37, u'x');
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("at most 36"));
    EXPECT_FALSE(BuildNewReportFile(identity));
    EXPECT_FALSE(QFile::exists(identity.path));
    EXPECT_EQ(gDB, nullptr);
}

TEST_F(ReportFileLife, CloseCompactsToOneFileAndOpenReadsTheIdentity) {
    ASSERT_TRUE(BuildNewReportFile(Identity()));
    // Kept because closing clears gCRFPath.
    const QString path = gCRFPath;
    EXPECT_EQ(CloseAndCompactReport(), CloseResult::Compacted);
    EXPECT_EQ(gDB, nullptr);
    EXPECT_TRUE(gCRFPath.isEmpty());
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("TEST.CRF")});

    // Cleared so that the name checked below can only have come from the file, not from the build.
    gProviderName.clear();
    SetReportPath(path);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    ASSERT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
    EXPECT_EQ(gProviderName, QStringLiteral("Prairie Health Center"));
    EXPECT_EQ(gFYEnd, Identity().fyEnd);
}

TEST_F(ReportFileLife, CloseLeavesTheFileWhenItCannotBeMoved) {
    ASSERT_TRUE(BuildNewReportFile(Identity()));
    gCRFFolder = folder_.filePath(QStringLiteral("gone")); // no such folder: the move fails
    const QString path = gCRFPath;
    EXPECT_EQ(CloseAndCompactReport(), CloseResult::NotCompacted);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ReportFileLife, RefusedFilesAreNotWritten) {
    ASSERT_TRUE(BuildNewReportFile(Identity()));
    // The trailing space alone makes this another form: the number is compared exactly and
    // reported back unchanged.
    gDB->Execute(QStringLiteral("UPDATE Master SET FormNum = ?"), {QStringLiteral("224 ")});
    EXPECT_EQ(CloseAndCompactReport(), CloseResult::Compacted);

    struct Case {
        const char* name;
        QByteArray bytes; // empty name: the wrong-form report above
    };
    const QString wrongForm = folder_.filePath(QStringLiteral("TEST.CRF"));
    QFile::copy(wrongForm, folder_.filePath(QStringLiteral("wrong.CRF")));
    // wrong.CRF already exists as the copy, so its bytes are not written. SQLite takes a
    // zero-length file for a new, empty database, so empty.CRF checks that such a file is refused
    // and left at zero length.
    for (const Case& c : {Case{"wrong.CRF", {}}, Case{"empty.CRF", QByteArray()},
                          Case{"text.CRF", QByteArray("Provider,Amount\r\n14-1850,12\r\n")},
                          Case{"random.CRF", QByteArray(4096, '\x5A')}}) {
        SCOPED_TRACE(c.name);
        const QString path = folder_.filePath(QString::fromLatin1(c.name));
        if (!QFile::exists(path)) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        const QByteArray before = Hash(path);
        SetReportPath(path);
        const OpenOutcome outcome = OpenReportAtCurrentPath();
        const bool wrong = QString::fromLatin1(c.name) == u"wrong.CRF";
        EXPECT_EQ(outcome.result, wrong ? OpenResult::WrongForm : OpenResult::Unreadable);
        if (wrong)
            EXPECT_EQ(outcome.formNum, QStringLiteral("224 "));
        else
            EXPECT_FALSE(outcome.description.isEmpty());
        EXPECT_EQ(gDB, nullptr);
        EXPECT_TRUE(gCRFPath.isEmpty());
        EXPECT_EQ(Hash(path), before);
    }
}

TEST_F(ReportFileLife, SaveAsCopiesAndKeepsTheReportFolder) {
    ASSERT_TRUE(BuildNewReportFile(Identity()));
    const QString original = gCRFPath;
    // The report's own path is refused as a target, and the report stays open.
    EXPECT_FALSE(CopyOpenReportTo(original));
    EXPECT_NE(gDB, nullptr);

    QTemporaryDir other;
    const QString copy = other.filePath(QStringLiteral("COPY.CRF"));
    ASSERT_TRUE(CopyOpenReportTo(copy));
    EXPECT_EQ(gCRFPath, copy);
    EXPECT_EQ(gCRFTitle, QStringLiteral("COPY.CRF"));
    // The folder stays the original one although the path now lies elsewhere, while gDB is
    // connected to the copy, so later edits go there.
    EXPECT_EQ(gCRFFolder, folder_.path());
    EXPECT_EQ(gDB->Path(), copy);
    EXPECT_TRUE(QFile::exists(original));
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("COPY.CRF")});

    // A copy that cannot be made leaves the open report as it was.
    EXPECT_FALSE(CopyOpenReportTo(other.filePath(QStringLiteral("no-folder/X.CRF"))));
    // Still the first copy: path and connection change only once a new copy has been made.
    EXPECT_EQ(gCRFPath, copy);
    EXPECT_NE(gDB, nullptr);
}

} // namespace
