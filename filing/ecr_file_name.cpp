/*
 * Turns the report's identity and a chosen path into the names of the two filing files, and tests
 * whether those names can be used. MakeEcrNameParts supplies the pieces, which the default name,
 * the dialog filter, name completion and the government-name test all share. The PI path is
 * derived from the ECR path alone, so a change to the ECR name moves both files. Apart from
 * reading the resubmission count and looking up files on disk, the work is plain text handling.
 */
#include "filing/ecr_file_name.h"

#include "platform/clock.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "shell/globals.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
// The sealing library is handed the path in a buffer of 250 bytes with its NUL and refuses
// paths whose short form passes 200 characters.
constexpr qsizetype kMaxPathBytes = 199;

// The path up to, not including, its last "/" ("" at the root), and the name after it.
QString FolderOf(const QString& path) {
    // left() with a negative count returns the whole text, so the -1 for a path without "/" is
    // raised to 0.
    return path.left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 0));
}
QString FileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool IsSameFile(const QString& a, const QString& b) {
    // An empty path names no file, so an empty report path never blocks a choice.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a), second(b);
    // canonicalFilePath follows links but is empty for a missing file; without this test two
    // missing files would compare as equal.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}
} // namespace

QString EcrNameParts::defaultName() const {
    return base + QLatin1Char('.') + year + QLatin1Char('A') + resubmission;
}

QString EcrNameParts::filter() const {
    const QString pattern = base + QLatin1Char('.') + year + QLatin1Char('*');
    return QStringLiteral("ECR files (%1)|%1").arg(pattern);
}

EcrNameParts MakeEcrNameParts(const QString& providerNumber, double fyEnd,
                              const QString& resubmissions) {
    EcrNameParts parts;
    parts.base = QStringLiteral("FQ") + providerNumber.left(2) + providerNumber.right(4);
    parts.year = FromDateValue(fyEnd).date().toString(QStringLiteral("MM/dd/yyyy")).right(2);
    const double count =
        NzNumber(resubmissions.isEmpty() ? FieldValue::null() : FieldValue(resubmissions))
            .toDouble();
    // Only the last digit is kept: a count of 1 gives "2", a count of 9 gives 10 and so "0".
    parts.resubmission = FieldValue(count + 1).toText().back();
    return parts;
}

QString ReadResubmissionCount(Database& db) {
    Recordset rs = db.OpenSnapshot(QStringLiteral("SELECT Col_1 FROM Sp1 WHERE LineNum = ?"),
                                   {Currency::fromWhole(3)});
    return rs.Eof() ? QString() : NzText(rs.Field(0));
}

QString CompleteEcrPath(const QString& chosenPath, const EcrNameParts& parts) {
    const QString title = FileNameOf(chosenPath).toUpper();
    if (title.contains(QLatin1Char('.')))
        return chosenPath;
    return FolderOf(chosenPath) + QLatin1Char('/') + title + QLatin1Char('.') + parts.year +
           QLatin1Char('A') + parts.resubmission;
}

bool IsGovernmentName(const QString& fileName, const EcrNameParts& parts) {
    const QString title = fileName.toUpper();
    // "FQ123456.23" is 11 characters, so the letter stands at index 11 and the untested last
    // character at 12.
    if (title.size() != 13 || title.left(11) != parts.base + QLatin1Char('.') + parts.year)
        return false;
    const QChar letter = title.at(11);
    return letter >= QLatin1Char('A') && letter <= QLatin1Char('Z');
}

QString PiPathFor(const QString& ecrPath) {
    // "FQ123456.23A1" becomes "PI123456.23A1"; a name already beginning with "PI" maps to itself,
    // which RefusedPathsReason catches.
    return FolderOf(ecrPath) + QStringLiteral("/PI") + FileNameOf(ecrPath).mid(2);
}

QString RefusedPathsReason(const QString& ecrPath, const QString& piPath,
                           const QString& reportPath) {
    if (IsSameFile(ecrPath, reportPath) || IsSameFile(piPath, reportPath))
        return QStringLiteral("The ECR file and its PI file cannot replace the open report "
                              "file %1. Please choose another name.")
            .arg(reportPath);
    if (IsSameFile(ecrPath, piPath))
        return QStringLiteral("The PI file of %1 would be the ECR file itself. Please choose "
                              "a name that does not begin with \"PI\".")
            .arg(ecrPath);
    // The limit applies to the encoded bytes of the absolute path, so a relative path is measured
    // with its folder.
    for (const QString& path : {ecrPath, piPath})
        if (QFile::encodeName(QFileInfo(path).absoluteFilePath()).size() > kMaxPathBytes)
            return QStringLiteral("The path %1 is too long for the fingerprint program "
                                  "(%2 characters at most). Please choose a shorter folder "
                                  "or name.")
                .arg(path)
                .arg(kMaxPathBytes);
    return QString();
}
