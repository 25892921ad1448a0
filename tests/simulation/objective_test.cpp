// Tests of the objectives: who takes and holds them, and where a new battle places them.
#include "database/database_words.h"
#include "formations/formation.h"
#include "menus/battle_generator.h"
#include "platform/random.h"
#include "screen/map_ping.h"
#include "simulation/combat_battle.h"
#include "simulation/objective.h"
#include "simulation/objective_placement.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_type_table.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- Occupation ---------------------------------------------------------------------

class ObjectiveOwnership : public CombatBattle {
protected:
    ObjectiveOwnership() { recon.groupType = GROUPTYPE_RECON_MECH; }

    Formation recon;
};

struct Presence {
    int side = 0;
    int morale = MORALE_STEADY;
    bool recon = false;
    int column = 10;  // the objective's own cell; 13 is the square's edge, 14 outside it
};

struct OccupationCase {
    const char* name;
    int ownerBefore;
    std::vector<Presence> units;
    int ownerAfter;
    std::optional<std::string> message;  // none: nothing logged and no ping
};

TEST_F(ObjectiveOwnership, SteadyTroopsOfOneSideAloneTakeTheSquare)
{
    const OccupationCase cases[] = {
        {"a tank takes an objective nobody holds", 0, {{SIDE_A}}, SIDE_A, "Our forces occupied HILL 1!"},
        {"a tank at the square's edge takes it", SIDE_B, {{SIDE_A, MORALE_STEADY, false, 13}}, SIDE_A,
         "Our forces occupied HILL 1!"},
        {"a tank beyond the square does not", SIDE_B, {{SIDE_A, MORALE_STEADY, false, 14}}, SIDE_B, std::nullopt},
        {"side B takes side A's", SIDE_A, {{SIDE_B}}, SIDE_B, "We lost HILL 1 to enemy forces!"},
        {"side B takes an objective nobody holds", 0, {{SIDE_B}}, SIDE_B, "Enemy forces occupied HILL 1!"},
        {"the holder stays", SIDE_A, {{SIDE_A}}, SIDE_A, std::nullopt},
        {"both sides present", SIDE_B, {{SIDE_A}, {SIDE_B, MORALE_STEADY, false, 12}}, SIDE_B, std::nullopt},
        {"nobody present", SIDE_A, {}, SIDE_A, std::nullopt},
        {"a retreating unit", SIDE_B, {{SIDE_A, MORALE_RETREATING}}, SIDE_B, std::nullopt},
        {"a routed unit", 0, {{SIDE_A, MORALE_ROUTED}}, 0, std::nullopt},
        {"a recon unit", SIDE_B, {{SIDE_A, MORALE_STEADY, true}}, SIDE_B, std::nullopt},
        {"a shaken holder does not keep the enemy out", SIDE_A, {{SIDE_A, MORALE_RETREATING}, {SIDE_B, MORALE_STEADY, false, 12}},
         SIDE_B, "We lost HILL 1 to enemy forces!"},
        {"a recon holder does not either", SIDE_B, {{SIDE_B, MORALE_STEADY, true}, {SIDE_A, MORALE_STEADY, false, 12}},
         SIDE_A, "Our forces occupied HILL 1!"},
    };
    for (const OccupationCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.units.clear();
        world.longLog.fill(LogLine{});
        world.mapPings.clear();
        for (MapCell& cell : world.cells.elements())
            cell.occupant = nullptr;
        Objective objective(10, 10, c.ownerBefore, 1, "HILL 1");
        for (const Presence& p : c.units) {
            Unit& unit = addCombatUnit(kTank, p.side, p.column, 10);
            unit.moraleState = p.morale;
            unit.formation = p.recon ? &recon : nullptr;
        }
        updateObjectiveOwnership(objective, world);
        EXPECT_EQ(objective.owner, c.ownerAfter);
        EXPECT_EQ(objective.changedHands, c.ownerAfter != c.ownerBefore ? 1 : 0);
        if (!c.message) {
            EXPECT_TRUE(messages().empty());
            EXPECT_TRUE(world.mapPings.empty());
            continue;
        }
        EXPECT_EQ(messages(), std::vector<std::string>{*c.message});
        ASSERT_EQ(world.mapPings.size(), 1u);
        const MapPing& ping = *world.mapPings.front();
        const bool ours = c.ownerAfter == SIDE_A;
        EXPECT_EQ((std::vector<int>{ping.red, ping.green, ping.blue}),
                  (ours ? std::vector<int>{0, 255, 0} : std::vector<int>{255, 0, 0}));
        EXPECT_EQ(world.longLog[0].kind, ours ? MESSAGE_COLOR_GREEN : MESSAGE_COLOR_RED);
        EXPECT_EQ((std::vector<int>{world.longLog[0].x, world.longLog[0].y}), (std::vector<int>{10, 10}));
    }
}

