// The ECR build as the user meets it: the save dialog and the name test, the build minute
// and the clock, both files sealed and stamped, worksheet S, the copy hand-off, and every
// way out putting the program's shared state right.

#include "tests/filing/ecr_build_fixture.h"
#include "tests/filing/seal_tool.h"

#include "platform/db/database.h"
#include "platform/text_file.h"
#include "tests/support/file_hash.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 LastWriteSecond(const QString& path) {
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mtim.tv_sec : -1;
}

// A library that loads but has no EcrSeal: the Qt Core library this test runs with.
QString QtCoreLibrary() {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&qVersion), &info);
    return QFile::decodeName(info.dli_fname);
}

class EcrBuild : public EcrBuildFixture {
protected:
    // An electronic signature as another tool may have stored it, dated once given a name.
    static void StoreSignature(const FieldValue& first, const FieldValue& title,
                               const FieldValue& signedOn = FieldValue::date(45000)) {
        gDB->Execute(
            QStringLiteral("UPDATE Master SET ESFirstName = ?, ESLastName = ?, "
                           "ESTitle = ?, ESDate = ?"),
            {first, first.isNull() ? first : FieldValue(QStringLiteral("Lee")), title, signedOn});
    }
    static FieldValue ProviderNameCell() {
        return gDB->QueryValue(QStringLiteral("SELECT Col_1 FROM S1p1 WHERE LineNum = 1"));
    }
    // The hidden files the build writes under (and their lock files) still in the folder.
    QStringList HiddenTemporaries() const {
        return QDir(folder_.path())
            .entryList({QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden);
    }
    // A build that stopped at the step its last box names: the earlier pair (their hashes)
    // keeps its names and bytes, nothing of the build is left and everything is put right.
    void ExpectStoppedKeepingTheEarlierPair(const ScriptedMessageBoxes& boxes, const QString& step,
                                            const QByteArray& earlierEcr,
                                            const QByteArray& earlierPi) {
        ASSERT_FALSE(boxes.shown().empty());
        const QString box = boxes.shown().back().prompt;
        EXPECT_TRUE(box.contains(step)) << box.toStdString();
        EXPECT_TRUE(
            box.contains(QStringLiteral("The earlier files %1 and %2 are kept as they were.")
                             .arg(DefaultEcr(), DefaultPi())))
            << box.toStdString();
        EXPECT_EQ(handedOff_, QStringList());
        EXPECT_EQ(FileHash(DefaultEcr()), earlierEcr);
        EXPECT_EQ(FileHash(DefaultPi()), earlierPi);
        EXPECT_EQ(HiddenTemporaries(), QStringList());
        ExpectSharedStateRestored();
    }
};

TEST_F(EcrBuild, RealLibrarySealsBothFilesStampedAtTheBuildMinute) {
    SetEcrSealForTest({});
    Build({DefaultEcr()});

    ASSERT_EQ(dialogs_.size(), 1u);
    const FileDialogRequest& dialog = dialogs_.front();
    EXPECT_EQ(dialog.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(dialog.fileName, QStringLiteral("FQ141850.23A1"));
    EXPECT_EQ(dialog.filter, QStringLiteral("ECR files (FQ141850.23*)|FQ141850.23*"));
    EXPECT_EQ(dialog.flags, 0x806);
    EXPECT_EQ(dialog.startFolder, gCRFFolder);

    const auto [ecrResult, ecrFingerprint] = RunSealTool(DefaultEcr());
    const auto [piResult, piFingerprint] = RunSealTool(DefaultPi(), true);
    EXPECT_EQ(ecrResult, 0);
    EXPECT_EQ(piResult, 0);
    ASSERT_EQ(ecrFingerprint.size(), 76);
    ASSERT_EQ(piFingerprint.size(), 76);
    // The records carry the build minute.
    const QList<QByteArray> records = Contents(DefaultEcr()).split('\n');
    ASSERT_GT(records.size(), 2);
    EXPECT_TRUE(records.at(1).startsWith('1') && records.at(1).endsWith("10:15\r"))
        << records.at(1).toStdString();
    // The PI file: the whole report's print, one empty line, then the fingerprint lines.
    EXPECT_TRUE(Contents(DefaultPi()).contains("\r\n\r\n***FINGERPRINT Line 1 "));

    // Worksheet S printed with both fingerprints, in pieces of 30, 30 and 16, and the minute.
    const QString sheetS = QString::fromLatin1(Contents(FolderFile("SS141850.prt")));
    for (const QString& fingerprint : {ecrFingerprint, piFingerprint})
        for (const QString& piece :
             {fingerprint.left(30), fingerprint.mid(30, 30), fingerprint.mid(60)})
            EXPECT_TRUE(sheetS.contains(piece)) << piece.toStdString();
    EXPECT_TRUE(sheetS.contains(QStringLiteral("03/15/2024 10:15")));

    const qint64 minute = QDateTime(QDate(2024, 3, 15), QTime(10, 15)).toSecsSinceEpoch();
    EXPECT_EQ(LastWriteSecond(DefaultEcr()), minute);
    EXPECT_EQ(LastWriteSecond(DefaultPi()), minute);
    EXPECT_EQ(handedOff_, QStringList({DefaultEcr(), DefaultPi()}));
    EXPECT_EQ(lockCount_, 1);
    ExpectSharedStateRestored();
}

TEST_F(EcrBuild, ClockHeldAtTheMinuteWhileTheFilesAreWritten) {
    QStringList texts;
    seal_.during = [&](const FakeSealCall&) { texts = progress_; };
    // The held clock runs on from the minute no longer than the build has run.
    QElapsedTimer build;
    build.start();
    Build({DefaultEcr()});
    const QDateTime minute(QDate(2024, 3, 15), QTime(10, 15));
    const QDateTime latest = minute.addMSecs(build.elapsed());
    ASSERT_EQ(seal_.calls.size(), 2u);
    for (const FakeSealCall& call : seal_.calls) {
        EXPECT_EQ(call.ecrDateTime, QStringLiteral("03/15/2024 10:15"));
        EXPECT_GE(call.clock, minute);
        EXPECT_LE(call.clock, latest);
    }
    // The line never shows an empty text: the first is the first record type's.
    ASSERT_FALSE(progress_.isEmpty());
    EXPECT_EQ(progress_.front(), QStringLiteral("Producing Type 1"));
    EXPECT_FALSE(progress_.contains(QString()));
    EXPECT_TRUE(texts.contains(QStringLiteral("Process The PI File")));
    EXPECT_EQ(progress_.last(), QStringLiteral("Print The S Worksheet"));
    EXPECT_TRUE(progress_.contains(QStringLiteral("Producing Type 4 Record (Finger Print)")));
    ExpectSharedStateRestored();
}

TEST_F(EcrBuild, NamesAskedTestedAndRefused) {
    struct Case {
        QStringList typed; // in the row's folder unless absolute; "" cancels
        std::vector<std::pair<const char*, int>> boxes;
        const char* ecr; // nullptr: nothing written
        const char* pi;
    };
    const int no = vb::No, yes = vb::Yes, cancel = vb::Cancel, ok = vb::OK;
    const char* notGovernment = "not a goverment file name";
    const Case cases[] = {
        {{"fq141850.23b7"}, {}, "fq141850.23b7", "PI141850.23b7"},
        {{"FQ141850"}, {}, "FQ141850.23A1", "PI141850.23A1"},
        {{"REPORT.TXT"}, {{notGovernment, no}}, "REPORT.TXT", "PIPORT.TXT"},
        {{"REPORT.TXT", "FQ141850.23A1"}, {{notGovernment, yes}}, "FQ141850.23A1", "PI141850.23A1"},
        {{"REPORT.TXT"}, {{notGovernment, cancel}}, nullptr, nullptr},
        {{""}, {}, nullptr, nullptr},
        {{"PIPORT.TXT", ""}, {{notGovernment, no}, {"ECR file itself", ok}}, nullptr, nullptr},
        {{gCRFPath, ""}, {{notGovernment, no}, {"open report file", ok}}, nullptr, nullptr},
        {{QStringLiteral("d").repeated(200) + QStringLiteral("/FQ141850.23A1"), ""},
         {{"too long", ok}},
         nullptr,
         nullptr},
    };
    const QByteArray report = Contents(gCRFPath);
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.join(QLatin1Char('|')).toStdString());
        const QString rowFolder = FolderFile("row") + QString::number(++row);
        ASSERT_TRUE(QDir().mkpath(rowFolder));
        QStringList answers;
        for (const QString& typed : c.typed)
            answers << (typed.isEmpty() || typed.startsWith(QLatin1Char('/'))
                            ? typed
                            : rowFolder + QLatin1Char('/') + typed);
        ScriptedMessageBoxes boxes;
        for (const auto& [text, answer] : c.boxes)
            boxes.expect(QString::fromLatin1(text), answer);
        handedOff_.clear();
        Build(answers);

        if (c.ecr) {
            const QString ecr = rowFolder + QLatin1Char('/') + QString::fromLatin1(c.ecr);
            const QString pi = rowFolder + QLatin1Char('/') + QString::fromLatin1(c.pi);
            EXPECT_EQ(handedOff_, QStringList({ecr, pi}));
            EXPECT_TRUE(QFile::exists(ecr) && QFile::exists(pi));
        } else {
            EXPECT_EQ(handedOff_, QStringList());
            EXPECT_EQ(QDir(rowFolder).entryList(QDir::Files), QStringList());
        }
        if (!c.boxes.empty() && c.boxes.front().second != ok) {
            EXPECT_EQ(boxes.shown().front().title, QStringLiteral("Valid File?"));
            EXPECT_EQ(boxes.shown().front().style,
                      vb::YesNoCancel | vb::Question | vb::DefaultButton2);
        }
        if (answers.size() > 1) {
            EXPECT_EQ(dialogs_.at(1).startFolder, QFileInfo(answers.front()).path());
        }
        ExpectSharedStateRestored();
    }
    EXPECT_EQ(Contents(gCRFPath), report);
}

