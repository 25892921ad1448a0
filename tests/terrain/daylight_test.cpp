// Tests of the day's phases and light, the cells' lighting (whole or spread over frames) and the weather.
#include "terrain/daylight.h"

#include "platform/random.h"
#include "shell/world.h"
#include "terrain/cell_lighting.h"
#include "terrain/weather.h"
#include "map_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace {

// Seconds in an hour; the fixture and the cases give clock times as multiples of it, so 5 * HOUR
// is 18000 s.
constexpr float HOUR = 3600.0f;

// Dawn 05:00, sunrise 06:00, sunset 19:00, night 20:00.
class Daylight : public testing::Test {
protected:
    // Every test starts from these four times. The final false stores them as given, so a test
    // that later passes true reorders from this starting point.
    void SetUp() override { setDayPhaseTimes(world, 5 * HOUR, 6 * HOUR, 19 * HOUR, 20 * HOUR, false); }

    // Sets the clock, then recomputes light and visibility from it; the light tests read their
    // results only after both calls.
    void at(float seconds)
    {
        setTimeOfDay(world, seconds);
        updateDaylightAndVisibility(world);
    }

    World world;
};

TEST_F(Daylight, ThePhaseFollowsTheClock)
{
    const struct {
        float time;
        int phase;
    } cases[] = {
        {0, DAYPHASE_DAWN},           {2 * HOUR, DAYPHASE_DAWN},   {5 * HOUR, DAYPHASE_DAWN},
        {6 * HOUR, DAYPHASE_DAY},     {12 * HOUR, DAYPHASE_DAY},   {19 * HOUR, DAYPHASE_DUSK},
        {20 * HOUR, DAYPHASE_NIGHT},  {86399, DAYPHASE_NIGHT},     {90000, DAYPHASE_DAWN},
        {3 * 86400 + 12 * HOUR, DAYPHASE_DAY},
    };
    // Times before dawn still count as the dawn phase, and the phase repeats every 86400 s. For
    // example, 90000 s is 3600 s into the next day, which is before 05:00 and so dawn, while 3
    // days plus 12 h is midday.
    for (const auto& c : cases) {
        setTimeOfDay(world, c.time);
        EXPECT_EQ(world.dayPhase, c.phase) << c.time;
        EXPECT_EQ(world.timeOfDay, c.time) << "stored as given";
    }
}

TEST_F(Daylight, LightRampsThroughDawnAndDusk)
{
    const struct {
        float time;
        float light;
        float ambient;
    } cases[] = {
        {2 * HOUR, 0.7f, 0.85f},   // before dawn: still dark
        {5.5f * HOUR, 0.85f, 0.85f},
        {12 * HOUR, 1.0f, 1.0f},
        {19.5f * HOUR, 0.85f, 0.85f},
        {21 * HOUR, 0.7f, 0.7f},
    };
    // The expected values fit a straight ramp: 05:30 is half-way from dawn to sunrise, 0.7 + (1.0
    // - 0.7) × 0.5 = 0.85, and 19:30 is half-way down again.
    for (const auto& c : cases) {
        at(c.time);
        EXPECT_NEAR(world.lightLevel, c.light, 1e-5) << c.time;
        EXPECT_EQ(world.ambientLight, c.ambient) << c.time;
    }
}

