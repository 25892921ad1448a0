// Zones, axes, random cells and group kinds shared by the computer opponent's routines.

#include "formations/ai_support.h"

#include "database/army.h"
#include "database/database_words.h"
#include "firesupport/trp_coverage.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "simulation/objective.h"
#include "shell/world.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <numbers>

// Geometry and lookup helpers for the computer opponent, all relative to playerStartEdge, the edge
// side A starts from. Depth, front and rear are measured along the axis from side A's edge toward
// side B's, on half-open rectangles. The random-cell helpers draw with platform::rand, and an
// empty rectangle yields its corner clamped onto the map. The rest classify group types, find
// objectives by number and decide whether side B's artillery may fire at a cell.
bool isInsideRect(const CellRect& rect, int column, int row)
{
    return rect[0] <= column && column < rect[2] && rect[1] <= row && row < rect[3];
}

std::pair<int, int> attackAxisStep(int playerStartEdge, int n)
{
    switch (playerStartEdge) {
    case EDGE_WEST: return {n, 0};
    case EDGE_EAST: return {-n, 0};
    case EDGE_NORTH: return {0, n};
    case EDGE_SOUTH: return {0, -n};
    // An edge other than the four gives no step.
    default: return {0, 0};
    }
}

std::pair<int, int> cellTowardA(int playerStartEdge, int column, int row, int n)
{
    const auto [dx, dy] = attackAxisStep(playerStartEdge, n);
    // Subtracting the step moves toward side A: from (50, 20) with side A on the west, n = 5 gives
    // (45, 20).
    return {column - dx, row - dy};
}

int rectDepth(int playerStartEdge, const CellRect& rect)
{
    // Attacks running east to west measure depth in columns, and north to south in rows.
    return sidesFaceEastWest(playerStartEdge) ? rect[2] - rect[0] : rect[3] - rect[1];
}

int rectBreadth(int playerStartEdge, const CellRect& rect)
{
    return sidesFaceEastWest(playerStartEdge) ? rect[3] - rect[1] : rect[2] - rect[0];
}

CellRect rearOf(int playerStartEdge, CellRect rect, int cells)
{
    switch (playerStartEdge) {
    case EDGE_WEST: rect[0] += cells; break;
    case EDGE_EAST: rect[2] -= cells; break;
    case EDGE_NORTH: rect[1] += cells; break;
    case EDGE_SOUTH: rect[3] -= cells; break;
    default: break;
    }
    return rect;
}

CellRect frontOf(int playerStartEdge, CellRect rect, int cells)
{
    switch (playerStartEdge) {
    case EDGE_WEST: rect[2] -= cells; break;
    case EDGE_EAST: rect[0] += cells; break;
    case EDGE_NORTH: rect[3] -= cells; break;
    case EDGE_SOUTH: rect[1] += cells; break;
    default: break;
    }
    return rect;
}

// A depth of 40 moves the bound 20 cells.
CellRect rearHalf(int edge, const CellRect& rect) { return rearOf(edge, rect, rectDepth(edge, rect) / 2); }

CellRect rearQuarter(int edge, const CellRect& rect)
{
    // This moves the bound three quarters of the depth, truncated: depth 40 leaves 10, and depth
    // 10 moves 7 and leaves 3.
    return rearOf(edge, rect, static_cast<int>(0.75f * static_cast<float>(rectDepth(edge, rect))));
}

CellRect frontHalf(int edge, const CellRect& rect) { return frontOf(edge, rect, rectDepth(edge, rect) / 2); }

CellRect frontQuarter(int edge, const CellRect& rect)
{
    return frontOf(edge, rect, static_cast<int>(0.75f * static_cast<float>(rectDepth(edge, rect))));
}