// Where the clock cannot be set, the build waits for second 0 or 1 of the next minute,
// counting down; each pause moves the test's clock on by a second.
TEST_F(EcrBuild, ClockThatRefusesWaitsForTheNextMinute) {
    struct Case {
        int second;
        bool debug;
        const char* firstWait; // nullptr: no wait
        QTime minute;
    };
    const Case cases[] = {
        {37, false, "Waiting 23 seconds for CMS timing requirement", QTime(10, 16)},
        {2, false, "Waiting 58 seconds for CMS timing requirement", QTime(10, 16)},
        {0, false, nullptr, QTime(10, 15)},
        {1, false, nullptr, QTime(10, 15)},
        {37, true, nullptr, QTime(10, 15)},
    };
    int pauses = 0;
    SetBuildClockSeamForTest({[] { return true; },
                              [&] {
                                  ++pauses;
                                  clock_.set(Clock::Now().addSecs(1));
                              }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        const QDateTime start(QDate(2024, 3, 15), QTime(10, 15, c.second));
        clock_.set(start);
        gDebug = c.debug;
        progress_.clear();
        seal_.calls.clear();
        pauses = 0;
        Build({DefaultEcr()});

        const QStringList waits = progress_.filter(QStringLiteral("Waiting"));
        if (c.firstWait) {
            ASSERT_FALSE(waits.isEmpty());
            EXPECT_EQ(waits.front(), QString::fromLatin1(c.firstWait));
            EXPECT_EQ(waits.back(), QStringLiteral("Waiting 1 seconds for CMS timing requirement"));
            EXPECT_EQ(waits.size(), 60 - c.second);
            EXPECT_EQ(pauses, 60 - c.second);
        } else {
            EXPECT_EQ(waits, QStringList());
        }
        ASSERT_FALSE(seal_.calls.empty());
        EXPECT_EQ(seal_.calls.front().ecrDateTime,
                  QStringLiteral("03/15/2024 ") + c.minute.toString(QStringLiteral("HH:mm")));
        // Not held back, so not put right: the clock reads on where the wait left it.
        ExpectSharedStateRestored(start.addSecs(pauses));
    }
}

// A PI attempt that fails is tried again and tells nothing: only when all three failed does
// the build say so, in one box that also says what the names hold.
TEST_F(EcrBuild, PiFileReadBackForItsFingerprintThreeTimes) {
    {
        seal_.piFailures = 2;
        ScriptedMessageBoxes boxes;
        Build({DefaultEcr()});
        EXPECT_EQ(boxes.shown().size(), 0u);
        EXPECT_EQ(seal_.piCalls(), 3);
        EXPECT_EQ(handedOff_, QStringList({DefaultEcr(), DefaultPi()}));
        EXPECT_TRUE(QFile::exists(FolderFile("SS141850.prt")));
    }
    QFile::remove(FolderFile("SS141850.prt"));
    handedOff_.clear();
    seal_.calls.clear();
    const QByteArray earlierEcr = Contents(DefaultEcr()), earlierPi = Contents(DefaultPi());
    {
        seal_.piFailures = 3;
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Government fingerprint program failed. Please call Kestrelon "
                                    "Systems, Inc.\n\nNo ECR or PI file of this build was left. "
                                    "The earlier files %1 and %2 are kept as they were.")
                         .arg(DefaultEcr(), DefaultPi()),
                     vb::OK);
        Build({DefaultEcr()});
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown().back().title, QStringLiteral("Critical Error"));
        EXPECT_EQ(boxes.shown().back().style, vb::OKOnly | vb::Critical);
        EXPECT_EQ(seal_.piCalls(), 3);
        EXPECT_EQ(handedOff_, QStringList());
        EXPECT_FALSE(QFile::exists(FolderFile("SS141850.prt")));
        // A sealed ECR file without its PI file is no filing: neither takes its name, and the
        // earlier build's files stay as they were.
        EXPECT_EQ(Contents(DefaultEcr()), earlierEcr);
        EXPECT_EQ(Contents(DefaultPi()), earlierPi);
        EXPECT_EQ(HiddenTemporaries(), QStringList());
    }
    ExpectSharedStateRestored();
}

