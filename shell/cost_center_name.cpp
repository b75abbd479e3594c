// The name of a worksheet A line, as the worksheets that refer to A's lines copy it.

#include "shell/globals.h"

#include "platform/db/database.h"
#include "shell/app_state.h"

QString GetCostCenterName(const FieldValue& line) {
    const QString invalid = QStringLiteral("< Invalid Cost Center >");
    const std::optional<double> number = NumericValue(line);
    if (!number)
        return invalid;
    // A Currency line is bound exactly; a typed one as the Currency it reads as. A number
    // beyond Currency's range is no line of A.
    const std::optional<Currency> key = line.kind() == FieldKind::Currency
                                            ? line.toCurrency()
                                            : Currency::fromDoubleChecked(*number);
    if (!key)
        return invalid;
    Recordset found =
        gDB->OpenSnapshot(QStringLiteral("SELECT CostCenter FROM A WHERE LineNum = ?"), {*key});
    if (found.Eof())
        return invalid;
    return found.Field(0).toText();
}
