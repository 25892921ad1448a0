// Texts drawn straight on the map, outlined so that they read over any ground.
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

// World::drawTextColored and World::drawTextCenteredColored for a text that lies on the
// map itself, not in a box: the text over its outline.
void drawMapText(World& world, const platform::Font& font, const std::string& text, int x, int y,
                 platform::Colorf colour);
void drawMapTextCentered(World& world, const platform::Font& font, const std::string& text, int x, int y,
                         platform::Colorf colour);
