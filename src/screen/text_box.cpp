// The rows of a text box collected, and its place kept inside the viewport and the window.
#include "screen/text_box.h"

#include "platform/font.h"

#include <algorithm>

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
    // The far edge first, so that a box larger than the room keeps its near border in it.
    const auto kept = [](int at, int size, int room) {
        return std::max(kTextBoxBorder, std::min(at, room - (size + kTextBoxBorder)));
    };
    return {kept(x, textWidth, viewportWidth), kept(y, textHeight, windowHeight)};
}

TextBoxPlace placeTextBox(const platform::Font& font, const TextBoxRows& rows, int x, int y, int viewportWidth,
                          int windowHeight)
{
    TextBoxPlace place;
    place.rowHeight = font.getTextSize(*rows.rows[0]).height;
    int width = 0;
    for (int row = 0; row < rows.count; ++row)
        width = std::max(width, font.getTextSize(*rows.rows[static_cast<std::size_t>(row)]).width);
    const int height = rows.count * place.rowHeight;
    place.origin = clampTextBox(x, y, width, height, viewportWidth, windowHeight);
    place.background = {place.origin.x - kTextBoxBorder, place.origin.y - kTextBoxBorder,
                        place.origin.x + width + kTextBoxBorder, place.origin.y + height + kTextBoxBorder};
    return place;
}
