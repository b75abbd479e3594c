/*
 * Loads the county file into gCBSA and checks a site's entries. CheckCBSA normalises all four
 * fields first, then branches on the flag: a rural code is judged by its last two characters
 * through the state code lookup and needs no table, while an urban one is searched for by state
 * and county in gCBSA, so LoadCBSATable must have run before.
 */
#include "shell/cbsa_table.h"

#include "platform/msgbox.h"
#include "shell/delimited_fields.h"
#include "shell/state_codes.h"

#include <QFile>
#include <QTextStream>
#include <optional>

QList<CBSARecord> gCBSA;

namespace {

// The counties of the 2018 delineation; reserving them spares regrowth while reading.
constexpr qsizetype kExpectedCounties = 3221;

// leftJustified pads but does not cut, so left cuts first: "NC" at width 4 becomes "NC" and two
// blanks.
QString FixedWidth(const QString& text, int width) {
    return text.left(width).leftJustified(width, u' ');
}

// The code of a line, or 0 when its field is not a whole number (a heading line).
int32_t ReadCode(const QString& field) {
    bool ok = false;
    const int32_t code = field.trimmed().toInt(&ok);
    return ok ? code : 0;
}

std::optional<CBSARecord> ReadRecord(const QString& line) {
    const QStringList fields = SplitDelimitedLine(line);
    // A field missing from a short line reads as empty, so a line with fewer than three fields
    // gets code 0 and is dropped.
    const auto field = [&fields](qsizetype i) { return i < fields.size() ? fields[i] : QString(); };
    CBSARecord record;
    record.CBSACode = ReadCode(field(2));
    if (record.CBSACode == 0)
        return std::nullopt;
    record.StateAbbr = FixedWidth(field(0).toUpper(), 2);
    record.CountyName = FixedWidth(field(1).toUpper(), kCountyNameWidth);
    record.RuralUrbanFlag = field(3).left(1);
    return record;
}

std::optional<int64_t> WholeNumber(const QString& text) {
    bool ok = false;
    const int64_t n = text.toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

QString CheckRuralCBSA(const QString& cbsa, const QString& state) {
    const QString stateCode = cbsa.right(2);
    // The lookup works on a copy, so the caller's state stays as it is; the message for result 0
    // names what the copy holds afterwards.
    QString owner = state;
    switch (LookupStateCode(owner, stateCode)) {
    case 2:
        return QString();
    case 0:
        return QStringLiteral("The CBSA ending in %1 is for the state of %2.")
            .arg(stateCode, owner);
    default:
        return QStringLiteral("The CBSA ending in %1 is to an unknown state.").arg(stateCode);
    }
}

QString CheckUrbanCBSA(FieldValue& cbsa, const QString& state, const QString& county) {
    if (gCBSA.isEmpty())
        return QStringLiteral("The state (%1) and county (%2) cannot be checked because %3 "
                              "was not found at start-up.")
            .arg(state, county, kCBSAFileName);
    for (const CBSARecord& record : gCBSA) {
        if (record.StateAbbr != state || record.CountyName.trimmed() != county)
            continue;
        QString message;
        // Text that is no whole number gives nullopt, which equals no code and so counts as a
        // mismatch.
        if (WholeNumber(cbsa.toText()) != record.CBSACode)
            message = QStringLiteral("The correct CBSA for %1, %2 is %3.")
                          .arg(record.CountyName.trimmed(), record.StateAbbr)
                          .arg(record.CBSACode);
        // Written only after the comparison and on a mismatch too: an entry of 11111 against a
        // record of 22222 returns the message and leaves 22222 in the field, so a second check
        // passes.
        cbsa = FieldValue(record.CBSACode);
        return message;
    }
    return QStringLiteral("The state (%1) and county (%2) are not approved.").arg(state, county);
}

} // namespace

void LoadCBSATable(const QString& programFolder) {
    // A failed load leaves the table empty, so a later call tries the file again.
    if (!gCBSA.isEmpty())
        return;
    QFile file(programFolder + u'/' + kCBSAFileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MsgBox(QStringLiteral("Unable to find %1. Please contact KSI.").arg(kCBSAFileName),
               vb::OKOnly);
        return;
    }
    gCBSA.reserve(kExpectedCounties);
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        if (auto record = ReadRecord(line))
            gCBSA.append(*record);
    }
    // Gives back what the reservation held beyond the records read.
    gCBSA.squeeze();
}

QString CheckCBSA(FieldValue& cbsa, FieldValue& state, FieldValue& county, FieldValue& ruralUrban) {
    cbsa = FieldValue(cbsa.toText().trimmed());
    state = FieldValue(state.toText().toUpper().trimmed());
    county = FieldValue(county.toText().toUpper().trimmed());
    ruralUrban = FieldValue(ruralUrban.toText().toUpper().left(1));

    // The length is tested before the flag, so a four-character code gets the length message
    // whatever its flag; the fields are already rewritten by then.
    const QString code = cbsa.toText();
    if (code.size() != 5)
        return QStringLiteral("The CBSA must be a valid five-position alphanumeric CBSA code.");
    const QString flag = ruralUrban.toText();
    if (flag == u"R")
        return CheckRuralCBSA(code, state.toText());
    if (flag == u"U")
        return CheckUrbanCBSA(cbsa, state.toText(), county.toText());
    return QStringLiteral("This CBSA does not have a valid Rural/Urban code.");
}
