// The two help pages of the battle screen: keys and mouse actions.
#pragma once

class World;

// The page World::helpPage (1 or 2) over everything but the pause veil, at the same
// window place whatever the window size; nothing while it is 0.
void drawHelpPage(World& world);
