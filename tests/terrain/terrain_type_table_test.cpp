// Tests of the terrain type table: its rows, building codes and parts, ground conditions, cost tables and code 255.
#include "terrain/terrain_type_table.h"

#include "shell/world.h"

#include <gtest/gtest.h>

namespace {

// Holds one code's expected value for each per-code array of the table, including the starting
// occupied and blocked bytes.
struct ExpectedRow {
    int code;
    const char* name;
    float foot, vehicle, obstruction;
    int objectHeight, flammability;
    bool road, bridge, water, building;
    float cover, concealment, relief;
    std::uint32_t colour;
    int occupied, blocked;
};

}  // namespace

TEST(TerrainTypeTable, RowsHoldTheirValues)
{
    const ExpectedRow rows[] = {
        {3, "Plain", 0.9f, 0.8f, 0, 0, 0, false, false, false, false, 0, 0, 25, 0xFFBEB496, 0, 0},
        {4, "Tall grass", 0.9f, 0.8f, 0, 1, 2, false, false, false, false, 0, 10, 25, 0xFF000000, 0, 0},
        {7, "Rough", 0.4f, 0.2f, 3, 1, 0, false, false, false, false, 50, 30, 60, 0xFF91917D, 0, 0},
        {10, "Brush", 0.7f, 0.7f, 5, 1, 3, false, false, false, false, 10, 40, 25, 0xFF86A360, 0, 0},
        {20, "Dirt road", 1.0f, 0.9f, 0, 0, 0, true, false, false, false, 0, 0, 20, 0xFF8F7A49, 0, 0},
        {23, "Railroad", 0.5f, 0.5f, 0, 0, 0, false, false, false, false, 0, 0, 40, 0xFF5A5A5A, 0, 0},
        {25, "Bridge", 1.0f, 1.0f, 0, 0, 0, true, true, false, false, 0, 0, 5, 0xFF707070, 0, 0},
        {31, "Stream (frozen)", 0.5f, 0.2f, 0, 0, 0, false, false, true, false, 10, 20, 50, 0xFF9B9BEB, 0, 0},
        {35, "Water (fordable)", 0.2f, 0.1f, 0, 0, 0, false, false, true, false, 0, 0, 0, 0xFF8282E6, 0, 0},
        {41, "Trees (mixed, leafless)", 0.7f, 0.4f, 16.5f, 8, 3, false, false, false, false, 40, 40, 25, 0xFF86A360, 0, 0},
        {49, "Forest (burnt)", 0.5f, 0.2f, 7, 5, 2, false, false, false, false, 40, 40, 25, 0xFF6D8A47, 0, 0},
        {50, "Forest (jungle)", 0.5f, 0.2f, 25, 8, 5, false, false, false, false, 60, 70, 25, 0xFF6D8A47, 0, 0},
        {52, "Building (light, small)", 0.5f, 0.5f, 100, 5, 10, false, false, false, true, 70, 80, 5, 0xFFE2725B, 0, 1},
        {56, "Building (light, medium)", 0.5f, 0.5f, 100, 12, 10, false, false, false, true, 70, 80, 5, 0xFFE2725B, 0, 1},
        {57, "Building (light, large)", 0.5f, 0.5f, 100, 25, 10, false, false, false, true, 70, 80, 5, 0xFFE2725B, 0, 1},
        {62, "Building (heavy, small)", 0.5f, 0.5f, 100, 5, 5, false, false, false, true, 90, 80, 5, 0xFFE2725B, 0, 1},
        {63, "Building (heavy, medium)", 0.5f, 0.5f, 100, 12, 5, false, false, false, true, 90, 80, 5, 0xFFE2725B, 0, 1},
        {70, "Building (heavy, large)", 0.5f, 0.5f, 100, 25, 5, false, false, false, true, 90, 80, 5, 0xFFE2725B, 0, 1},
        // Codes without a row: no speed, no colour, closed.
        {0, "", 0, 0, 0, 0, 0, false, false, false, false, 0, 0, 0, 0, 1, 1},
        {43, "", 0, 0, 0, 0, 0, false, false, false, false, 0, 0, 0, 0, 1, 1},
        {71, "", 0, 0, 0, 0, 0, false, false, false, false, 0, 0, 0, 0, 1, 1},
        {254, "", 0, 0, 0, 0, 0, false, false, false, false, 0, 0, 0, 0, 1, 1},
    };
    // A table built on its own, without a World, so no ground condition has been applied yet.
    const TerrainTypeTable table;
    for (const ExpectedRow& row : rows) {
        SCOPED_TRACE(row.code);
        // Codes without a row have an empty name and zero in every field, but start occupied and
        // blocked.
        EXPECT_EQ(terrainName(table, static_cast<std::uint8_t>(row.code)), row.name);
        // Column 0 of the speed factor is for troops on foot, column 1 for vehicles.
        EXPECT_EQ(table.speedFactor[row.code][0], row.foot);
        EXPECT_EQ(table.speedFactor[row.code][1], row.vehicle);
        EXPECT_EQ(table.obstruction[row.code], row.obstruction);
        EXPECT_EQ(table.objectHeight[row.code], row.objectHeight);
        EXPECT_EQ(table.flammability[row.code], row.flammability);
        EXPECT_EQ(table.isRoad[row.code], row.road);
        EXPECT_EQ(table.isBridge[row.code], row.bridge);
        EXPECT_EQ(table.isWater[row.code], row.water);
        EXPECT_EQ(table.isBuilding[row.code], row.building);
        EXPECT_EQ(table.cover[row.code], row.cover);
        EXPECT_EQ(table.concealment[row.code], row.concealment);
        EXPECT_EQ(table.relief[row.code], row.relief);
        EXPECT_EQ(table.mapColour[row.code], row.colour);
        EXPECT_EQ(table.initialOccupied[row.code], row.occupied);
        EXPECT_EQ(table.initialBlocked[row.code], row.blocked);
        EXPECT_EQ(table.effectiveSpeedFactor[row.code][0], 0.0f) << "until a ground condition is applied";
    }
}

