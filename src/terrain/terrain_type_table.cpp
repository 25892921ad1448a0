// The terrain type table's rows by code, the building parts, the ground conditions and the path search's cost tables.
#include "terrain/terrain_type_table.h"

#include "shell/world.h"

// One row of the table; a range of codes shares it.
struct TerrainRow {
    // Codes firstCode through lastCode, both included, all take this row, and flags is a mask of
    // TerrainFlag bits. It lies outside the unnamed namespace because the header declares it for
    // setRow.
    int firstCode;
    int lastCode;
    const char* name;
    float footSpeed;
    float vehicleSpeed;
    float obstruction;
    int objectHeight;
    int flammability;
    unsigned flags;
    float cover;
    float concealment;
    float relief;
    std::uint8_t red, green, blue;
};

namespace {

// These are bits, so a row may carry more than one: the Bridge row's BRIDGE | ROAD makes setRow
// mark code 25 both a bridge and a road.
enum TerrainFlag : unsigned {
    ROAD = 1,
    BRIDGE = 2,
    WATER = 4,
    BUILDING = 8,
};

// Colours shared by several rows, so every row of one family draws in the same colour on the map.
constexpr std::uint8_t GROUND_R = 145, GROUND_G = 145, GROUND_B = 125;
constexpr std::uint8_t TREES_R = 134, TREES_G = 163, TREES_B = 96;
constexpr std::uint8_t FOREST_R = 109, FOREST_G = 138, FOREST_B = 71;
constexpr std::uint8_t BUILDING_R = 226, BUILDING_G = 114, BUILDING_B = 91;

// code(s), name, speed foot / vehicle, obstruction, object height, flammability, flags,
// cover, concealment, relief, map colour (every named code is opaque).
constexpr TerrainRow namedTerrain[] = {
    {3, 3, "Plain", 0.9f, 0.8f, 0, 0, 0, 0, 0, 0, 25, 190, 180, 150},
    {4, 4, "Tall grass", 0.9f, 0.8f, 0, 1, 2, 0, 0, 10, 25, 0, 0, 0},
    {5, 5, "Soft sand", 0.4f, 0.2f, 0, 0, 0, 0, 0, 0, 5, GROUND_R, GROUND_G, GROUND_B},
    {7, 7, "Rough", 0.4f, 0.2f, 3, 1, 0, 0, 50, 30, 60, GROUND_R, GROUND_G, GROUND_B},
    {8, 8, "Field", 0.8f, 0.8f, 3, 1, 3, 0, 10, 20, 10, 179, 178, 111},
    {9, 9, "Bog", 0.4f, 0.2f, 3, 0, 0, 0, 20, 30, 5, GROUND_R, GROUND_G, GROUND_B},
    {10, 10, "Brush", 0.7f, 0.7f, 5, 1, 3, 0, 10, 40, 25, TREES_R, TREES_G, TREES_B},
    {20, 20, "Dirt road", 1.0f, 0.9f, 0, 0, 0, ROAD, 0, 0, 20, 143, 122, 73},
    {21, 21, "Paved", 1.0f, 1.0f, 0, 0, 0, ROAD, 0, 0, 5, 150, 150, 150},
    {22, 22, "Paved road", 1.0f, 1.0f, 0, 0, 0, ROAD, 0, 0, 40, 112, 112, 112},
    {23, 23, "Railroad", 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 40, 90, 90, 90},
    {25, 25, "Bridge", 1.0f, 1.0f, 0, 0, 0, BRIDGE | ROAD, 0, 0, 5, 112, 112, 112},
    {30, 30, "Stream", 0.5f, 0.2f, 0, 0, 0, WATER, 10, 20, 50, 155, 155, 235},
    {31, 31, "Stream (frozen)", 0.5f, 0.2f, 0, 0, 0, WATER, 10, 20, 50, 155, 155, 235},
    {35, 35, "Water (fordable)", 0.2f, 0.1f, 0, 0, 0, WATER, 0, 0, 0, 130, 130, 230},
    {36, 36, "Water (frozen)", 0.7f, 0.7f, 0, 0, 0, WATER, 0, 0, 0, 130, 130, 230},
    {37, 37, "Trees (coniferous)", 0.7f, 0.4f, 20, 8, 3, 0, 40, 50, 25, TREES_R, TREES_G, TREES_B},
    {38, 38, "Trees (deciduous)", 0.7f, 0.4f, 20, 8, 3, 0, 40, 50, 25, TREES_R, TREES_G, TREES_B},
    {39, 39, "Trees (deciduous, leafless)", 0.7f, 0.4f, 13, 8, 3, 0, 40, 40, 25, TREES_R, TREES_G, TREES_B},
    {40, 40, "Trees (mixed)", 0.7f, 0.4f, 20, 8, 3, 0, 40, 50, 25, TREES_R, TREES_G, TREES_B},
    {41, 41, "Trees (mixed, leafless)", 0.7f, 0.4f, 16.5f, 8, 3, 0, 40, 40, 25, TREES_R, TREES_G, TREES_B},
    {42, 42, "Trees (burnt)", 0.7f, 0.4f, 7, 5, 0, 0, 30, 30, 25, TREES_R, TREES_G, TREES_B},
    {44, 44, "Forest (coniferous)", 0.5f, 0.2f, 20, 8, 5, 0, 60, 60, 25, FOREST_R, FOREST_G, FOREST_B},
    {45, 45, "Forest (deciduous)", 0.5f, 0.2f, 20, 8, 5, 0, 60, 60, 25, FOREST_R, FOREST_G, FOREST_B},
    {46, 46, "Forest (deciduous, leafless)", 0.5f, 0.2f, 13, 8, 4, 0, 60, 50, 25, FOREST_R, FOREST_G, FOREST_B},
    {47, 47, "Forest (mixed)", 0.5f, 0.2f, 20, 8, 5, 0, 60, 60, 25, FOREST_R, FOREST_G, FOREST_B},
    {48, 48, "Forest (mixed, leafless)", 0.5f, 0.2f, 16.5f, 8, 5, 0, 60, 50, 25, FOREST_R, FOREST_G, FOREST_B},
    {49, 49, "Forest (burnt)", 0.5f, 0.2f, 7, 5, 2, 0, 40, 40, 25, FOREST_R, FOREST_G, FOREST_B},
    {50, 50, "Forest (jungle)", 0.5f, 0.2f, 25, 8, 5, 0, 60, 70, 25, FOREST_R, FOREST_G, FOREST_B},
    {51, 52, "Building (light, small)", 0.5f, 0.5f, 100, 5, 10, BUILDING, 70, 80, 5, BUILDING_R, BUILDING_G, BUILDING_B},
    {53, 56, "Building (light, medium)", 0.5f, 0.5f, 100, 12, 10, BUILDING, 70, 80, 5, BUILDING_R, BUILDING_G, BUILDING_B},
    {57, 60, "Building (light, large)", 0.5f, 0.5f, 100, 25, 10, BUILDING, 70, 80, 5, BUILDING_R, BUILDING_G, BUILDING_B},
    {61, 62, "Building (heavy, small)", 0.5f, 0.5f, 100, 5, 5, BUILDING, 90, 80, 5, BUILDING_R, BUILDING_G, BUILDING_B},
    {63, 66, "Building (heavy, medium)", 0.5f, 0.5f, 100, 12, 5, BUILDING, 90, 80, 5, BUILDING_R, BUILDING_G, BUILDING_B},
    {67, 70, "Building (heavy, large)", 0.5f, 0.5f, 100, 25, 5, BUILDING, 90, 80, 5, BUILDING_R, BUILDING_G, BUILDING_B},
};

// Building sprite piece and part of codes 51..70, in code order.
constexpr std::pair<int, int> buildingParts[] = {
    {11, 0}, {12, 0}, {13, 0}, {13, 1}, {14, 0}, {14, 1}, {15, 0}, {15, 1}, {15, 2}, {15, 3},
    {16, 0}, {17, 0}, {18, 0}, {18, 1}, {19, 0}, {19, 1}, {20, 0}, {20, 1}, {20, 2}, {20, 3},
};

// Packs the row's colour with full alpha: Plain's 190, 180, 150 gives 0xFFBEB496.
std::uint32_t opaqueColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return 0xFF000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

}  // namespace

