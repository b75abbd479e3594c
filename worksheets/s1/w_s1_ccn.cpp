/*
 * Vets a CCN typed for a consolidated site and puts it in the stored form. CheckCCN rewrites the
 * caller's entry as it goes, testing its shape, its last four digits, the report's own CCN and the
 * CCNs already in S1p1, and stops at the first refusal. NormalizedCCN is applied to the entry and
 * to the stored values, so both sides of the comparison have one form.
 */
#include "worksheets/s1/w_s1_ccn.h"

#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "worksheets/s1/w_s1.h"
#include "worksheets/s1/w_s1_lines.h"

namespace {

// Returns true because true means refused in CheckCCN, so one return statement both shows the box
// and reports the result.
bool Refuse(const QString& message, const QString& title) {
    MsgBox(message, vb::OKOnly | vb::Critical, title);
    return true;
}

} // namespace

bool IsValidCCNSuffix(const QString& suffix) {
    if (suffix.isEmpty())
        return true;
    for (QChar c : suffix)
        if (c < u'0' || c > u'9')
            return false;
    const int value = suffix.toInt();
    return (value >= 1000 && value <= 1199) || (value >= 1800 && value <= 1989);
}

QString NormalizedCCN(const QString& text) {
    const QString bare = StripChar(text.trimmed(), QStringLiteral("-")).toUpper();
    // "551800" and "55-1800" both give "55-1800", so normalising a stored CCN again does not
    // change it.
    if (bare.size() == 6 && IsAlphanumeric(bare))
        return bare.left(2) + u'-' + bare.right(4);
    return bare;
}

bool CheckCCN(QString& entry, const Currency& line) {
    if (entry.isEmpty())
        return false;
    // Only hyphens are dropped here, not blanks: an entry with a leading blank counts seven
    // characters and fails the size test.
    entry = StripChar(entry, QStringLiteral("-")).toUpper();
    if (entry.size() != 6 || !IsAlphanumeric(entry))
        return Refuse(QStringLiteral("CCN must be six alphanumeric characters."),
                      QStringLiteral("Entry Error"));
    entry = NormalizedCCN(entry);
    if (!IsValidCCNSuffix(entry.right(4)))
        return Refuse(
            QStringLiteral("The last four digits of the CCN can only be 1000-1199 and 1800-1989."),
            QStringLiteral("Invalid Entry"));
    if (entry == gProviderNumber)
        return Refuse(QStringLiteral("This CCN must not be equal to this cost report's CCN."),
                      QStringLiteral("Entry Error"));
    // Line 11's home-office CCN may be stored as typed: it is compared in the stored form.
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, Col_2, Col_3 FROM S1p1 WHERE (LineNum = ? OR (LineNum > "
                       "? AND LineNum < ?)) AND LineNum <> ? ORDER BY LineNum"),
        {S1Line(11), kSiteLineRun.low, kSiteLineRun.high, line});
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency other = rs.Field(0).toCurrency();
        const FieldValue used = rs.Field(other == S1Line(11) ? 2 : 1);
        if (NormalizedCCN(NzText(used)) == entry)
            return Refuse(QStringLiteral("This CCN must not be equal to the CCN used on line ") +
                              LineText(other),
                          QStringLiteral("Entry Error"));
    }
    return false;
}
