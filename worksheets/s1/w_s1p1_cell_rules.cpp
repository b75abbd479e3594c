#include "worksheets/s1/w_s1p1_cell_rules.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/cbsa_table.h"
#include "shell/globals.h"
#include "shell/state_codes.h"
#include "store/ecr_field_format.h"
#include "worksheets/s1/w_s1_ccn.h"
#include "worksheets/s1/w_s1_lines.h"

namespace {

const QString kInvalidEntry = QStringLiteral("Error: Invalid Entry");
const QString kEntryError = QStringLiteral("Entry Error");

// One check in progress: the cell's text, the entry the rules read, and the outcome.
struct Check {
    const S1p1CellEntry& in;
    QString cell;
    QString entry;
    S1p1CellResult out;

    int whole() const { return static_cast<int>(in.line.wholePart()); }
    bool subLine() const { return in.line.fractionTicks() != 0; }
    bool refuse(const QString& prompt, int style, const QString& title) {
        MsgBox(prompt, style, title);
        out.cancel = true;
        return false;
    }
    bool refuseInvalid(const QString& text, const QString& ending) {
        return refuse(QStringLiteral("You're attempting to enter invalid data ['") + text + ending,
                      vb::OKOnly | vb::Critical, kInvalidEntry);
    }
};

const QString kModify = QStringLiteral("'].  The cell you're attempting to input or modify ");

bool IsTruncationExempt(const QString& entry) {
    const QString upper = entry.toUpper();
    return upper == u"RURAL" || upper == u"URBAN" || upper == u"NO" || upper == u"YES";
}

// ---- Format rule ------------------------------------------------------------------------

bool ApplyFormatRule(Check& c) {
    FieldValue checked(c.entry);
    const QString code = GetS1p1FieldFormat(checked, c.in.line, Currency::fromWhole(c.in.column));
    if (code.isEmpty())
        return true;
    c.entry = checked.toText();
    const QChar letter = code.at(0);
    if (letter == u'C') {
        const int width = code.mid(1).toInt();
        if (c.entry.size() > width && !IsTruncationExempt(c.entry)) {
            MsgBox(QStringLiteral("Too many characters. This field will be truncated."));
            c.entry = c.entry.left(width);
            c.cell = c.entry;
        }
        return true;
    }
    if (letter != u'I' && letter != u'F')
        return true;
    c.entry = StripChar(c.entry, QStringLiteral(","));
    const std::optional<double> number = NumericValue(FieldValue(c.entry));
    if (!number)
        return c.refuse(c.entry + QStringLiteral(" must be numeric only."),
                        vb::OKOnly | vb::Critical, kEntryError);
    const int dot = code.indexOf(u'.');
    const int16_t places =
        letter == u'F' && dot > 0 ? static_cast<int16_t>(code.mid(dot + 1).toInt()) : int16_t{0};
    const QString rounded = FieldValue(RoundToDouble(*number, places)).toText();
    if (rounded != c.entry) {
        MsgBox(c.entry + QStringLiteral(" has been rounded."), vb::OKOnly | vb::Information,
               kEntryError);
        c.entry = rounded;
    }
    c.cell = c.entry;
    return true;
}

// ---- Shared checks ----------------------------------------------------------------------

bool CheckDate(Check& c) {
    if (IsValidReportDate(FieldValue(c.entry)))
        return true;
    return c.refuseInvalid(c.entry, kModify + QStringLiteral("only accepts a valid date."));
}

bool CheckPositive(Check& c) {
    const std::optional<double> number = NumericValue(FieldValue(c.entry));
    if (number && *number > 0)
        return true;
    return c.refuseInvalid(
        c.cell, kModify + QStringLiteral("only accepts numeric data greater than zero."));
}

bool CheckRange(Check& c, int highest) {
    const std::optional<double> number = NumericValue(FieldValue(c.entry));
    if (number && *number >= 1 && *number <= highest)
        return true;
    return c.refuseInvalid(
        c.entry, kModify + QStringLiteral("only accepts a number between 1 and %1.").arg(highest));
}

bool CheckGrantDate(Check& c) {
    if (!CheckDate(c))
        return false;
    if (DateOfValue(FieldValue(c.entry)).value_or(0) <= gFYEnd)
        return true;
    return c.refuseInvalid(c.entry,
                           kModify + QStringLiteral("must be less than (") +
                               FromDateValue(gFYEnd).date().toString(QStringLiteral("MM/dd/yyyy")) +
                               QStringLiteral(")."));
}

bool CheckStateCode(Check& c) {
    if (c.cell.size() != 2)
        return c.refuse(QStringLiteral("Please enter only the two character state code."),
                        vb::OKOnly | vb::Exclamation, kEntryError);
    c.cell = c.entry.toUpper();
    const bool known = std::any_of(gStateCodes.cbegin(), gStateCodes.cend(),
                                   [&](const StateCodeRow& row) { return row.state == c.cell; });
    if (!known)
        return c.refuse(QStringLiteral("This state, ") + c.cell +
                            QStringLiteral(" is not a valid state code."),
                        vb::OKOnly | vb::Critical, kEntryError);
    if (c.whole() != 3)
        return true;
    const QString mismatch = StateMismatchMessage(c.cell);
    if (mismatch.isEmpty())
        return true;
    return c.refuse(mismatch, vb::OKOnly, QString());
}

bool CheckZip(Check& c) {
    const QString digits = StripChar(c.cell.trimmed(), QStringLiteral("-"));
    if (!IsValidZip(digits))
        return c.refuse(QStringLiteral("You're attempting to enter an invalid zip code ['") +
                            digits + QStringLiteral("']"),
                        vb::OKOnly | vb::Critical, kInvalidEntry);
    c.cell = digits.size() >= 6 ? digits.left(5) + u'-' + digits.mid(5) : digits;
    return true;
}

bool CheckFiveDigitCbsa(Check& c) {
    c.cell = c.cell.trimmed();
    const std::optional<double> number = NumericValue(FieldValue(c.cell));
    if (number && c.cell.size() == 5 && *number > 0)
        return true;
    return c.refuseInvalid(c.cell, kModify + QStringLiteral("only accepts five digit numeric data "
                                                            "greater than zero."));
}

bool CheckProviderCbsa(Check& c) {
    if (!CheckFiveDigitCbsa(c))
        return false;
    if (c.cell == u"99999" || c.cell == u"11111")
        return c.refuseInvalid(c.cell, QStringLiteral("'].  CBSAs may not be all 1s or all 9s."));
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT Col_2, Col_4, Col_5 FROM S1p1 WHERE LineNum = ?"), {S1Line(3)});
    FieldValue code(c.cell);
    FieldValue state = rs.Eof() ? FieldValue::null() : rs.Field(0);
    FieldValue county = rs.Eof() ? FieldValue::null() : rs.Field(1);
    const QString ruralUrban = rs.Eof() ? QString() : NzText(rs.Field(2));
    const bool addressGiven =
        !NzText(state).isEmpty() || !NzText(county).isEmpty() || !ruralUrban.isEmpty();
    FieldValue flag(ruralUrban.left(1));
    const QString message = CheckCBSA(code, state, county, flag);
    if (message.isEmpty())
        return true;
    MsgBox(message, vb::OKOnly | vb::Critical, kInvalidEntry);
    // With no address yet the code is kept; the address is checked against it later.
    c.out.cancel = addressGiven;
    return !addressGiven;
}

bool CheckSubTypes(Check& c) {
    QString cleaned = c.entry.toUpper();
    cleaned.remove(u' ');
    cleaned.remove(u',');
    for (int i = 1; i < cleaned.size(); ++i) {
        if (cleaned.indexOf(cleaned.at(i - 1), i) >= 0)
            return c.refuse(QStringLiteral("Duplicate sub-types(") + cleaned.at(i - 1) +
                                QStringLiteral(") are not permitted in ") + cleaned + u'.',
                            vb::OKOnly | vb::Critical, kEntryError);
    }
    const auto allOf = [&](QChar last) {
        return std::all_of(cleaned.cbegin(), cleaned.cend(),
                           [&](QChar ch) { return ch >= u'A' && ch <= last; });
    };
    switch (static_cast<int>(NzNumber(c.in.rowColumn1).toDouble())) {
    case 1:
        if (!allOf(u'D'))
            return c.refuse(QStringLiteral("Valid sub-types are A-D. A=Community, B=Migrant and "
                                           "Seasonal Agricultural Workers, C=Health Care for the "
                                           "Homeless, and D=Residents of Public Housing."),
                            vb::OKOnly | vb::Critical, kEntryError);
        break;
    case 2:
        if (!cleaned.isEmpty())
            return c.refuse(QStringLiteral("When Column 1 is 2, no entry is allowed in Column 2."),
                            vb::OKOnly | vb::Critical, kEntryError);
        break;
    case 3:
        if (!allOf(u'C'))
            return c.refuse(QStringLiteral("Valid sub-types are A-C. A=A tribe or tribal "
                                           "organization under the Indian Self-Determination Act, "
                                           "B=An urban Indian organization under Title V of the "
                                           "Indian Health Care Improvement Act, and C=Other."),
                            vb::OKOnly | vb::Critical, kEntryError);
        break;
    default:
        break;
    }
    c.cell = cleaned;
    return true;
}

bool CheckApprovalDate(Check& c) {
    const FieldValue requested = c.in.rowColumn4;
    if (!IsValidReportDate(requested)) {
        c.out.focusColumn4 = true;
        return c.refuse(QStringLiteral("Approval date must first have a requested date."),
                        vb::OKOnly | vb::Critical, kInvalidEntry);
    }
    if (!CheckDate(c))
        return false;
    if (DateOfValue(FieldValue(c.entry)).value_or(0) >= DateOfValue(requested).value_or(0))
        return true;
    return c.refuse(QStringLiteral("Approval date must be on or after the requested date."),
                    vb::OKOnly | vb::Critical, kInvalidEntry);
}

bool CheckSiteCCN(Check& c) {
    QString text = c.cell.trimmed();
    if (CheckCCN(text, c.in.line)) {
        c.out.cancel = true;
        return false;
    }
    c.cell = text;
    return true;
}

// Line 13: Yes brings the first site; leaving Yes removes every site, once confirmed.
bool SwitchConsolidated(Check& c, const CloseWindowsHook& closeSiteWindows) {
    const bool wasYes = NzText(c.in.oldValue).toUpper().startsWith(u'Y');
    const bool yes = c.entry.toUpper().startsWith(u'Y');
    if (wasYes && !yes &&
        MsgBox(QStringLiteral("This will cause all S-1 Part II forms to be removed along with all "
                              "subscripted lines of 14. Proceed?"),
               vb::YesNo | vb::Question | vb::DefaultButton1,
               QStringLiteral("Proceed")) != vb::Yes) {
        c.out.cancel = true;
        return false;
    }
    if (!wasYes && !yes && c.entry.isEmpty())
        return true;
    try {
        if (!SwitchConsolidatedReporting(yes, closeSiteWindows)) {
            c.out.cancel = true;
            return false;
        }
    } catch (const DbError& error) {
        return c.refuse(error.description(), vb::OKOnly | vb::Critical, QString());
    }
    c.out.consolidatedSwitched = true;
    c.out.clearLine13Cells = !yes;
    return true;
}

bool ApplyColumn1Rule(Check& c) {
    switch (c.whole()) {
    case 15:
        return CheckRange(c, 3);
    case 17:
        return CheckRange(c, 5);
    case 20:
        return CheckRange(c, 2);
    case 27:
        return CheckRange(c, PeriodHasContractLabor() ? 3 : 2);
    case 21:
        return CheckPositive(c);
    default:
        return true;
    }
}

bool ApplyColumn2Rule(Check& c) {
    switch (c.whole()) {
    case 2:
    case 7:
        if (NumericValue(FieldValue(c.entry)))
            return true;
        return c.refuse(QStringLiteral("Please enter only the numeric box number."),
                        vb::OKOnly | vb::Critical, kEntryError);
    case 3:
    case 8:
    case 12:
        return CheckStateCode(c);
    case 14:
        return CheckSiteCCN(c);
    case 15:
        return CheckSubTypes(c);
    case 13:
    case 18:
        return CheckDate(c);
    case 17:
        return CheckGrantDate(c);
    case 21:
    case 25:
    case 26:
    case 27:
        return CheckPositive(c);
    default:
        return true;
    }
}

bool ApplyColumn3Rule(Check& c) {
    switch (c.whole()) {
    case 1:
        return CheckProviderCbsa(c);
    case 3:
    case 8:
    case 12:
        return CheckZip(c);
    case 11:
        if (c.entry.size() != 6 || !IsAlphanumeric(c.entry.toUpper()))
            MsgBox(QStringLiteral("CCN must be six alphanumeric characters."),
                   vb::OKOnly | vb::Critical, kEntryError);
        return true;
    case 13:
        return CheckDate(c);
    case 14:
        return c.subLine() ? CheckFiveDigitCbsa(c) : true;
    case 21:
        return CheckPositive(c);
    default:
        return true;
    }
}

bool ApplyColumn5Rule(Check& c) {
    switch (c.whole()) {
    case 1:
        return CheckRange(c, 11);
    case 3:
        if (c.entry.compare(u"Rural", Qt::CaseInsensitive) == 0 ||
            c.entry.compare(u"Urban", Qt::CaseInsensitive) == 0)
            return true;
        return c.refuseInvalid(c.entry,
                               kModify + QStringLiteral("only accepts 'Rural' or 'Urban'."));
    case 14:
        return c.subLine() ? CheckApprovalDate(c) : CheckDate(c);
    default:
        return true;
    }
}

void ApplyColumnRule(Check& c) {
    switch (c.in.column) {
    case 1:
        ApplyColumn1Rule(c);
        return;
    case 2:
        ApplyColumn2Rule(c);
        return;
    case 3:
        ApplyColumn3Rule(c);
        return;
    case 4:
        if (c.whole() == 1 || c.whole() == 14)
            CheckDate(c);
        return;
    case 5:
        ApplyColumn5Rule(c);
        return;
    default:
        return;
    }
}

} // namespace

