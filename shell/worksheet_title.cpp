// The printed designation of a worksheet, read from its item code.

#include "shell/globals.h"

#include "shell/message_log.h"
#include "shell/missing_worksheet_message.h"

#include <QRegularExpression>

namespace {
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
} // namespace

QString MissingWorksheetMessage(const QString& item) {
    return QStringLiteral("The report file has no table of Worksheet %1. Rebuild it with "
                          "\"ReBuild A Worksheet\" and calculate again.")
        .arg(GetWorksheetTitle(item));
}

// Reads the code left to right into three pieces that are joined in a fixed order, wherever they
// stood in the code. "S1p2r07" gives "S-1", then "  Part-2", then "  Report 07" added to the part.
// The double spaces matter: WorksheetName searches for them.
QString GetWorksheetTitle(const QString& itemCode) {
    if (itemCode.isEmpty())
        return QString();
    // The worksheet: its letter, then each digit after a dash ("A21" is "A-2-1").
    QString prefix = itemCode.left(1);
    qsizetype pos = 1;
    for (; pos < itemCode.size() && isAsciiDigit(itemCode[pos]); ++pos)
        prefix += u'-' + itemCode[pos];

    QString part;
    QString suffix;
    while (pos < itemCode.size()) {
        const QChar c = itemCode[pos];
        if (c == u'A' || c == u'B') {
            // The worksheet's own letter is already taken, so the B of "Bp1" does not come here.
            suffix = QStringLiteral("  Part-") + c;
            pos += 1;
        } else if (c == u'p') {
            part = QStringLiteral("  Part-") + itemCode.mid(pos + 1, 1);
            // Skips the letter and one digit; this may step past the end of a short code, which
            // simply ends the loop.
            pos += 2;
        } else if (c == u'r') {
            part += QStringLiteral("  Report ") + itemCode.mid(pos + 1, 2);
            pos += 3;
        } else if (isAsciiDigit(c)) {
            pos += 1; // a stray digit: no item code has one here, so it is passed over
        } else {
            ShowMessage(
                QStringLiteral("Unknown Worksheet name (%1), please call KSI.").arg(itemCode),
                vb::Critical | vb::OKOnly);
            // The empty title also drops what was read so far, so callers get "" after the box.
            return QString();
        }
    }
    return prefix + part + suffix;
}

QString WorksheetName(const QString& itemCode) {
    static const QStringList kRoman{QStringLiteral("I"), QStringLiteral("II"),
                                    QStringLiteral("III")};
    QString name = GetWorksheetTitle(itemCode);
    static const QRegularExpression part(QStringLiteral("  Part-(\\w)"));
    // Ends because the replacement has no "  Part-" left to match. "S-3  Part-2" becomes "S-3 Part
    // II"; a letter converts to 0 and is kept, as is a number above 3.
    for (QRegularExpressionMatch found = part.match(name); found.hasMatch();
         found = part.match(name)) {
        const int number = found.captured(1).toInt();
        const QString label =
            number >= 1 && number <= kRoman.size() ? kRoman.at(number - 1) : found.captured(1);
        name.replace(found.capturedStart(), found.capturedLength(),
                     QStringLiteral(" Part ") + label);
    }
    return name.replace(QStringLiteral("  Report "), QStringLiteral(" Report "));
}
