// The scripted battles' scenario choices: a time of day set before the set-up is the battle's light, and side B's helicopters are bought by the date.
#include "large_battle.h"

#include "database/aircraft_type.h"
#include "database/flight_template.h"
#include "firesupport/flight.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "terrain/daylight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

constexpr int kMapSide = 64;
constexpr int kUnitsPerSide = 10;
constexpr float kHour = 3600.0f;

void prepare(World& world)
{
    ASSERT_EQ(prepareScriptedScenario(world, kMapSide, kMapSide, kUnitsPerSide, MISSION_MEETING), "");
}

void start(World& world)
{
    ASSERT_EQ(setUpAndStartBattle(world), "");
    ASSERT_EQ(world.mode, GAMEMODE_BATTLE);
}

bool isHelicopterSortie(const World& world, int flightTemplateId)
{
    const FlightTemplate* flight = world.flightTemplates[static_cast<std::size_t>(flightTemplateId)].get();
    const AircraftType* lead = flight ? world.aircraftTypes[static_cast<std::size_t>(flight->aircraftTypes[0])].get()
                                      : nullptr;
    return lead && lead->isHelicopter;
}

long helicopterSorties(const World& world, const std::array<int, 50>& roster)
{
    return std::count_if(roster.begin(), roster.end(),
                         [&world](int id) { return id != 0 && isHelicopterSortie(world, id); });
}

// The default scenario has dawn at 05:00, sunrise 06:00, sunset 19:00 and nightfall 20:00.
struct StartCase {
    const char* name;
    float timeOfDay;
    int phase;
    float light;
    float groundVisibleRange;  // metres, with the default scenario's best visibility
};

constexpr StartCase kStartCases[] = {
    {"morning", 9.0f * kHour, DAYPHASE_DAY, 1.0f, 4000.0f},
    {"ten minutes before nightfall", 19.0f * kHour + 50.0f * 60.0f, DAYPHASE_DUSK, 0.75f, 600.0f + 3400.0f / 6.0f},
    {"night", 22.0f * kHour, DAYPHASE_NIGHT, 0.7f, 600.0f},
    {"small hours", 2.0f * kHour, DAYPHASE_DAWN, 0.7f, 600.0f},
};

// A battle that took the morning's light from the default scenario instead would leave a
// night battle fought in daylight, and nothing would tell.
TEST(ScriptedBattle, StartsInTheLightOfTheTimeOfDaySetBeforeItsSetUp)
{
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.name);
        SampleBattle sample;
        World& world = sample.world;
        prepare(world);
        setTimeOfDay(world, c.timeOfDay);
        start(world);
        EXPECT_EQ(world.dayPhase, c.phase);
        EXPECT_NEAR(world.lightLevel, c.light, 1e-4f);
        EXPECT_NEAR(world.groundVisibleRange, c.groundVisibleRange, 0.5f);
    }
}

// The default scenario's date (1985) has the computer's army flying helicopters; an
// earlier one does not, and side A's roster is never touched.
TEST(ScriptedBattle, SideBBuysTheHelicopterFlightsItsArmyHasAtTheDate)
{
    struct DateCase {
        int year;
        long helicopterFlights;
    };
    for (const DateCase c : {DateCase{1985, 2}, DateCase{1960, 0}}) {
        SCOPED_TRACE(c.year);
        SampleBattle sample;
        World& world = sample.world;
        prepare(world);
        world.setScenarioDate(-1, c.year, world.month);
        const std::array<int, 50> rosterA = world.airRosterA;
        const long othersB = std::count_if(world.airRosterB.begin(), world.airRosterB.end(), [](int id) { return id != 0; });
        addHelicopterFlights(world, SIDE_B);
        EXPECT_EQ(world.airRosterA, rosterA);
        EXPECT_EQ(helicopterSorties(world, world.airRosterB), c.helicopterFlights);
        EXPECT_EQ(std::count_if(world.airRosterB.begin(), world.airRosterB.end(), [](int id) { return id != 0; }),
                  othersB + c.helicopterFlights);
    }
}

// Bought before the set-up, the flights are in the battle and the computer has sent them
// on their way to its battle positions.
TEST(ScriptedBattle, SideBsHelicoptersArePlannedByTheComputerAtTheStart)
{
    SampleBattle sample;
    World& world = sample.world;
    prepare(world);
    addHelicopterFlights(world, SIDE_B);
    start(world);
    int planned = 0;
    for (const auto& flight : world.flights) {
        if (flight->side != SIDE_B || !flight->isHelicopterFlight())
            continue;
        EXPECT_EQ(flight->state, FLIGHT_STATE_INBOUND);
        ++planned;
    }
    EXPECT_EQ(planned, 2);
}

}  // namespace
