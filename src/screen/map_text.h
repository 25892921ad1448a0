// Texts drawn straight on the map: outlined on a plate of their own, each in a place no other takes.
#pragma once

#include "platform/geometry.h"

#include <string>

class World;

namespace platform {
class Font;
}

// The colour of the one-pixel outline round a text on the map: black round a light
// colour, white round a dark one, with the text's own alpha.
platform::Colorf mapTextOutline(platform::Colorf colour);

// The ink a text on the map is written in: its colour, or where that would not read on
// its plate, the nearest lighter (on a dark plate) or darker (on a light one) shade of it.
platform::Colorf mapTextInk(platform::Colorf colour);

// A plate in the outline's colour that veils what lies under a text: on it the ink reads
// at 4.5 : 1 over snow as over forest, at night as in full day.
void drawTextPlate(World& world, const platform::Rect& box, platform::Colorf ink);

// The box of a text's line whose baseline starts at pen, with the plate's margin round it.
platform::Rect mapTextBox(const platform::Font& font, const std::string& text, platform::Point pen);

// World::drawTextColored and World::drawTextCenteredColored for a text that lies on the
// map itself, not in a box: the plate, the outline, then the text. A text that would lie
// on one drawn before it in the frame goes below that one, so lines stack and labels that
// meet do not cover each other.
void drawMapText(World& world, const platform::Font& font, const std::string& text, int x, int y,
                 platform::Colorf colour);
void drawMapTextCentered(World& world, const platform::Font& font, const std::string& text, int x, int y,
                         platform::Colorf colour);

// Between a marker's edge, outline included, and a label set off it.
inline constexpr int kMapLabelGap = 2;

// A text centred on x with the top of its line at top: set off below a marker's edge, or
// one line of a label stacked under the one before.
void drawMapTextBelow(World& world, const platform::Font& font, const std::string& text, int x, int top,
                      platform::Colorf colour);

// A frame's drawing starts with no text on the map.
void clearMapTextBoxes(World& world);
