#include "worksheets/s/w_s_form_fields.h"

#include "shell/form_fields.h"
#include "store/filed_number_check.h"

void InstallFormFieldsFamilyS() {
    InstallFiledNumberCheck();
    const QString whole = QStringLiteral("I16");
    const QString twoDecimals = QStringLiteral("F16.2");
    // Part I keeps its answers as text; line 3, the resubmission count, is filed as a number.
    SetFormFields(QStringLiteral("Sp1"), [whole](const Currency& line, const QString& column) {
        return line == Currency::fromWhole(3) && column.compare(u"Col_1", Qt::CaseInsensitive) == 0
                   ? whole
                   : QString();
    });
    SetFormFields(QStringLiteral("Sp3"), SameFieldOnEveryLine({{QStringLiteral("Col_1"), whole}}));
    // S-3 Parts I and II keep whole numbers in Long columns, which every I16 field holds; Part
    // III its full-time equivalents, and the hours of the work week on line 0.
    SetFormFields(QStringLiteral("S3p3"),
                  SameFieldOnEveryLine({{QStringLiteral("Col_1"), twoDecimals},
                                        {QStringLiteral("Col_2"), twoDecimals},
                                        {QStringLiteral("Col_3"), twoDecimals}}));
}
