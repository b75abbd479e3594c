/*
 * Takes the first line of a text file, cuts its line ending and decodes it, falling back on the
 * built-in title without one.
 */
#include "app/print_title.h"

#include "platform/text_file.h"

#include <QDir>
#include <QFile>

QString ReadPrintTitle(const QString& programFolder) {
    QFile file(QDir(programFolder).filePath(QStringLiteral("PrtTitle.txt")));
    if (!file.open(QIODevice::ReadOnly) || file.atEnd())
        return kDefaultPrintTitle;
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // Written on Windows: code page 1252.
    return FromCp1252(line);
}
