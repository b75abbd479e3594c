// Reading numbers and dates from the texts users type and report files store. Always in US
// form: the machine's locale must not change what a stored value means.

#include "shell/globals.h"

#include "platform/clock.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// QChar::isDigit would also accept digits of other scripts, which the conversion to ASCII cannot
// carry.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The digit's value, or -1 when the radix has no such digit: "8" is 8 in radix 16 but -1 in radix
// 8.
int radixDigit(QChar c, int radix) {
    const char16_t u = c.toUpper().unicode();
    int digit = -1;
    if (u >= u'0' && u <= u'9')
        digit = u - u'0';
    else if (u >= u'A' && u <= u'F')
        digit = u - u'A' + 10;
    return digit >= 0 && digit < radix ? digit : -1;
}

// The radix of an "&H" or "&O" prefix at the start of the text, or 0.
int radixPrefix(QStringView text) {
    if (text.size() < 2 || text[0] != u'&')
        return 0;
    const QChar marker = text[1].toUpper();
    return marker == u'H' ? 16 : marker == u'O' ? 8 : 0;
}

// Reads radix digits from pos on; returns the value and leaves pos after the last digit.
double readRadixDigits(QStringView text, qsizetype& pos, int radix) {
    // Summing in a double means long input cannot wrap round: "&HFFFF" is 65535, never negative,
    // and a very long run of digits ends as infinity.
    double value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = radixDigit(text[pos], radix);
        if (digit < 0)
            break;
        value = value * radix + digit;
    }
    return value;
}