// Every failure shows one box naming the step and the reason and puts everything right;
// the ECR and PI files it began are removed, sealed or not.
TEST_F(EcrBuild, FailuresEndTheBuildWithEverythingPutRight) {
    QFile blocker(FolderFile("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString ecrPath;
        std::string box;
    };
    const auto useLibrary = [](const QString& path) {
        SetEcrSealForTest({});
        SetEcrSealLibraryForTest(path);
    };
    const Case cases[] = {
        {"missing library", [&] { useLibrary(FolderFile("none/libecrseal.so")); }, DefaultEcr(),
         "none/libecrseal.so"},
        {"library without the export", [&] { useLibrary(QtCoreLibrary()); }, DefaultEcr(),
         "has no EcrSeal"},
        {"unwritable folder", [] {}, FolderFile("plain-file/FQ141850.23A1"),
         "The folder " + FolderFile("plain-file").toStdString() + " may not be written"},
        {"ECR seal refused", [this] { seal_.ecrResult = 2; }, DefaultEcr(), "Invalid file format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(DefaultEcr());
        UseFakeSeal();
        seal_ = {};
        c.arrange();
        ScriptedMessageBoxes boxes;
        boxes.expect(QString::fromStdString(c.box), vb::OK);
        Build({c.ecrPath});
        EXPECT_EQ(handedOff_, QStringList());
        EXPECT_FALSE(QFile::exists(c.ecrPath));
        EXPECT_FALSE(QFile::exists(DefaultPi()));
        EXPECT_FALSE(QFile::exists(FolderFile("SS141850.prt")));
        EXPECT_EQ(HiddenTemporaries(), QStringList());
        ExpectSharedStateRestored();
        SetEcrSealLibraryForTest(QString());
    }
}

// What is not a file under the ECR's or the PI's name in the build's folder (a folder of the
// user's, a link to one, a named pipe) is refused before anything is written, in one box
// naming it, and the build after it the same: nothing in the folder moves.
TEST_F(EcrBuild, ANameThatHoldsNoFileIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* kind;
        std::function<void(const QString&)> make;
    };
    const QString elsewhere = FolderFile("elsewhere");
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    const Case cases[] = {
        {"a folder",
         [](const QString& at) {
             ASSERT_TRUE(QDir().mkdir(at));
             QFile letter(at + QStringLiteral("/letter.txt"));
             ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
         }},
        {"a link to a folder", [&](const QString& at) { ASSERT_TRUE(QFile::link(elsewhere, at)); }},
        {"a named pipe",
         [](const QString& at) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0644), 0);
         }},
    };
    int row = 0;
    for (const Case& c : cases) {
        for (const char* name : {"FQ141850.23A1", "PI141850.23A1"}) {
            SCOPED_TRACE(std::string(c.kind) + " under " + name);
            const QDir folder(FolderFile("row") + QString::number(++row));
            ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
            const QString ecr = folder.filePath(QStringLiteral("FQ141850.23A1"));
            const QString pi = folder.filePath(QStringLiteral("PI141850.23A1"));
            const QString other = name[0] == 'F' ? pi : ecr;
            {
                QFile earlier(other);
                ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
                earlier.write("an earlier file\r\n");
            }
            c.make(folder.filePath(QString::fromLatin1(name)));
            const QStringList before =
                folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
            for (int run = 1; run <= 3; ++run) {
                ScriptedMessageBoxes boxes;
                boxes.expect(QStringLiteral("Step: Choosing the ECR file\nReason: %1 is %2, not a "
                                            "file: nothing was replaced; choose another folder "
                                            "or remove it.\n\nNo ECR or PI file of this build "
                                            "was left. The earlier file %3 is kept as it was.")
                                 .arg(folder.filePath(QString::fromLatin1(name)),
                                      QString::fromLatin1(c.kind), other));
                Build({ecr});
                EXPECT_EQ(boxes.shown().size(), 1u) << "run " << run;
                EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before)
                    << "run " << run;
                EXPECT_EQ(Contents(other), QByteArray("an earlier file\r\n"));
                EXPECT_TRUE(seal_.calls.empty());
                EXPECT_EQ(handedOff_, QStringList());
                ExpectSharedStateRestored();
            }
        }
    }
    EXPECT_TRUE(QFileInfo::exists(FolderFile("row1/FQ141850.23A1/letter.txt")));
}

