// The rows of a text box collected, and its place kept inside the viewport and the window.
#include "screen/text_box.h"

namespace {
constexpr int kTextBoxBorder = 4;
}

TextBoxRows collectTextBoxRows(const std::string& first, const std::string& second, const std::string& third,
                               const std::array<std::string, 6>& lines)
{
    TextBoxRows box;
    box.rows[box.count++] = &first;
    for (const std::string* optional : {&second, &third}) {
        if (!optional->empty())
            box.rows[box.count++] = optional;
    }
    for (const std::string& line : lines) {
        if (line.empty())
            break;
        box.rows[box.count++] = &line;
    }
    return box;
}

platform::Point clampTextBox(int x, int y, int textWidth, int textHeight, int viewportWidth, int windowHeight)
{
    if (x + textWidth + kTextBoxBorder > viewportWidth)
        x = viewportWidth - (textWidth + kTextBoxBorder);
    if (y + textHeight + kTextBoxBorder > windowHeight)
        y = windowHeight - (textHeight + kTextBoxBorder);
    return {x, y};
}