TEST_F(Daylight, LightAndVisibilitySetTheRangesAndAttenuations)
{
    // At full light the ground sees 4000 m and the air 8000 m. Each attenuation is 100 points
    // spread over that range, so 100 / 4000 = 0.025 per metre.
    at(12 * HOUR);
    EXPECT_EQ(world.groundVisibleRange, 4000.0f);
    EXPECT_EQ(world.airVisibleRange, 8000.0f);
    EXPECT_FLOAT_EQ(world.groundAttenuation, 0.025f);
    EXPECT_FLOAT_EQ(world.airAttenuation, 0.0125f);

    // Half-way through dusk each range sits half-way between the 600 m floor and the full range:
    // 600 + (4000 - 600) × 0.5 = 2300, and 600 + (8000 - 600) × 0.5 = 4300.
    at(19.5f * HOUR);
    EXPECT_NEAR(world.groundVisibleRange, 2300.0f, 0.1f);
    EXPECT_NEAR(world.airVisibleRange, 4300.0f, 0.1f);

    // The visibility setting stays for the later calls. At night both ranges are the 600 m floor
    // times the medium factor, 600 × 0.4 = 240 m, while lit targets keep 0.4 of the daytime
    // ranges, 1600 m and 3200 m.
    world.visibility = VISIBILITY_MEDIUM;
    at(21 * HOUR);
    EXPECT_FLOAT_EQ(world.groundVisibleRange, 240.0f);
    EXPECT_FLOAT_EQ(world.airVisibleRange, 240.0f);
    EXPECT_FLOAT_EQ(world.groundIlluminatedRange, 1600.0f);
    EXPECT_FLOAT_EQ(world.airIlluminatedRange, 3200.0f);
    EXPECT_FLOAT_EQ(world.groundIlluminatedAttenuation, 100.0f / 1600.0f);
    EXPECT_FLOAT_EQ(world.airIlluminatedAttenuation, 100.0f / 3200.0f);

    world.visibility = VISIBILITY_LOW;
    // Low visibility before dawn: 600 × 0.1 = 60 m.
    at(2 * HOUR);
    EXPECT_EQ(world.daylightGroundRange, 600.0f) << "never less than 600 m of light";
    EXPECT_FLOAT_EQ(world.groundVisibleRange, 60.0f);
}

TEST_F(Daylight, VisibilityFactors)
{
    EXPECT_EQ(visibilityFactor(VISIBILITY_MAX), 1.0f);
    EXPECT_EQ(visibilityFactor(VISIBILITY_HIGH), 0.7f);
    EXPECT_EQ(visibilityFactor(VISIBILITY_MEDIUM), 0.4f);
    EXPECT_EQ(visibilityFactor(VISIBILITY_LOW), 0.1f);
    // A value outside the four levels gives the full factor 1.0.
    EXPECT_EQ(visibilityFactor(9), 1.0f);
}

TEST_F(Daylight, ADawnAsLongAsNothingNeverRamps)
{
    // Dawn and sunrise at the same moment leave no ramp, so the light jumps from the dark 0.7 to
    // 1.0 at 06:00. The -1 arguments leave sunset and night as the fixture set them.
    setDayPhaseTimes(world, 6 * HOUR, 6 * HOUR, -1, -1, false);
    at(6 * HOUR - 1);
    EXPECT_EQ(world.lightLevel, 0.7f);
    at(6 * HOUR);
    EXPECT_EQ(world.lightLevel, 1.0f);
}

TEST_F(Daylight, PhaseTimesAreStoredAsGivenUnlessKeptInOrder)
{
    // A negative argument keeps the stored time, so -1 and -5 change nothing. 0 and 100 are taken
    // as given, even though night then comes before dawn.
    setDayPhaseTimes(world, 0, -1, -5, 100, false);
    EXPECT_EQ(world.dawnTime, 0.0f) << "0 is a time";
    EXPECT_EQ(world.sunriseTime, 6 * HOUR) << "negative leaves it";
    EXPECT_EQ(world.sunsetTime, 19 * HOUR);
    EXPECT_EQ(world.nightTime, 100.0f) << "no order kept";
}

