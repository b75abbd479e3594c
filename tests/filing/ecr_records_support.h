#pragma once
// Runs record writers into a temporary ECR file and returns its records, one a line.

#include "filing/ecr_output.h"
#include "platform/text_file.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// The lines of the file written through `write`, split at CR LF (the final CR LF ends the
// last record and adds no line).
inline QStringList RecordsWrittenBy(const std::function<void(EcrOutput&)>& write) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("FQ.TEST"));
    {
        TextFileWriter file(path);
        EcrOutput out(file);
        write(out);
        file.close();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = FromCp1252(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
