// The two help pages of the battle screen: keys and mouse actions.
#pragma once

#include "screen/panel_text.h"

#include <vector>

class World;

// The texts of page 1 or 2 with their places and fonts: a half of a page whose texts do
// not fit its columns takes the small font.
std::vector<PanelText> helpPageTexts(const World& world, int page);

// The page World::helpPage (1 or 2) over everything but the pause veil, at the same
// window place whatever the window size; nothing while it is 0.
void drawHelpPage(World& world);