TEST_F(Daylight, AMovedSunrisePushesSunsetAndNight)
{
    // With the last argument true, later times are raised to at least the moved one: sunrise at
    // 21:00 lifts sunset from 19:00 and night from 20:00.
    setDayPhaseTimes(world, -1, 21 * HOUR, -1, -1, true);
    EXPECT_EQ(world.sunriseTime, 21 * HOUR);
    EXPECT_EQ(world.sunsetTime, 21 * HOUR);
    EXPECT_EQ(world.nightTime, 21 * HOUR);

    // 100000 s is past the day's 86400 s, so sunrise is capped there and the pushed times follow
    // the cap.
    setDayPhaseTimes(world, -1, 100000, -1, -1, true);
    EXPECT_EQ(world.sunriseTime, 86400.0f) << "capped at midnight";
    EXPECT_EQ(world.nightTime, 86400.0f);
}

TEST_F(Daylight, AnEarlierNightPullsSunsetAndSunrise)
{
    // Keeping order also works downwards: night at 04:00 pulls sunset and sunrise down to it, but
    // dawn keeps 05:00 and now lies after sunrise.
    setDayPhaseTimes(world, -1, -1, -1, 4 * HOUR, true);
    EXPECT_EQ(world.nightTime, 4 * HOUR);
    EXPECT_EQ(world.sunsetTime, 4 * HOUR);
    EXPECT_EQ(world.sunriseTime, 4 * HOUR);
    EXPECT_EQ(world.dawnTime, 5 * HOUR) << "dawn is never adjusted";

    // Only times after the moved one are pushed, so sunrise at 04:00, already before the new
    // sunset, stays.
    setDayPhaseTimes(world, -1, -1, 10 * HOUR, -1, true);
    EXPECT_EQ(world.sunsetTime, 10 * HOUR);
    EXPECT_EQ(world.nightTime, 10 * HOUR) << "a later sunset pushes night";
    EXPECT_EQ(world.sunriseTime, 4 * HOUR);
}

class CellLighting : public testing::Test {
protected:
    // Sets the phase directly, without a clock time, updates the day's light, then lights every
    // cell; the cell lighting is computed after the light update.
    void lightAt(int phase)
    {
        world.dayPhase = phase;
        updateDaylightAndVisibility(world);
        computeCellLighting(world);
    }

    World world;
};

TEST_F(CellLighting, FlatGroundTakesTheTintOfThePhase)
{
    map_picture::paint(world, {"....", "....", "...."});
    const struct {
        int phase;
        float light;
        std::array<float, 3> tint;
    } cases[] = {
        {DAYPHASE_DAY, 0.9f, {0.9f, 0.9f, 0.9f}},
        {DAYPHASE_DAWN, 0.75f, {0.825f, 0.75f, 0.75f}},  // reddish
        {DAYPHASE_DUSK, 0.75f, {0.825f, 0.75f, 0.75f}},
        {DAYPHASE_NIGHT, 0.6f, {0.6f, 0.6f, 0.7f}},  // bluish, up to the top of 0.7
    };
    // On flat ground each cell takes the phase's base light, and its shading stays 0.75. Dawn and
    // dusk raise only red, 0.75 × 1.1 = 0.825, and night lifts only blue, up to 0.7.
    for (const auto& c : cases) {
        lightAt(c.phase);
        for (const MapCell& cell : world.cells.elements()) {
            EXPECT_NEAR(cell.light, c.light, 1e-5) << c.phase;
            EXPECT_NEAR(cell.shading, 0.75f, 1e-5);
            EXPECT_NEAR(cell.mapShading, 0.75f, 1e-5);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(cell.tint[k], c.tint[k], 1e-5) << c.phase << " tint " << k;
            // The fourth tint channel is 1.0 in every phase tried here.
            EXPECT_EQ(cell.tint[3], 1.0f);
        }
    }
}