// The last gate: a record that does not fit its layout stops the build before anything is
// sealed, in one box naming where it comes from, and the earlier pair keeps its names and
// bytes. Each row damages the report in a way no window allows.
TEST_F(EcrBuild, ARecordThatDoesNotFitItsLayoutStopsTheBuildBeforeTheSeal) {
    Build({DefaultEcr()});
    ASSERT_EQ(handedOff_.size(), 2);
    const QByteArray earlierEcr = FileHash(DefaultEcr()), earlierPi = FileHash(DefaultPi());
    const QString providerNumber = gProviderNumber;
    struct Case {
        const char* what;
        std::function<void()> damage;
        QString sentence;
    };
    const Case cases[] = {
        {"a record one byte short", [] { gProviderNumber = QStringLiteral("1"); },
         QStringLiteral("The ECR's first record (the report's identity) cannot be filed: its "
                        "provider number \"1\" takes 1 position where the record has 2.")},
        {"an amount wider than its field",
         [] {
             gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = ? WHERE LineNum = ?"),
                          {FieldValue(1e21), Currency::fromWhole(5)});
         },
         QStringLiteral("Worksheet A, Line 5, Column 1 cannot be filed: its value "
                        "1000000000000000000000 takes 22 positions where its field I16 has 16.")},
        {"a date text wider than its field",
         [] {
             gDB->Execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
             gDB->Execute(
                 QStringLiteral("UPDATE E1 SET Date = ? WHERE LineNum = ?"),
                 {FieldValue(QString(70, u'7')), *Currency::parse(QStringLiteral("3.01"))});
         },
         QStringLiteral("Worksheet E-1, Line 3.01, Column 1 cannot be filed: its value \"") +
             QString(40, u'7') + QStringLiteral("...\" is not a date for its field D10.")},
        // Texts stored by another tool with a control character: a line break would split
        // the sealed record, any other control reach the agency as a byte no layout has.
        {"a line feed in the signatory's title",
         [] { StoreSignature(QStringLiteral("Ann"), QStringLiteral("Chief\nOfficer")); },
         QStringLiteral("Worksheet S  Part-2, Line 3, Column 1 cannot be filed: its value holds "
                        "a line feed (character 10), which no ECR record may hold.")},
        {"a carriage return in the signatory's name",
         [] { StoreSignature(QStringLiteral("Ann\r"), QStringLiteral("CFO")); },
         QStringLiteral("Worksheet S  Part-2, Line 1, Column 1 cannot be filed: its value holds "
                        "a carriage return (character 13), which no ECR record may hold.")},
        {"a tab in the provider's name",
         [] {
             gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = ? WHERE LineNum = ?"),
                          {FieldValue(QStringLiteral("Prairie\tHealth")), Currency::fromWhole(1)});
         },
         QStringLiteral("Worksheet S-1  Part-1, Line 1, Column 1 cannot be filed: its value holds "
                        "a tab (character 9), which no ECR record may hold.")},
        {"a null character in a text of S-2",
         [] {
             gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = ? WHERE LineNum = ?"),
                          {FieldValue(QStringLiteral("Ann") + QChar(0) + QStringLiteral("Lee")),
                           Currency::fromWhole(17)});
         },
         QStringLiteral("Worksheet S-2, Line 17, Column 1 cannot be filed: its value holds "
                        "a null character (character 0), which no ECR record may hold.")},
    };
    const FieldValue providerName = ProviderNameCell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seal_ = {};
        handedOff_.clear();
        c.damage();
        ScriptedMessageBoxes boxes;
        if (gProviderNumber != providerNumber) // the default name is no government name then
            boxes.expect(QStringLiteral("not a goverment file name"), vb::No);
        boxes.expect(c.sentence, vb::OK);
        Build({DefaultEcr()});
        ExpectStoppedKeepingTheEarlierPair(
            boxes, QStringLiteral("Checking the ECR records against their layouts"), earlierEcr,
            earlierPi);
        EXPECT_TRUE(seal_.calls.empty());
        gProviderNumber = providerNumber;
        gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = NULL WHERE LineNum = ?"),
                     {Currency::fromWhole(5)});
        gDB->Execute(QStringLiteral("UPDATE E1 SET Date = NULL"));
        StoreSignature(FieldValue::null(), FieldValue::null(), FieldValue::null());
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = ? WHERE LineNum = ?"),
                     {providerName, Currency::fromWhole(1)});
        gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = NULL WHERE LineNum = ?"),
                     {Currency::fromWhole(17)});
    }
}

