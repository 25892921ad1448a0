// The per-frame lists of the battle screen: hover labels, minimap markers and the selection drawn.
#include "shell/world.h"

void World::addScreenMarker(int side, int column, int row)
{
    // The last record stays the list's end.
    if (screenMarkerCount >= static_cast<int>(screenMarkers.size()) - 1)
        return;
    screenMarkers[static_cast<std::size_t>(screenMarkerCount)] = {side, column, row};
    ++screenMarkerCount;
    screenMarkers[static_cast<std::size_t>(screenMarkerCount)][0] = 0;
}

void World::clearFrameLists()
{
    setFormationHoverText("", 0, 0);
    setUnitHoverText("", 0, 0, nullptr);
    setAircraftHoverText("", 0, 0, nullptr);
    screenMarkerCount = 0;
    screenMarkers[0] = {0, 0, 0};
    selectedUnitIds[0] = -1;
    selectedUnitCount = 0;
}
