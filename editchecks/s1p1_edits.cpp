// Worksheet S-1 Part I, lines 1 to 12: the FQHC's name, CCN, CBSA, type of control and
// address, the reporting period, the form of every yes/no answer, and the entity and chain
// organization lines that must be filled exactly when their question answers Yes.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/s1_edit_steps.h"
#include "editchecks/s1_edit_support.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/state_codes.h"
#include "worksheets/s1/w_s1.h"

namespace {

const QString kS1p1 = QStringLiteral("S1p1");
const QString kS1p1Title = QStringLiteral("Worksheet S-1 Part I");

// The list supplies both the number of placeholders and the values bound to them, so the two stay
// in step when a line is added.
Recordset ReadS1p1(const QList<int>& lines) {
    return ReadLinesWhere(kS1p1, LineNumIn(lines.size()), lines);
}

// The snapshot may be empty, so the caller has to test Eof before it takes a column.
// CheckOrganization uses this for a question line that may be absent.
Recordset ReadS1p1Line(const Currency& line) {
    return gDB->OpenSnapshot(QStringLiteral("SELECT * FROM S1p1 WHERE LineNum = ?"), {line});
}

void CheckPostOfficeBoxes(EditCheckRun& run) {
    for (Recordset rows = ReadS1p1({2, 7}); !rows.Eof(); rows.MoveNext()) {
        const FieldValue box = rows.Field(QStringLiteral("Col_2"));
        if (!NzText(box).isEmpty() && !ReadsAsNumber(box))
            AddHeadedFinding(run, QStringLiteral("KSI"),
                             QStringLiteral("Line %1, column 2: The field must be numeric only.")
                                 .arg(RowLineText(rows)));
    }
}

// Line 3's values that line 1's CCN and CBSA are held against.
struct CityLine {
    QString state, county, designation;
};

// The two rules are tested separately. A period from September 1, 2014 to August 31, 2015 draws
// 1025S alone, while one that starts and ends on October 1, 2014 draws 1030S alone.
void CheckPeriod(EditCheckRun& run, const Recordset& row) {
    const std::optional<double> first = DateTextOf(row.Field(QStringLiteral("Col_1")));
    const std::optional<double> last = DateTextOf(row.Field(QStringLiteral("Col_2")));
    // A text that is no date fails both rules: it can start no valid period.
    if (!first || *first < DateValueOf(2014, 10, 1))
        AddHeadedFinding(run, QStringLiteral("1025S"),
                         QStringLiteral("Line 4, Column 1, must be on or after October 1, 2014."));
    // The tests for a missing date come first, so the comparison is reached just when both dates
    // could be read.
    if (!first || !last || *last <= *first)
        AddHeadedFinding(
            run, QStringLiteral("1030S"),
            QStringLiteral(
                "Line 4, Column 1 & 2, the starting date must be before the ending date."));
}

CityLine CheckCity(EditCheckRun& run, const Recordset& row) {
    const QString code = QStringLiteral("1000S");
    if (ColumnText(row, 1).isEmpty())
        AddHeadedFinding(run, code,
                         QStringLiteral("Line 3, Column 1, the city name may not be left blank."));
    if (ColumnText(row, 2).isEmpty())
        AddHeadedFinding(run, code,
                         QStringLiteral("Line 3, Column 2, the state may not be left blank."));
    // The hyphen is taken out before the test, so 12345-6789 is judged as 123456789.
    if (!IsValidZip(StripChar(ColumnText(row, 3), QStringLiteral("-")).trimmed()))
        AddHeadedFinding(
            run, code,
            QStringLiteral("Line 3, Column 3, the zip must be numeric and must be either "
                           "XXXXX or XXXXX-XXXX."));
    const QString designation = AnswerOf(row.Field(QStringLiteral("Col_5")));
    if (designation != u"U" && designation != u"R")
        AddHeadedFinding(run, QStringLiteral("1020S"),
                         QStringLiteral("Line 3, Column 5, must be either \"R\" or \"U\"."));
    return {ColumnText(row, 2), ColumnText(row, 4), designation};
}

// A blank CCN ends the check. The length, suffix and state tests that follow do not depend on one
// another, so one CCN can draw several findings.
void CheckCCN(EditCheckRun& run, const Recordset& row, const CityLine& city) {
    const QString code = QStringLiteral("1000S");
    const QString ccn = RuleCCN(row.Field(QStringLiteral("Col_2")));
    if (ccn.isEmpty()) {
        AddHeadedFinding(run, code,
                         QStringLiteral("Line 1, Column 2, the FQHC CCN may not be left blank."));
        return;
    }
    const QString bare = StripChar(ccn, QStringLiteral("-"));
    if (bare.size() != 6 || !IsAlphanumeric(bare))
        AddHeadedFinding(
            run, code,
            QStringLiteral("Line 1, Column 2, CCN must be six alphanumeric characters."));
    // The suffix and the state code are cut from the text with its hyphen still in. For 12-1000
    // they are 1000 and 12, the same as for 121000.
    if (!IsValidCCNSuffix(ccn.right(4)))
        AddHeadedFinding(
            run, code,
            QStringLiteral("Line 1, Column 2, the last four digits of the CCN can only be "
                           "1000-1199 and 1800-1989."));
    QString state = city.state;
    const QString stateCode = ccn.left(2);
    // Results 0 and 1 are both mismatches, the second worded as an unknown CCN. Other results
    // raise nothing.
    switch (LookupStateCode(state, stateCode)) {
    case 0:
        AddHeadedFinding(run, QStringLiteral("1010S"),
                         QStringLiteral("the state, (%1) does not match the CCN %2-xxxx")
                             .arg(city.state, stateCode));
        break;
    case 1:
        AddHeadedFinding(run, QStringLiteral("1010S"),
                         QStringLiteral("the state, (%1) does not match the unknown CCN %2-xxxx")
                             .arg(city.state, stateCode));
        break;
    default:
        break;
    }
}

void CheckFQHCLine(EditCheckRun& run, const Recordset& row, const CityLine& city) {
    if (ColumnText(row, 1).isEmpty())
        AddHeadedFinding(run, QStringLiteral("1000S"),
                         QStringLiteral("Line 1, Column 1, the site name may not be left blank."));
    CheckCCN(run, row, city);
    const double control = NzNumber(row.Field(QStringLiteral("Col_5"))).toDouble();
    if (control < 1 || control > 11)
        AddHeadedFinding(
            run, QStringLiteral("1015S"),
            QStringLiteral(
                "Line 1, Column 5, the type of control must have a value of 1 through 11."));
    // A text that is no date is stored as no value, without a finding here. CheckFQHCCertified
    // judges the same column on its own.
    run.S1p1CertifiedDate = DateTextOf(row.Field(QStringLiteral("Col_4")));
    // An empty message means there is nothing to report. The line number is put in front here.
    const QString message =
        CheckCBSAForEdits(ColumnText(row, 3), city.state, city.county, city.designation);
    if (!message.isEmpty())
        AddHeadedFinding(run, QStringLiteral("1005S"), QStringLiteral("Line 1, ") + message);
}

// Lines 5 down to 1, so that line 3's state, county and designation are in hand for line 1.
void CheckIdentification(EditCheckRun& run) {
    CityLine city;
    bool sawFQHC = false;
    for (Recordset rows = ReadLinesWhere(kS1p1, QStringLiteral("LineNum < ?"), {6},
                                         QStringLiteral("ORDER BY LineNum DESC"));
         !rows.Eof(); rows.MoveNext()) {
        const Currency line = rows.Field(QStringLiteral("LineNum")).toCurrency();
        if (line == Currency::fromWhole(4))
            CheckPeriod(run, rows);
        else if (line == Currency::fromWhole(3))
            city = CheckCity(run, rows);
        else if (line == Currency::fromWhole(2) && ColumnText(rows, 1).isEmpty())
            AddHeadedFinding(
                run, QStringLiteral("1000S"),
                QStringLiteral("Line 2, Column 1, the street address may not be left blank."));
        else if (line == Currency::fromWhole(1)) {
            CheckFQHCLine(run, rows, city);
            sawFQHC = true;
        }
    }
    if (!sawFQHC)
        throw EngineError(QStringLiteral("%1 has no line 1.").arg(kS1p1Title));
}

void CheckYesNoForms(EditCheckRun& run) {
    const bool withLine28 = PeriodEndsOnOrAfter(2018, 1, 1);
    for (Recordset rows = ReadS1p1({5, 9, 13, 16, 18, 19, 22, 23, 24, 25, 26, 28}); !rows.Eof();
         rows.MoveNext()) {
        if (rows.Field(QStringLiteral("LineNum")).toCurrency() == Currency::fromWhole(28) &&
            !withLine28)
            break;
        const QString answer = AnswerOf(rows.Field(QStringLiteral("Col_1")));
        if (answer != u"Y" && answer != u"N")
            AddHeadedFinding(run, QStringLiteral("1035S"),
                             QStringLiteral("Line %1, Column 1, must contain a \"Y\" or \"N\".")
                                 .arg(RowLineText(rows)));
    }
}

// The three lines that name an organization when its question (line 5 or 9) answers Yes.
struct OrganizationLines {
    int question;          // 5 or 9
    int firstLine;         // 6 or 10
    QString code;          // 1040S or 1060S
    bool zipChecked;       // line 8's ZIP must be valid; line 12's need only be there
    bool questionRequired; // line 9 must be there; without line 5 nothing is asked for
};

void CheckOrganizationLine(EditCheckRun& run, const Recordset& row, int offset, bool answeredYes,
                           const OrganizationLines& lines) {
    const QString line = RowLineText(row);
    const QString when = QStringLiteral(" when line %1 is \"Y\".").arg(lines.question);
    const bool c1 = ColumnText(row, 1).isEmpty(), c2 = ColumnText(row, 2).isEmpty(),
               c3 = ColumnText(row, 3).isEmpty();
    auto finding = [&](const QString& text) {
        AddHeadedFinding(run, lines.code, QStringLiteral("Line %1, ").arg(line) + text);
    };
    if (!answeredYes) {
        // On the first of the three lines just column 1 counts; on the other two a value in one
        // column is enough to raise the finding.
        const bool filled = offset == 0 ? !c1 : (!c1 || !c2 || !c3);
        if (filled)
            finding(offset == 0
                        ? QStringLiteral("Column 1 must be blank when line %1 is not \"Y\".")
                              .arg(lines.question)
                        : QStringLiteral("Column 1, 2 and 3 must be blank when line %1 "
                                         "is not \"Y\".")
                              .arg(lines.question));
        return;
    }
    if (offset == 0) {
        if (c1)
            finding(QStringLiteral("Column 1 may not be blank") + when);
    } else if (offset == 1) {
        // Either column satisfies the rule, so both must be empty before it is reported. Column 3
        // is required on its own.
        if (c1 && c2)
            finding(QStringLiteral("Column 1 or 2 must be completed") + when);
        if (c3)
            finding(QStringLiteral("Column 3 may not be blank") + when);
    } else {
        if (c1)
            finding(QStringLiteral("Column 1, city, may not be blank") + when);
        if (c2)
            finding(QStringLiteral("Column 2, state, may not be blank") + when);
        // With zipChecked set, a blank ZIP and an invalid one give the same finding.
        if (lines.zipChecked) {
            if (c3 || !IsValidZip(ColumnText(row, 3)))
                finding(QStringLiteral("Column 3, zip, must be present and valid") + when);
        } else if (c3) {
            finding(QStringLiteral("Column 3, zip, may not be blank") + when);
        }
    }
}

void CheckOrganization(EditCheckRun& run, const OrganizationLines& lines) {
    const Currency question = Currency::fromWhole(lines.question);
    const Recordset answer = lines.questionRequired ? ReadWorksheetLine(kS1p1, kS1p1Title, question)
                                                    : ReadS1p1Line(question);
    // A missing question row counts as not Yes, as a blank answer does, so organization lines that
    // are filled in are then reported.
    const bool answeredYes =
        !answer.Eof() && AnswerOf(answer.Field(QStringLiteral("Col_1"))) == u"Y";
    // With firstLine 6 the range runs from 6 up to but not including 9, which also lets in
    // subscripted rows such as 7.01.
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT * FROM S1p1 WHERE LineNum >= ? AND LineNum < ? ORDER BY LineNum"),
        {Currency::fromWhole(lines.firstLine), Currency::fromWhole(lines.firstLine + 3)});
    for (; !rows.Eof(); rows.MoveNext()) {
        const Currency line = rows.Field(QStringLiteral("LineNum")).toCurrency();
        // The exact match picks the offset and drops subscripted rows: 7 gives offset 1, while
        // 7.01 gives none.
        for (int offset = 0; offset < 3; ++offset)
            if (line == Currency::fromWhole(lines.firstLine + offset))
                CheckOrganizationLine(run, rows, offset, answeredYes, lines);
    }
}

} // namespace

void EditCheckS1p1(EditCheckRun& run) {
    run.SectionHeading = QStringLiteral("Worksheet S-1 Part I: ");
    run.RunRuleGroup([&run] { CheckPostOfficeBoxes(run); });
    run.RunRuleGroup([&run] { CheckIdentification(run); });
    run.RunRuleGroup([&run] { CheckYesNoForms(run); });
    run.RunRuleGroup([&run] {
        CheckOrganization(run, {5, 6, QStringLiteral("1040S"), true, false});
    });
    run.RunRuleGroup([&run] {
        CheckOrganization(run, {9, 10, QStringLiteral("1060S"), false, true});
    });
}
