#include "firesupport/fire_mission.h"

#include "firesupport/fire_support_panel.h"
#include "platform/text.h"
#include "screen/hud_colours.h"
#include "shell/world.h"

FireMission::FireMission(int id, int side, int tubes) : id(id), side(side), tubes(tubes) {}

void FireMission::drawListLine(int y, World& world) const
{
    const platform::Colorf colour = selected                     ? platform::Colorf{0.0f, 0.0f, 1.0f, 1.0f}
                                    : state == FM_STATE_FIRING ? platform::Colorf{1.0f, 0.0f, 0.0f, 1.0f}
                                                               : kHudBlack;
    world.drawTextColored(world.font, platform::format("FM #%1", id), world.fireMissionListBox.left, y, colour);
}

void FireMission::drawDetails(World& world) const
{
    const int x = world.fireMissionListBox.left + 155;
    const int y = world.fireMissionListBox.top;
    if (targetX < 0)
        world.drawTextColored(world.font, "Location N/A", x, y, {1.0f, 0.0f, 0.0f, 1.0f});
    else
        world.drawTextColored(world.font, platform::format("Location %1 %2", targetX, targetY), x, y, kHudBlack);
    world.drawTextColored(world.font, platform::format("Tubes %1", tubes), x, y + 45, kHudBlack);
    world.drawTextColored(world.font, artilleryAmmoShortName(ammo, world), x, y + 75, kHudBlack);
}
