// The copy of a filed file to a removable medium (temporary folders stand for the media) and
// the captions of the media's option buttons.

#include "filing/removable_copy.h"
#include "tests/filing/copy_test_files.h"
#include "tests/filing/pulled_medium.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/skip_group.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace {

TEST(RemovableDriveCaption, NamesTheMountPointsLastFolderAsAccessKey) {
    struct Case {
        const char* mountPoint;
        const char* caption;
    };
    const Case cases[] = {
        {"/media/ann/KINGSTON", "Copy To The &KINGSTON Drive"},
        {"/media/ann/SD CARD/", "Copy To The &SD CARD Drive"},
        {"/mnt/R&D", "Copy To The &R&&D Drive"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemovableDriveCaption(QString::fromUtf8(c.mountPoint)),
                  QString::fromUtf8(c.caption));
}

// The copy made in a child process that has left its privileges behind (a user namespace of
// its own), where permission bits bind even for root; its box, or nothing when no such
// namespace can be made here.
std::optional<QString> CopyErrorAsUnprivileged(const EcrFilePaths& sources, const QString& medium) {
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        QByteArray said = "\1";
        if (::unshare(CLONE_NEWUSER) == 0)
            said = CopyPairToMedium(sources, MediumAt(medium)).error.toUtf8();
        const bool written =
            ::write(channel[1], said.constData(), static_cast<size_t>(said.size())) == said.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray said;
    char block[4096];
    for (ssize_t got; (got = ::read(channel[0], block, sizeof block)) > 0;)
        said.append(block, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (child < 0 || said == "\1" || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return QString::fromUtf8(said);
}

class CopyToMedium : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(source_.isValid() && medium_.isValid());
        sources_ = {source_.filePath(QStringLiteral("FQ141850.23A1")),
                    source_.filePath(QStringLiteral("PI141850.23A1"))};
        WriteCopyTestFile(sources_.ecr, "1 new ECR\r\n");
        WriteCopyTestFile(sources_.pi, "new PI\r\n");
    }
    QString OnMedium(const char* name) const { return medium_.filePath(QString::fromLatin1(name)); }
    QStringList MediumFiles() const {
        return QDir(medium_.path()).entryList(QDir::Files | QDir::Hidden);
    }
    QStringList MediumTree() const { return Tree(medium_.path()); }
    // Everything in folder with its size: folders, links, pipes and what they hold too.
    static QStringList Tree(const QString& folder) {
        QStringList tree;
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            tree << path + u' ' + QString::number(it.fileInfo().size());
        }
        tree.sort();
        return tree;
    }
    QString CopyErrorStart(const QString& medium) const {
        return QStringLiteral(
                   "The following error occurred while coping %1 and %2 to %3 and %4.\r\r   ")
            .arg(sources_.ecr, sources_.pi, QDir(medium).filePath(QStringLiteral("FQ141850.23A1")),
                 QDir(medium).filePath(QStringLiteral("PI141850.23A1")));
    }
    QTemporaryDir source_;
    QTemporaryDir medium_;
    EcrFilePaths sources_;
};

TEST_F(CopyToMedium, ReplacesAnEarlierPairAndLeavesNoHiddenFile) {
    WriteCopyTestFile(OnMedium("FQ141850.23A1"), "an earlier and longer copy\r\n");
    WriteCopyTestFile(OnMedium("PI141850.23A1"), "an earlier PI\r\n");
    const PairCopyOutcome copied = CopyPairToMedium(sources_, MediumAt(medium_.path()));
    EXPECT_EQ(copied.error, QString());
    EXPECT_EQ(copied.warning, QString());
    EXPECT_EQ(ReadCopyTestFile(OnMedium("FQ141850.23A1")), QByteArray("1 new ECR\r\n"));
    EXPECT_EQ(ReadCopyTestFile(OnMedium("PI141850.23A1")), QByteArray("new PI\r\n"));
    EXPECT_EQ(MediumFiles(), (QStringList{"FQ141850.23A1", "PI141850.23A1"}));
}