// Converts "[-]digits[.digits][E[-]digits]" in plain ASCII, whatever the C locale says.
std::optional<double> convertDecimal(const std::string& ascii) {
    double value = 0;
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    // std::from_chars takes a leading minus but not a plus.
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up, and a value out of range gives nothing, whether too large or
    // too small.
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads "[sign]digits[.digits][E|D[sign]digits]" from pos on, allowing "," between digits
// of the whole part when grouping is true. Leaves pos after what was read; the number's
// ASCII form goes to ascii. Returns false when no digit was read.
bool scanDecimal(QStringView text, qsizetype& pos, bool grouping, std::string& ascii) {
    bool seenDigit = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        ascii += static_cast<char>(text[pos++].unicode());
    // A comma is accepted once a digit has been seen and is then dropped; its position is not
    // checked, so "1,2,3" reads as 123.
    for (; pos < text.size(); ++pos) {
        if (isAsciiDigit(text[pos])) {
            ascii += static_cast<char>(text[pos].unicode());
            seenDigit = true;
        } else if (!(grouping && text[pos] == u',' && seenDigit)) {
            break;
        }
    }
    if (pos < text.size() && text[pos] == u'.') {
        ascii += '.';
        for (++pos; pos < text.size() && isAsciiDigit(text[pos]); ++pos) {
            ascii += static_cast<char>(text[pos].unicode());
            seenDigit = true;
        }
    }
    // A sign or point alone is no number, while "5." and ".5" both are.
    if (!seenDigit)
        return false;
    if (pos < text.size() && (text[pos].toUpper() == u'E' || text[pos].toUpper() == u'D')) {
        // The exponent is read with a position of its own and taken over only if it has digits.
        // "12D3" becomes "12E3", but "12E+" yields 12 with pos left at the "E".
        qsizetype p = pos + 1;
        std::string exponent = "E";
        if (p < text.size() && (text[p] == u'+' || text[p] == u'-'))
            exponent += static_cast<char>(text[p++].unicode());
        const qsizetype digitsStart = p;
        for (; p < text.size() && isAsciiDigit(text[p]); ++p)
            exponent += static_cast<char>(text[p].unicode());
        if (p > digitsStart) {
            ascii += exponent;
            pos = p;
        }
    }
    return true;
}

// The number of digits typed decides, not the value: "29" is 2029 and "30" is 1930, but "005"
// stays year 5, which makeDate refuses.
int expandYear(int year, qsizetype digits) {
    if (digits <= 2)
        return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

// Accepts any beginning of an English month name from three letters on, in either case: "Sep" and
// "sept" both give 9. Three letters are enough to tell the months apart. The 0 for an unknown name
// makes the date invalid in makeDate.
int monthFromName(QStringView name) {
    static const char* const names[] = {"january",   "february", "march",    "april",
                                        "may",       "june",     "july",     "august",
                                        "september", "october",  "november", "december"};
    const QString lower = name.toString().toLower();
    if (lower.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        const QString full = QString::fromLatin1(names[m]);
        if (full.startsWith(lower))
            return m + 1;
    }
    return 0;
}

std::optional<QDate> makeDate(int year, int month, int day) {
    const QDate date(year, month, day);
    // QDate rejects days such as February 30 but accepts years outside 100 to 9999, so the range
    // is checked as well.
    if (!date.isValid() || year < 100 || year > 9999)
        return std::nullopt;
    return date;
}

std::optional<QDate> parseDatePart(const QString& text) {
    // The back reference \2 demands the same separator twice: "1/2/2020" matches, "1/2-2020" does
    // not.
    static const QRegularExpression monthFirst(
        QStringLiteral("^([0-9]{1,2})([/.-])([0-9]{1,2})\\2([0-9]{1,4})$"));
    static const QRegularExpression monthDay(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})$"));
    static const QRegularExpression yearFirst(
        QStringLiteral("^([0-9]{4})([/.-])([0-9]{1,2})\\2([0-9]{1,2})$"));
    static const QRegularExpression namedMonthFirst(
        QStringLiteral("^([A-Za-z]+)\\.?\\s+([0-9]{1,2}),?\\s+([0-9]{1,4})$"));
    static const QRegularExpression dayFirstNamed(
        QStringLiteral("^([0-9]{1,2})[\\s-]+([A-Za-z]+)\\.?[\\s,-]+([0-9]{1,4})$"));

    QRegularExpressionMatch m = yearFirst.match(text);
    if (m.hasMatch())
        return makeDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    m = monthFirst.match(text);
    if (m.hasMatch())
        return makeDate(expandYear(m.captured(4).toInt(), m.capturedLength(4)),
                        m.captured(1).toInt(), m.captured(3).toInt());
    m = monthDay.match(text);
    // Without a year the current one is used, so the same text means another date next year;
    // WithYearOfEntry exists to write the year in.
    if (m.hasMatch())
        return makeDate(Clock::Now().date().year(), m.captured(1).toInt(), m.captured(2).toInt());
    m = namedMonthFirst.match(text);
    if (m.hasMatch())
        return makeDate(expandYear(m.captured(3).toInt(), m.capturedLength(3)),
                        monthFromName(m.captured(1)), m.captured(2).toInt());
    m = dayFirstNamed.match(text);
    // "5-Mar-98" arrives here as day 5, month 3 and year 1998.
    if (m.hasMatch())
        return makeDate(expandYear(m.captured(3).toInt(), m.capturedLength(3)),
                        monthFromName(m.captured(2)), m.captured(1).toInt());
    return std::nullopt;
}

// Seconds since midnight of "h:mm[:ss] [AM|PM]", or nothing.
std::optional<int> parseTimePart(const QString& text) {
    static const QRegularExpression time(
        QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?\\s*([AaPp][Mm]?)?$"));
    const QRegularExpressionMatch m = time.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).toInt();
    const QString meridiem = m.captured(4).toUpper();
    if (!meridiem.isEmpty()) {
        // With AM or PM the hour must lie between 1 and 12, so "13:00 PM" is refused.
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 1 PM is 13.
        hour = hour % 12 + (meridiem.startsWith(u'P') ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // "1:30 PM" gives 13 * 3600 + 30 * 60 = 48600.
    return hour * 3600 + minute * 60 + second;
}

// The lowest and highest date values a date can hold (100-01-01 and 9999-12-31).
constexpr double kFirstDateValue = -657434;
constexpr double kLastDateValue = 2958465;

} // namespace

namespace {

// The number a text starts with as ReadLeadingNumber reads it: the value of an "&H"/"&O"
// form, or the decimal's ASCII form ("" when there is none).
struct LeadingNumber {
    std::optional<double> radixValue;
    std::string decimal;
};

// Blanks, tabs and line feeds are removed throughout, even between digits, so "1 234 x" starts
// with 1234.
LeadingNumber ScanLeadingNumber(QStringView text) {
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            compact += c;
    }
    qsizetype pos = 0;
    if (const int radix = radixPrefix(compact)) {
        pos = 2;
        // A prefix without digits counts as the value 0 here, whereas NumericValue refuses it.
        return {readRadixDigits(compact, pos, radix), {}};
    }
    std::string ascii;
    // Grouping is off, so a comma ends the number: "1,234" reads as 1.
    if (!scanDecimal(compact, pos, false, ascii))
        return {};
    return {std::nullopt, ascii};
}

} // namespace

// Takes what number it can find at the start and ignores the rest; no number, or one out of range,
// gives 0. LeadingNumberOverflows tells an overflow apart from a real 0.
double ReadLeadingNumber(QStringView text) {
    const LeadingNumber number = ScanLeadingNumber(text);
    if (number.radixValue)
        return *number.radixValue;
    return number.decimal.empty() ? 0 : convertDecimal(number.decimal).value_or(0);
}

// convertDecimal answers an overflow and an underflow alike with nothing, so the decimal is
// converted a second way that keeps them apart.
bool LeadingNumberOverflows(QStringView text) {
    const LeadingNumber number = ScanLeadingNumber(text);
    if (number.radixValue)
        return !std::isfinite(*number.radixValue);
    if (number.decimal.empty())
        return false;
    // An infinity where the digits overflow; 0 where they underflow (1e-400).
    bool read = false;
    return std::isinf(QLocale::c().toDouble(QString::fromLatin1(number.decimal), &read));
}

// Stricter than ReadLeadingNumber: the whole text must be one number, so "12abc" gives nothing. An
// empty value counts as 0, but a text of spaces alone gives nothing.
std::optional<double> NumericValue(const FieldValue& value) {
    if (value.isEmpty())
        return 0.0;
    if (value.isNumber())
        return value.toDouble();
    if (!value.isText())
        return std::nullopt;
    QStringView text = value.textValue();
    // Only spaces at the ends are dropped; one between digits still makes the text fail.
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    qsizetype pos = 0;
    if (const int radix = radixPrefix(text)) {
        pos = 2;
        const double number = readRadixDigits(text, pos, radix);
        // Refuses a bare prefix as well as leftovers, as in "&H1G".
        if (pos == 2 || pos != text.size())
            return std::nullopt;
        return number;
    }
    std::string ascii;
    // Grouping is on here, so "1,234.5" reads as 1234.5.
    if (!scanDecimal(text, pos, true, ascii) || pos != text.size())
        return std::nullopt;
    return convertDecimal(ascii);
}

std::optional<double> ParseDateText(QStringView text) {
    static const QRegularExpression timeAtEnd(
        QStringLiteral("\\s*([0-9]{1,2}:[0-9]{2}(?::[0-9]{2})?\\s*(?:[AaPp][Mm]?)?)$"));
    QString datePart = text.trimmed().toString();
    int seconds = 0;
    const QRegularExpressionMatch timeMatch = timeAtEnd.match(datePart);
    // A time must follow something: "8:30" alone stays in the date part, matches none of its forms
    // and gives nothing.
    if (timeMatch.hasMatch() && timeMatch.capturedStart(0) > 0) {
        // The pattern checks only the shape, so "25:70" gets this far; its failure rejects the
        // whole text instead of keeping the date alone.
        const std::optional<int> time = parseTimePart(timeMatch.captured(1));
        if (!time)
            return std::nullopt;
        seconds = *time;
        datePart.truncate(timeMatch.capturedStart(0));
    }
    const std::optional<QDate> date = parseDatePart(datePart);
    if (!date)
        return std::nullopt;
    const double days = static_cast<double>(DayCountOf(*date));
    // Before the base day the whole part counts back and the time still counts forward.
    const double fraction = seconds / 86400.0;
    // Six in the morning is 0.25, so day 2 becomes 2.25 and day -2 becomes -2.25. Truncating
    // toward zero gives the day back in both cases.
    return days < 0 ? days - fraction : days + fraction;
}

QString WithYearOfEntry(const QString& text) {
    // The month and day of parseDatePart's "m/d" form, where a time may follow.
    static const QRegularExpression monthDay(
        QStringLiteral("^(\\s*[0-9]{1,2}/[0-9]{1,2})(?![0-9/])"));
    // In 2024 "3/15 8:30" becomes "3/15/2024 8:30". A text that already has a year, or is no valid
    // date, comes back unchanged.
    const QRegularExpressionMatch m = monthDay.match(text);
    const std::optional<double> date = m.hasMatch() ? ParseDateText(text) : std::nullopt;
    if (!date)
        return text;
    // The year is taken from the parsed date, so it is the one ParseDateText used, and truncation
    // drops the time.
    const int year = DateOfDayCount(static_cast<qint64>(std::trunc(*date))).year();
    return m.captured(1) + u'/' + QString::number(year) + text.mid(m.capturedEnd(1));
}

// Dates pass through as they are, texts go through ParseDateText, and plain numbers must lie
// within the range of dates.
std::optional<double> DateOfValue(const FieldValue& value) {
    if (value.kind() == FieldKind::Date)
        return value.toDouble();
    if (value.isText())
        return ParseDateText(value.textValue());
    if (!value.isNumber())
        return std::nullopt;
    const double days = value.toDouble();
    // The upper limit is one past the last day so that its times still pass: 2958465.75 is
    // accepted, 2958466 is not.
    if (days < kFirstDateValue || days >= kLastDateValue + 1)
        return std::nullopt;
    return days;
}
