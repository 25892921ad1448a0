// The movement test battle: small hand-made maps, units placed on cells, and frames of the unit loop.
#include "simulation/movement_battle.h"

#include "platform/random.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

namespace {

constexpr std::uint8_t kClosedTerrain = 43;  // a code without a name: closed to every unit

// Any mark not listed, '.' included, becomes plain ground.
std::uint8_t terrainOf(char mark)
{
    switch (mark) {
    case '=': return TERRAIN_PAVED_ROAD;
    case 'F': return TERRAIN_FOREST_CONIFEROUS;
    case '~': return TERRAIN_WATER;
    case 'B': return TERRAIN_BOG;
    case 'X': return kClosedTerrain;
    default: return TERRAIN_PLAIN;
    }
}

}  // namespace

MovementBattle::MovementBattle()
{
    // The fixed seed gives every movement test the same random sequence.
    platform::srand(1);
}

void MovementBattle::lay(const std::vector<std::string>& rows)
{
    // The width comes from the first row and the height from the row count. The rows must not be
    // empty, and each row must be at least as long as the first.
    allocateMapGrid(world, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    world.allocatePathBuffers();
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column)
            world.cells[row][column].terrain = terrainOf(rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    }
    // The ground condition and occupancy layers are set only after every cell's terrain code is
    // written.
    setGroundCondition(world, GROUNDCOND_GOOD);
    initOccupancyLayers(world);
}

Unit& MovementBattle::place(int unitTypeId, int side, int column, int row)
{
    Unit& unit = addUnit(unitTypeId, side, column, row);
    const std::uint8_t terrain = world.cells[row][column].terrain;
    // The speed table is indexed by terrain and then by 1 for vehicles or 0 for foot units.
    unit.setTerrainSpeedFactor(world.terrainTypes.effectiveSpeedFactor[terrain][unit.isVehicle ? 1 : 0], world);
    return unit;
}

void MovementBattle::frames(int count, float dt)
{
    // Game time and real time advance by the same step in every frame.
    world.dtGame = dt;
    world.dtReal = dt;
    for (int frame = 0; frame < count; ++frame)
        world.updateUnits(0);
}

void MovementBattle::driveUntilThere(Unit& unit, int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame) {
        frames(1);
        // If the unit is still short of its destination after maxFrames, the loop just ends and
        // returns nothing, so callers must check the position themselves.
        if (!unit.moving && unit.cellX == unit.destX && unit.cellY == unit.destY)
            return;
    }
}

std::vector<std::pair<int, int>> MovementBattle::occupiedByA() const
{
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column) {
            // occupiedA is indexed [column][row], unlike cells[row][column]. The result is listed
            // row by row.
            if (world.occupiedA[column][row])
                cells.emplace_back(column, row);
        }
    }
    return cells;
}
