#pragma once

#include "platform/geometry.h"

#include <initializer_list>
#include <string>

class World;

namespace platform {
class Font;
}

// A menu panel: a vertical fade from dark grey (169/255) at the top to black at the
// bottom, with an outline.
void drawMenuPanel(World& world, int x1, int y1, int x2, int y2, platform::Colorf outline);

// White text with its line top at (x, y) and a dark shadow, readable on the light top of
// a menu panel too.
void drawPanelText(World& world, const platform::Font& font, const std::string& text, int x, int y);

// A colour given as 0..255 per channel.
constexpr platform::Colorf menuColour(int red, int green, int blue, int alpha)
{
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f,
            static_cast<float>(alpha) / 255.0f};
}

// The font in which every one of the texts fits in maxWidth pixels: World::font, else
// World::fontSmall. Lines that belong together take one font, so that they match.
const platform::Font& fittingFont(World& world, std::initializer_list<std::string> texts, int maxWidth);

// A line of text in one of the two fonts above, with the line top of World::font at
// (x, y): the small letters sit on the same middle line. Cut short with "..." when it
// does not fit even so.
void drawFittedLine(World& world, const platform::Font& font, const std::string& text, int x, int y, int maxWidth,
                    platform::Colorf colour);

// A line on its own: in the font that fits it.
void drawTextFitted(World& world, const std::string& text, int x, int y, int maxWidth, platform::Colorf colour);
