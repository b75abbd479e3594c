#include "worksheets/bef/w_bef_form_fields.h"

#include "shell/form_fields.h"
#include "store/filed_number_check.h"
#include "worksheets/bef/w_b1.h"
#include "worksheets/bef/w_b1_lines.h"
#include "worksheets/bef/w_b_lines.h"
#include "worksheets/bef/w_e.h"
#include "worksheets/bef/w_ef_common.h"
#include "worksheets/bef/w_f1.h"

#include <QList>
#include <algorithm>
#include <vector>

namespace {

bool IsOneOf(const QString& column, const QStringList& columns) {
    return columns.contains(column, Qt::CaseInsensitive);
}

bool IsLineOf(const Currency& line, std::initializer_list<const char*> lines) {
    for (const char* text : lines)
        if (line == LineNumber(text))
            return true;
    return false;
}

// The visits of the practitioner lines; the totals below them are not filed. Calculate writes
// column 2, the sum of the visits of columns 7, 8 and 8.01.
QString FieldOfBp1(const Currency& line, const QString& column) {
    static const QStringList kVisits{QStringLiteral("Col_2"),   QStringLiteral("Col_7"),
                                     QStringLiteral("Col_8"),   QStringLiteral("Col_801"),
                                     QStringLiteral("Col_9"),   QStringLiteral("Col_10"),
                                     QStringLiteral("Col_1001")};
    return line < kTotalsLineB && IsOneOf(column, kVisits) ? kWholeField : QString();
}

// The entry lines: line 2 is a ratio filed with six decimals, the others are counts. The
// calculated lines are not filed.
QString FieldOfB1(const Currency& line, const QString& column) {
    const std::vector<Currency> entered = EnteredLinesB1();
    if (!IsOneOf(column, kAmountColumnsB1) ||
        std::find(entered.begin(), entered.end(), line) == entered.end())
        return QString();
    return line == kRatioLineB1 ? kSixDecimalsField : kWholeField;
}

// The amounts but the totals and computed lines; line 14 and its sub-lines file the user's
// description too.
QString FieldOfE(const Currency& line, const QString& column) {
    if (column.compare(u"Description", Qt::CaseInsensitive) == 0)
        return line.wholePart() == 14 ? kTextField : QString();
    if (column.compare(u"Col_1", Qt::CaseInsensitive) != 0 ||
        IsLineOf(line, {"2", "3", "5", "7", "9", "11", "13", "15", "17", "18", "19", "20"}))
        return QString();
    return kWholeField;
}

// The interim payments, lump sums and tentative settlements; not their subtotals. The lump
// sums and settlements, from line 3, file their date too.
QString FieldOfE1(const Currency& line, const QString& column) {
    const bool filed =
        line < LineNumber("3.99") || (line >= LineNumber("5.01") && line < LineNumber("5.99"));
    if (!filed)
        return QString();
    if (column.compare(u"Amount", Qt::CaseInsensitive) == 0)
        return kWholeField;
    const bool dated = line >= Currency::fromWhole(3);
    return dated && column.compare(u"Date", Qt::CaseInsensitive) == 0 ? kDateField : QString();
}

// Revenues and expenses but the computed totals; line 1 files three columns, line 2 two. The
// lines under a (Specify) heading, all but 1, 2 and 19 to 28.5, file their description too.
QString FieldOfF1(const Currency& line, const QString& column) {
    const std::vector<Currency> computed = ComputedLinesF1();
    if (std::find(computed.begin(), computed.end(), line) != computed.end())
        return QString();
    if (column.compare(u"Description", Qt::CaseInsensitive) == 0) {
        const bool amountOnly = line < Currency::fromWhole(3) ||
                                (line >= Currency::fromWhole(19) && line <= LineNumber("28.5"));
        return amountOnly ? QString() : kTextField;
    }
    if (column.compare(u"Col_1", Qt::CaseInsensitive) == 0)
        return kWholeField;
    if (column.compare(u"Col_2", Qt::CaseInsensitive) == 0 && line < Currency::fromWhole(3))
        return kWholeField;
    if (column.compare(u"Col_3", Qt::CaseInsensitive) == 0 && line < Currency::fromWhole(2))
        return kWholeField;
    return QString();
}

} // namespace

void InstallFormFieldsFamilyB() {
    InstallFiledFieldCheck();
    SetFormFields(QStringLiteral("Bp1"),
                  WithCalculatedCells(FieldOfBp1, [](const Currency&, const QString& column) {
                      return ColumnNumber(column) == 2;
                  }));
    SetFormFields(QStringLiteral("B1"), FieldOfB1);
}

void InstallFormFieldsFamilyEF() {
    InstallFiledFieldCheck();
    SetFormFields(QStringLiteral("E"),
                  WithCalculatedCells(FieldOfE, [](const Currency& line, const QString& column) {
                      return ColumnNumber(column) == 1 && IsCalculatedLineE(line);
                  }));
    SetFormFields(QStringLiteral("E1"), FieldOfE1);
    SetFormFields(QStringLiteral("F1"), FieldOfF1);
}