// Codes no row names keep the zeroed columns: speed 0, no name, a map colour with alpha 0, and not
// a road, bridge, water or building.
TerrainTypeTable::TerrainTypeTable()
{
    // A code without a row stays closed to every unit.
    initialOccupied.fill(1);
    initialBlocked.fill(1);
    // A range row writes every code of its range, so codes 53 to 56 all read as a light medium
    // building.
    for (const TerrainRow& row : namedTerrain) {
        for (int code = row.firstCode; code <= row.lastCode; ++code)
            setRow(code, row);
    }
    // Code 255 copies the first row, Plain, name included, so it is open ground wherever a damaged
    // file puts it.
    setRow(TERRAIN_CODE_AS_PLAIN, namedTerrain[0]);
}

// Overwrites every column of one code, so a later call for the same code replaces an earlier one
// entirely.
void TerrainTypeTable::setRow(int code, const TerrainRow& row)
{
    speedFactor[code] = {row.footSpeed, row.vehicleSpeed};
    obstruction[code] = row.obstruction;
    objectHeight[code] = row.objectHeight;
    flammability[code] = row.flammability;
    isRoad[code] = (row.flags & ROAD) != 0;
    isBridge[code] = (row.flags & BRIDGE) != 0;
    isWater[code] = (row.flags & WATER) != 0;
    isBuilding[code] = (row.flags & BUILDING) != 0;
    cover[code] = row.cover;
    concealment[code] = row.concealment;
    relief[code] = row.relief;
    name[code] = row.name;
    mapColour[code] = opaqueColour(row.red, row.green, row.blue);
    // A named code starts unoccupied, and only building codes start blocked, since BUILDING is the
    // only flag tested for it.
    initialOccupied[code] = 0;
    initialBlocked[code] = isBuilding[code] ? 1 : 0;
}

