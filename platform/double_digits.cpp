#include "platform/double_digits.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

DoubleDigits DigitsOfDouble(double magnitude) {
    char buf[64];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const std::string_view text(buf, written.ptr - buf); // "1.2345e+15"
    const size_t e = text.find('e');
    DoubleDigits d;
    for (const char c : text.substr(0, e))
        if (c != '.')
            d.digits += QLatin1Char(c);
    d.point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    const qsizetype keep = std::max(15, d.point + 2);
    if (d.digits.size() > keep) {
        const bool up = d.digits.at(keep) >= u'5';
        d.digits.truncate(keep);
        qsizetype i = keep - 1;
        while (up && i >= 0 && d.digits.at(i) == u'9')
            d.digits[i--] = u'0';
        if (up && i < 0) {
            d.digits.prepend(u'1');
            ++d.point;
        } else if (up) {
            d.digits[i] = QChar(d.digits.at(i).unicode() + 1);
        }
    }
    while (d.digits.size() > 1 && d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return d;
}