QString StateMismatchMessage(const QString& state) {
    const QString ccn = NzText(
        gDB->QueryValue(QStringLiteral("SELECT Col_2 FROM S1p1 WHERE LineNum = ?"), {S1Line(1)}));
    const QString code = ccn.left(2);
    QString found = state;
    switch (LookupStateCode(found, code)) {
    case 2:
        return QString();
    case 0:
        return QStringLiteral("The state (") + state + QStringLiteral(") does not match the CCN ") +
               code + QStringLiteral("-xxxx");
    default:
        return QStringLiteral("The state (") + state +
               QStringLiteral(") does not match the unknown CCN ") + code + QStringLiteral("-xxxx");
    }
}

S1p1CellResult CheckS1p1Cell(const S1p1CellEntry& entry, const CloseWindowsHook& closeSiteWindows) {
    Check c{entry, entry.cellText, entry.cellText.trimmed(), {}};
    const bool line13Answer = entry.column == 1 && entry.line == S1Line(13);
    if (c.entry.isEmpty()) {
        // An emptied cell is accepted; an emptied line 13 leaves Yes like any other answer.
        if (line13Answer)
            SwitchConsolidated(c, closeSiteWindows);
        c.out.cellText = QString();
        return c.out;
    }
    if (ApplyFormatRule(c)) {
        if (line13Answer)
            SwitchConsolidated(c, closeSiteWindows);
        else
            ApplyColumnRule(c);
    }
    c.out.cellText = c.cell.trimmed();
    return c.out;
}
