// The map images' legends: terrain codes and building densities by colour, building sizes drawn by coin flips, and their footprints.
#include "terrain/map_legend.h"

#include "platform/random.h"
#include "terrain/terrain_type_table.h"

namespace {

struct LegendEntry {
    std::uint8_t red, green, blue;
    std::uint8_t code;
};

// Colours are matched exactly; a colour off by one in any channel matches no entry and is read as
// Plain.
constexpr LegendEntry terrainLegend[] = {
    {255, 255, 0, TERRAIN_FIELD},
    {128, 128, 0, TERRAIN_SOFT_SAND},
    {128, 128, 128, TERRAIN_ROUGH},
    {128, 128, 255, TERRAIN_WATER_FROZEN},
    {128, 255, 0, TERRAIN_BRUSH},
    {128, 255, 255, TERRAIN_STREAM_FROZEN},
    {128, 64, 0, TERRAIN_DIRT_ROAD},
    {192, 192, 192, TERRAIN_PAVED},
    {64, 64, 64, TERRAIN_PAVED_ROAD},
    {32, 32, 32, TERRAIN_RAILROAD},
    {0, 0, 128, TERRAIN_BRIDGE},
    {0, 0, 255, TERRAIN_WATER},
    {0, 128, 255, TERRAIN_STREAM},
    {0, 64, 0, TERRAIN_BOG},
    {0, 255, 0, TERRAIN_TREES_CONIFEROUS},
    {0, 245, 0, TERRAIN_TREES_DECIDUOUS},
    {0, 235, 0, TERRAIN_TREES_DECIDUOUS_LEAFLESS},
    {0, 225, 0, TERRAIN_TREES_MIXED},
    {0, 215, 0, TERRAIN_TREES_MIXED_LEAFLESS},
    {0, 205, 0, TERRAIN_TREES_BURNT},
    {0, 195, 0, TERRAIN_FOREST_CONIFEROUS},
    {0, 185, 0, TERRAIN_FOREST_DECIDUOUS},
    {0, 175, 0, TERRAIN_FOREST_DECIDUOUS_LEAFLESS},
    {0, 165, 0, TERRAIN_FOREST_MIXED},
    {0, 155, 0, TERRAIN_FOREST_MIXED_LEAFLESS},
    {0, 145, 0, TERRAIN_FOREST_BURNT},
    {0, 135, 0, TERRAIN_FOREST_JUNGLE},
};

struct DensityEntry {
    std::uint8_t red, green, blue;
    BuildingDensity density;
};

// The bright reds give classes 1 to 4 at a 50 % chance each. The paler shades, with green and blue
// at 100, give the same classes at 12 % for class 1 and 10 % for the others.
constexpr DensityEntry densityLegend[] = {
    {255, 0, 0, {1, 50}}, {255, 100, 100, {1, 12}},
    {220, 0, 0, {2, 50}}, {220, 100, 100, {2, 10}},
    {185, 0, 0, {3, 50}}, {185, 100, 100, {3, 10}},
    {150, 0, 0, {4, 50}}, {150, 100, 100, {4, 10}},
};

// Sizes come in pairs; coin flips walk along a class's pairs up to its limit.
struct SizeLadder {
    int pairLimit;
    int pairs[3][2];
};

// pairLimit is the last pair index a walk may reach: class 1 only ever draws sizes 1 or 2, and
// class 4 never uses its third pair.
constexpr SizeLadder sizeLadders[4] = {
    {0, {{1, 2}}},
    {2, {{1, 2}, {6, 7}, {3, 4}}},
    {2, {{3, 4}, {8, 9}, {5, 10}}},
    {1, {{8, 9}, {10, 5}}},
};

// Row size - 1 holds the codes for the first, east, south and south-east cells: size 5 fills all
// four, while size 4 fills only the first and south cells.
constexpr std::array<std::uint8_t, 4> footprints[10] = {
    {51, 0, 0, 0},   {52, 0, 0, 0},   {53, 54, 0, 0},  {55, 0, 56, 0},   {57, 58, 59, 60},
    {61, 0, 0, 0},   {62, 0, 0, 0},   {63, 64, 0, 0},  {65, 0, 66, 0},   {67, 68, 69, 70},
};

bool coinIsEven() { return platform::rand() % 2 == 0; }

}  // namespace

std::uint8_t terrainCodeFromColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    for (const LegendEntry& entry : terrainLegend) {
        if (entry.red == red && entry.green == green && entry.blue == blue)
            return entry.code;
    }
    return TERRAIN_PLAIN;
}

BuildingDensity buildingDensityFromColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    for (const DensityEntry& entry : densityLegend) {
        if (entry.red == red && entry.green == green && entry.blue == blue)
            return entry.density;
    }
    return {};
}

int randomBuildingSize(int densityClass)
{
    if (densityClass < 1 || densityClass > 4)
        return 0;
    const SizeLadder& ladder = sizeLadders[densityClass - 1];
    int pair = 0;
    // For class 2 the first flip keeps pair 0 half the time. Otherwise the walk stops at pair 1 or
    // runs on to the limit, pair 2, a quarter of the time each. The last flip picks within the
    // pair, so sizes 1 and 2 come 25 % each and sizes 6, 7, 3 and 4 12.5 % each.
    if (!coinIsEven()) {
        while (pair < ladder.pairLimit) {
            ++pair;
            if (coinIsEven())
                break;
        }
    }
    return ladder.pairs[pair][coinIsEven() ? 0 : 1];
}

std::array<std::uint8_t, 4> buildingFootprintCodes(int size)
{
    if (size < 1 || size > 10)
        return {0, 0, 0, 0};
    return footprints[size - 1];
}
