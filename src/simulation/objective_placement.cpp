#include "simulation/objective_placement.h"

#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/objective.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kObjectives = 3;
constexpr std::array<const char*, kObjectives> kNames{"Objective Alpha", "Objective Bravo", "Objective Charlie"};

// The ground the objectives lie on, as x1, y1, x2, y2 (x2 and y2 exclusive).
std::array<int, 4> objectiveArea(const World& world)
{
    if (world.mission == MISSION_ADVANCE)
        return world.zoneB;
    if (world.mission == MISSION_DEFEND)
        return world.zoneA;
    // Between the zones: the map less both zones along the axis the sides face on.
    std::array<int, 4> area{0, 0, world.mapWidth, world.mapHeight};
    switch (world.playerStartEdge) {
    case 1: area[0] = world.zoneA[2]; area[2] = world.zoneB[0]; break;
    case 4: area[0] = world.zoneB[2]; area[2] = world.zoneA[0]; break;
    case 2: area[1] = world.zoneA[3]; area[3] = world.zoneB[1]; break;
    case 3: area[1] = world.zoneB[3]; area[3] = world.zoneA[1]; break;
    default: break;
    }
    return area;
}

bool isOpenGround(const World& world, int column, int row)
{
    const std::uint8_t code = world.cells[row][column].terrain;
    return !world.terrainTypes.isWater[code] && !world.terrainTypes.isBuilding[code];
}

// The highest open cell of the rectangle; its middle when none is open.
std::pair<int, int> highestOpenCell(const World& world, const std::array<int, 4>& rect)
{
    std::pair<int, int> best{(rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2};
    int bestHeight = -1;
    for (int row = rect[1]; row < rect[3]; ++row) {
        for (int col = rect[0]; col < rect[2]; ++col) {
            if (!isOnMap(world, col, row) || !isOpenGround(world, col, row))
                continue;
            if (world.cells[row][col].height > bestHeight) {
                bestHeight = world.cells[row][col].height;
                best = {col, row};
            }
        }
    }
    return best;
}

int ownerFor(int mission)
{
    if (mission == MISSION_ADVANCE)
        return SIDE_B;
    if (mission == MISSION_DEFEND)
        return SIDE_A;
    return SIDE_NONE;
}

}  // namespace

void placeObjectives(World& world)
{
    const std::array<int, 4> area = objectiveArea(world);
    // The front runs along the columns when the sides face each other across the width.
    const bool frontAlongColumns = world.playerStartEdge == 1 || world.playerStartEdge == 4;
    for (int i = 0; i < kObjectives; ++i) {
        std::array<int, 4> part = area;
        if (frontAlongColumns) {
            part[1] = area[1] + (area[3] - area[1]) * i / kObjectives;
            part[3] = area[1] + (area[3] - area[1]) * (i + 1) / kObjectives;
        } else {
            part[0] = area[0] + (area[2] - area[0]) * i / kObjectives;
            part[2] = area[0] + (area[2] - area[0]) * (i + 1) / kObjectives;
        }
        auto [column, row] = highestOpenCell(world, part);
        column = std::clamp(column, 0, world.mapWidth - 1);
        row = std::clamp(row, 0, world.mapHeight - 1);
        world.addObjectiveAt(column, row, ownerFor(world.mission), 1, kNames[static_cast<std::size_t>(i)]);
    }
    world.objectiveCount = static_cast<int>(world.objectives.size());
}
