// Fitting a text to the width a layout gives it: the smaller face, then cutting it short.
#pragma once

#include "platform/geometry.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

class World;

namespace platform {
class Font;
}

// The text as it fits in maxWidth pixels: whole, or its longest start that fits with
// "..." after it.
std::string fitTextToWidth(const platform::Font& font, const std::string& text, int maxWidth);

// How far a text standing alone on the window (the start-up's lines, the main menu's
// notice) keeps from its left and right edges.
inline constexpr int kWindowTextMargin = 16;

// The text broken between its words into rows of at most maxWidth pixels, at most maxRows
// of them (at least one row, empty for an empty text). A word too wide for a row of its own
// is cut short with "...", and so is the last row when more of the text would follow it.
std::vector<std::string> wrapTextToWidth(const platform::Font& font, const std::string& text, int maxWidth,
                                         int maxRows);

// A name followed by a suffix that must stay whole (a count, a state): the name is cut
// short so that both fit in maxWidth pixels.
std::string fitNameBeforeSuffix(const platform::Font& font, const std::string& name, const std::string& suffix,
                                int maxWidth);

// The font in which every one of the texts fits in maxWidth pixels: World::font, else
// World::fontSmall. Lines that belong together take one font, so that they match.
const platform::Font& fittingFont(const World& world, std::span<const std::string> texts, int maxWidth);
const platform::Font& fittingFont(const World& world, std::initializer_list<std::string> texts, int maxWidth);

// A line of text in one of the two fonts above, with the line top of World::font at
// (x, y): the small letters sit on the same middle line. Cut short with "..." when it
// does not fit even so.
void drawFittedLine(World& world, const platform::Font& font, const std::string& text, int x, int y, int maxWidth,
                    platform::Colorf colour);

// A line on its own: in the font that fits it.
void drawTextFitted(World& world, const std::string& text, int x, int y, int maxWidth, platform::Colorf colour);
