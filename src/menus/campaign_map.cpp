#include "menus/campaign_map.h"

#include "shell/world.h"

CampaignMap::CampaignMap(World& world, platform::DisplayWindow* window)
    : world(&world), window(window), scrollX(world.windowWidth / 2)
{
}