TEST_F(CellLighting, ASlopeRisingAwayCatchesTheLightThenIsSmoothed)
{
    // Cell (1, 1) lies 10 m below (2, 2): light base + 0.48, clamped to 1.0, shading 1.0;
    // the last row and column copy the cell diagonally before them.
    map_picture::paint(world, {"...", "...", "..."});
    map_picture::raise(world, {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}});
    lightAt(DAYPHASE_DAY);
    // (0, 0): its block 0.9, 0.9, 0.9, 1.0 (mean 0.925) blended with its own 0.9.
    EXPECT_NEAR(world.cells[0][0].light, 0.9125f, 1e-5);
    // Shading is smoothed the same way: the block 0.75, 0.75, 0.75, 1.0 has mean 0.8125, and
    // averaged with the cell's own 0.75 it gives 0.78125.
    EXPECT_NEAR(world.cells[0][0].shading, 0.78125f, 1e-5);
    // (0, 1) reads the smoothed (0, 0): (0.9 + (0.9125 + 0.9 * 4 + 1.0) / 6) / 2.
    EXPECT_NEAR(world.cells[0][1].light, 0.909375f, 1e-5);
    EXPECT_NEAR(world.cells[0][1].tint[2], 0.909375f, 1e-5);
    // (1, 1) keeps more light than (0, 0) even after smoothing.
    EXPECT_GT(world.cells[1][1].light, world.cells[0][0].light);
}

TEST_F(CellLighting, AMapOneCellHighIsLitAsFlat)
{
    map_picture::paint(world, {"...."});
    // A one-row map gets the flat day values everywhere: light 0.9 and shading 0.75.
    lightAt(DAYPHASE_DAY);
    for (const MapCell& cell : world.cells.elements()) {
        EXPECT_NEAR(cell.light, 0.9f, 1e-5);
        EXPECT_NEAR(cell.shading, 0.75f, 1e-5);
    }
}

// The light a battle gives the cells a few rows a frame is, once the last row has it, the
// light of relighting the whole map at once, to the bit.
class SpreadCellLighting : public testing::Test {
protected:
    using Light = std::vector<std::array<float, 7>>;

    void SetUp() override
    {
        // Six rows of five cells with uneven heights, so slopes and smoothing give the cells
        // different light and any row lit out of step would show.
        map_picture::paint(world, {".....", ".....", ".....", ".....", ".....", "....."});
        map_picture::raise(world, {{0, 4, 9, 2, 0},
                                   {3, 12, 7, 0, 1},
                                   {8, 2, 30, 5, 2},
                                   {0, 0, 6, 18, 4},
                                   {1, 9, 3, 0, 0},
                                   {5, 0, 2, 11, 7}});
    }

    void phase(int dayPhase)
    {
        world.dayPhase = dayPhase;
        updateDaylightAndVisibility(world);
    }

    // Packs light, shading, map shading and the four tint channels of each cell in storage order,
    // so two snapshots can be compared exactly with ==.
    Light lightOfCells() const
    {
        Light light;
        for (const MapCell& cell : world.cells.elements())
            light.push_back({cell.light, cell.shading, cell.mapShading, cell.tint[0], cell.tint[1], cell.tint[2],
                             cell.tint[3]});
        return light;
    }

    // Lights the whole map at once under the given phase; this is the reference that the spread
    // runs must match.
    Light wholeMapLight(int dayPhase)
    {
        phase(dayPhase);
        computeCellLighting(world);
        return lightOfCells();
    }

    World world;
};

TEST_F(SpreadCellLighting, EndsWithTheLightOfTheWholeMapAtOnce)
{
    for (const int dayPhase : {DAYPHASE_DAWN, DAYPHASE_DAY, DAYPHASE_NIGHT}) {
        const Light whole = wholeMapLight(dayPhase);
        // The map has 6 rows. At 4 rows a frame the run takes (6 + 3) / 4 = 2 frames, and at 32
        // rows it takes one frame, so both a short last batch and a batch past the end are tried.
        for (const int rowsAFrame : {1, 2, 4, 6, 32}) {
            // Relights the whole map under another phase first, so the spread run starts from
            // different light and any cell it skipped would fail the comparison.
            wholeMapLight(dayPhase == DAYPHASE_DAY ? DAYPHASE_NIGHT : DAYPHASE_DAY);
            // Only the day's light is updated here; the cells keep the other phase's light until
            // the spread run reaches them.
            phase(dayPhase);
            startCellLighting(world);
            int frames = 0;
            while (world.cellLighting.running) {
                continueCellLighting(world, rowsAFrame);
                ++frames;
            }
            EXPECT_EQ(frames, (world.mapHeight + rowsAFrame - 1) / rowsAFrame) << rowsAFrame;
            EXPECT_EQ(lightOfCells(), whole) << "phase " << dayPhase << ", " << rowsAFrame << " rows a frame";
        }
    }
}