// A copy that fails leaves the medium as it was and says what it holds, naming the files the
// user knows, never the hidden ones they are first written to.
TEST_F(CopyToMedium, AFailureKeepsWhatTheMediumHeldAndSaysWhat) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString medium;
        const char* holds;
    };
    const auto earlierPair = [this] {
        WriteCopyTestFile(OnMedium("FQ141850.23A1"), "earlier ECR\r\n");
        WriteCopyTestFile(OnMedium("PI141850.23A1"), "earlier PI\r\n");
    };
    const Case cases[] = {
        {"PI file gone, an earlier pair on the medium",
         [&] {
             earlierPair();
             QFile::remove(sources_.pi);
         },
         medium_.path(),
         "Neither file was copied to the medium. The earlier files %1 and %2 are kept as they "
         "were."},
        {"ECR file gone, only an earlier ECR file on the medium",
         [&] {
             WriteCopyTestFile(sources_.pi, "new PI\r\n");
             QFile::remove(sources_.ecr);
             QFile::remove(OnMedium("PI141850.23A1"));
         },
         medium_.path(),
         "Neither file was copied to the medium. The earlier file %1 is kept as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const QStringList before = MediumFiles();
        const QByteArray ecrBefore = ReadCopyTestFile(OnMedium("FQ141850.23A1"));
        const PairCopyOutcome copied = CopyPairToMedium(sources_, MediumAt(c.medium));
        const QString ecr = QDir(c.medium).filePath(QStringLiteral("FQ141850.23A1"));
        const QString pi = QDir(c.medium).filePath(QStringLiteral("PI141850.23A1"));
        EXPECT_TRUE(copied.error.startsWith(
            QStringLiteral(
                "The following error occurred while coping %1 and %2 to %3 and %4.\r\r   ")
                .arg(sources_.ecr, sources_.pi, ecr, pi)))
            << copied.error.toStdString();
        EXPECT_TRUE(copied.error.contains(QString::fromLatin1(c.holds).arg(ecr, pi)))
            << copied.error.toStdString();
        EXPECT_FALSE(copied.error.contains(QStringLiteral(".corvale")))
            << copied.error.toStdString();
        EXPECT_EQ(MediumFiles(), before);
        EXPECT_EQ(ReadCopyTestFile(OnMedium("FQ141850.23A1")), ecrBefore);
    }
}

// A medium pulled out while the earlier ECR file was set aside: the next copy puts it back
// first, so that a copy that then fails says truly that the earlier pair is kept.
TEST_F(CopyToMedium, APairLeftHalfReplacedIsMendedBeforeTheBoxSaysWhatTheMediumHolds) {
    WriteCopyTestFile(OnMedium(".FQ141850.23A1.corvale-old"), "earlier ECR\r\n");
    WriteCopyTestFile(OnMedium("PI141850.23A1"), "earlier PI\r\n");
    WriteCopyTestFile(OnMedium(".FQ141850.23A1.corvale-new"), "a new ECR\r\n");
    WriteCopyTestFile(OnMedium(".PI141850.23A1.corvale-new"), "a new PI\r\n");
    WriteCopyTestFile(OnMedium(".FQ141850.23A1.corvale-pair"),
                      QByteArray("FQ141850.23A1\0PI141850.23A1\0complete\0", 37));
    QFile::remove(sources_.pi);
    const PairCopyOutcome copied = CopyPairToMedium(sources_, MediumAt(medium_.path()));
    EXPECT_TRUE(
        copied.error.endsWith(QStringLiteral("The earlier files %1 and %2 are kept as they were.")
                                  .arg(OnMedium("FQ141850.23A1"), OnMedium("PI141850.23A1"))))
        << copied.error.toStdString();
    EXPECT_EQ(ReadCopyTestFile(OnMedium("FQ141850.23A1")), QByteArray("earlier ECR\r\n"));
    EXPECT_EQ(ReadCopyTestFile(OnMedium("PI141850.23A1")), QByteArray("earlier PI\r\n"));
    EXPECT_EQ(MediumFiles(), (QStringList{"FQ141850.23A1", "PI141850.23A1"}));
}