// The name is copied into a new string on each call.
std::string terrainName(const TerrainTypeTable& table, std::uint8_t code) { return table.name[code]; }

std::pair<int, int> buildingSpritePart(std::uint8_t code)
{
    // The building codes are contiguous, so the offset from code 51 indexes the 20 parts directly:
    // code 54 gives index 3, piece 13 part 1.
    if (code < TERRAIN_BUILDING_FIRST || code > TERRAIN_BUILDING_LAST)
        return {0, 0};
    return buildingParts[code - TERRAIN_BUILDING_FIRST];
}

// Only three values lower the speed, and GROUNDCOND_GOOD falls to the default together with any
// unknown value.
double groundConditionSpeedMultiplier(int condition)
{
    switch (condition) {
    case GROUNDCOND_FAIR: return 0.85;
    case GROUNDCOND_POOR: return 0.7;
    case GROUNDCOND_BAD: return 0.55;
    default: return 1.0;
    }
}

// code must lie in 0..255 and element must be 0 or 1; neither is checked here.
float speedFactorUnder(const TerrainTypeTable& table, int code, int element, int condition)
{
    const float base = table.speedFactor[code][element];
    // Buildings and water are crossed the same way whatever the weather did to the ground.
    if (table.isBuilding[code] || table.isWater[code])
        return base;
    // The product is taken in double and then narrowed back: Field on foot (0.8f) under poor
    // ground gives about 0.56.
    return static_cast<float>(base * groundConditionSpeedMultiplier(condition));
}

void applyGroundCondition(int condition, TerrainTypeTable& table, World& world)
{
    // Every code gets both elements, unnamed ones included, and their zero base stays zero under
    // any condition.
    for (int code = 0; code < TERRAIN_CODE_COUNT; ++code) {
        for (int element = 0; element < 2; ++element)
            table.effectiveSpeedFactor[code][element] = speedFactorUnder(table, code, element, condition);
    }
    // This call must follow the loop above, because the cost tables read effectiveSpeedFactor.
    // They are built from world.terrainTypes, so they reflect this call's factors only when table
    // is that member, as setGroundCondition passes it.
    buildTerrainCostTables(world);
}

void setGroundCondition(World& world, int condition)
{
    world.groundCondition = condition;
    applyGroundCondition(condition, world.terrainTypes, world);
}

// Reads only effectiveSpeedFactor and cover. Before any ground condition is applied every speed
// factor is 0, so every slowness comes out as 100.
void buildTerrainCostTables(World& world)
{
    const TerrainTypeTable& table = world.terrainTypes;
    for (int element = 0; element < 2; ++element) {
        const int group = element * 6;
        for (int code = 0; code < TERRAIN_CODE_COUNT; ++code) {
            // Double precision over the single-precision factor, truncated toward zero:
            // 0.8f gives 19 and 0.9f gives 10.
            const double slowness = (1.0 - static_cast<double>(table.effectiveSpeedFactor[code][element])) * 100.0;
            // A code with cover 40, such as Trees, gives exposure 60; a code with no cover gives
            // exposure 100.
            const double exposure = 100.0 - static_cast<double>(table.cover[code]);
            // The shortest tables charge nothing for terrain, whatever the code.
            world.terrainCostTables[group + 0][code] = 0;
            world.terrainCostTables[group + 1][code] = 0;
            world.terrainCostTables[group + 2][code] = static_cast<std::int32_t>(slowness);
            // The reduced weight divides before truncating: a slowness of 19.999998 gives 3, not
            // 4.
            world.terrainCostTables[group + 3][code] = static_cast<std::int32_t>(slowness / 5.0);
            world.terrainCostTables[group + 4][code] = static_cast<std::int32_t>(exposure);
            // Trees' exposure of 60 gives 12 here, and a building's cover of 70 gives 30 and 6.
            world.terrainCostTables[group + 5][code] = static_cast<std::int32_t>(exposure / 5.0);
        }
    }
}
