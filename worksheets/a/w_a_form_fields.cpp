#include "worksheets/a/w_a_form_fields.h"

#include "shell/form_fields.h"
#include "store/filed_number_check.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a_family_lines.h"
#include "worksheets/a/w_a_lines.h"

namespace {

// The numbers' fields, the same on every line, and the texts' fields on the lines that file
// them.
FormFieldRule NumbersAndTexts(const QHash<QString, QString>& numbers,
                              const QHash<QString, QString>& texts, bool (*filesTexts)(Currency)) {
    const FormFieldRule number = SameFieldOnEveryLine(numbers);
    const FormFieldRule text = SameFieldOnEveryLine(texts);
    return [number, text, filesTexts](const Currency& line, const QString& column) {
        const FormField field = number(line, column);
        return field.code.isEmpty() && filesTexts(line) ? text(line, column) : field;
    };
}

// A-1's entries file their explanation and reclassification code; its total line files none.
bool FilesTextsA1(Currency line) {
    return line != kTotalLineA1;
}

// A-2's basis is filed on every line but the total (line 7 is not filed at all); the
// description on the free lines alone, which FieldOfA2 tells apart.
bool FilesTextsA2(Currency line) {
    return line != kTotalLineA2 && line != kRelatedOrganizationLineA2;
}

FormFieldRule FieldsOfA2() {
    const FormFieldRule fields = NumbersAndTexts(
        {{QStringLiteral("Col_2"), kWholeField}, {QStringLiteral("Col_4"), kTwoDecimalsField}},
        {{QStringLiteral("Col_1"), kLetterField}}, FilesTextsA2);
    return [fields](const Currency& line, const QString& column) {
        if (column.compare(u"Description", Qt::CaseInsensitive) == 0)
            return FilesTextsA2(line) && line >= kFirstFreeLineA2 ? FormField(kTextField)
                                                                  : FormField();
        return fields(line, column);
    };
}

// A's subtotal lines are not filed (only the total, line 100, is): offsetting entries that each
// fit may add up to more than a field holds. Calculate writes the totals and, on every line,
// column 7, the sum of columns 5 and 6.
FormFieldRule FieldsOfA() {
    const FormFieldRule fields = SameFieldOnEveryLine({{QStringLiteral("Col_1"), kWholeField},
                                                       {QStringLiteral("Col_2"), kWholeField},
                                                       {QStringLiteral("Col_7"), kWholeField}});
    const FormFieldRule filed = [fields](const Currency& line, const QString& column) {
        return IsTotalLineA(line) && line != kTotalLineA ? FormField() : fields(line, column);
    };
    return WithCalculatedCells(filed, [](const Currency& line, const QString& column) {
        return IsTotalLineA(line) || ColumnNumber(column) == 7;
    });
}

// A-1's total line sums columns 4 and 7.
bool IsCalculatedCellA1(const Currency& line, const QString& column) {
    const int number = ColumnNumber(column);
    return line == kTotalLineA1 && (number == 4 || number == 7);
}

// A-2's related organizations (line 7, from A-2-1 Part I's total) and its total are calculated.
bool IsCalculatedCellA2(const Currency& line, const QString& column) {
    return ColumnNumber(column) == 2 &&
           (line == kRelatedOrganizationLineA2 || line == kTotalLineA2);
}

// A-2-1 Part I's column 6, columns 4 less 5, and its totals are calculated.
bool IsCalculatedCellA21p1(const Currency& line, const QString& column) {
    const int number = ColumnNumber(column);
    return number == 6 || (line == kTotalLineA21p1 && number >= 4);
}

// A-2-1 Part I's entry rows file their text; the totals line files none.
bool FilesTextsA21p1(Currency line) {
    return line != kTotalLineA21p1;
}

// A-2-1 Part II's rows, below line 11, file their symbol and texts.
bool FilesTextsA21p2(Currency line) {
    return line < kEndOfRowsA21p2;
}

} // namespace

void InstallFormFieldsFamilyA() {
    InstallFiledFieldCheck();
    SetFormFields(QStringLiteral("A"), FieldsOfA());
    SetFormFields(
        QStringLiteral("A1"),
        WithCalculatedCells(NumbersAndTexts({{QStringLiteral("Col_3"), kTwoDecimalsField},
                                             {QStringLiteral("Col_4"), kWholeField},
                                             {QStringLiteral("Col_6"), kTwoDecimalsField},
                                             {QStringLiteral("Col_7"), kWholeField}},
                                            {{QStringLiteral("Explanation"), kTextField},
                                             {QStringLiteral("Col_1"), QStringLiteral("C2")}},
                                            FilesTextsA1),
                            IsCalculatedCellA1));
    SetFormFields(QStringLiteral("A2"), WithCalculatedCells(FieldsOfA2(), IsCalculatedCellA2));
    SetFormFields(QStringLiteral("A21p1"),
                  WithCalculatedCells(NumbersAndTexts({{QStringLiteral("Col_1"), kTwoDecimalsField},
                                                       {QStringLiteral("Col_4"), kWholeField},
                                                       {QStringLiteral("Col_5"), kWholeField},
                                                       {QStringLiteral("Col_6"), kWholeField}},
                                                      {{QStringLiteral("Col_3"), kTextField}},
                                                      FilesTextsA21p1),
                                      IsCalculatedCellA21p1));
    SetFormFields(QStringLiteral("A21p2"),
                  NumbersAndTexts({{QStringLiteral("Col_3"), kTwoDecimalsField},
                                   {QStringLiteral("Col_5"), kTwoDecimalsField}},
                                  {{QStringLiteral("Col_0"), kTextField},
                                   {QStringLiteral("Col_1"), kLetterField},
                                   {QStringLiteral("Col_2"), kTextField},
                                   {QStringLiteral("Col_4"), kTextField},
                                   {QStringLiteral("Col_6"), kTextField}},
                                  FilesTextsA21p2));
}