// A medium pulled out at each change the copy makes on it (a rename, a removal, a sync), the
// calls after it failing too: the box says the earlier files could not all be put back only
// when a name does not hold its earlier file, and a folder that could not be synced after they
// were put back is said as such.
TEST_F(CopyToMedium, APulledMediumsBoxSaysWhatTheNamesHold) {
    const QByteArray earlierEcr("earlier ECR\r\n"), earlierPi("earlier PI\r\n");
    const QString ecr = OnMedium("FQ141850.23A1"), pi = OnMedium("PI141850.23A1");
    int earlierKept = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(nth);
        QDir(medium_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(medium_.path()));
        WriteCopyTestFile(ecr, earlierEcr);
        WriteCopyTestFile(pi, earlierPi);
        PairCopyOutcome copied;
        {
            const PulledMedium medium(nth);
            copied = CopyPairToMedium(sources_, MediumAt(medium_.path()));
            if (!medium.pulled())
                break;
        }
        const bool earlierPair =
            ReadCopyTestFile(ecr) == earlierEcr && ReadCopyTestFile(pi) == earlierPi;
        const bool newPair = ReadCopyTestFile(ecr) == QByteArray("1 new ECR\r\n") &&
                             ReadCopyTestFile(pi) == QByteArray("new PI\r\n");
        const QString box = copied.error + copied.warning;
        EXPECT_EQ(box.contains(QStringLiteral("could not all be put back")),
                  !earlierPair && !newPair)
            << box.toStdString();
        if (earlierPair) {
            ++earlierKept;
            EXPECT_TRUE(copied.error.endsWith(
                QStringLiteral("The earlier files %1 and %2 are kept as they were.").arg(ecr, pi)))
                << box.toStdString();
        }
        // Set aside and put back, but not brought to the disk.
        if (earlierPair && box.contains(QStringLiteral("could not be set aside"))) {
            EXPECT_TRUE(box.contains(QStringLiteral("but the folder %1 could not be brought to "
                                                    "the disk afterwards: Input/output error")
                                         .arg(medium_.path())))
                << box.toStdString();
        }
        EXPECT_FALSE(box.contains(QStringLiteral(".corvale"))) << box.toStdString();
    }
    EXPECT_GT(earlierKept, 2);
}