// The loop leaves out the last code, which the table answers as Plain; see Code255IsPlain.
TEST(TerrainTypeTable, EveryCodeFromFirstToLastBuildingIsABuilding)
{
    const TerrainTypeTable table;
    for (int code = 0; code < TERRAIN_CODE_COUNT - 1; ++code)
        EXPECT_EQ(table.isBuilding[code], code >= TERRAIN_BUILDING_FIRST && code <= TERRAIN_BUILDING_LAST) << code;
}

// Building codes 51 to 70 map to sprite pieces. A multi-cell building shares one piece, with one
// part per cell in the order of buildingFootprintCodes. For example, codes 57..60, the size-5
// footprint, are piece 15, parts 0..3. Codes that are not buildings give (0, 0).
TEST(TerrainTypeTable, BuildingSpritePartsByCode)
{
    const int pieces[] = {11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16, 17, 18, 18, 19, 19, 20, 20, 20, 20};
    const int parts[] = {0, 0, 0, 1, 0, 1, 0, 1, 2, 3, 0, 0, 0, 1, 0, 1, 0, 1, 2, 3};
    for (int code = TERRAIN_BUILDING_FIRST; code <= TERRAIN_BUILDING_LAST; ++code) {
        const auto [piece, part] = buildingSpritePart(static_cast<std::uint8_t>(code));
        EXPECT_EQ(piece, pieces[code - TERRAIN_BUILDING_FIRST]) << code;
        EXPECT_EQ(part, parts[code - TERRAIN_BUILDING_FIRST]) << code;
    }
    for (int code : {0, 3, 50, 71, 255})
        EXPECT_EQ(buildingSpritePart(static_cast<std::uint8_t>(code)), std::make_pair(0, 0)) << code;
}

// Bad ground multiplies open ground by 0.55: Plain becomes 0.9 × 0.55 = 0.495 on foot and 0.8 ×
// 0.55 = 0.44 by vehicle. Buildings and water keep the factors shown here unscaled; water scaled
// would read 0.11 and 0.055.
TEST(GroundCondition, BadGroundSlowsTheOpenButNotBuildingsOrWater)
{
    World world;
    setGroundCondition(world, GROUNDCOND_BAD);
    const TerrainTypeTable& table = world.terrainTypes;
    EXPECT_EQ(world.groundCondition, GROUNDCOND_BAD);
    EXPECT_FLOAT_EQ(table.effectiveSpeedFactor[TERRAIN_PLAIN][0], 0.495f);
    EXPECT_FLOAT_EQ(table.effectiveSpeedFactor[TERRAIN_PLAIN][1], 0.44f);
    for (int code = TERRAIN_BUILDING_FIRST; code <= TERRAIN_BUILDING_LAST; ++code) {
        EXPECT_EQ(table.effectiveSpeedFactor[code][0], 0.5f) << code;
        EXPECT_EQ(table.effectiveSpeedFactor[code][1], 0.5f) << code;
    }
    EXPECT_EQ(table.effectiveSpeedFactor[TERRAIN_WATER][0], 0.2f);
    EXPECT_EQ(table.effectiveSpeedFactor[TERRAIN_WATER][1], 0.1f);
    EXPECT_EQ(table.effectiveSpeedFactor[TERRAIN_STREAM][1], 0.2f);
}

