/*
 * Checks that SetFileDate changes a file's last write time, to the whole second, and nothing else
 * about it. The times are read through stat before and after the call.
 */
#include "platform/file_times.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
struct FileTimes {
    timespec access{}, write{};
};

FileTimes TimesOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    return {info.st_atim, info.st_mtim};
}
} // namespace

TEST(FileTimes, SetsTheLastWriteTimeToTheLocalSecondOnly) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("FQ123456.23A1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\r\n");
    file.close();
    // Read after the close, so that the test's own writing cannot alter the times between the two
    // readings.
    const FileTimes before = TimesOf(path);

    // A Tuesday; the milliseconds are dropped.
    SetFileDate(path, QDateTime(QDate(2024, 3, 12), QTime(10, 15, 0, 750)));

    const FileTimes after = TimesOf(path);
    EXPECT_EQ(after.write.tv_sec, QDateTime(QDate(2024, 3, 12), QTime(10, 15)).toSecsSinceEpoch());
    // The 750 milliseconds passed in would show here as 750000000.
    EXPECT_EQ(after.write.tv_nsec, 0);
    EXPECT_EQ(after.access.tv_sec, before.access.tv_sec);
    EXPECT_EQ(after.access.tv_nsec, before.access.tv_nsec);
}

TEST(FileTimes, AMissingFileIsLeftSilently) {
    QTemporaryDir folder;
    // The folder "none" is not created, so the path's parent is missing as well as the file.
    const QString path = folder.filePath(QStringLiteral("none/FQ123456.23A1"));
    SetFileDate(path, QDateTime(QDate(2024, 3, 12), QTime(10, 15)));
    EXPECT_FALSE(QFile::exists(path));
}
