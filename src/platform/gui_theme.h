// The GUI theme: a widget's style in each state, the style sheet's rules, and CSS colours.
#pragma once

#include "platform/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The look of a widget in one state, as the theme's CSS rules make it.
struct Style {
    enum class Align { Left, Center, Right };

    Colorf background = Colorf::transparent();
    std::optional<Colorf> backgroundBottom;  // a vertical gradient down to this colour
    Colorf color = Colorf::white();  // the text
    Colorf borderColor = Colorf::transparent();
    int borderWidth = 0;
    std::string fontFamily = "Taloma";
    int fontSize = 15;
    Align textAlign = Align::Left;
    int padding = 2;
};

enum class WidgetState { Normal, Hover, Pressed, Disabled };

// The GUI theme's style sheet: a small CSS subset of our own (docs/platform.md). Rules
// select by widget type ("button"), class (".button1"), both ("button.button1"), each
// optionally with a state (":hover", ":pressed", ":disabled"). The more specific rule
// wins (a class or state counts more than a type), then the later one.
class Theme {
public:
    // Throws platform::Exception naming the sheet and line of a malformed rule.
    static Theme parse(std::string_view css, const std::string& name);

    Style style(std::string_view type, std::string_view className, WidgetState state) const;

private:
    struct Rule {
        std::string type;  // empty: any
        std::string className;  // empty: any
        std::optional<WidgetState> state;
        int specificity = 0;
        std::vector<std::pair<std::string, std::string>> declarations;
    };
    std::vector<Rule> rules_;
};

// A CSS colour: #rgb, #rrggbb, #rrggbbaa, rgb(r, g, b), rgba(r, g, b, a) or a basic name.
std::optional<Colorf> parseCssColour(std::string_view text);

}  // namespace platform
