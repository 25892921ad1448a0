#include "platform/input.h"
#include "shell/game_modes.h"
#include "shell/world.h"

// The window's input signals. They run inside the event pump and change World members
// only. For now they keep the pointer and the modifier keys and serve the credits
// screen; the battle screen's keys and clicks join them.

void World::onKeyDown(const platform::InputEvent& event)
{
    if (event.id == platform::KEY_SHIFT)
        shiftHeld = 1;
    else if (event.id == platform::KEY_CONTROL)
        ctrlHeld = 1;
    if (mode == GAMEMODE_MENU && screen == SCREEN_CREDITS)
        leaveCredits();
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
}

void World::onMouseUp(const platform::InputEvent& event)
{
    mouseX = event.position.x;
    mouseY = event.position.y;
    if (mode == GAMEMODE_MENU && screen == SCREEN_CREDITS)
        leaveCredits();
}

void World::onPointerMove(const platform::InputEvent& event)
{
    mouseX = event.position.x;
    mouseY = event.position.y;
}