TEST_F(SpreadCellLighting, RowsNotYetReachedKeepTheirLightAndANewPhaseBeginsAgain)
{
    const Light night = wholeMapLight(DAYPHASE_NIGHT);
    const Light day = wholeMapLight(DAYPHASE_DAY);
    wholeMapLight(DAYPHASE_NIGHT);

    phase(DAYPHASE_DAY);
    startCellLighting(world);
    // After one frame of two rows, the first two rows in storage order hold the day light and the
    // rest still hold the night light.
    continueCellLighting(world, 2);
    const Light halfway = lightOfCells();
    const std::size_t lit = 2 * static_cast<std::size_t>(world.mapWidth);
    EXPECT_TRUE(std::equal(halfway.begin(), halfway.begin() + lit, day.begin())) << "rows 0 and 1 are final";
    EXPECT_TRUE(std::equal(halfway.begin() + lit, halfway.end(), night.begin() + lit)) << "the rest is untouched";

    // Starting again with another phase before the day run has ended must still end with the
    // whole-map dawn light.
    phase(DAYPHASE_DAWN);
    startCellLighting(world);
    while (world.cellLighting.running)
        continueCellLighting(world, 3);
    const Light spread = lightOfCells();
    EXPECT_EQ(spread, wholeMapLight(DAYPHASE_DAWN));
}

TEST(Weather, WindDirectionsComeFromTheirTable)
{
    // Maps the second draw, taken modulo 8, to a wind direction, so the test can repeat
    // randomizeWind's draws itself.
    const int directionOfDraw[8] = {2, 6, 4, 7, 3, 8, 1, 5};
    World world;
    std::set<int> strengths;
    std::set<int> directions;
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        platform::srand(seed);
        const int strength = platform::rand() % 4;
        const int draw = platform::rand() % 8;
        // Reseeding replays the same sequence, so randomizeWind must draw the strength first and
        // the direction second.
        platform::srand(seed);
        randomizeWind(world);
        EXPECT_EQ(world.windStrength, strength);
        EXPECT_EQ(world.windDirection, directionOfDraw[draw]);
        strengths.insert(world.windStrength);
        directions.insert(world.windDirection);
    }
    // The 64 seeds must reach all four strengths and all eight directions.
    EXPECT_EQ(strengths.size(), 4u);
    EXPECT_EQ(directions, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Weather, DesertMapsAreDusty)
{
    World world;
    const auto dustOf = [&](int season) {
        world.terrain = season;
        setDustFactor(world);
        return world.dustFactor;
    };
    // Desert is set before each season, so every 0.1 is a change from 2.0.
    for (int season : {SEASON_SUMMER, SEASON_WINTER, SEASON_JUNGLE, SEASON_AUTUMN, SEASON_BARREN}) {
        EXPECT_EQ(dustOf(SEASON_DESERT), 2.0f);
        EXPECT_EQ(dustOf(season), 0.1f) << season;
    }
    EXPECT_EQ(dustOf(SEASON_DESERT), 2.0f);
    // The call before set the desert's 2.0, and code 7 keeps it.
    EXPECT_EQ(dustOf(7), 2.0f) << "an unknown season leaves the factor as it was";
}

}  // namespace
