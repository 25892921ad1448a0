// The head-up display over the map and the tool overlays under it.
#pragma once

class World;

// What a click on the map would do, drawn over the map's objects: a fire mission's target
// area, the air tasking's positions and reach, the selection band, the obstacle area, the
// target reference point tool, and the order cursors of the selection
// (screen/pointer_overlays.cpp).
void drawToolOverlays(World& world);

// The head-up display over the map, bottom layer first: the side panel, the state panel,
// the message box, the notice bar, the daylight gauge and victory bars, the minimap and
// the zoom gauge, the one large panel shown, the map and side-panel information boxes,
// the hover box (or the line-of-sight distance), the help page, the frame rate and the
// pause veil.
void drawHeadUpDisplay(World& world);
