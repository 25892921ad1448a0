// The front end's share of the window's input while the menus are shown.
#pragma once

class World;

namespace platform {
struct InputEvent;
}

// The front end's share of the window's input, while the game mode is the menus. The
// window's handlers have stored the pointer in World::mouseX and World::mouseY.

// Any key leaves the credits; on the other screens the keys go to the campaign map while
// one is generated (its arrows scroll it).
void onMenuKeyDown(World& world, const platform::InputEvent& event);
// A press on the generator screen may grab the time-of-day bar.
void onMenuMouseDown(World& world, const platform::InputEvent& event);
// A release ends a drag of the time-of-day bar, selects a row of the scenario list, goes
// to the map choice or the purchase screen, or leaves the credits.
void onMenuMouseUp(World& world, const platform::InputEvent& event);
// A move drags the time-of-day bar, or points at a region of the campaign map.
void onMenuPointerMove(World& world, const platform::InputEvent& event);
