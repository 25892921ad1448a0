/*
 * Checks the line-of-sight calculations on small painted maps. lineProfile traces one direction,
 * returns a score from 0 to 100 and leaves the smoke it met in world.lineObscurants. lineOfSight
 * gives the mean of the two profiles, and its smoke figure is the mean of both directions as well,
 * so the result is the same whichever end looks. visibilityAfterRange then takes points away for
 * distance, darkness and smoke, and minimumVisibleHeight finds the lowest eye that sees a target.
 * A parameterised table covers terrain in both directions; separate tests cover smoke, symmetry on
 * a random map and cells off the map.
 */
#include "terrain/line_of_sight.h"

#include "firesupport/aircraft.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "terrain/daylight.h"
#include "terrain/map_grid.h"
#include "map_picture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One table row holds a map picture, optional heights, both ends with their eye heights in metres,
// and the expected profile in each direction.
struct LineCase {
    const char* name;
    std::vector<std::string> map;
    std::vector<std::vector<int>> heights;  // empty: flat
    int viewerColumn, viewerRow, viewerHeight;
    int targetColumn, targetRow, targetHeight;
    float forward;   // lineProfile from the viewer
    float backward;  // lineProfile from the target
};

// A forest cell crossed diagonally costs 20 points times the diagonal length, about 28.28. Three
// such cells leave about 100 - 84.85 = 15.15, whereas three crossed straight leave 100 - 3 × 20 =
// 40.
const float diagonalForest = static_cast<float>(20 * 1.41421);

