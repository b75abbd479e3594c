#pragma once
// FieldValue: the dynamically typed value a database column or a grid cell yields.
// Kinds follow the old Variant: Empty (never assigned), Null (the database null),
// 16- and 32-bit integers, double, Currency, date, boolean and text.

#include "platform/currency.h"

#include <QString>
#include <cstdint>
#include <variant>

enum class FieldKind { Empty, Null, Integer, Long, Double, Currency, Date, Boolean, Text };

// A date is the double count of days since 1899-12-30; the fraction is the time of day.
struct DateValue {
    double days = 0;
    auto operator<=>(const DateValue&) const = default;
};

class FieldValue {
public:
    FieldValue() = default; // Empty
    FieldValue(const QString& text) : kind_(FieldKind::Text), text_(text) {}
    FieldValue(const char* text) : kind_(FieldKind::Text), text_(QString::fromUtf8(text)) {}
    FieldValue(double v) : kind_(FieldKind::Double), number_(v) {}
    FieldValue(int32_t v) : kind_(FieldKind::Long), integer_(v) {}
    FieldValue(Currency v) : kind_(FieldKind::Currency), currency_(v) {}
    FieldValue(bool v) : kind_(FieldKind::Boolean), integer_(v ? -1 : 0) {}
    FieldValue(DateValue v) : kind_(FieldKind::Date), number_(v.days) {}

    static FieldValue null() { return FieldValue(FieldKind::Null); }
    static FieldValue integer(int16_t v) {
        FieldValue f(FieldKind::Integer);
        f.integer_ = v;
        return f;
    }
    static FieldValue date(double days) { return FieldValue(DateValue{days}); }

    FieldKind kind() const { return kind_; }
    bool isNull() const { return kind_ == FieldKind::Null; }
    bool isEmpty() const { return kind_ == FieldKind::Empty; }
    bool isText() const { return kind_ == FieldKind::Text; }
    // Integer, Long, Double, Currency or Boolean (Boolean counts as a number: True is -1).
    bool isNumber() const;

    // The number a numeric kind or a date holds (True is -1); 0 for Empty, Null and text.
    double toDouble() const;
    // Exact for Currency and the integer kinds; other kinds go through toDouble() and
    // Currency::fromDouble, so a number beyond Currency's range, an infinity or NaN throws
    // EngineError "Overflow." and no caller goes on with a made-up amount.
    Currency toCurrency() const;
    bool toBool() const { return toDouble() != 0; }
    const QString& textValue() const { return text_; } // only meaningful for Text

    // The text of a value, as calculations, checks, prints and stored texts read it: Null and
    // Empty give "", a boolean "True"/"False", a double its fifteen significant digits
    // (DoubleTextForCalculation), another number its exact decimal text with '.', a date its
    // short date (m/d/yyyy, the time added when there is one), a text itself.
    QString toText() const;
    // The text the editor shows of a value: a double by DoubleTextForDisplay, so that a large
    // amount keeps its own digits; any other value as toText().
    QString toDisplayText() const;

    // Same kind and same value (texts compared exactly).
    bool operator==(const FieldValue& other) const;

private:
    explicit FieldValue(FieldKind k) : kind_(k) {}
    FieldKind kind_ = FieldKind::Empty;
    int32_t integer_ = 0;
    double number_ = 0;
    Currency currency_;
    QString text_;
};

// The text of a double that calculations read: its fifteen significant digits
// (DigitsForCalculation) with '.', without trailing zeros, with an exponent from 1E+15 and
// below 1E-4 ("12.35", "-2", "1.23456789012346E+15"), as the old runtime wrote it.
QString DoubleTextForCalculation(double v);
// The text of a double that is shown: its digits for display (DigitsForDisplay), without an
// exponent from 1E-4 up to 1E+21 ("12345678901234.56", "1234567890123456").
QString DoubleTextForDisplay(double v);
// Short date text of a date value (m/d/yyyy, with " h:mm:ss AM" when it carries a time).
QString FormatShortDate(double days);
