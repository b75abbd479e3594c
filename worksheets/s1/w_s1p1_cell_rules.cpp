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
#include "worksheets/s1/w_s1_cell_checks.h"
#include "worksheets/s1/w_s1_lines.h"

namespace {

// One check of a Part I cell: the shared state of the S-1 checks and what Part I adds.
struct Check : S1CellCheck {
    explicit Check(const S1p1CellEntry& typed)
        : S1CellCheck(typed.line, typed.column, typed.cellText), in(typed) {}
    // A reference, so the entry must outlive the Check; CheckS1p1Cell keeps both within one call.
    const S1p1CellEntry& in;
    S1p1CellResult out;
};

// ---- Format rule ------------------------------------------------------------------------

bool ApplyFormatRule(Check& c) {
    // The entry is taken back from checked after the lookup, so that later checks see whatever
    // value the lookup leaves there.
    FieldValue checked(c.entry);
    const QString code = GetS1p1FieldFormat(checked, c.in.line, Currency::fromWhole(c.in.column));
    c.entry = checked.toText();
    return ApplyS1FormatRule(c, code);
}

// ---- Shared checks ----------------------------------------------------------------------

bool CheckGrantDate(Check& c) {
    // The date check must come first: a text that yields no date counts as 0 below and would pass
    // as earlier than the period end.
    if (!CheckS1Date(c))
        return false;
    if (DateOfValue(FieldValue(c.entry)).value_or(0) <= gFYEnd)
        return true;
    return c.refuseInvalid(c.entry,
                           kS1ModifyEnding + QStringLiteral("must be less than (") +
                               FromDateValue(gFYEnd).date().toString(QStringLiteral("MM/dd/yyyy")) +
                               QStringLiteral(")."));
}

// The code goes back in capitals, so "ny" becomes "NY" before it is looked up.
bool CheckStateCode(Check& c) {
    if (c.cell.size() != 2)
        return c.refuse(QStringLiteral("Please enter only the two character state code."),
                        vb::OKOnly | vb::Exclamation, kS1EntryErrorTitle);
    c.cell = c.entry.toUpper();
    const bool known = std::any_of(gStateCodes.cbegin(), gStateCodes.cend(),
                                   [&](const StateCodeRow& row) { return row.state == c.cell; });
    if (!known)
        return c.refuse(QStringLiteral("This state, ") + c.cell +
                            QStringLiteral(" is not a valid state code."),
                        vb::OKOnly | vb::Critical, kS1EntryErrorTitle);
    if (c.whole() != 3)
        return true;
    const QString mismatch = StateMismatchMessage(c.cell);
    if (mismatch.isEmpty())
        return true;
    return c.refuse(mismatch, vb::OKOnly, QString());
}

// Hyphens are dropped for the test and one is put back after the fifth digit of a longer code:
// "123456789" becomes "12345-6789", while "12345" stays as it is.
bool CheckZip(Check& c) {
    const QString digits = StripChar(c.cell.trimmed(), QStringLiteral("-"));
    if (!IsValidZip(digits))
        return c.refuse(QStringLiteral("You're attempting to enter an invalid zip code ['") +
                            digits + QStringLiteral("']"),
                        vb::OKOnly | vb::Critical, kS1InvalidEntryTitle);
    c.cell = digits.size() >= 6 ? digits.left(5) + u'-' + digits.mid(5) : digits;
    return true;
}

// The length alone is not enough: "00000" and "-1234" both have five characters and fail on the
// sign test.
bool CheckFiveDigitCbsa(Check& c) {
    c.cell = c.cell.trimmed();
    const std::optional<double> number = NumericValue(FieldValue(c.cell));
    if (number && c.cell.size() == 5 && *number > 0)
        return true;
    return c.refuseInvalid(c.cell,
                           kS1ModifyEnding + QStringLiteral("only accepts five digit numeric data "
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
    // One filled cell of the three is enough to count as an address, and then a mismatch refuses
    // the code.
    const bool addressGiven =
        !NzText(state).isEmpty() || !NzText(county).isEmpty() || !ruralUrban.isEmpty();
    FieldValue flag(ruralUrban.left(1));
    const QString message = CheckCBSA(code, state, county, flag);
    if (message.isEmpty())
        return true;
    MsgBox(message, vb::OKOnly | vb::Critical, kS1InvalidEntryTitle);
    // With no address yet the code is kept; the address is checked against it later.
    c.cancel = addressGiven;
    return !addressGiven;
}

bool CheckSubTypes(Check& c) {
    return CheckS1SubTypes(c, c.in.rowColumn1,
                           QStringLiteral("When Column 1 is 2, no entry is allowed in Column 2."));
}

// Compares with column 4 of the same row, so that date must be valid first; if not, focusColumn4
// asks the caller to go there. Approval on the day of the request is accepted.
bool CheckApprovalDate(Check& c) {
    const FieldValue requested = c.in.rowColumn4;
    if (!IsValidReportDate(requested)) {
        c.out.focusColumn4 = true;
        return c.refuse(QStringLiteral("Approval date must first have a requested date."),
                        vb::OKOnly | vb::Critical, kS1InvalidEntryTitle);
    }
    if (!CheckS1Date(c))
        return false;
    if (DateOfValue(FieldValue(c.entry)).value_or(0) >= DateOfValue(requested).value_or(0))
        return true;
    return c.refuse(QStringLiteral("Approval date must be on or after the requested date."),
                    vb::OKOnly | vb::Critical, kS1InvalidEntryTitle);
}

// CheckCCN answers true when the CCN is refused, the reverse of the checks here, and cancel has to
// be set by hand. The cell takes the text as CheckCCN leaves it.
bool CheckSiteCCN(Check& c) {
    QString text = c.cell.trimmed();
    if (CheckCCN(text, c.in.line)) {
        c.cancel = true;
        return false;
    }
    c.cell = text;
    return true;
}

// Line 13: Yes brings the first site; leaving Yes removes every site, once confirmed.
bool SwitchConsolidated(Check& c, const CloseWindowsHook& closeSiteWindows) {
    // Just the first letter counts, in either case, so "y" and "Yes" are the same answer.
    const bool wasYes = NzText(c.in.oldValue).toUpper().startsWith(u'Y');
    const bool yes = c.entry.toUpper().startsWith(u'Y');
    if (wasYes && !yes &&
        MsgBox(QStringLiteral("This will cause all S-1 Part II forms to be removed along with all "
                              "subscripted lines of 14. Proceed?"),
               vb::YesNo | vb::Question | vb::DefaultButton1,
               QStringLiteral("Proceed")) != vb::Yes) {
        c.cancel = true;
        return false;
    }
    // Emptying a cell that was not Yes changes nothing. A typed No goes on even after an earlier
    // No, and the switch then clears site lines and tables again.
    if (!wasYes && !yes && c.entry.isEmpty())
        return true;
    try {
        if (!SwitchConsolidatedReporting(yes, closeSiteWindows)) {
            c.cancel = true;
            return false;
        }
    } catch (const DbError& error) {
        return c.refuse(error.description(), vb::OKOnly | vb::Critical, QString());
    }
    // Set after the switch has succeeded, so the caller does not react to a change that was
    // refused.
    c.out.consolidatedSwitched = true;
    c.out.clearLine13Cells = !yes;
    return true;
}

bool ApplyColumn1Rule(Check& c) {
    switch (c.whole()) {
    case 15:
        return CheckS1Range(c, 3);
    case 17:
        return CheckS1Range(c, 5);
    case 20:
        return CheckS1Range(c, 2);
    case 27:
        return CheckS1Range(c, PeriodHasContractLabor() ? 3 : 2);
    case 21:
        return CheckS1Positive(c);
    default:
        return true;
    }
}

// Cases go by the whole number, so 14.01 is checked as 14 and 17.02 as 17; rules that differ for
// sub-lines ask subLine() themselves.
bool ApplyColumn2Rule(Check& c) {
    switch (c.whole()) {
    case 2:
    case 7:
        if (NumericValue(FieldValue(c.entry)))
            return true;
        return c.refuse(QStringLiteral("Please enter only the numeric box number."),
                        vb::OKOnly | vb::Critical, kS1EntryErrorTitle);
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
        return CheckS1Date(c);
    case 17:
        return CheckGrantDate(c);
    case 21:
    case 25:
    case 26:
    case 27:
        return CheckS1Positive(c);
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
                   vb::OKOnly | vb::Critical, kS1EntryErrorTitle);
        return true;
    case 13:
        return CheckS1Date(c);
    case 14:
        return c.subLine() ? CheckFiveDigitCbsa(c) : true;
    case 21:
        return CheckS1Positive(c);
    default:
        return true;
    }
}

bool ApplyColumn5Rule(Check& c) {
    switch (c.whole()) {
    case 1:
        return CheckS1Range(c, 11);
    case 3:
        if (c.entry.compare(u"Rural", Qt::CaseInsensitive) == 0 ||
            c.entry.compare(u"Urban", Qt::CaseInsensitive) == 0)
            return true;
        return c.refuseInvalid(c.entry, kS1ModifyEnding +
                                            QStringLiteral("only accepts 'Rural' or 'Urban'."));
    case 14:
        return c.subLine() ? CheckApprovalDate(c) : CheckS1Date(c);
    default:
        return true;
    }
}

// The results are dropped on purpose: a refusal reaches the caller through c.cancel. Columns and
// lines without a case are accepted as they are.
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
            CheckS1Date(c);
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
    return StateMismatchMessageForCCN(
        state, NzText(gDB->QueryValue(QStringLiteral("SELECT Col_2 FROM S1p1 WHERE LineNum = ?"),
                                      {S1Line(1)})));
}

S1p1CellResult CheckS1p1Cell(const S1p1CellEntry& entry, const CloseWindowsHook& closeSiteWindows) {
    Check c(entry);
    const bool line13Answer = entry.column == 1 && entry.line == S1Line(13);
    if (c.entry.isEmpty()) {
        // An emptied cell is accepted; an emptied line 13 leaves Yes like any other answer.
        if (line13Answer)
            SwitchConsolidated(c, closeSiteWindows);
        c.out.cancel = c.cancel;
        c.out.cellText = QString();
        return c.out;
    }
    if (ApplyFormatRule(c)) {
        if (line13Answer)
            SwitchConsolidated(c, closeSiteWindows);
        else
            ApplyColumnRule(c);
    }
    c.out.cancel = c.cancel;
    c.out.cellText = c.cell.trimmed();
    return c.out;
}