// Conditions outside 0..3 are applied as good ground. applyGroundCondition fills the speed factors
// and cost tables but leaves world.groundCondition at its starting value.
TEST(GroundCondition, MultipliersAndUnknownConditions)
{
    EXPECT_EQ(groundConditionSpeedMultiplier(GROUNDCOND_GOOD), 1.0);
    EXPECT_EQ(groundConditionSpeedMultiplier(GROUNDCOND_FAIR), 0.85);
    EXPECT_EQ(groundConditionSpeedMultiplier(GROUNDCOND_POOR), 0.7);
    EXPECT_EQ(groundConditionSpeedMultiplier(GROUNDCOND_BAD), 0.55);

    World good;
    setGroundCondition(good, GROUNDCOND_GOOD);
    for (int condition : {-1, 4, 99}) {
        World world;
        applyGroundCondition(condition, world.terrainTypes, world);
        EXPECT_EQ(world.terrainTypes.effectiveSpeedFactor, good.terrainTypes.effectiveSpeedFactor) << condition;
        EXPECT_EQ(world.terrainCostTables, good.terrainCostTables) << condition;
        EXPECT_EQ(world.groundCondition, GROUNDCOND_GOOD) << "applying does not store the condition";
    }
}

// Tables 0..5 are for troops on foot and 6..11 for vehicles. Table 2 matches 100 × (1 - speed)
// truncated: a vehicle on Plain gives 0.8f → 19.99… → 19. Table 3 is a fifth of that, 3. Table 4
// matches 100 - cover: burnt forest has cover 40, giving 60, and a fifth of that, 12, in table 5.
TEST(TerrainCostTables, ValuesUnderGoodGround)
{
    World world;
    setGroundCondition(world, GROUNDCOND_GOOD);
    const TerrainCostTables& costs = world.terrainCostTables;
    constexpr int FOOT = 0, VEHICLE = 6;
    struct Case {
        int group, table, code, value;
    };
    const Case cases[] = {
        // The single-precision factors decide the truncation: 0.8f and 0.1f lie above
        // their decimals, 0.9f below.
        {VEHICLE, 2, TERRAIN_PLAIN, 19}, {VEHICLE, 3, TERRAIN_PLAIN, 3},
        {VEHICLE, 2, TERRAIN_WATER, 89}, {VEHICLE, 3, TERRAIN_WATER, 17},
        {VEHICLE, 2, TERRAIN_ROUGH, 79}, {FOOT, 2, TERRAIN_ROUGH, 59},
        {FOOT, 2, TERRAIN_PLAIN, 10}, {FOOT, 3, TERRAIN_PLAIN, 2},
        {FOOT, 2, TERRAIN_BRUSH, 30},
        {VEHICLE, 4, TERRAIN_FOREST_BURNT, 60}, {VEHICLE, 5, TERRAIN_FOREST_BURNT, 12},
        {VEHICLE, 4, 63, 10}, {VEHICLE, 5, 70, 2}, {FOOT, 4, 51, 30}, {FOOT, 5, 51, 6},
        {FOOT, 4, TERRAIN_PLAIN, 100}, {FOOT, 5, TERRAIN_PLAIN, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(costs[c.group + c.table][c.code], c.value) << "table " << c.group + c.table << " code " << c.code;

    // These tree and forest codes all give 40 and 8, as a cover of 60 would. Code 49, the burnt
    // forest with cover 40, is left out here.
    for (int code : {44, 45, 46, 47, 48, 50}) {
        for (int group : {FOOT, VEHICLE}) {
            EXPECT_EQ(costs[group + 4][code], 40) << code;
            EXPECT_EQ(costs[group + 5][code], 8) << code;
        }
    }
    // Tables 0 and 1 are zero for every code, including 255.
    for (int code = 0; code < TERRAIN_CODE_COUNT; ++code) {
        for (int group : {FOOT, VEHICLE}) {
            EXPECT_EQ(costs[group + 0][code], 0);
            EXPECT_EQ(costs[group + 1][code], 0);
        }
    }
    // A code without a row: no speed and no cover.
    for (int table = 2; table <= 5; ++table) {
        EXPECT_EQ(costs[table][0], table % 2 == 0 ? 100 : 20) << table;
        EXPECT_EQ(costs[VEHICLE + table][0], table % 2 == 0 ? 100 : 20) << table;
    }
}

// A damaged map file may hold code 255: every table answers for it as for Plain.
TEST(TerrainTypeTable, Code255IsPlain)
{
    World world;
    setGroundCondition(world, GROUNDCOND_POOR);
    const TerrainTypeTable& table = world.terrainTypes;
    EXPECT_EQ(terrainName(table, 255), "Plain");
    EXPECT_EQ(table.speedFactor[255], table.speedFactor[TERRAIN_PLAIN]);
    EXPECT_EQ(table.effectiveSpeedFactor[255], table.effectiveSpeedFactor[TERRAIN_PLAIN]);
    EXPECT_EQ(table.cover[255], table.cover[TERRAIN_PLAIN]);
    EXPECT_EQ(table.mapColour[255], table.mapColour[TERRAIN_PLAIN]);
    EXPECT_EQ(table.initialOccupied[255], 0);
    EXPECT_EQ(table.initialBlocked[255], 0);
    for (int t = 0; t < TERRAIN_COST_TABLE_COUNT; ++t)
        EXPECT_EQ(world.terrainCostTables[t][255], world.terrainCostTables[t][TERRAIN_PLAIN]) << t;
}
