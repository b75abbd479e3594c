#include "worksheets/bef/w_bef_form_fields.h"

#include "shell/form_fields.h"
#include "store/filed_number_check.h"
#include "worksheets/bef/w_b1.h"
#include "worksheets/bef/w_b_lines.h"
#include "worksheets/bef/w_ef_common.h"

#include <QList>

namespace {

const QString kWhole = QStringLiteral("I16");
const QString kText = QStringLiteral("C36");

bool IsOneOf(const QString& column, const QStringList& columns) {
    return columns.contains(column, Qt::CaseInsensitive);
}

bool IsLineOf(const Currency& line, std::initializer_list<const char*> lines) {
    for (const char* text : lines)
        if (line == LineNumber(text))
            return true;
    return false;
}

// The visits of the practitioner lines; the totals below them are not filed.
QString FieldOfBp1(const Currency& line, const QString& column) {
    static const QStringList kVisits{QStringLiteral("Col_2"),   QStringLiteral("Col_7"),
                                     QStringLiteral("Col_8"),   QStringLiteral("Col_801"),
                                     QStringLiteral("Col_9"),   QStringLiteral("Col_10"),
                                     QStringLiteral("Col_1001")};
    return line < kTotalsLineB && IsOneOf(column, kVisits) ? kWhole : QString();
}

// The entry lines: line 2 is a ratio filed with six decimals, the others are counts. The
// calculated lines are not filed.
QString FieldOfB1(const Currency& line, const QString& column) {
    if (!IsOneOf(column, kAmountColumnsB1) || !IsLineOf(line, {"2", "11", "13", "13.01"}))
        return QString();
    return line == Currency::fromWhole(2) ? QStringLiteral("F16.6") : kWhole;
}

// The amounts but the totals and computed lines; line 14 and its sub-lines file the user's
// description too.
QString FieldOfE(const Currency& line, const QString& column) {
    if (column.compare(u"Description", Qt::CaseInsensitive) == 0)
        return line.wholePart() == 14 ? kText : QString();
    if (column.compare(u"Col_1", Qt::CaseInsensitive) != 0 ||
        IsLineOf(line, {"2", "3", "5", "7", "9", "11", "13", "15", "17", "18", "19", "20"}))
        return QString();
    return kWhole;
}

// The interim payments, lump sums and tentative settlements; not their subtotals. The lump
// sums and settlements, from line 3, file their date too.
QString FieldOfE1(const Currency& line, const QString& column) {
    const bool filed =
        line < LineNumber("3.99") || (line >= LineNumber("5.01") && line < LineNumber("5.99"));
    if (!filed)
        return QString();
    if (column.compare(u"Amount", Qt::CaseInsensitive) == 0)
        return kWhole;
    const bool dated = line >= Currency::fromWhole(3);
    return dated && column.compare(u"Date", Qt::CaseInsensitive) == 0 ? QStringLiteral("D10")
                                                                      : QString();
}

// Revenues and expenses but the computed totals; line 1 files three columns, line 2 two. The
// lines under a (Specify) heading, all but 1, 2 and 19 to 28.5, file their description too.
QString FieldOfF1(const Currency& line, const QString& column) {
    if (IsLineOf(line, {"3", "4", "17", "18", "32", "33"}))
        return QString();
    if (column.compare(u"Description", Qt::CaseInsensitive) == 0) {
        const bool amountOnly = line < Currency::fromWhole(3) ||
                                (line >= Currency::fromWhole(19) && line <= LineNumber("28.5"));
        return amountOnly ? QString() : kText;
    }
    if (column.compare(u"Col_1", Qt::CaseInsensitive) == 0)
        return kWhole;
    if (column.compare(u"Col_2", Qt::CaseInsensitive) == 0 && line < Currency::fromWhole(3))
        return kWhole;
    if (column.compare(u"Col_3", Qt::CaseInsensitive) == 0 && line < Currency::fromWhole(2))
        return kWhole;
    return QString();
}

} // namespace

void InstallFormFieldsFamilyB() {
    InstallFiledFieldCheck();
    SetFormFields(QStringLiteral("Bp1"), FieldOfBp1);
    SetFormFields(QStringLiteral("B1"), FieldOfB1);
}

void InstallFormFieldsFamilyEF() {
    InstallFiledFieldCheck();
    SetFormFields(QStringLiteral("E"), FieldOfE);
    SetFormFields(QStringLiteral("E1"), FieldOfE1);
    SetFormFields(QStringLiteral("F1"), FieldOfF1);
}