int zoneAFacingLine(const World& world)
{
    switch (world.playerStartEdge) {
    // x2 and y2 are one past, so the west and north cases step back to the last column or row
    // inside zone A.
    case EDGE_WEST: return world.zoneA[2] - 1;
    case EDGE_EAST: return world.zoneA[0];
    case EDGE_NORTH: return world.zoneA[3] - 1;
    case EDGE_SOUTH: return world.zoneA[1];
    default: return 0;
    }
}

std::pair<int, int> zoneACentre(const World& world)
{
    const CellRect& zone = world.zoneA;
    // Halves round down: columns 10 to 20 (x2 21) give 15.
    return {zone[0] + (zone[2] - zone[0]) / 2, zone[1] + (zone[3] - zone[1]) / 2};
}

std::pair<int, int> clampToMap(const World& world, int column, int row)
{
    // The max with 0 keeps the bounds valid on a map with no width or height.
    return {std::clamp(column, 0, std::max(world.mapWidth - 1, 0)), std::clamp(row, 0, std::max(world.mapHeight - 1, 0))};
}

bool isWaterOnMap(const World& world, int column, int row)
{
    // Bounds are checked before the cells array, which is indexed row first, is read.
    return isOnMap(world, column, row) && world.terrainTypes.isWater[world.cells[row][column].terrain];
}

std::pair<int, int> randomCellIn(const World& world, const CellRect& rect)
{
    const int width = rect[2] - rect[0];
    const int height = rect[3] - rect[1];
    if (width <= 0 || height <= 0)
        return clampToMap(world, rect[0], rect[1]);
    int column = rect[0];
    int row = rect[1];
    // If all ten draws land on water, the tenth is kept.
    for (int draw = 0; draw < kAiCellDraws; ++draw) {
        column = rect[0] + platform::rand() % width;
        row = rect[1] + platform::rand() % height;
        if (!isWaterOnMap(world, column, row))
            break;
    }
    return {column, row};
}

std::pair<int, int> anyCellIn(const World& world, const CellRect& rect)
{
    const int width = rect[2] - rect[0];
    const int height = rect[3] - rect[1];
    if (width <= 0 || height <= 0)
        return clampToMap(world, rect[0], rect[1]);
    const int column = rect[0] + platform::rand() % width;
    const int row = rect[1] + platform::rand() % height;
    return {column, row};
}

bool isReconGroup(int groupType) { return groupType == GROUPTYPE_RECON_MECH || groupType == GROUPTYPE_RECON_INF; }

bool isMortarGroup(int groupType)
{
    return groupType == GROUPTYPE_MORTAR_STATIC || groupType == GROUPTYPE_MORTAR_INF ||
           groupType == GROUPTYPE_MORTAR_MOBILE;
}

bool isHqGroup(int groupType)
{
    return groupType == GROUPTYPE_HQ_INF || groupType == GROUPTYPE_HQ_MECH || groupType == GROUPTYPE_HQ_TANK;
}

bool isManoeuvreGroup(int groupType)
{
    return groupType == GROUPTYPE_TANK || groupType == GROUPTYPE_INF_FOOT || groupType == GROUPTYPE_INF_MECH;
}

bool isReconFormation(const Formation* formation) { return formation && isReconGroup(formation->groupType); }

bool aiMayFireAt(const World& world, int ammo, int column, int row)
{
    // Army index 0 and out-of-range indices count as no army, which leaves only the
    // reference-point test.
    const Army* army = world.armyB > 0 && world.armyB < static_cast<int>(world.armies.size())
                           ? world.armies[static_cast<std::size_t>(world.armyB)].get()
                           : nullptr;
    if (army && army->artyAIFireOutsideTRPAt(world.year, world.month))
        return true;
    // Only a coverage result of exactly 1 allows fire.
    return trpCoverageAt(world, ammo, column, row, false) == 1;
}

float degreesToRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

Objective* objectiveNumbered(const World& world, int number)
{
    for (const auto& objective : world.objectives) {
        // The first objective with the number is returned, so any later duplicate is never found.
        if (objective->number == number)
            return objective.get();
    }
    return nullptr;
}
