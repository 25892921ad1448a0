// Crosses and rectangle outlines drawn in a colour between black lines.
#include "screen/map_markers.h"

#include "screen/hud_colours.h"
#include "shell/world.h"

// The black lines lie a pixel either side of each arm and the coloured lines go last so they stay
// on top; each arm spans 2 * arm pixels in all.
void drawOutlinedCross(World& world, float x, float y, float arm, platform::Colorf colour)
{
    world.drawLine(x - arm, y - 1.0f, x + arm, y - 1.0f, kHudBlack);
    world.drawLine(x - arm, y + 1.0f, x + arm, y + 1.0f, kHudBlack);
    world.drawLine(x - 1.0f, y - arm, x - 1.0f, y + arm, kHudBlack);
    world.drawLine(x + 1.0f, y - arm, x + 1.0f, y + arm, kHudBlack);
    world.drawLine(x - arm, y, x + arm, y, colour);
    world.drawLine(x, y - arm, x, y + arm, colour);
}

// The coloured outline is drawn between a black ring a pixel outside and one a pixel inside,
// giving a three-pixel band.
void drawOutlinedRect(World& world, float left, float top, float right, float bottom, platform::Colorf colour)
{
    world.drawRectOutline(left - 1.0f, top - 1.0f, right + 1.0f, bottom + 1.0f, kHudBlack);
    world.drawRectOutline(left, top, right, bottom, colour);
    world.drawRectOutline(left + 1.0f, top + 1.0f, right - 1.0f, bottom - 1.0f, kHudBlack);
}
