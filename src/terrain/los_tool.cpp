// The line-of-sight tool's read-out: what the selected unit sees at the pointer.
#include "terrain/los_tool.h"

#include "firesupport/fire_support_panel.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "simulation/view_arc.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_grid.h"
#include "terrain/spotting.h"

namespace {

// Returns true while the pointer is taken by an order, the fire-support panel, a menu, the specs,
// a help page or the order of battle; runLosTool then skips both read-outs, so they keep their
// last values.
bool pointerIsBusy(const World& world)
{
    // A press held on a unit or a selection band takes the pointer too.
    return world.orderMode != ORDER_NONE || world.fireSupportPanelOpen != FIRE_SUPPORT_CLOSED || world.commandMenuOpen != 0 ||
           world.specsShown != 0 || world.helpPage != 0 || world.orderOfBattleOpen != 0 ||
           world.pressedOnObject != 0 || world.dragSelect != 0;
}

// Screen pixels to world units to metres.
float pointerDistance(const Unit& unit, const World& world)
{
    // A zoom of zero or below gives a distance of 0 rather than dividing by it.
    if (world.zoom <= 0.0f)
        return 0.0f;
    const platform::Pointf from = unit.screenPosition(world);
    // At zoom 2, a pointer 100 pixels from the unit is 50 world units away, which
    // kWorldUnitsPerMetre then turns into metres.
    return distance(from.x, from.y, static_cast<float>(world.mouseX), static_cast<float>(world.mouseY)) / world.zoom /
           kWorldUnitsPerMetre;
}

bool seesHoveredCell(const Unit& unit, World& world)
{
    const int column = world.hoverCol;
    const int row = world.hoverRow;
    if (!isOnMap(world, column, row))
        return false;
    const TerrainTypeTable& types = world.terrainTypes;
    const std::uint8_t terrain = world.cells[row][column].terrain;
    const int targetHeight = types.isBuilding[terrain] ? types.objectHeight[terrain] : 2;
    const int centreX = column * kCellSize + kHalfCell;
    const int centreY = row * kCellSize + kHalfCell;
    const bool illuminated = isPointIlluminated(world, centreX, centreY, false);

    const float metres = distance(static_cast<float>(unit.cellX), static_cast<float>(unit.cellY),
                                  static_cast<float>(column), static_cast<float>(row)) *
                         30.0f;
    // A target is given up only when it lies beyond both the unit's sight range and 4000 m. With a
    // sight range of 3000, a cell 3600 m away is still traced.
    if (metres > unit.sightRange && metres > 4000.0f)
        return false;
    // With ignoreObscurants the call leaves World::lineObscurants at 0. visibilityAfterRange reads
    // that value next, so the unit's penetration never comes into play here.
    const float value = lineOfSight(world, unit.cellX, unit.cellY, unit.sightHeight, column, row, targetHeight, true);
    if (value == 0.0f)
        return false;
    const float visibility = visibilityAfterRange(world, unit.sightFactor, unit.thermalFactor,
                                                  value, metres, illuminated, false);
    // A fortification sees only what lies in its arc.
    if (unit.isFortification && !isInViewArc(unit, static_cast<float>(centreX), static_cast<float>(centreY)))
        return false;
    return visibility != 0.0f;
}

}  // namespace

// The distance is written even when the hovered cell is off the map. In that case seesHoveredCell
// just reports false.
void runLosTool(const Unit& unit, World& world)
{
    if (pointerIsBusy(world))
        return;
    world.losReadoutDistance = pointerDistance(unit, world);
    world.losReadoutVisible = seesHoveredCell(unit, world) ? 1 : 0;
}
