// The GUI theme's style sheet parsed into rules of selectors and properties, CSS colours read, and a widget's style looked up.
#include "platform/gui_theme.h"

#include "platform/exception.h"
#include "platform/text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

// Reads a small CSS-like style sheet into rules and answers which style a widget of a given type,
// class and state gets. Theme::parse strips comments, splits the text into selector lists and
// blocks, and stores one Rule per selector with the block's property and value strings and a
// specificity score, then sorts the rules by that score. Theme::style walks them in that order and
// hands each matching rule's declarations to apply, which reads values with parseCssColour and the
// helpers above it.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Cuts at each separator outside parentheses and trims every part, so "1px solid rgb(1, 2, 3)"
// split on spaces keeps the rgb call whole. Empty text or text without a separator yields one
// part, and doubled separators yield empty parts, which callers skip.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    int depth = 0;  // commas inside rgb(...) do not split
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')')
            --depth;
        else if (text[i] == separator && depth == 0) {
            parts.push_back(trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    parts.push_back(trim(text.substr(start)));
    return parts;
}

// Replaces each comment with as many newlines as it spanned, so positions in the result fall on
// the same lines as in the input. A comment with no closing marker ends the text there and drops
// the rest.
std::string withoutComments(std::string_view css)
{
    std::string text;
    for (std::size_t i = 0; i < css.size(); ++i) {
        if (css.compare(i, 2, "/*") == 0) {
            const std::size_t end = css.find("*/", i + 2);
            if (end == std::string_view::npos)
                break;
            // Keep the line breaks so that messages give the right line.
            text.append(std::size_t(std::count(css.begin() + long(i), css.begin() + long(end), '\n')), '\n');
            i = end + 1;
        } else {
            text += css[i];
        }
    }
    return text;
}

int lineOf(std::string_view text, std::size_t position)
{
    return 1 + int(std::count(text.begin(), text.begin() + long(std::min(position, text.size())), '\n'));
}

int pixels(std::string_view value) { return textToInt(value); }

// The arguments of a function value such as "rgb(1, 2, 3)", or nothing.
std::optional<std::vector<std::string_view>> arguments(std::string_view value, std::string_view function)
{
    // Needs at least the name plus "()" and a ')' at the very end; spaces may sit between the name
    // and '('.
    if (!value.starts_with(function) || value.size() < function.size() + 2 || value.back() != ')')
        return std::nullopt;
    std::string_view inner = trim(value.substr(function.size()));
    if (inner.front() != '(')
        return std::nullopt;
    // Drops the '(' and the final ')' and splits on top-level commas: "rgb( 1, 2 ,3)" gives "1",
    // "2" and "3".
    return split(inner.substr(1, inner.size() - 2), ',');
}

// A single digit is divided by 15, so "f" gives 1.0 and "8" about 0.533; two digits are divided by
// 255, so "80" gives about 0.502.
float hexChannel(std::string_view digits)
{
    return float(std::strtol(std::string(digits).c_str(), nullptr, 16)) / (digits.size() == 1 ? 15.0f : 255.0f);
}

std::optional<WidgetState> stateNamed(std::string_view name)
{
    if (name == "hover")
        return WidgetState::Hover;
    if (name == "pressed")
        return WidgetState::Pressed;
    if (name == "disabled")
        return WidgetState::Disabled;
    return std::nullopt;
}

void apply(Style& style, std::string_view property, std::string_view value)
{
    if (property == "background-color" || property == "background") {
        // A gradient changes nothing unless it has exactly two readable colours. A plain colour
        // clears backgroundBottom, so it replaces a gradient an earlier rule set.
        if (const auto gradient = arguments(value, "linear-gradient"); gradient && gradient->size() == 2) {
            const auto top = parseCssColour((*gradient)[0]);
            const auto bottom = parseCssColour((*gradient)[1]);
            if (top && bottom) {
                style.background = *top;
                style.backgroundBottom = *bottom;
            }
        } else if (const auto colour = parseCssColour(value)) {
            style.background = *colour;
            style.backgroundBottom.reset();
        }
    } else if (property == "color") {
        if (const auto colour = parseCssColour(value))
            style.color = *colour;
    } else if (property == "border-color") {
        if (const auto colour = parseCssColour(value))
            style.borderColor = *colour;
    } else if (property == "border-width") {
        style.borderWidth = std::max(0, pixels(value));
    } else if (property == "border") {
        if (value == "none") {
            style.borderWidth = 0;
            return;
        }
        // A word starting with a digit sets the width, any other is tried as a colour, and words
        // that are neither are ignored; the last of each kind wins.
        for (std::string_view word : split(value, ' ')) {
            if (!word.empty() && std::isdigit(static_cast<unsigned char>(word.front())))
                style.borderWidth = std::max(0, pixels(word));
            else if (const auto colour = parseCssColour(word))
                style.borderColor = *colour;
        }
    } else if (property == "font-family") {
        std::string_view family = value;
        if (family.size() >= 2 && (family.front() == '"' || family.front() == '\''))
            family = family.substr(1, family.size() - 2);
        style.fontFamily = std::string(family);
    } else if (property == "font-size") {
        style.fontSize = std::max(1, pixels(value));
    } else if (property == "text-align") {
        if (value == "left")
            style.textAlign = Style::Align::Left;
        else if (value == "center")
            style.textAlign = Style::Align::Center;
        else if (value == "right")
            style.textAlign = Style::Align::Right;
    } else if (property == "padding") {
        style.padding = std::max(0, pixels(value));
    }
    // Anything else is ignored, as CSS ignores what it does not know.
}

}  // namespace

