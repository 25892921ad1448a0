// The front end's keys, presses, releases and pointer moves, passed to the screen that takes them.
#include "menus/front_end_input.h"

#include "menus/battle_generator.h"
#include "menus/campaign_map.h"
#include "menus/force_purchase.h"
#include "menus/map_choice.h"
#include "platform/input.h"
#include "shell/game_modes.h"
#include "shell/world.h"

// The credits are checked first, so a key on the credits screen only leaves them, even while a
// campaign map is active.
void onMenuKeyDown(World& world, const platform::InputEvent& event)
{
    if (world.screen == SCREEN_CREDITS)
        world.leaveCredits();
    else if (world.campaignMap && world.campaignMap->active)
        world.campaignMap->scroll(event.id);
}

// Presses act only on the generator screen, and only when a generator exists.
void onMenuMouseDown(World& world, const platform::InputEvent& event)
{
    if (world.screen == SCREEN_GENERATOR && world.battleGenerator)
        world.battleGenerator->onTimeSliderClick(event);
}

void onMenuMouseUp(World& world, const platform::InputEvent& event)
{
    // A release on any other screen is ignored.
    switch (world.screen) {
    case SCREEN_GENERATOR:
        // Clearing the drag flag stops later pointer moves from setting the time of day.
        if (world.battleGenerator)
            world.battleGenerator->sliderDragging = 0;
        break;
    case SCREEN_SCENARIO_LIST:
        world.selectScenarioRow();
        break;
    case SCREEN_CREDITS:
        world.leaveCredits();
        break;
    case SCREEN_MAP_CHOICE:
        if (world.menuMap)
            world.menuMap->onMouseUp(event);
        break;
    case SCREEN_PURCHASE:
        if (world.menuPurchase)
            world.menuPurchase->onMouseUp(event);
        break;
    default:
        break;
    }
}

void onMenuPointerMove(World& world, const platform::InputEvent& event)
{
    // The drag lasts only while sliderDragging is nonzero; a release clears it.
    if (world.screen == SCREEN_GENERATOR && world.battleGenerator && world.battleGenerator->sliderDragging) {
        world.battleGenerator->setTimeOfDayFromSlider(event.position.x);
    } else if (world.screen == SCREEN_CAMPAIGN && world.campaignMap) {
        // The pointer is stored before cellUnderCursor, so the lookup uses this move's position.
        world.campaignMap->mouseX = event.position.x;
        world.campaignMap->mouseY = event.position.y;
        world.campaignMap->cellUnderCursor();
    }
}
