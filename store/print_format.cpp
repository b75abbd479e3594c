/*
 * Turns values into print fields of a fixed width, padding short text and cutting long text so
 * that the columns of a line stay aligned.
 */
#include "store/print_format.h"

#include "platform/grid/number_format.h"
#include "shell/globals.h"

QString AlignLeft(const FieldValue& value, int width) {
    return NzText(value).leftJustified(width, u' ', /*truncate=*/true);
}

QString AlignRight(const FieldValue& value, int width) {
    const QString text = NzText(value);
    return text.size() > width ? text.right(width) : text.rightJustified(width);
}

QString FormatAmountField(const FieldValue& value, int width) {
    if (value.isNull() || value.toText().isEmpty())
        return QString(width, u' ');
    QString text = FormatNumber(value, QStringLiteral("#,##0.00"));
    // Two decimals are always there, so only a whole amount ends in 00: "1,234.00" becomes "1,234"
    // and three blanks, "1,234.50" stays.
    if (text.endsWith(QStringLiteral("00")))
        text = text.chopped(3) + QStringLiteral("   ");
    return text.size() > width ? text.right(width) : text.rightJustified(width);
}

QString FormatWholeAmount(const FieldValue& value, int width) {
    return AlignRight(FormatNumber(value, QStringLiteral("#,##0")), width);
}