// Tries hex, then rgb or rgba calls, then an exact, case-sensitive name. In the calls the colour
// channels are divided by 255 but alpha is taken as written, so rgba(255, 128, 0, 0.5) gives about
// (1, 0.502, 0, 0.5).
std::optional<Colorf> parseCssColour(std::string_view text)
{
    const std::string_view value = trim(text);
    if (value.starts_with('#')) {
        const std::string_view digits = value.substr(1);
        // Only 3, 6 or 8 hex digits are read; only the 8-digit form carries alpha, the others are
        // opaque.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return std::nullopt;
        if (digits.size() == 3)
            return Colorf(hexChannel(digits.substr(0, 1)), hexChannel(digits.substr(1, 1)), hexChannel(digits.substr(2, 1)));
        if (digits.size() == 6 || digits.size() == 8)
            return Colorf(hexChannel(digits.substr(0, 2)), hexChannel(digits.substr(2, 2)), hexChannel(digits.substr(4, 2)),
                          digits.size() == 8 ? hexChannel(digits.substr(6, 2)) : 1.0f);
        return std::nullopt;
    }
    for (std::string_view function : {"rgba", "rgb"}) {
        if (const auto args = arguments(value, function)) {
            if (args->size() != 3 && args->size() != 4)
                return std::nullopt;
            return Colorf(textToFloat((*args)[0]) / 255.0f, textToFloat((*args)[1]) / 255.0f,
                          textToFloat((*args)[2]) / 255.0f, args->size() == 4 ? textToFloat((*args)[3]) : 1.0f);
        }
    }
    struct Named {
        std::string_view name;
        Colorf colour;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0}},       {"white", {1, 1, 1}},         {"red", {1, 0, 0}},
        {"green", {0, 0.5f, 0}},    {"blue", {0, 0, 1}},          {"yellow", {1, 1, 0}},
        {"gray", {0.5f, 0.5f, 0.5f}}, {"grey", {0.5f, 0.5f, 0.5f}}, {"transparent", {0, 0, 0, 0}},
    };
    for (const Named& named : kNames) {
        if (value == named.name)
            return named.colour;
    }
    return std::nullopt;
}

// Each pass takes the text from position to the next '{' as selectors and up to the next '}' as
// declarations; after the last block only whitespace may remain. Errors name the sheet and the
// line of the block's '{', or of the leftover text.
Theme Theme::parse(std::string_view css, const std::string& name)
{
    const std::string text = withoutComments(css);
    const std::string_view sheet = text;
    Theme theme;
    std::size_t position = 0;
    while (true) {
        const std::size_t open = sheet.find('{', position);
        if (open == std::string_view::npos) {
            if (!trim(sheet.substr(position)).empty())
                throw Exception(format("%1, line %2: a rule without a block", name, lineOf(sheet, position)));
            break;
        }
        const std::size_t close = sheet.find('}', open);
        if (close == std::string_view::npos || sheet.substr(open + 1, close - open - 1).find('{') != std::string_view::npos)
            throw Exception(format("%1, line %2: a block without its end", name, lineOf(sheet, open)));

        std::vector<std::pair<std::string, std::string>> declarations;
        for (std::string_view declaration : split(sheet.substr(open + 1, close - open - 1), ';')) {
            if (declaration.empty())
                continue;
            const std::size_t colon = declaration.find(':');
            if (colon == std::string_view::npos)
                throw Exception(format("%1, line %2: \"%3\" is not a property: value", name, lineOf(sheet, open), declaration));
            declarations.emplace_back(std::string(trim(declaration.substr(0, colon))),
                                      std::string(trim(declaration.substr(colon + 1))));
        }
        // Every comma-separated selector becomes its own Rule with a copy of the declarations, so
        // "button, .tool { ... }" yields two rules.
        for (std::string_view selector : split(sheet.substr(position, open - position), ',')) {
            Rule rule;
            rule.declarations = declarations;
            std::string_view rest = selector;
            if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
                rule.state = stateNamed(rest.substr(colon + 1));
                if (!rule.state)
                    throw Exception(format("%1, line %2: unknown state in \"%3\"", name, lineOf(sheet, open), selector));
                rest = rest.substr(0, colon);
            }
            // Text before the first '.' is the type, after it the class; ".button1" has an empty
            // type and so matches any type.
            const std::size_t dot = rest.find('.');
            rule.type = std::string(rest.substr(0, dot));
            if (dot != std::string_view::npos)
                rule.className = std::string(rest.substr(dot + 1));
            if (rule.type.empty() && rule.className.empty())
                throw Exception(format("%1, line %2: empty selector", name, lineOf(sheet, open)));
            // Type counts 1, class and state 10 each: "button" scores 1, ".button1" 10 and
            // "button.button1:hover" 21, so one class or state outranks a type.
            rule.specificity = (rule.type.empty() ? 0 : 1) + (rule.className.empty() ? 0 : 10) + (rule.state ? 10 : 0);
            theme.rules_.push_back(std::move(rule));
        }
        position = close + 1;
    }
    // Stable: among rules of equal specificity the later one is applied last.
    std::stable_sort(theme.rules_.begin(), theme.rules_.end(),
                     [](const Rule& a, const Rule& b) { return a.specificity < b.specificity; });
    return theme;
}

// Starts from Style's defaults and applies matching rules lowest score first, so a more specific
// rule overwrites, property by property, what a general one set. An empty type or class matches
// anything, and a rule without a state matches every state, Normal included.
Style Theme::style(std::string_view type, std::string_view className, WidgetState state) const
{
    Style style;
    for (const Rule& rule : rules_) {
        if ((!rule.type.empty() && rule.type != type) || (!rule.className.empty() && rule.className != className) ||
            (rule.state && *rule.state != state))
            continue;
        for (const auto& [property, value] : rule.declarations)
            apply(style, property, value);
    }
    return style;
}

}  // namespace platform
