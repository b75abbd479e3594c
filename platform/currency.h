#pragma once
// Currency: Jet's exact fixed-point amount, a 64-bit count of ten-thousandths.
// Line numbers (14.01) and most amounts are Currency; it must never pass through a
// binary fraction on its way to or from the database.

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromTicks(int64_t ticks) { return Currency(ticks); }
    static constexpr Currency fromWhole(int64_t whole) { return Currency(whole * kScale); }
    // Rounds to four decimals with halves to even, as a conversion to Currency does; nothing
    // for an infinity, NaN or a value whose amount lies beyond Currency's range.
    static std::optional<Currency> fromDoubleChecked(double value);
    // fromDoubleChecked, where a value it cannot take throws EngineError "Overflow." (as Jet's
    // conversion refuses it) rather than making up an amount.
    static Currency fromDouble(double value);
    // Reads "-1234.5678" exactly (optional sign, digits, one '.'); more than four
    // decimals round half to even; blanks around the number are allowed.
    static std::optional<Currency> parse(QStringView text);

    constexpr int64_t ticks() const { return ticks_; }
    double toDouble() const { return static_cast<double>(ticks_) / kScale; }
    // Whole part, cut toward zero.
    constexpr int64_t wholePart() const { return ticks_ / kScale; }
    // Fraction in ten-thousandths, with the sign of the amount.
    constexpr int64_t fractionTicks() const { return ticks_ % kScale; }
    // Shortest decimal text with '.' as decimal point: "14.01", "4", "-0.5".
    QString toString() const;

    constexpr Currency operator+(Currency o) const { return Currency(ticks_ + o.ticks_); }
    constexpr Currency operator-(Currency o) const { return Currency(ticks_ - o.ticks_); }
    constexpr Currency operator-() const { return Currency(-ticks_); }
    Currency& operator+=(Currency o) {
        ticks_ += o.ticks_;
        return *this;
    }
    Currency& operator-=(Currency o) {
        ticks_ -= o.ticks_;
        return *this;
    }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};