// Once it changed hands an objective stays marked, also when it is taken back.
TEST_F(ObjectiveOwnership, AChangeOfHandsIsNeverForgotten)
{
    Objective objective(10, 10, SIDE_B, 1, "OBJ 1");
    Unit& tank = addCombatUnit(kTank, SIDE_A, 10, 10);
    updateObjectiveOwnership(objective, world);
    tank.moraleState = MORALE_ROUTED;
    addCombatUnit(kTank, SIDE_B, 11, 11);
    updateObjectiveOwnership(objective, world);
    EXPECT_EQ(objective.owner, SIDE_B);
    EXPECT_EQ(objective.changedHands, 1);
}

// The square is clipped at the map's edge.
TEST_F(ObjectiveOwnership, AnObjectiveAtTheMapsCornerLooksOnlyAtCellsOnTheMap)
{
    Objective objective(0, 0, 0, 1, "OBJ 1");
    addCombatUnit(kTank, SIDE_B, 3, 3);
    updateObjectiveOwnership(objective, world);
    EXPECT_EQ(objective.owner, SIDE_B);
}

// ---- Placement ----------------------------------------------------------------------

// A map of open ground in the sample databases, 64 cells along side A's west edge and 96
// across, with the zones of a west start: side A's from column 0 to 32, its recon zone to
// 40; side B's from 64 to 96, its recon zone from 56.
class ObjectivePlacement : public UnitBattle {
protected:
    ObjectivePlacement()
    {
        freeMapGrid(world);
        allocateMapGrid(world, 96, 64);
        world.mapWidth = 96;
        world.mapHeight = 64;
        world.playerStartEdge = 1;
        world.zoneA = {0, 0, 32, 64};
        world.reconZoneA = {0, 0, 40, 64};
        world.zoneB = {64, 0, 96, 64};
        world.reconZoneB = {56, 0, 96, 64};
        world.battleGenerator = std::make_unique<BattleGenerator>(world);
        world.battleGenerator->objectiveDensity = OBJECTIVES_VERY_HIGH;  // 64 / 32: two
        platform::srand(7);
    }

    void setTerrain(int column, int row, std::uint8_t code) { world.cells[row][column].terrain = code; }

    std::uint8_t codeWhere(const std::array<bool, 256>& flag) const
    {
        for (int code = 1; code < 255; ++code) {
            if (flag[static_cast<std::size_t>(code)])
                return static_cast<std::uint8_t>(code);
        }
        return 0;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> list;
        for (const auto& objective : world.objectives)
            list.push_back(objective->name);
        return list;
    }
};

