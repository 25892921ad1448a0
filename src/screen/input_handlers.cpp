#include "menus/front_end_input.h"
#include "platform/input.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "terrain/map_images.h"

// The window's input signals. They run inside the event pump and change World members
// only. For now they keep the pointer and the modifier keys, serve the credits screen, the
// map images' keys and clicks and the wheel's zoom, and hand the front end's input to
// the menus; the rest of the battle screen's keys
// and clicks join them. While the line-of-sight image is being made (its progress box
// pumps the events) they start nothing.

namespace {

bool onBattleScreen(const World& world)
{
    return world.mode == GAMEMODE_BATTLE || world.mode == GAMEMODE_DEPLOYMENT;
}

// H opens and closes the elevation map; while it is open, Shift+H switches its colours and
// Ctrl+H makes the colour bands narrower, back to the widest after the narrowest.
void onElevationKey(World& world, const platform::InputEvent& event)
{
    if (!world.elevationMapMode || (!event.shift && !event.ctrl)) {
        world.onHeightButton();
        return;
    }
    if (event.shift) {
        world.elevationColorMode = world.elevationColorMode == 1 ? 2 : 1;
        renderElevationMap(world);
        world.setNotice("ELEVATION COLOR MODE");
        return;
    }
    world.elevationSensitivity /= 2.0f;
    if (world.elevationSensitivity < world.elevationSensitivityMin)
        world.elevationSensitivity = world.elevationTop;
    renderElevationMap(world);
    world.setNotice("ELEVATION COLOR SENSITIVITY");
}

// A press on the map with the line-of-sight tool open, and no other tool waiting for one,
// shows what can be seen from there.
void onLosToolPress(World& world)
{
    if (!world.losToolActive || world.orderMode != 0 || world.fireSupportPanelOpen != 0 || world.commandMenuOpen)
        return;
    if (!world.isInViewport(world.mouseX, world.mouseY))
        return;
    world.updateHoverCell();
    world.losMapViewX = world.hoverCol;
    world.losMapViewY = world.hoverRow;
    renderLosMap(world);
}

}  // namespace

void World::onKeyDown(const platform::InputEvent& event)
{
    if (event.id == platform::KEY_SHIFT)
        shiftHeld = 1;
    else if (event.id == platform::KEY_CONTROL)
        ctrlHeld = 1;
    if (losMapBusy)
        return;
    if (mode == GAMEMODE_MENU)
        onMenuKeyDown(*this, event);
    else if (onBattleScreen(*this) && event.id == 'H')
        onElevationKey(*this, event);
}

void World::onKeyUp(const platform::InputEvent& event)
{
    if (event.id == platform::KEY_SHIFT)
        shiftHeld = 0;
    else if (event.id == platform::KEY_CONTROL)
        ctrlHeld = 0;
}

void World::onMouseDown(const platform::InputEvent& event)
{
    mouseX = event.position.x;
    mouseY = event.position.y;
    if (mode == GAMEMODE_MENU)
        onMenuMouseDown(*this, event);
    if (losMapBusy || !onBattleScreen(*this))
        return;
    if (event.id == platform::MOUSE_LEFT)
        onLosToolPress(*this);
    else if (event.id == platform::MOUSE_WHEEL_UP && isInViewport(mouseX, mouseY))
        zoomIn(true);  // the cell under the pointer stays under it
    else if (event.id == platform::MOUSE_WHEEL_DOWN && isInViewport(mouseX, mouseY))
        zoomOut(true);
}

void World::onMouseUp(const platform::InputEvent& event)
{
    mouseX = event.position.x;
    mouseY = event.position.y;
    if (losMapBusy)
        return;
    if (mode == GAMEMODE_MENU)
        onMenuMouseUp(*this, event);
}

void World::onPointerMove(const platform::InputEvent& event)
{
    mouseX = event.position.x;
    mouseY = event.position.y;
    if (mode == GAMEMODE_MENU)
        onMenuPointerMove(*this, event);
}
