#pragma once
// A file's bytes in one value, to check that a file was kept byte for byte:
//
//     const QByteArray before = FileHash(report);
//     ... // a refused or failed command
//     EXPECT_EQ(FileHash(report), before);

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

// The SHA-256 of the file's bytes; empty when the file cannot be read.
inline QByteArray FileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
