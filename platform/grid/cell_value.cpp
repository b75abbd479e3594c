/*
 * Fits what is put into a grid cell to the type of its column. Both entry points send text through
 * FromText, which chooses the parser, but they differ on text that cannot be read:
 * CellValueFromText keeps it as text, CellValueForColumn returns nothing. A value that already has
 * another kind is not parsed but passed on, turned into a date or refused.
 */
#include "platform/grid/cell_value.h"

#include "platform/clock.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace {

bool IsNumeric(DaoType type) {
    switch (type) {
    case DaoType::Integer:
    case DaoType::Long:
    case DaoType::Currency:
    case DaoType::Double:
        return true;
    default:
        return false;
    }
}

// A Currency column takes no number beyond Currency's range (nor an infinity or NaN): the
// entry is refused as one that is no number, never stored as some other amount.
std::optional<FieldValue> AmountForColumn(double v) {
    if (const std::optional<Currency> amount = Currency::fromDoubleChecked(v))
        return FieldValue(*amount);
    return std::nullopt;
}

// US style number text: blanks around it and thousands commas are allowed.
std::optional<FieldValue> ParseNumber(QString text, DaoType type) {
    // Commas go wherever they stand: "1,234.5" and "12,34.5" both read as 1234.5.
    text = text.trimmed().remove(u',');
    if (type == DaoType::Currency) {
        // The amount is read from its text first, without a detour through a double; only what
        // Currency::parse declines is tried as a double below.
        if (const auto exact = Currency::parse(text))
            return FieldValue(*exact);
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    if (type == DaoType::Currency)
        return AmountForColumn(v);
    // Integer and Long columns get a Double value here too.
    return FieldValue(v);
}

std::optional<FieldValue> ParseDate(const QString& text) {
    const QString t = text.trimmed();
    // The first format that fits wins. A format has to match the whole text, so a date-only one
    // does not swallow an entry with a time.
    for (const auto* format : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss",
                               "M/d/yyyy", "M/d/yy", "yyyy-MM-dd"}) {
        const QDateTime dt = QLocale::c().toDateTime(t, QString::fromLatin1(format));
        if (dt.isValid()) {
            // The time becomes a fraction of the day, 6 PM being 64800000 / 86400000 = 0.75; a
            // date alone has the fraction 0.
            const double days =
                DayCountOf(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
            return FieldValue::date(days);
        }
    }
    return std::nullopt;
}

std::optional<FieldValue> ParseBoolean(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0 || t.compare(u"Yes", Qt::CaseInsensitive) == 0)
        return FieldValue(true);
    if (t.compare(u"False", Qt::CaseInsensitive) == 0 || t.compare(u"No", Qt::CaseInsensitive) == 0)
        return FieldValue(false);
    // A number also serves as a boolean: "0" is false, "-1" or "2" is true.
    if (const auto n = ParseNumber(t, DaoType::Double))
        return FieldValue(n->toDouble() != 0);
    return std::nullopt;
}

bool BlankMeansNull(const FieldDef& def) {
    return !((def.type == DaoType::Text || def.type == DaoType::Memo) && def.allowZeroLength);
}

std::optional<FieldValue> FromText(const QString& text, const FieldDef& def) {
    // Blanks alone count as no entry, and this comes before the parsers, which would refuse them.
    // A text column that allows zero length keeps them as typed.
    if (text.trimmed().isEmpty() && BlankMeansNull(def))
        return FieldValue::null();
    if (IsNumeric(def.type))
        return ParseNumber(text, def.type);
    if (def.type == DaoType::Date)
        return ParseDate(text);
    if (def.type == DaoType::Boolean)
        return ParseBoolean(text);
    return FieldValue(text);
}

} // namespace

FieldValue CellValueFromText(const QString& text, const std::optional<FieldDef>& column) {
    if (!column)
        return FieldValue(text);
    return FromText(text, *column).value_or(FieldValue(text));
}

std::optional<FieldValue> CellValueForColumn(const FieldValue& value,
                                             const std::optional<FieldDef>& column) {
    // Empty becomes Null even without a column, so the result is never Empty; Null passes for
    // every type.
    if (!column || value.isNull() || value.isEmpty())
        return value.isEmpty() ? FieldValue::null() : value;
    if (value.isText())
        return FromText(value.textValue(), *column);
    if ((IsNumeric(column->type) || column->type == DaoType::Boolean) &&
        value.kind() == FieldKind::Date)
        return std::nullopt;
    // The number is taken as a day count: 2.5 becomes noon on 1/1/1900.
    if (column->type == DaoType::Date && value.isNumber())
        return FieldValue::date(value.toDouble());
    // A double a handler set stays as it is, if Currency can hold it.
    if (column->type == DaoType::Currency && value.kind() == FieldKind::Double &&
        !AmountForColumn(value.toDouble()))
        return std::nullopt;
    // Other values keep their kind, so a number set in a text column stays a number.
    return value;
}
