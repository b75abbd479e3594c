#pragma once
// The fingerprint tool (ecrseal, built beside the tests) run on a file, as one checks a filed
// file by hand. The test target defines CORVALE_ECRSEAL_TOOL as the tool's path.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <utility>

struct SealToolOutcome {
    int result = -1; // the tool's exit status, EcrSeal's result; -1 when it did not finish
    QString fingerprint;
};

// Checks the fingerprint lines of a filed file, writing nothing (--check); seal instead seals
// a file without lines. printImage for a PI file.
inline SealToolOutcome RunSealTool(const QString& path, bool printImage = false,
                                   bool seal = false) {
    QStringList arguments{path};
    if (!seal)
        arguments << QStringLiteral("--check");
    if (printImage)
        arguments << QStringLiteral("--print-image");
    QProcess tool;
    tool.start(QStringLiteral(CORVALE_ECRSEAL_TOOL), arguments);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit)
        return {};
    const QString output = QString::fromLatin1(tool.readAllStandardOutput());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Fingerprint: (\\S+)")).match(output);
    return {tool.exitCode(), match.captured(1)};
}
