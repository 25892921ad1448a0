// Terrain codes and what each means: the terrain type table, ground conditions and the path cost tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

class World;
struct TerrainRow;

// Terrain codes of the map cells. Codes without a name are never produced by a map and
// keep the table's defaults (no speed, closed to every unit).
enum : std::uint8_t {
    TERRAIN_PLAIN = 3,
    TERRAIN_TALL_GRASS = 4,
    TERRAIN_SOFT_SAND = 5,
    TERRAIN_ROUGH = 7,
    TERRAIN_FIELD = 8,
    TERRAIN_BOG = 9,
    TERRAIN_BRUSH = 10,
    TERRAIN_DIRT_ROAD = 20,
    TERRAIN_PAVED = 21,
    TERRAIN_PAVED_ROAD = 22,
    TERRAIN_RAILROAD = 23,
    TERRAIN_BRIDGE = 25,
    TERRAIN_STREAM = 30,
    TERRAIN_STREAM_FROZEN = 31,
    TERRAIN_WATER = 35,
    TERRAIN_WATER_FROZEN = 36,
    TERRAIN_TREES_CONIFEROUS = 37,
    TERRAIN_TREES_DECIDUOUS = 38,
    TERRAIN_TREES_DECIDUOUS_LEAFLESS = 39,
    TERRAIN_TREES_MIXED = 40,
    TERRAIN_TREES_MIXED_LEAFLESS = 41,
    TERRAIN_TREES_BURNT = 42,
    TERRAIN_FOREST_CONIFEROUS = 44,
    TERRAIN_FOREST_DECIDUOUS = 45,
    TERRAIN_FOREST_DECIDUOUS_LEAFLESS = 46,
    TERRAIN_FOREST_MIXED = 47,
    TERRAIN_FOREST_MIXED_LEAFLESS = 48,
    TERRAIN_FOREST_BURNT = 49,
    TERRAIN_FOREST_JUNGLE = 50,
    TERRAIN_BUILDING_FIRST = 51,
    TERRAIN_BUILDING_LAST = 70,
};

// Every table indexed by a terrain code has an entry for each byte value, so a code read
// from a damaged file can never index past the end. The game's codes are 0..254; 255 has
// no meaning of its own and is given Plain's entry everywhere.
constexpr int TERRAIN_CODE_COUNT = 256;
constexpr std::uint8_t TERRAIN_CODE_AS_PLAIN = 255;

enum GroundCondition : int {
    GROUNDCOND_GOOD = 0,
    GROUNDCOND_FAIR = 1,
    GROUNDCOND_POOR = 2,
    GROUNDCOND_BAD = 3,
};

// What each terrain code means for movement, sight, fire, protection and the map image.
// Parallel columns, one entry per code; element 0 of a speed pair is for units on foot,
// element 1 for vehicles (indexed by the unit's vehicle flag).
struct TerrainTypeTable {
    TerrainTypeTable();

    template <typename T>
    using PerCode = std::array<T, TERRAIN_CODE_COUNT>;

    PerCode<std::array<float, 2>> speedFactor{};
    // Speed factors under the current ground condition: what units and path costs use.
    // Zero until the ground condition is first applied.
    PerCode<std::array<float, 2>> effectiveSpeedFactor{};
    PerCode<float> obstruction{};           // sight points lost per cell reaching the sight line
    PerCode<std::int32_t> objectHeight{};   // metres of vegetation or building above ground
    PerCode<std::int32_t> flammability{};   // a fire starts when rand() % n is below it
    PerCode<bool> isBridge{};
    PerCode<bool> isWater{};
    PerCode<bool> isBuilding{};
    PerCode<bool> isRoad{};                 // a railroad is not a road
    PerCode<float> cover{};                 // percent
    PerCode<float> concealment{};           // percent
    PerCode<float> relief{};                // percent, basis of the hull-down chance
    PerCode<std::string> name{};
    PerCode<std::uint32_t> mapColour{};     // alpha in the top byte, then red, green, blue
    PerCode<std::uint8_t> initialOccupied{};
    PerCode<std::uint8_t> initialBlocked{};

private:
    void setRow(int code, const TerrainRow& row);
};

// Twelve per-code step costs of the path search: tables 0..5 for units on foot, 6..11 for
// vehicles; within each group shortest (0, 1), quickest (2, 3) and covered (4, 5), the
// odd table being the reduced weight.
constexpr int TERRAIN_COST_TABLE_COUNT = 12;
using TerrainCostTables = std::array<std::array<std::int32_t, TERRAIN_CODE_COUNT>, TERRAIN_COST_TABLE_COUNT>;

// Empty for codes without a name.
std::string terrainName(const TerrainTypeTable& table, std::uint8_t code);

// The building sprite piece (11..20) and the part within it for building codes 51..70;
// (0, 0) for every other code.
std::pair<int, int> buildingSpritePart(std::uint8_t code);

// 1.0, 0.85, 0.7, 0.55 for good, fair, poor, bad; 1.0 for any other value.
double groundConditionSpeedMultiplier(int condition);

// The code's speed factor (element 0 on foot, 1 vehicles) under the ground condition:
// buildings and water keep their base factors.
float speedFactorUnder(const TerrainTypeTable& table, int code, int element, int condition);

// Recomputes the effective speed factors for the condition (speedFactorUnder) and rebuilds
// the World's path cost tables. Does not store the condition.
void applyGroundCondition(int condition, TerrainTypeTable& table, World& world);

// Stores the condition in World::groundCondition and applies it to World::terrainTypes.
void setGroundCondition(World& world, int condition);

void buildTerrainCostTables(World& world);
