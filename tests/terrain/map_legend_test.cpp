// Tests of the map legends: terrain colours, building densities, footprints and random building sizes.
#include "terrain/map_legend.h"

#include "platform/random.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <map>

// Each listed colour must match exactly. The pure greens run from 255 down to 135 in steps of 10
// and give codes 37 to 50, with 43 skipped: green 205 gives 42 and green 195 gives 44. Near misses
// fall to Plain (code 3): (0, 250, 0) is 5 off a listed green, and (128, 64, 1) is 1 off the
// dirt-road brown. So the lookup is exact, not nearest-colour.
TEST(MapLegend, TerrainColoursGiveTheirCodes)
{
    struct Case {
        std::uint8_t red, green, blue;
        int code;
    };
    const Case cases[] = {
        {255, 255, 0, 8}, {128, 128, 0, 5}, {128, 128, 128, 7}, {128, 128, 255, 36}, {128, 255, 0, 10},
        {128, 255, 255, 31}, {128, 64, 0, 20}, {192, 192, 192, 21}, {64, 64, 64, 22}, {32, 32, 32, 23},
        {0, 0, 128, 25}, {0, 0, 255, 35}, {0, 128, 255, 30}, {0, 64, 0, 9},
        {0, 255, 0, 37}, {0, 245, 0, 38}, {0, 235, 0, 39}, {0, 225, 0, 40}, {0, 215, 0, 41}, {0, 205, 0, 42},
        {0, 195, 0, 44}, {0, 185, 0, 45}, {0, 175, 0, 46}, {0, 165, 0, 47}, {0, 155, 0, 48}, {0, 145, 0, 49},
        {0, 135, 0, 50},
        // Everything else is Plain: white, near misses, the building density colours.
        {255, 255, 255, 3}, {0, 250, 0, 3}, {0, 0, 0, 3}, {128, 64, 1, 3}, {255, 0, 0, 3}, {150, 100, 100, 3},
    };
    // Colours are printed as ints because std::uint8_t would stream as a character.
    for (const Case& c : cases)
        EXPECT_EQ(terrainCodeFromColour(c.red, c.green, c.blue), c.code)
            << int(c.red) << "," << int(c.green) << "," << int(c.blue);
}

// Four reds give density classes 1 to 4: 255, 220, 185 and 150. The pure red of each class gives
// chance 50. The paler (red, 100, 100) gives 12 for class 1 and 10 for the other classes. (150,
// 100, 101) is one blue step off class 4's pale colour and falls to class 0 with chance 0, as do
// colours that are not density colours.
TEST(MapLegend, BuildingDensityColours)
{
    struct Case {
        std::uint8_t red, green, blue;
        int densityClass;
        float chance;
    };
    const Case cases[] = {
        {255, 0, 0, 1, 50}, {255, 100, 100, 1, 12}, {220, 0, 0, 2, 50}, {220, 100, 100, 2, 10},
        {185, 0, 0, 3, 50}, {185, 100, 100, 3, 10}, {150, 0, 0, 4, 50}, {150, 100, 100, 4, 10},
        {255, 255, 255, 0, 0}, {150, 100, 101, 0, 0}, {0, 255, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const BuildingDensity density = buildingDensityFromColour(c.red, c.green, c.blue);
        EXPECT_EQ(density.densityClass, c.densityClass) << int(c.red) << "," << int(c.green);
        // The chances are compared exactly, so the function must return these whole values
        // unchanged.
        EXPECT_EQ(density.chance, c.chance) << int(c.red) << "," << int(c.green);
    }
}

// Each building size has four footprint codes. Unused slots hold 0. Sizes 1 and 2 fill one slot,
// size 3 fills slots 0 and 1, size 4 fills slots 0 and 2, and size 5 fills all four. Sizes 6 to 10
// repeat the same pattern with codes 10 higher. Size 0 is outside the table and gives all zeros.
TEST(MapLegend, BuildingFootprints)
{
    using Codes = std::array<std::uint8_t, 4>;
    const Codes footprints[] = {
        {51, 0, 0, 0}, {52, 0, 0, 0}, {53, 54, 0, 0}, {55, 0, 56, 0}, {57, 58, 59, 60},
        {61, 0, 0, 0}, {62, 0, 0, 0}, {63, 64, 0, 0}, {65, 0, 66, 0}, {67, 68, 69, 70},
    };
    // The table is indexed from 0, so size s reads row s - 1. For example, size 5 reads {57, 58,
    // 59, 60}.
    for (int size = 1; size <= 10; ++size)
        EXPECT_EQ(buildingFootprintCodes(size), footprints[size - 1]) << size;
    EXPECT_EQ(buildingFootprintCodes(0), (Codes{0, 0, 0, 0}));
}

// Coin flips walk along each class's pairs of sizes: the first pair half the time, the
// others a quarter each (class 4: half each); within a pair either size half the time.
TEST(MapLegend, RandomBuildingSizesFollowTheirClassOdds)
{
    struct Case {
        int densityClass;
        std::map<int, double> shares;
    };
    // Class 2 worked through: the first pair {1, 2} gets half the draws, 0.25 each. The pairs {6,
    // 7} and {3, 4} get a quarter each, 0.125 per size. Class 4 has only two pairs, so each size
    // gets 0.25.
    const Case cases[] = {
        {1, {{1, 0.5}, {2, 0.5}}},
        {2, {{1, 0.25}, {2, 0.25}, {6, 0.125}, {7, 0.125}, {3, 0.125}, {4, 0.125}}},
        {3, {{3, 0.25}, {4, 0.25}, {8, 0.125}, {9, 0.125}, {5, 0.125}, {10, 0.125}}},
        {4, {{8, 0.25}, {9, 0.25}, {10, 0.25}, {5, 0.25}}},
    };
    // With 20000 draws, a share of 0.5 has a standard deviation of sqrt(0.25 / 20000) ≈ 0.0035.
    // The tolerance of 0.015 is therefore about four deviations.
    constexpr int draws = 20000;
    // A fixed seed makes the draws repeat from run to run. The four classes take their draws from
    // one stream, in the order listed.
    platform::srand(12345);
    for (const Case& c : cases) {
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i)
            ++counts[randomBuildingSize(c.densityClass)];
        // Equal map sizes mean no size outside the expected ones was drawn. A missing size would
        // also fail the share check below, because counts[size] would read 0.
        EXPECT_EQ(counts.size(), c.shares.size()) << "class " << c.densityClass;
        for (const auto& [size, share] : c.shares)
            EXPECT_NEAR(counts[size] / double(draws), share, 0.015) << "class " << c.densityClass << " size " << size;
    }
}
