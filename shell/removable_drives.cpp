// Removable media: where the ECR and PI files are copied for submission. On Linux these are
// the mount points of block devices that the kernel marks removable (USB sticks, SD cards).

#include "shell/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

bool isOctalDigit(QChar c) {
    return c >= u'0' && c <= u'7';
}

// /proc/mounts writes blanks, tabs, line feeds and backslashes in paths as \ooo.
QString decodeMountField(const QString& field) {
    QString result;
    result.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // The last digit sits at i + 3, so a sequence cut short by the end of the field is copied
        // as it stands. For example, \040 is octal for 32, a blank, so MY\040DISK becomes MY DISK.
        if (field[i] == u'\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            result += QChar(field.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
        } else {
            result += field[i];
        }
    }
    return result;
}

QString readSysFile(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty string, so the caller's test against "1" simply fails.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The kernel ends such a value with a line feed, which would spoil the comparison.
    return QString::fromLatin1(file.readAll()).trimmed();
}

RemovableDrivesSource& TestSource() {
    static RemovableDrivesSource source;
    return source;
}

} // namespace

QStringList RemovableMountPoints(const QString& mountsText,
                                 const std::function<bool(const QString& device)>& isRemovable) {
    QStringList mountPoints;
    const QStringList lines = mountsText.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Splitting comes before decoding: a blank inside a path is still \040 here and can't
        // break the field in two.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        const QString device = decodeMountField(fields[0]);
        const QString mountPoint = decodeMountField(fields[1]);
        // A mount point already listed is passed over before isRemovable is asked.
        if (!mountPoints.contains(mountPoint) && isRemovable(device))
            mountPoints << mountPoint;
    }
    return mountPoints;
}

bool IsRemovableBlockDevice(const QString& device) {
    if (!device.startsWith(QStringLiteral("/dev/")))
        return false;
    // Follows links such as those under /dev/disk/by-uuid to the real node. The result is empty
    // when the device doesn't exist, and then the given path is used.
    const QString resolved = QFileInfo(device).canonicalFilePath();
    const QString name = QFileInfo(resolved.isEmpty() ? device : resolved).fileName();
    const QString sysEntry = QStringLiteral("/sys/class/block/") + name;
    if (name.isEmpty() || !QFileInfo::exists(sysEntry))
        return false;
    // The removable flag is read from the whole disk. For sdb1 the resolved folder ends in
    // /sdb/sdb1, so its parent names sdb.
    QString disk = name;
    if (QFileInfo::exists(sysEntry + QStringLiteral("/partition"))) {
        // A partition's sysfs folder lies inside its disk's folder.
        disk = QFileInfo(QFileInfo(sysEntry).canonicalFilePath()).dir().dirName();
    }
    return readSysFile(QStringLiteral("/sys/block/") + disk + QStringLiteral("/removable")) ==
           QStringLiteral("1");
}

RemovableDrivesSource SetRemovableDrivesForTest(RemovableDrivesSource source) {
    return std::exchange(TestSource(), std::move(source));
}

QStringList GetRemovableDrives() {
    // An installed source replaces the lookup completely.
    if (TestSource())
        return TestSource()();
    QFile mounts(QStringLiteral("/proc/mounts"));
    if (!mounts.open(QIODevice::ReadOnly))
        return {};
    return RemovableMountPoints(QString::fromUtf8(mounts.readAll()), IsRemovableBlockDevice);
}
