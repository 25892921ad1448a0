// The menu screens' panel background, panel text on its plate and colours; texts fitted to their boxes.
#pragma once

#include "platform/geometry.h"
#include "screen/text_fitting.h"

#include <string>

class World;

namespace platform {
class Font;
}

// A menu panel: a vertical fade from dark grey (169/255) at the top to black at the
// bottom, with an outline.
void drawMenuPanel(World& world, int x1, int y1, int x2, int y2, platform::Colorf outline);

// White text with its line top at (x, y) on a dark plate, readable on the light top of a
// menu panel too.
void drawPanelText(World& world, const platform::Font& font, const std::string& text, int x, int y);

// A colour given as 0..255 per channel.
constexpr platform::Colorf menuColour(int red, int green, int blue, int alpha)
{
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f,
            static_cast<float>(alpha) / 255.0f};
}