// Each objective lies 3 cells inside its strip of the front and inside its band across
// it: the defender's zone less the quarter facing the enemy, or a half of no man's land.
TEST_F(ObjectivePlacement, EachObjectiveLiesInItsStripAndItsMissionsBand)
{
    struct Case {
        int mission;
        int owner;
        int low;  // the band across the front, columns [low, high)
        int high;
    };
    const Case cases[] = {
        {MISSION_ADVANCE, SIDE_B, 64 + 8, 96},
        {MISSION_DEFEND, SIDE_A, 0, 32 - 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        world.objectives.clear();
        world.mission = c.mission;
        placeObjectives(world);
        ASSERT_EQ(world.objectiveCount, 2);
        ASSERT_EQ(world.objectives.size(), 2u);
        for (int j = 0; j < 2; ++j) {
            const Objective& objective = *world.objectives[static_cast<std::size_t>(j)];
            EXPECT_EQ(objective.number, j + 1);
            EXPECT_EQ(objective.owner, c.owner);
            EXPECT_EQ(objective.radius, 3);
            EXPECT_GE(objective.y, j * 32 + 3);
            EXPECT_LT(objective.y, (j + 1) * 32 - 3);
            EXPECT_GE(objective.x, c.low + 3);
            EXPECT_LT(objective.x, c.high - 3);
        }
    }
}

// In a meeting engagement the objectives are shared out between the halves of no man's
// land, the larger share going to either side.
TEST_F(ObjectivePlacement, AMeetingEngagementSharesTheObjectivesBetweenTheHalves)
{
    world.mission = MISSION_MEETING;
    std::map<int, int> sideBShares;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // Five strips of 12 cells along a 64-cell front would be too narrow; a longer map
        // gives five of 32.
        freeMapGrid(world);
        allocateMapGrid(world, 96, 160);
        world.mapHeight = 160;
        world.zoneA = {0, 0, 32, 160};
        world.reconZoneA = {0, 0, 40, 160};
        world.zoneB = {64, 0, 96, 160};
        world.reconZoneB = {56, 0, 96, 160};
        world.objectives.clear();
        platform::srand(seed);
        placeObjectives(world);
        ASSERT_EQ(world.objectiveCount, 5);
        int inSideBHalf = 0;
        for (const auto& objective : world.objectives) {
            EXPECT_EQ(objective->owner, 0);
            const bool sideAHalf = objective->x >= 32 + 3 && objective->x < 40 - 3;
            const bool sideBHalf = objective->x >= 56 + 3 && objective->x < 64 - 3;
            EXPECT_TRUE(sideAHalf || sideBHalf) << objective->x;
            inSideBHalf += sideBHalf ? 1 : 0;
        }
        ++sideBShares[inSideBHalf];
    }
    EXPECT_EQ(sideBShares.size(), 2u);
    EXPECT_TRUE(sideBShares.count(2) == 1 && sideBShares.count(3) == 1);
}

// A town beats the highest ground; the kinds count their names apart; a map without
// buildings or relief has map points only.
TEST_F(ObjectivePlacement, TownsHillsAndMapPointsAreNamedByKind)
{
    world.mission = MISSION_DEFEND;
    placeObjectives(world);
    EXPECT_EQ(names(), (std::vector<std::string>{"OBJ 1", "OBJ 2"}));

    // Strip 1: a block of 3 x 3 buildings, and a higher hill elsewhere; strip 2: a hill
    // (two times in three) or a map point.
    const std::uint8_t building = codeWhere(world.terrainTypes.isBuilding);
    ASSERT_NE(building, 0);
    for (int row = 10; row < 13; ++row)
        for (int column = 10; column < 13; ++column)
            setTerrain(column, row, building);
    world.cells[20][5].height = 50;
    world.cells[40][6].height = 30;
    int hills = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        world.objectives.clear();
        platform::srand(seed);
        placeObjectives(world);
        ASSERT_EQ(world.objectives.size(), 2u);
        const Objective& town = *world.objectives[0];
        EXPECT_EQ(town.name, "TOWN 1");
        EXPECT_EQ(std::abs(town.x - 11) <= 3 && std::abs(town.y - 11) <= 3, true) << town.x << "," << town.y;
        const Objective& second = *world.objectives[1];
        if (second.name == "HILL 1") {
            ++hills;
            EXPECT_EQ((std::vector<int>{second.x, second.y}), (std::vector<int>{6, 40}));
        } else {
            EXPECT_EQ(second.name, "OBJ 1");
        }
    }
    EXPECT_GT(hills, 0);
    EXPECT_LT(hills, 12);
}

// A map point is not put where its square holds water, when a dry one is found.
TEST_F(ObjectivePlacement, AMapPointAvoidsWater)
{
    world.mission = MISSION_DEFEND;
    const std::uint8_t water = codeWhere(world.terrainTypes.isWater);
    ASSERT_NE(water, 0);
    for (int row = 0; row < 64; ++row)
        for (int column = 0; column < 10; ++column)
            setTerrain(column, row, water);
    placeObjectives(world);
    for (const auto& objective : world.objectives)
        EXPECT_GE(objective->x, 13) << objective->name;
}

}  // namespace
