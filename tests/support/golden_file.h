#pragma once
// Byte-for-byte comparison of a written file with a golden file of the test's data folder
// (CORVALE_TEST_DATA_DIR).

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

inline QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The file must equal the golden file of the test's data folder byte for byte. A missing
// golden file fails; CORVALE_UPDATE_GOLDEN=1 writes it (and still fails) for review.
inline void ExpectGoldenFile(const QString& path, const QString& goldenName) {
    const QString golden = QDir(QStringLiteral(CORVALE_TEST_DATA_DIR)).filePath(goldenName);
    const QByteArray actual = ReadFileBytes(path);
    if (!QFile::exists(golden)) {
        if (qEnvironmentVariable("CORVALE_UPDATE_GOLDEN") == u"1") {
            QFile out(golden);
            if (out.open(QIODevice::WriteOnly))
                out.write(actual);
        }
        ADD_FAILURE() << "missing golden file " << golden.toStdString();
        return;
    }
    const QByteArray expected = ReadFileBytes(golden);
    if (actual == expected)
        return;
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual.at(at) == expected.at(at))
        ++at;
    ADD_FAILURE() << goldenName.toStdString() << " differs at byte " << at << ":\n  actual: "
                  << actual.mid(std::max<qsizetype>(at - 40, 0), 80).toStdString() << "\nexpected: "
                  << expected.mid(std::max<qsizetype>(at - 40, 0), 80).toStdString();
}
