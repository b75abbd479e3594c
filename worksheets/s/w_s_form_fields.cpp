#include "worksheets/s/w_s_form_fields.h"

#include "shell/form_fields.h"
#include "store/filed_number_check.h"
#include "worksheets/s/w_s.h"
#include "worksheets/s/w_s3.h"

#include <array>

namespace {

bool IsColumn(const QString& column, const char16_t* name) {
    return column.compare(name, Qt::CaseInsensitive) == 0;
}

// Part I keeps its answers as text: line 3, the resubmission count, is filed as a number, line
// 4, the utilization, by its first letter.
QString FieldOfSp1(const Currency& line, const QString& column) {
    if (!IsColumn(column, u"Col_1"))
        return QString();
    if (line == Currency::fromWhole(3))
        return kWholeField;
    return line == Currency::fromWhole(4) ? kLetterField : QString();
}

// What an S-2 cell holds: the answer to a question (Y or N), a date, the kind of termination
// (V or I), the kind of report (A, C or R) or a name.
enum class S2Cell { None, Answer, Date, Termination, ReportKind, Name };

// S-2's questions are answered Y or N, with a date where a change or a report is dated; lines
// 17 to 19 name the preparer. Line 15's description is filed only as the other adjustments of
// a report made from the PS&R. Sub-lines are not filed.
S2Cell CellOfS2(const Currency& line, const QString& column) {
    using enum S2Cell;
    using Columns = std::array<S2Cell, 5>; // Description, then Col_1 to Col_4
    static constexpr Columns yesNo{None, Answer, None, None, None};
    static constexpr Columns yesNoDate{None, Answer, Date, None, None};
    static constexpr std::array<Columns, 19> kLines{{
        yesNoDate,                                // 1 change of ownership, its date
        {None, Answer, Date, Termination, None},  // 2 terminated, date, V or I
        yesNo,                                    // 3
        {None, Answer, ReportKind, Date, Answer}, // 4 by a CPA, A/C/R, date, differs
        yesNo,                                    // 5
        yesNo,                                    // 6
        yesNo,                                    // 7
        yesNo,                                    // 8
        yesNo,                                    // 9
        yesNo,                                    // 10
        yesNoDate,                                // 11 PS&R only, paid through
        yesNoDate,                                // 12 PS&R and records, paid through
        yesNo,                                    // 13
        yesNo,                                    // 14
        {Name, Answer, None, None, None},         // 15 other adjustments
        yesNo,                                    // 16
        {None, Name, Name, Name, Name},           // 17 first and last name, title
        {None, Name, None, None, None},           // 18 employer
        {None, Name, Name, None, None},           // 19 telephone, e-mail
    }};
    if (line.fractionTicks() != 0 || line.wholePart() < 1 ||
        line.wholePart() > static_cast<int64_t>(kLines.size()))
        return None;
    const int number = IsColumn(column, u"Description") ? 0 : ColumnNumber(column);
    if (number == 0 && !IsColumn(column, u"Description"))
        return None;
    if (number >= static_cast<int>(kLines[0].size()))
        return None;
    return kLines[static_cast<size_t>(line.wholePart() - 1)][static_cast<size_t>(number)];
}

// An answer is filed by its first letter.
QString FieldOfS2(const Currency& line, const QString& column) {
    switch (CellOfS2(line, column)) {
    case S2Cell::Answer:
    case S2Cell::Termination:
    case S2Cell::ReportKind:
        return kLetterField;
    case S2Cell::Date:
        return kDateField;
    case S2Cell::Name:
        return kTextField;
    case S2Cell::None:
        break;
    }
    return QString();
}

// As the entry stores them: a question's answer typed in full or by the first letter, a kind
// in full whatever beginning of it is typed; or chosen from the list.
QStringList AnswersOfS2(const Currency& line, const QString& column) {
    switch (CellOfS2(line, column)) {
    case S2Cell::Answer:
        return S2QuestionAnswers();
    case S2Cell::Termination:
        return {QStringLiteral("Voluntary"), QStringLiteral("Involuntary")};
    case S2Cell::ReportKind:
        return {QStringLiteral("Audited"), QStringLiteral("Compiled"), QStringLiteral("Reviewed")};
    default:
        break;
    }
    return {};
}

// S-3 Part I files each line's CCN without its dashes, and its visits in columns 1 to 4; lines
// 2, 4 and 6 are totals that are not filed. The visits, and S-3 Part II's amounts, are kept in
// Long columns, whose every value an I16 field holds: filed there unchecked.
FormField FieldOfS3p1(const Currency& line, const QString& column) {
    for (const int total : {2, 4, 6})
        if (line == Currency::fromWhole(total))
            return {};
    if (IsColumn(column, u"Col_0"))
        return QStringLiteral("C6");
    const int number = ColumnNumber(column);
    return number >= 1 && number <= 4 ? FiledUnchecked(kWholeField) : FormField();
}

FormField FieldOfS3p2(const Currency&, const QString& column) {
    const int number = ColumnNumber(column);
    return number == 1 || number == 2 ? FiledUnchecked(kWholeField) : FormField();
}

} // namespace

const QStringList& S2QuestionAnswers() {
    static const QStringList answers{QStringLiteral("Yes"), QStringLiteral("No"),
                                     QStringLiteral("Y"), QStringLiteral("N")};
    return answers;
}

void InstallFormFieldsFamilyS() {
    InstallFiledFieldCheck();
    SetFormFields(QStringLiteral("Sp1"), FieldOfSp1);
    // Part III's balance is copied from E by the calculation.
    SetFormFields(
        QStringLiteral("Sp3"),
        WithCalculatedCells(
            SameFieldOnEveryLine({{QStringLiteral("Col_1"), kWholeField}}),
            [](const Currency& line, const QString&) { return line == kBalanceLineSp3; }));
    SetFormFields(QStringLiteral("S2"), FieldOfS2);
    SetFormAnswers(QStringLiteral("S2"), AnswersOfS2);
    SetFormFields(QStringLiteral("S3p1"), FieldOfS3p1);
    SetFormFields(QStringLiteral("S3p2"), FieldOfS3p2);
    // Part III keeps its full-time equivalents in ten-thousandths, and the hours of the work
    // week on line 0; the calculation writes each discipline's total, column 3.
    SetFormFields(
        QStringLiteral("S3p3"),
        WithCalculatedCells(SameFieldOnEveryLine({{QStringLiteral("Col_1"), kTwoDecimalsField},
                                                  {QStringLiteral("Col_2"), kTwoDecimalsField},
                                                  {QStringLiteral("Col_3"), kTwoDecimalsField}}),
                            [](const Currency& line, const QString& column) {
                                return ColumnNumber(column) == 3 && line > kWorkWeekLineS3p3;
                            }));
}
