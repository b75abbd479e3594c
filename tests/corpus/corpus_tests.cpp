// The results corpus: every report of the seeds, made, calculated, checked, written as ECR
// records and printed, must give what its recording in data/ holds, made by the program at
// commit 04c599e, with the changes made on purpose since (data/intended.txt) applied. A
// difference fails with the seed and the first differing cell, record or line with both
// values. The README says how to run a larger set and how to record again.
//
// CORVALE_CORPUS_SEEDS=FIRST-LAST runs those seeds instead of the test command's own,
// CORVALE_CORPUS_DATA=FOLDER reads (or writes) the recordings there, and
// CORVALE_CORPUS_RECORD=1 writes each report's results as its recording instead of comparing.

#include "platform/msgbox.h"
#include "tests/corpus/corpus_report.h"
#include "tests/support/fixed_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The seeds of the test command: a minute or so on one core.
constexpr quint64 kFirstSeed = 1;
constexpr quint64 kLastSeed = 60;

std::vector<quint64> Seeds() {
    quint64 first = kFirstSeed, last = kLastSeed;
    const QString range = qEnvironmentVariable("CORVALE_CORPUS_SEEDS");
    if (!range.isEmpty()) {
        first = range.section(u'-', 0, 0).toULongLong();
        last = range.contains(u'-') ? range.section(u'-', 1, 1).toULongLong() : first;
    }
    std::vector<quint64> seeds;
    for (quint64 seed = first; seed <= last; ++seed)
        seeds.push_back(seed);
    return seeds;
}

QString RecordingOf(quint64 seed) {
    const QString folder = qEnvironmentVariableIsEmpty("CORVALE_CORPUS_DATA")
                               ? QStringLiteral(CORVALE_TEST_DATA_DIR)
                               : qEnvironmentVariable("CORVALE_CORPUS_DATA");
    return QDir(folder).filePath(QStringLiteral("seed_%1.corpus").arg(seed, 4, 10, QChar(u'0')));
}

// Where the line at index stands: its section, and for a table row the table, the row's
// line number and the column of the first cell that differs from other.
QString Place(const QStringList& lines, qsizetype index, const QString& other) {
    const QString line = lines.at(index);
    const QString kind = line.section(u'\t', 0, 0);
    if (kind == u"ecr" || kind == u"print") {
        qsizetype first = index;
        while (first > 0 && lines.at(first - 1).startsWith(kind + u'\t'))
            --first;
        return QStringLiteral("%1 line %2").arg(kind).arg(index - first + 1);
    }
    if (kind != u"row")
        return kind;
    qsizetype header = index;
    while (header > 0 && !lines.at(header).startsWith(u"table\t"))
        --header;
    const QStringList columns = lines.at(header).split(u'\t');
    const QStringList cells = line.split(u'\t'), otherCells = other.split(u'\t');
    qsizetype column = 1;
    while (column < cells.size() && column < otherCells.size() &&
           cells.at(column) == otherCells.at(column))
        ++column;
    return QStringLiteral("table %1, row %2 (first cell %3), column %4: %5 recorded, %6 now")
        .arg(columns.value(1))
        .arg(index - header)
        .arg(cells.value(1), columns.value(column + 1, QStringLiteral("(past the last)")),
             cells.value(column, QStringLiteral("(none)")),
             otherCells.value(column, QStringLiteral("(none)")));
}

// The first difference, described; "" when the two are equal.
QString FirstDifference(const QStringList& recorded, const QStringList& now) {
    const qsizetype common = std::min(recorded.size(), now.size());
    for (qsizetype i = 0; i < common; ++i)
        if (recorded.at(i) != now.at(i))
            return QStringLiteral("%1\n  recorded: %2\n  now:      %3")
                .arg(Place(recorded, i, now.at(i)), recorded.at(i), now.at(i));
    if (recorded.size() == now.size())
        return {};
    const bool longer = now.size() > recorded.size();
    return QStringLiteral("%1 lines recorded, %2 now; the first %3 line: %4")
        .arg(recorded.size())
        .arg(now.size())
        .arg(longer ? QStringLiteral("new") : QStringLiteral("missing"),
             (longer ? now : recorded).at(common));
}

// The changes made since the recordings on purpose (data/intended.txt): under "@ SEED", each
// "- LINE" of the seed's recording is replaced by the "+ LINE" after it. Empty when every
// change applied; otherwise the first recorded line that was not found.
QString ApplyIntendedChanges(quint64 seed, QStringList& recorded) {
    QFile file(
        QDir(QStringLiteral(CORVALE_TEST_DATA_DIR)).filePath(QStringLiteral("intended.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("intended.txt not read");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool ours = false;
    qsizetype from = 0; // a change applies after the one before it
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.startsWith(u"@ ")) {
            ours = line.mid(2).section(u' ', 0, 0).toULongLong() == seed;
            from = 0;
        } else if (ours && line.startsWith(u"- ") && i + 1 < lines.size() &&
                   lines.at(i + 1).startsWith(u"+ ")) {
            const qsizetype at = recorded.indexOf(line.mid(2), from);
            if (at < 0)
                return QStringLiteral("intended change not in the recording: ") + line.mid(2);
            recorded[at] = lines.at(i + 1).mid(2);
            from = at + 1;
        }
    }
    return {};
}

class Corpus : public ::testing::TestWithParam<quint64> {};

TEST_P(Corpus, GivesTheRecordedResults) {
    const quint64 seed = GetParam();
    // In memory where the machine has it: each report is written with the disk waits of a
    // real one, which on a disk cost ten times the calculation.
    const QTemporaryDir folder(
        QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/corvale-corpus-XXXXXX")
            : QDir::temp().filePath(QStringLiteral("corvale-corpus-XXXXXX")));
    ASSERT_TRUE(folder.isValid());
    const FixedClock clock(QDate(2024, 3, 15), QTime(10, 30));
    const MessageBoxHandler previous = SetMessageBoxHandler(DefaultAnswer);
    const QString path = MakeCorpusReport(seed, folder.path());
    SetMessageBoxHandler(previous);
    ASSERT_FALSE(path.isEmpty()) << "seed " << seed << ": New made no report";
    const QStringList now = CorpusResults(path);
    QFile recording(RecordingOf(seed));
    if (!qEnvironmentVariableIsEmpty("CORVALE_CORPUS_RECORD")) {
        ASSERT_TRUE(recording.open(QIODevice::WriteOnly)) << qPrintable(recording.fileName());
        recording.write(PackCorpusLines(now));
        return;
    }
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly))
        << "seed " << seed << ": no recording " << qPrintable(recording.fileName());
    QStringList recorded = UnpackCorpusLines(recording.readAll());
    const QString unapplied = ApplyIntendedChanges(seed, recorded);
    ASSERT_TRUE(unapplied.isEmpty()) << "seed " << seed << ": " << qPrintable(unapplied);
    const QString difference = FirstDifference(recorded, now);
    EXPECT_TRUE(difference.isEmpty()) << "seed " << seed << ": " << qPrintable(difference);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Corpus, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<quint64>& param) {
                             return "seed_" + std::to_string(param.param);
                         });

} // namespace