// An earlier file on the medium the user may not replace (read-only, or another user's in a
// folder everyone may write, without the sticky bit) is refused naming it, as the ECR build
// refuses it, and the earlier pair keeps every byte.
TEST_F(CopyToMedium, AnEarlierFileTheUserMayNotReplaceIsRefusedNamingIt) {
    struct Case {
        const char* what;
        const char* name;
        std::function<bool(const QString&)> protect; // false: cannot be made here
    };
    const Case cases[] = {
        {"a read-only ECR file", "FQ141850.23A1",
         [](const QString& path) {
             return ::chmod(QFile::encodeName(path).constData(), 0444) == 0;
         }},
        {"a read-only PI file", "PI141850.23A1",
         [](const QString& path) {
             return ::chmod(QFile::encodeName(path).constData(), 0444) == 0;
         }},
        {"another user's PI file", "PI141850.23A1",
         [](const QString& path) {
             return ::chown(QFile::encodeName(path).constData(), 4321, 4321) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QTemporaryDir medium;
        ASSERT_EQ(::chmod(QFile::encodeName(medium.path()).constData(), 0777), 0);
        const QString ecr = medium.filePath(QStringLiteral("FQ141850.23A1"));
        const QString pi = medium.filePath(QStringLiteral("PI141850.23A1"));
        WriteCopyTestFile(ecr, "earlier ECR\r\n");
        WriteCopyTestFile(pi, "earlier PI\r\n");
        const QString guarded = medium.filePath(QString::fromLatin1(c.name));
        if (!c.protect(guarded))
            SKIP_GROUP("namespaces", std::string("this user cannot make ") + c.what);
        const QStringList before = Tree(medium.path());
        const std::optional<QString> error = CopyErrorAsUnprivileged(sources_, medium.path());
        if (!error)
            SKIP_GROUP("namespaces", "no user namespace can be made here");
        EXPECT_EQ(*error, CopyErrorStart(medium.path()) +
                              QStringLiteral("The file %1 is read-only, or your user may not "
                                             "change it: it is not replaced. Choose another name, "
                                             "or make the file writable first.\r\rNeither file "
                                             "was copied to the medium. The earlier files %2 and "
                                             "%3 are kept as they were.")
                                  .arg(guarded, ecr, pi));
        EXPECT_EQ(Tree(medium.path()), before);
        EXPECT_EQ(ReadCopyTestFile(ecr), QByteArray("earlier ECR\r\n"));
        EXPECT_EQ(ReadCopyTestFile(pi), QByteArray("earlier PI\r\n"));
    }
}

// A folder pulled out with its medium, or never there: nothing is made in its place.
TEST_F(CopyToMedium, AMediumNoLongerThereIsRefusedAndNothingIsMade) {
    const QString pulled = medium_.filePath(QStringLiteral("pulled"));
    ASSERT_TRUE(QDir().mkdir(pulled));
    const RemovableMedium chosen = MediumAt(pulled);
    ASSERT_TRUE(QDir().rmdir(pulled));
    for (const RemovableMedium& medium : {chosen, MediumAt(pulled)}) {
        const PairCopyOutcome copied = CopyPairToMedium(sources_, medium);
        EXPECT_EQ(copied.error, CopyErrorStart(pulled) +
                                    QStringLiteral("Copying to %1 stopped: the medium is no longer "
                                                   "there; nothing was copied.")
                                        .arg(pulled));
        EXPECT_FALSE(QFileInfo::exists(pulled));
    }
}

// What is not a file under a filed name on the medium (a folder of the user's, a link to one,
// a device, a named pipe, a socket) is never moved aside: each copy is refused naming it, and the
// next copy the same, nothing on the medium moved.
TEST_F(CopyToMedium, ANameThatHoldsNoFileIsRefusedEveryTimeAndNothingMoves) {
    struct Case {
        const char* kind;
        std::function<void(const QString&)> make;
    };
    const QString elsewhere = source_.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    const Case cases[] = {
        {"a folder",
         [](const QString& at) {
             ASSERT_TRUE(QDir().mkdir(at));
             WriteCopyTestFile(at + QStringLiteral("/letter.txt"), "the user's own file\n");
         }},
        {"a link to a folder", [&](const QString& at) { ASSERT_TRUE(QFile::link(elsewhere, at)); }},
        {"a link to a device",
         [](const QString& at) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), at)); }},
        {"a named pipe",
         [](const QString& at) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0644), 0);
         }},
        {"a socket",
         [](const QString& at) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(at);
             ASSERT_LT(static_cast<size_t>(name.size()), sizeof address.sun_path);
             qstrcpy(address.sun_path, name.constData());
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         }},
    };
    for (const Case& c : cases) {
        for (const QString& name :
             {QStringLiteral("FQ141850.23A1"), QStringLiteral("PI141850.23A1")}) {
            SCOPED_TRACE(std::string(c.kind) + " under " + name.toStdString());
            const QTemporaryDir medium;
            const QString other =
                medium.filePath(name.startsWith(u'F') ? QStringLiteral("PI141850.23A1")
                                                      : QStringLiteral("FQ141850.23A1"));
            WriteCopyTestFile(other, "an earlier file\r\n");
            c.make(medium.filePath(name));
            const QStringList before = Tree(medium.path());
            for (int run = 1; run <= 3; ++run) {
                const PairCopyOutcome copied = CopyPairToMedium(sources_, MediumAt(medium.path()));
                EXPECT_EQ(copied.error,
                          CopyErrorStart(medium.path()) +
                              QStringLiteral("%1 is %2, not a file: nothing was replaced; choose "
                                             "another folder or remove it.\r\rNeither file was "
                                             "copied to the medium. The earlier file %3 is kept "
                                             "as it was.")
                                  .arg(medium.filePath(name), QString::fromLatin1(c.kind), other))
                    << "run " << run;
                EXPECT_EQ(Tree(medium.path()), before) << "run " << run;
            }
        }
    }
}

