// Texts: filling numbered placeholders, writing numbers out and reading them, leniently or whole.
#include "platform/text.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Walks the pattern, handing each argument that fills a placeholder and each stretch of
// plain text in between to put, in order.
template <class Put>
void fillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args, Put&& put)
{
    std::size_t plain = 0;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%' || pattern[i + 1] < '1' || pattern[i + 1] > '9')
            continue;
        const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
        if (index >= args.size())
            continue;
        put(pattern.substr(plain, i - plain));
        put(*(args.begin() + index));
        plain = i + 2;
        ++i;
    }
    put(pattern.substr(plain));
}

}  // namespace

// Measured first, so that the text is made in one piece (and a short one without a heap
// block).
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::size_t length = 0;
    fillPlaceholders(pattern, args, [&](std::string_view piece) { length += piece.size(); });
    std::string out;
    out.reserve(length);
    fillPlaceholders(pattern, args, [&](std::string_view piece) { out += piece; });
    return out;
}

std::string toText(int value) { return std::to_string(value); }
std::string toText(unsigned value) { return std::to_string(value); }
std::string toText(long value) { return std::to_string(value); }
std::string toText(long long value) { return std::to_string(value); }

std::string toText(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string toText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// Skips leading blanks; returns the position of the first other character.
std::size_t skipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

}  // namespace

int textToInt(std::string_view text)
{
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;  // saturate instead of wrapping
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

double textToDouble(std::string_view text)
{
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only plain decimal numbers: digits, a point, an exponent. Words such as "inf",
    // "nan" or hexadecimal forms are not numbers in a data file and read as 0.
    const std::string_view rest = text.substr(i);
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest[0])) || rest[0] == '.'))
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    return negative ? -value : value;
}

float textToFloat(std::string_view text) { return static_cast<float>(textToDouble(text)); }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The position after the run of digits that starts at i.
std::size_t skipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// True when the text is a plain decimal number without its sign: digits with an optional
// point, or a point with digits, then an optional exponent with digits. from_chars takes
// "inf", "nan" and more, so the form is checked before the value is read.
bool isPlainDecimal(std::string_view text)
{
    const std::size_t whole = skipDigits(text, 0);
    std::size_t i = whole;
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        const std::size_t end = skipDigits(text, i + 1);
        fraction = end - (i + 1);
        i = end;
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t end = skipDigits(text, i);
        if (end == i)
            return false;
        i = end;
    }
    return i == text.size();
}

}  // namespace

std::optional<int> wholeTextToInt(std::string_view text)
{
    const std::size_t firstDigit = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (firstDigit == text.size() || skipDigits(text, firstDigit) != text.size())
        return std::nullopt;
    // from_chars takes a minus but no plus sign; it reads the minus itself, so that the
    // int's least value is read too.
    if (text[0] == '+')
        text.remove_prefix(1);
    int value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;  // beyond an int
    return value;
}

std::optional<double> wholeTextToDouble(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (!isPlainDecimal(text))
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Out of range both ways: beyond the largest double, or a non-zero number read as 0.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

// Read as a double and then narrowed, as textToFloat reads, so that both give a number
// the same float.
std::optional<float> wholeTextToFloat(std::string_view text)
{
    const std::optional<double> value = wholeTextToDouble(text);
    if (!value)
        return std::nullopt;
    const float narrowed = static_cast<float>(*value);
    if (!std::isfinite(narrowed) || (narrowed == 0.0f && *value != 0.0))
        return std::nullopt;
    return narrowed;
}

}  // namespace platform
