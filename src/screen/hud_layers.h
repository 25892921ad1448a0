#pragma once

class World;

// The cursors and tool overlays drawn over the map's objects: the target reference point
// tool's reach around the points already placed.
void drawToolOverlays(World& world);

// The head-up display over the map: the hover box (or the line-of-sight distance), the
// side panel, the state panel, the message box, the notice bar, the daylight gauge and
// victory bars, the minimap, the large panel and the pause veil.
void drawHeadUpDisplay(World& world);
