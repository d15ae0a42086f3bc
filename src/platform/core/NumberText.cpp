/*
 * Reads a number from the front of a text and narrows doubles to 32-bit integers. Val skips
 * blanks, then hands what follows "&h" to HexValue; other text is first measured by DecimalLength,
 * and just that stretch goes to std::from_chars. Text that holds no number gives 0, which a caller
 * can't tell from a written zero.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Stops at the first character that is no hexadecimal digit, so no digits at all give 0. The
// result is unsigned: "FFFFFFFF" gives 4294967295, not -1.
double HexValue(const std::string& text, std::size_t start)
{
    std::uint64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (IsDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        // The framework's hexadecimal numbers are 32-bit: higher digits fall off.
        value = ((value << 4) | static_cast<std::uint64_t>(digit)) & 0xFFFFFFFFu;
    }
    return static_cast<double>(value);
}

// Length of the decimal number at start: sign, digits, fraction, exponent; 0 for none.
std::size_t DecimalLength(const std::string& text, std::size_t start)
{
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    }
    // A sign or a point alone is no number, while "5." and ".5" both are.
    if (digits == 0)
        return 0;
    // An exponent counts only with a digit behind it: "2e+" has length 1, "2e+3" has length 4.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent])) {
            i = exponent;
            while (i < text.size() && IsDigit(text[i]))
                ++i;
        }
    }
    return i - start;
}

} // namespace

double Val(const QString& text)
{
    const std::string bytes = text.toStdString();
    std::size_t start = 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t'))
        ++start;
    if (bytes.compare(start, 2, "&h") == 0 || bytes.compare(start, 2, "&H") == 0)
        return HexValue(bytes, start + 2);
    const std::size_t length = DecimalLength(bytes, start);
    if (length == 0)
        return 0;
    const bool negative = bytes[start] == '-';
    // std::from_chars accepts no leading plus, so either sign is stepped over here and a minus is
    // applied to the result at the end.
    const std::size_t unsignedStart = (bytes[start] == '+' || negative) ? start + 1 : start;
    const char* first = bytes.data() + unsignedStart;
    const char* last = bytes.data() + start + length;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinity or zero, as the exponent's sign says.
        const std::string number(first, last);
        // "1e-999" becomes 0 and "1e999" infinity. Without an exponent, the number is tiny when
        // its first nonzero digit stands after the point.
        const auto exponent = number.find_first_of("eE");
        const bool tiny = exponent != std::string::npos ? (exponent + 1 < number.size() && number[exponent + 1] == '-')
                                                        : number.find_first_not_of("0.") != std::string::npos
                && number.find_first_of("123456789") > number.find('.');
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

std::int32_t ToInt32(double value)
{
    // Casting NaN or a double beyond the integer's range is undefined, so these are settled before
    // the cast, which turns -2.7 into -2.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}