// In the step case the low end sees the raised target but not the other way round (100 against 0),
// and lineOfSight gives 50 from either end.
const std::vector<LineCase> lineCases{
    {"flat open ground", {"........."}, {}, 0, 0, 2, 8, 0, 2, 100, 100},
    {"adjacent cells see each other whatever the heights", {".."}, {{0, 50}}, 0, 0, 2, 1, 0, 2, 100, 100},
    {"a step seen from below and from above", {"....."}, {{0, 0, 0, 10, 10}}, 0, 0, 2, 4, 0, 2, 100, 0},
    {"three forest cells below the tree tops", {".FFF."}, {}, 0, 0, 2, 4, 0, 2, 40, 40},
    {"three forest cells crossed diagonally",
     {".....", ".F...", "..F..", "...F.", "....."}, {}, 0, 0, 2, 4, 4, 2,
     100 - 3 * diagonalForest, 100 - 3 * diagonalForest},
    {"a building between", {"..B.."}, {}, 0, 0, 2, 4, 0, 2, 0, 0},
    {"the line exactly at ground height is hidden", {"....."}, {{0, 0, 2, 0, 0}}, 0, 0, 2, 4, 0, 2, 0, 0},
    {"the line exactly at the tree tops is obstructed", {"..T.."}, {}, 0, 0, 8, 4, 0, 8, 80, 80},
    {"the line above the tree tops is clear", {"..T.."}, {}, 0, 0, 9, 4, 0, 9, 100, 100},
    {"eyes at 2 m behind a rise", {"....."}, {{0, 0, 5, 0, 0}}, 0, 0, 2, 4, 0, 2, 0, 0},
    {"a viewer 20 m up sees over the rise", {"....."}, {{0, 0, 5, 0, 0}}, 0, 0, 20, 4, 0, 2, 100, 100},
    {"a target on a tower is seen over the rise", {"....."}, {{0, 0, 5, 0, 0}}, 0, 0, 2, 4, 0, 20, 100, 100},
    {"the target's own cell never hides it", {"....B"}, {}, 0, 0, 2, 4, 0, 2, 100, 100},
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineTable : public testing::TestWithParam<LineCase> {};

TEST_P(LineTable, TracesBothDirections)
{
    const LineCase& c = GetParam();
    World world;
    map_picture::paint(world, c.map);
    if (!c.heights.empty())
        map_picture::raise(world, c.heights);

    EXPECT_NEAR(lineProfile(world, c.viewerColumn, c.viewerRow, c.viewerHeight, c.targetColumn, c.targetRow,
                            c.targetHeight),
                c.forward, 1e-3);
    EXPECT_NEAR(lineProfile(world, c.targetColumn, c.targetRow, c.targetHeight, c.viewerColumn, c.viewerRow,
                            c.viewerHeight),
                c.backward, 1e-3);
    // lineOfSight must give the mean of the two profiles in whichever order its ends are given.
    const float mean = (c.forward + c.backward) / 2;
    EXPECT_NEAR(lineOfSight(world, c.viewerColumn, c.viewerRow, c.viewerHeight, c.targetColumn, c.targetRow,
                            c.targetHeight, false),
                mean, 1e-3);
    EXPECT_NEAR(lineOfSight(world, c.targetColumn, c.targetRow, c.targetHeight, c.viewerColumn, c.viewerRow,
                            c.viewerHeight, false),
                mean, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(LineOfSight, LineTable, testing::ValuesIn(lineCases),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so any
                             // other character becomes '_'. The cast keeps isalnum from receiving
                             // a negative char.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

class SmokeOnTheLine : public testing::Test {
protected:
    void lay(int column, int row, int strength)
    {
        world.setCellEffect(CELLEFFECT_SMOKE, false, column, row, strength, 0, 0.0f);
    }

    World world;
};

TEST_F(SmokeOnTheLine, TheViewersOwnCellCountsAndTheTargetsDoesNot)
{
    map_picture::paint(world, {"...."});
    lay(0, 0, 50);
    lay(1, 0, 25);
    // From (0, 0) only the viewer's 50 counts; the target cell's 25 does not.
    EXPECT_EQ(lineProfile(world, 0, 0, 2, 1, 0, 2), 100.0f);
    EXPECT_FLOAT_EQ(world.lineObscurants, 50.0f);
    EXPECT_EQ(lineOfSight(world, 0, 0, 2, 1, 0, 2, false), 100.0f);
    // lineOfSight averages the smoke of both directions, each of which counts only its own
    // starting cell: (50 + 25) / 2 = 37.5.
    EXPECT_FLOAT_EQ(world.lineObscurants, 37.5f) << "the mean of the two end cells";
    // Passing true as the last argument skips smoke, leaving 0.
    EXPECT_EQ(lineOfSight(world, 0, 0, 2, 3, 0, 2, true), 100.0f);
    EXPECT_EQ(world.lineObscurants, 0.0f) << "ignored";

    EXPECT_EQ(lineProfile(world, 0, 0, 2, 0, 0, 2), 100.0f);
    EXPECT_EQ(world.lineObscurants, 0.0f) << "the same cell counts no smoke";
}

TEST_F(SmokeOnTheLine, ADiagonallyEnteredCellCountsMore)
{
    map_picture::paint(world, {"...", "...", "..."});
    lay(1, 1, 50);
    // The smoky middle cell lies on the diagonal from (0, 0) to (2, 2), so its 50 counts times the
    // diagonal length, about 70.71.
    lineOfSight(world, 0, 0, 2, 2, 2, 2, false);
    EXPECT_NEAR(world.lineObscurants, 50 * 1.41421, 1e-3);
}

TEST_F(SmokeOnTheLine, AHiddenLineStillGathersTheSmokeBeyondWhatHidesIt)
{
    map_picture::paint(world, {".B..."});
    lay(3, 0, 50);
    // The building hides the target, but the trace goes on and still picks up the 50 at column 3.
    EXPECT_EQ(lineProfile(world, 0, 0, 2, 4, 0, 2), 0.0f);
    EXPECT_FLOAT_EQ(world.lineObscurants, 50.0f);
}

TEST_F(SmokeOnTheLine, FollowsTheSmokeAsItThinsAndEnds)
{
    map_picture::paint(world, {"...."});
    lay(0, 0, 60);
    lineProfile(world, 0, 0, 2, 3, 0, 2);
    EXPECT_FLOAT_EQ(world.lineObscurants, 60.0f);

    CellEffect& smoke = *world.cells[0][0].smoke;
    // A long game step thins the smoke, and the profile must then report the lower percent, not
    // the 60 that was laid.
    world.dtGame = 100.0f;
    world.updateEffectLists();
    ASSERT_LT(smoke.percent, 60);
    lineProfile(world, 0, 0, 2, 3, 0, 2);
    EXPECT_FLOAT_EQ(world.lineObscurants, static_cast<float>(smoke.percent)) << "thinner";

    // The expectation reads the same CellEffect reference, so laying more smoke on a smoky cell
    // must update that effect and not replace it.
    lay(0, 0, 30);
    lineProfile(world, 0, 0, 2, 3, 0, 2);
    EXPECT_FLOAT_EQ(world.lineObscurants, static_cast<float>(smoke.percent)) << "raised again";

    // Up to 100 more steps of 100 s each, until no smoke cell is left; the ASSERT below stops the
    // test if the smoke never clears.
    for (int frame = 0; frame < 100 && !world.smokeCells.empty(); ++frame)
        world.updateEffectLists();
    ASSERT_TRUE(world.smokeCells.empty());
    lineProfile(world, 0, 0, 2, 3, 0, 2);
    EXPECT_EQ(world.lineObscurants, 0.0f) << "gone";
}

TEST(LineOfSight, IsTheSameWhicheverEndLooks)
{
    // A rough little map: random heights, forests and buildings, smoke here and there.
    World world;
    allocateMapGrid(world, 24, 24);
    platform::srand(7);
    constexpr std::uint8_t codes[] = {TERRAIN_PLAIN, TERRAIN_PLAIN, TERRAIN_FOREST_DECIDUOUS, TERRAIN_TREES_MIXED, 57};
    for (int row = 0; row < 24; ++row) {
        for (int column = 0; column < 24; ++column) {
            MapCell& cell = world.cells[row][column];
            cell.terrain = codes[platform::rand() % 5];
            cell.height = static_cast<std::int16_t>(platform::rand() % 12);
            // Without map_picture the effective height is filled in by hand: the ground plus the
            // terrain's object height.
            cell.effectiveHeight = static_cast<std::int16_t>(cell.height + world.terrainTypes.objectHeight[cell.terrain]);
            if (platform::rand() % 7 == 0)
                world.setCellEffect(CELLEFFECT_SMOKE, false, column, row, 10 + platform::rand() % 90, 0, 0.0f);
        }
    }
    for (int pair = 0; pair < 300; ++pair) {
        const int c1 = platform::rand() % 24, r1 = platform::rand() % 24, h1 = platform::rand() % 20;
        const int c2 = platform::rand() % 24, r2 = platform::rand() % 24, h2 = platform::rand() % 20;
        const float there = lineOfSight(world, c1, r1, h1, c2, r2, h2, false);
        const float thereSmoke = world.lineObscurants;
        const float back = lineOfSight(world, c2, r2, h2, c1, r1, h1, false);
        // ASSERT_EQ demands bit-equal scores and bit-equal smoke in both directions, not a
        // tolerance; the first mismatch stops the loop.
        ASSERT_EQ(there, back) << c1 << "," << r1 << " - " << c2 << "," << r2;
        ASSERT_EQ(thereSmoke, world.lineObscurants);
    }
}

TEST(LineOfSight, CellsOffTheMapSeeNothing)
{
    World world;
    map_picture::paint(world, {"...", "..."});
    // A target one column left of the map, or a viewer one column right of it, gives 0 and no
    // smoke.
    EXPECT_EQ(lineProfile(world, 0, 0, 2, -1, 0, 2), 0.0f);
    EXPECT_EQ(lineOfSight(world, 3, 0, 2, 0, 0, 2, false), 0.0f);
    EXPECT_EQ(world.lineObscurants, 0.0f);
}

TEST(VisibilityAfterRange, DistanceDarknessAndSmokeTakeTheirShare)
{
    World world;
    world.dayPhase = DAYPHASE_DAY;
    updateDaylightAndVisibility(world);  // 0.025 points per metre on the ground, 0.0125 in the air
    world.lineObscurants = 30.0f;
    struct Case {
        const char* what;
        float attenuation, penetration, lineOfSight, metres;
        bool illuminated, air;
        float expected;
    };
    // Each case is at 1000 m with 30 smoke. With an attenuation of 100 the weather's 0.025 × 1000
    // = 25 points go, leaving 75. A smaller 0.02 wins and leaves 80. Penetration 10 lets 20 more
    // points of smoke through, leaving 55. At 10000 m, 250 points would go, so the result clamps
    // at 0. Against a lit target a worse sight is capped at the weather's 75, while 0.01 keeps 90.
    const Case cases[] = {
        {"without night sight the weather decides", 100, 30, 100, 1000, false, false, 75},
        {"in the air", 100, 30, 100, 1000, false, true, 87.5f},
        {"a better night sight wins", 0.02f, 30, 100, 1000, false, false, 80},
        {"smoke beyond the penetration", 100, 10, 100, 1000, false, false, 55},
        {"never below zero", 100, 30, 100, 10000, false, false, 0},
        {"a worse sight against a lit target", 0.05f, 30, 100, 1000, true, false, 75},
        {"a better sight against a lit target keeps its own", 0.01f, 30, 100, 1000, true, false, 90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(visibilityAfterRange(world, c.attenuation, c.penetration, c.lineOfSight, c.metres,
                                         c.illuminated, c.air),
                    c.expected, 1e-3)
            << c.what;
    }

    // At night the weather leaves 600 m, but a lit target is judged at 4000 m.
    world.lineObscurants = 0.0f;
    // 100 / 600 per metre takes about 166 points over 1000 m, so the result clamps to 0. A lit
    // target loses only 0.025 × 1000 = 25.
    world.groundAttenuation = 100.0f / 600.0f;
    EXPECT_EQ(visibilityAfterRange(world, 100, 0, 100, 1000, false, false), 0.0f);
    EXPECT_NEAR(visibilityAfterRange(world, 100, 0, 100, 1000, true, false), 75.0f, 1e-3);
}

TEST(MinimumVisibleHeight, StartsAboveWhatStandsOnTheViewersCell)
{
    World world;
    // Row 1 starts with a building cell, so a viewer at (0, 1) stands on it.
    map_picture::paint(world, {"..........", "B........."});
    EXPECT_EQ(minimumVisibleHeight(world, 0, 0, 9, 0, nullptr), 8) << "open ground";
    EXPECT_EQ(minimumVisibleHeight(world, 0, 1, 9, 1, nullptr), 27) << "large buildings, 25 m";
}

TEST(MinimumVisibleHeight, IsTheLowestEyeThatSeesOverTheRise)
{
    World world;
    map_picture::paint(world, {"............"});
    map_picture::raise(world, {{0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0}});
    // The eye found is the lowest one that works: it sees a target at 2 m over the 20 m rise, and
    // one metre lower it does not.
    const int eye = minimumVisibleHeight(world, 0, 0, 11, 0, nullptr);
    ASSERT_GT(eye, 8);
    EXPECT_GT(lineOfSight(world, 0, 0, eye, 11, 0, 2, true), 0.0f);
    EXPECT_EQ(lineOfSight(world, 0, 0, eye - 1, 11, 0, 2, true), 0.0f);

    map_picture::raise(world, {{0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0, 0}});
    EXPECT_EQ(minimumVisibleHeight(world, 0, 0, 11, 0, nullptr), 0) << "nothing up to 50 m sees over 200 m";
}

TEST(MinimumVisibleHeight, AnAircraftMustAlsoSeeThatFar)
{
    World world;
    // One row of 300 cells. The messages below put 9 cells at 270 m, which is 30 m a cell.
    map_picture::paint(world, {std::string(300, '.')});
    Aircraft aircraft(world, 1, 1, SIDE_A, nullptr);
    EXPECT_EQ(minimumVisibleHeight(world, 0, 0, 9, 0, &aircraft), 8);
    world.airAttenuation = 1.0f;  // 270 m away, 100 points gone after 100 m
    EXPECT_EQ(minimumVisibleHeight(world, 0, 0, 9, 0, &aircraft), 0);

    // Back at the 8000 m air range, a target 290 cells away is out of reach without an aircraft.
    // It comes within reach with the aircraft's own 9000 m sight range and the matching 100 / 9000
    // factor.
    world.airAttenuation = 100.0f / 8000.0f;
    EXPECT_EQ(minimumVisibleHeight(world, 0, 0, 290, 0, nullptr), 0) << "8700 m is beyond 8000 m";
    aircraft.sightRange = 9000.0f;
    aircraft.sightFactor = 100.0f / 9000.0f;
    EXPECT_EQ(minimumVisibleHeight(world, 0, 0, 290, 0, &aircraft), 8) << "within its 9000 m sight";
}

}  // namespace
