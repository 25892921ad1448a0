// The head-up display over the map, the tool overlays under it, and where the display's boxes lie on the map.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstddef>

class World;

// What a click on the map would do, drawn over the map's objects: a fire mission's target
// area, the air tasking's positions and reach, the selection band, the obstacle area, the
// target reference point tool, and the order cursors of the selection
// (screen/pointer_overlays.cpp).
void drawToolOverlays(World& world);

// The head-up display over the map, bottom layer first: the side panel, the state panel,
// the message box, the notice bar, the daylight gauge and victory bars, the minimap and
// the zoom gauge, the one large panel shown, the map and side-panel information boxes,
// the hover box (or the line-of-sight distance), the help page, the box of an Exit whose
// save failed, the frame rate and the pause veil.
void drawHeadUpDisplay(World& world);

// The boxes of the head-up display that lie on the map's view this frame, each where it
// stands: the message box, the notice bar, the daylight gauge and the victory bars with
// their labels, the state panel or the selection's symbols, the map information box and
// the frame rate. The map's texts keep clear of them; a box not shown is empty.
inline constexpr std::size_t kHudAreas = 7;
std::array<platform::Rect, kHudAreas> hudAreasOverMap(const World& world);
