// Texts: filling numbered placeholders, writing numbers out and reading them, leniently or whole.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// Fills the numbered placeholders "%1".."%9" with the arguments. A "%" that is not
// followed by a digit of a given argument is kept as it stands ("HQ: %1%").
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args);

std::string toText(int value);
std::string toText(unsigned value);
std::string toText(long value);
std::string toText(long long value);
// Shortest text that reads back as the same float ("0.5", "3", "1e+20").
std::string toText(float value);
std::string toText(double value);
inline std::string toText(const std::string& value) { return value; }
inline std::string toText(std::string_view value) { return std::string(value); }
inline std::string toText(const char* value) { return value; }

namespace detail {

// An argument of format as text: a text is read where it stands, a number is written out.
class FormatArgument {
public:
    FormatArgument(const std::string& text) : view_(text) {}
    FormatArgument(std::string_view text) : view_(text) {}
    FormatArgument(const char* text) : view_(text) {}
    template <typename Number>
        requires std::is_arithmetic_v<Number>
    FormatArgument(Number number) : written_(toText(number)), view_(written_)
    {
    }
    FormatArgument(const FormatArgument&) = delete;
    FormatArgument& operator=(const FormatArgument&) = delete;

    std::string_view view() const { return view_; }

private:
    std::string written_;
    std::string_view view_;
};

}  // namespace detail

// format("%1 x %2", 800, 600) -> "800 x 600"
template <typename... Args>
std::string format(std::string_view pattern, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0) {
        return formatText(pattern, {});
    } else {
        const detail::FormatArgument texts[] = {args...};
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return formatText(pattern, {texts[I].view()...});
        }(std::index_sequence_for<Args...>{});
    }
}

// Lenient number reading: leading blanks and a sign are allowed, reading stops at the
// first character that does not belong to the number, and a text without a number
// gives 0. Never an error.
int textToInt(std::string_view text);
float textToFloat(std::string_view text);
double textToDouble(std::string_view text);

// Whole number reading, for data in which a text that is not exactly a number is a fault:
// the number is the whole text, and any other text gives none. No blanks are allowed
// around it.
// An integer: an optional sign and decimal digits ("12", "-3", "+4", "007"), within an int.
std::optional<int> wholeTextToInt(std::string_view text);
// A real: an optional sign, digits with an optional point or a point with digits, then an
// optional exponent ("1.5", "-0.25", "2e3", ".5", "5."), finite in the type read. "nan",
// "inf" and hexadecimal forms are not numbers here; neither is one beyond the type's reach
// either way (too large, or so small but not zero that it would read as 0).
std::optional<double> wholeTextToDouble(std::string_view text);
std::optional<float> wholeTextToFloat(std::string_view text);

}  // namespace platform
