// Tests of the rules between the occupancy layers and what holds the cells: which of the terrain's closures a unit may stand on.
#include "terrain/occupancy_rules.h"

#include "shell/world.h"
#include "simulation/unit_battle.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kBuilding = TERRAIN_BUILDING_FIRST;
constexpr int kBridgeColumn = 10;
constexpr int kBridgeRow = 10;

class TerrainClosures : public UnitBattle {
protected:
    // Buildings along row 2 and a bridge running north-south through (10, 10), with the
    // terrain's layers marked from them before any unit stands on the map.
    void SetUp() override
    {
        for (int column = 0; column < world.mapWidth; ++column)
            world.cells[2][column].terrain = kBuilding;
        for (int row = kBridgeRow - 1; row <= kBridgeRow + 1; ++row)
            world.cells[row][kBridgeColumn].terrain = TERRAIN_PAVED_ROAD;
        world.cells[kBridgeRow][kBridgeColumn].terrain = TERRAIN_BRIDGE;
        initOccupancyLayers(world);
    }

    // The terrain's layers the rules find closing the unit's cell to it.
    std::vector<std::string> closuresUnder(const Unit& unit) const
    {
        std::vector<std::string> layers;
        findOccupancyBreaches(world, [&](const OccupancyBreach& breach) {
            if (breach.kind == OccupancyBreach::UNIT_ON_TERRAIN_CLOSURE && breach.unit == &unit)
                layers.emplace_back(breach.layer);
        });
        return layers;
    }
};

}  // namespace

// Each unit is held to the terrain's layer its own moves read (readsBlockedLayer): the
// blocked one keeps vehicles and units that cannot move out of buildings, as no placing,
// move or dismount of the game puts them there; troops on foot that can move may stand in
// a building, and no unit beside a bridge off its road, which the occupied layer closes.
TEST_F(TerrainClosures, AUnitIsHeldToTheTerrainsLayerItsMovesRead)
{
    struct Case {
        const char* name;
        int unitTypeId;
        bool inABuilding;  // else beside the bridge
        std::vector<std::string> closures;
    };
    const std::string blocked = "the terrain's blocked layer";
    const std::string occupied = "the terrain's occupied layer";
    const Case cases[] = {
        {"a tank in a building", kTank, true, {blocked}},
        {"a towed mortar in a building", kTowedMortar, true, {blocked}},
        {"a pillbox in a building", kPillbox, true, {blocked}},
        {"a rifle squad in a building", kRifleSquad, true, {}},
        {"a rifle squad beside the bridge", kRifleSquad, false, {occupied}},
        {"a towed mortar beside the bridge", kTowedMortar, false, {blocked}},
    };
    // Each case's unit on a cell of its own: the buildings from the west end of their row,
    // the bridge's sides one after the other.
    int buildingColumn = 0;
    int bridgeSide = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int column = c.inABuilding ? buildingColumn++ : kBridgeColumn + bridgeSide;
        if (!c.inABuilding)
            bridgeSide = -bridgeSide;
        const Unit& unit = addUnit(c.unitTypeId, SIDE_A, column, c.inABuilding ? 2 : kBridgeRow);
        EXPECT_EQ(closuresUnder(unit), c.closures);
    }
}
