#include "screen/hud_colours.h"
#include "shell/world.h"

// One battle-screen frame, in every mode of the battle loop. The battlefield is empty
// until the map layers, objects and HUD are drawn here.
void World::drawBattleFrame()
{
    gc.clear(kHudBlack);
}