// A folder an earlier program set aside under a hidden name (it may hold the user's files) is
// named where it is, and nothing moves, until the user gives it another name: left alone, or
// with the list of a saving the earlier program could not undo because of it (the folder
// cannot go back over the file under its name), which is brought to its end once and never
// promised again.
TEST_F(CopyToMedium, AFolderSetAsideEarlierIsNamedUntilTheUserMovesIt) {
    struct Case {
        const char* what;
        bool listed;
    };
    for (const Case& c : {Case{"left alone", false}, Case{"in an unfinished saving", true}}) {
        SCOPED_TRACE(c.what);
        QDir(medium_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(medium_.path()));
        const QString aside = OnMedium(".PI141850.23A1.corvale-old");
        ASSERT_TRUE(QDir().mkdir(aside));
        WriteCopyTestFile(aside + QStringLiteral("/letter.txt"), "the user's own file\n");
        WriteCopyTestFile(OnMedium("FQ141850.23A1"), "earlier ECR\r\n");
        WriteCopyTestFile(OnMedium("PI141850.23A1"), "earlier PI\r\n");
        const QStringList before = MediumTree();
        if (c.listed) {
            WriteCopyTestFile(OnMedium(".FQ141850.23A1.corvale-new"), "a new ECR\r\n");
            WriteCopyTestFile(OnMedium(".PI141850.23A1.corvale-new"), "a new PI\r\n");
            WriteCopyTestFile(OnMedium(".FQ141850.23A1.corvale-pair"),
                              QByteArray("FQ141850.23A1\0PI141850.23A1\0complete\0", 37));
        }
        for (int run = 1; run <= 2; ++run) {
            const PairCopyOutcome copied = CopyPairToMedium(sources_, MediumAt(medium_.path()));
            EXPECT_EQ(
                copied.error,
                CopyErrorStart(medium_.path()) +
                    QStringLiteral("The folder %1 holds a folder under the hidden name "
                                   ".PI141850.23A1.corvale-old, set aside there by an earlier "
                                   "saving of FQ141850.23A1 and PI141850.23A1; it may hold "
                                   "your files. Nothing was replaced: give it another name, "
                                   "then try again.\r\rNeither file was copied to the medium. "
                                   "The earlier files %2 and %3 are kept as they were.")
                        .arg(medium_.path(), OnMedium("FQ141850.23A1"), OnMedium("PI141850.23A1")));
            EXPECT_EQ(MediumTree(), before);
        }
        ASSERT_TRUE(QFile::rename(aside, OnMedium("kept")));
        const PairCopyOutcome copied = CopyPairToMedium(sources_, MediumAt(medium_.path()));
        EXPECT_EQ(copied.error, QString());
        EXPECT_EQ(ReadCopyTestFile(OnMedium("PI141850.23A1")), QByteArray("new PI\r\n"));
        EXPECT_EQ(ReadCopyTestFile(OnMedium("kept/letter.txt")),
                  QByteArray("the user's own file\n"));
    }
}

} // namespace
