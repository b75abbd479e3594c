#include "worksheets/a/w_a_form_fields.h"

#include "shell/form_fields.h"
#include "store/filed_number_check.h"

void InstallFormFieldsFamilyA() {
    InstallFiledFieldCheck();
    const QString whole = QStringLiteral("I16");
    const QString twoDecimals = QStringLiteral("F16.2");
    // The subtotal lines are not filed, but they add up what is: held to the same field.
    SetFormFields(QStringLiteral("A"), SameFieldOnEveryLine({{QStringLiteral("Col_1"), whole},
                                                             {QStringLiteral("Col_2"), whole},
                                                             {QStringLiteral("Col_7"), whole}}));
    SetFormFields(QStringLiteral("A1"),
                  SameFieldOnEveryLine({{QStringLiteral("Col_3"), twoDecimals},
                                        {QStringLiteral("Col_4"), whole},
                                        {QStringLiteral("Col_6"), twoDecimals},
                                        {QStringLiteral("Col_7"), whole}}));
    SetFormFields(QStringLiteral("A2"),
                  SameFieldOnEveryLine(
                      {{QStringLiteral("Col_2"), whole}, {QStringLiteral("Col_4"), twoDecimals}}));
    SetFormFields(QStringLiteral("A21p1"),
                  SameFieldOnEveryLine({{QStringLiteral("Col_1"), twoDecimals},
                                        {QStringLiteral("Col_4"), whole},
                                        {QStringLiteral("Col_5"), whole},
                                        {QStringLiteral("Col_6"), whole}}));
    SetFormFields(QStringLiteral("A21p2"),
                  SameFieldOnEveryLine({{QStringLiteral("Col_3"), twoDecimals},
                                        {QStringLiteral("Col_5"), twoDecimals}}));
}