// The PI file's gate: a text the PI prints and the ECR does not carry (A-2's description of a
// line without an amount), stored by another tool with a control character, stops the build
// before the PI is sealed, in one box naming the cell; the earlier pair keeps its names and
// bytes. A build once it is mended seals no file holding a control character.
TEST_F(EcrBuild, APrintedTextWithAControlCharacterStopsTheBuildBeforeThePiSeal) {
    Build({DefaultEcr()});
    ASSERT_EQ(handedOff_.size(), 2);
    const QByteArray earlierEcr = FileHash(DefaultEcr()), earlierPi = FileHash(DefaultPi());
    const Currency line = Currency::fromWhole(3);
    const FieldValue description =
        gDB->QueryValue(QStringLiteral("SELECT Description FROM A2 WHERE LineNum = ?"), {line});
    const struct {
        const char* what;
        QString text;
        const char* held;
    } cases[] = {
        {"a NUL", QStringLiteral("Ann") + QChar(0) + QStringLiteral("Lee"),
         "a null character (character 0)"},
        {"a tab", QStringLiteral("Ann\tLee"), "a tab (character 9)"},
        {"an ESC", QStringLiteral("Ann\x1b") + QStringLiteral("Lee"),
         "an escape character (character 27)"},
        {"a line feed", QStringLiteral("Ann\nLee"), "a line feed (character 10)"},
        {"a carriage return", QStringLiteral("Ann\rLee"), "a carriage return (character 13)"},
        {"CR LF", QStringLiteral("Ann\r\nLee"), "a carriage return (character 13)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seal_ = {};
        handedOff_.clear();
        ASSERT_EQ(gDB->Execute(QStringLiteral("UPDATE A2 SET Description = ? WHERE LineNum = ?"),
                               {FieldValue(c.text), line}),
                  1);
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Worksheet A-2, Line 3, Description cannot be printed into "
                                    "the PI file: its text holds %1, which no PI line may hold.")
                         .arg(QString::fromLatin1(c.held)),
                     vb::OK);
        Build({DefaultEcr()});
        ExpectStoppedKeepingTheEarlierPair(
            boxes, QStringLiteral("Step: Writing and sealing the PI file"), earlierEcr, earlierPi);
        EXPECT_TRUE(std::none_of(seal_.calls.begin(), seal_.calls.end(),
                                 [](const FakeSealCall& call) { return call.printImage; }));
    }
    gDB->Execute(QStringLiteral("UPDATE A2 SET Description = ? WHERE LineNum = ?"),
                 {description, line});
    // A text of no worksheet (a page header's line) is named by the line of the PI file.
    gDB->Execute(QStringLiteral("UPDATE HeaderLines SET LineText = ? WHERE LineNum = 1"),
                 {FieldValue(QStringLiteral("Ann\tLee"))});
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("of the PI file cannot be written: it holds a tab (character "
                                    "9), which no PI line may hold."),
                     vb::OK);
        Build({DefaultEcr()});
        ExpectStoppedKeepingTheEarlierPair(
            boxes, QStringLiteral("Step: Writing and sealing the PI file"), earlierEcr, earlierPi);
    }
    gDB->Execute(QStringLiteral("UPDATE HeaderLines SET LineText = NULL"));
    Build({DefaultEcr()});
    ASSERT_EQ(handedOff_, QStringList({DefaultEcr(), DefaultPi()}));
    // A page's start line holds its form feed and orientation code; no other line a control.
    for (const QString& sealed : {DefaultEcr(), DefaultPi()})
        for (QByteArray fileLine : Contents(sealed).split('\n')) {
            if (fileLine.endsWith('\r'))
                fileLine.chop(1);
            if (fileLine == "\f" || fileLine == "\f\x01" || fileLine == "\f\x02")
                continue;
            const QString text = FromCp1252(fileLine);
            EXPECT_TRUE(std::none_of(text.begin(), text.end(),
                                     [](QChar c) { return IsControlCharacter(c.unicode()); }))
                << sealed.toStdString() << ": " << fileLine.toStdString();
        }
}

