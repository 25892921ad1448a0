// A text box's rows, and its place clamped to the viewport and the window.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <string>

namespace platform {
class Font;
}

// The rows of a text box: the first always, the second and third when not empty, then
// the lines up to the first empty one. Empty optional rows leave no gap.
struct TextBoxRows {
    std::array<const std::string*, 9> rows{};
    int count = 0;
};
TextBoxRows collectTextBoxRows(const std::string& first, const std::string& second, const std::string& third,
                               const std::array<std::string, 6>& lines);

// Where a text box stands: the top-left corner of its rows, their height, and its
// background with the border round them, kept inside the viewport and the window.
struct TextBoxPlace {
    platform::Point origin;
    int rowHeight = 0;
    platform::Rect background;
};
TextBoxPlace placeTextBox(const platform::Font& font, const TextBoxRows& rows, int x, int y, int viewportWidth,
                          int windowHeight);

// Where a text box of the given text size starts so that it stands whole, border included,
// inside the viewport and the window: moved the least way in from whichever edge it would
// cross. A box larger than the room keeps its left or top border in it.
platform::Point clampTextBox(int x, int y, int textWidth, int textHeight, int viewportWidth, int windowHeight);