TEST_F(EcrBuild, WorksheetSFailureAfterBothSealsStillHandsTheFilesOn) {
    seal_.during = [](const FakeSealCall& call) {
        if (call.printImage)
            gDB->Execute(QStringLiteral("DELETE FROM Sp1 WHERE LineNum = ?"),
                         {Currency::fromWhole(4)});
    };
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Printing worksheet S"), vb::OK);
    Build({DefaultEcr()});
    EXPECT_EQ(handedOff_, QStringList({DefaultEcr(), DefaultPi()}));
    const qint64 minute = QDateTime(QDate(2024, 3, 15), QTime(10, 15)).toSecsSinceEpoch();
    EXPECT_EQ(LastWriteSecond(DefaultEcr()), minute);
    EXPECT_EQ(LastWriteSecond(DefaultPi()), minute);
    ExpectSharedStateRestored();
}

TEST_F(EcrBuild, ASecondBuildDuringABuildReturnsAtOnce) {
    // An unexpected second save dialog would fail the test.
    seal_.during = [this](const FakeSealCall&) {
        EXPECT_TRUE(windowsLocked_);
        BuildECR();
    };
    Build({DefaultEcr()});
    EXPECT_EQ(seal_.calls.size(), 2u);
    EXPECT_EQ(handedOff_.size(), 2);
}

} // namespace
