// A sortie through the battle frame: a flight is launched, comes in, attacks, leaves or is shot down.
#include "firesupport/air_battle.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "simulation/damage.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <optional>

namespace {

class AirSortie : public AirBattle {
protected:
    AirSortie()
    {
        // A battlefield 1.8 km long, so that the aircraft have time to find their targets.
        allocateMapGrid(world, 60, 20);
        world.allocatePathBuffers();
        initOccupancyLayers(world);
        world.zoneA = {0, 0, 5, 20};
        world.buildGuiButtons();
        world.timeScale = 4.0f;  // 0.4 game seconds a frame
        world.planeDelay = 2.0f;
        world.planeDelayRandom = 1;
        world.slowTickId = 1;
        platform::srand(7);
    }

    // Frames of World::update until the game time has passed, 100 ms of real time each.
    void runFor(float gameSeconds)
    {
        const float end = world.battleTime + gameSeconds;
        while (world.battleTime < end) {
            clockMs += 100;
            world.update();
            observe();
        }
    }

    // The first battle time at which each stage of the sortie was seen.
    void observe()
    {
        const auto note = [this](std::optional<float>& when, bool now) {
            if (now && !when)
                when = world.battleTime;
        };
        bool onMission = false;
        bool engaging = false;
        bool spent = false;
        if (!flight)
            return;
        for (std::size_t i = 0; i < flight->aircraft.size(); ++i) {
            const Aircraft& plane = *flight->aircraft[i];
            onMission = onMission || plane.onMission;
            engaging = engaging || plane.hasTarget();
            spent = spent || plane.ammoCount != ammoAtStart[i];
        }
        note(arrived, onMission);
        note(engaged, engaging);
        note(fired, spent);
        note(left, arrived.has_value() && !onMission);
    }

    void launchAt(int column, int row)
    {
        flight->position1X = column;
        flight->position1Y = row;
        flight->state = FLIGHT_STATE_INBOUND;
        flight->launch(world);
        for (const Aircraft* plane : flight->aircraft)
            ammoAtStart.push_back(plane->ammoCount);
    }

    std::uint64_t clockMs = 1000;
    platform::ScopedClockSource clock{[this] { return clockMs; }};
    Flight* flight = nullptr;
    std::vector<decltype(Aircraft::ammoCount)> ammoAtStart;
    std::optional<float> arrived;
    std::optional<float> engaged;
    std::optional<float> fired;
    std::optional<float> left;
};

TEST_F(AirSortie, AFlightComesInAttacksASpottedTargetAndLeaves)
{
    // Trucks that side A has spotted and identified.
    for (const int column : {40, 41, 42}) {
        for (const int row : {9, 11})
            addCombatUnit(kTruck, SIDE_B, column, row, true).setIdentifiedBySideA(2);
    }
    flight = &addFlight(kA10PairFlight, SIDE_A);
    launchAt(41, 10);
    runFor(60.0f);

    ASSERT_TRUE(arrived && engaged && fired && left)
        << arrived.has_value() << engaged.has_value() << fired.has_value() << left.has_value();
    EXPECT_LE(*arrived, 8.0f) << "2 s of era delay and the stagger";
    EXPECT_LT(*arrived, *engaged);
    EXPECT_LE(*engaged, *fired);
    EXPECT_LT(*fired, *left);
    EXPECT_TRUE(flight->state == FLIGHT_STATE_REGROUPING || flight->state == FLIGHT_STATE_NONE);
    EXPECT_FALSE(flight->anyAircraftOnMission());
    EXPECT_EQ(flight->aircraft[0]->arrivalDelay, 0.0f);
}

// Brought down by a hit, the aircraft falls, crashes and stays on the map as a wreck; the
// flight carries on without it.
TEST_F(AirSortie, AnAircraftShotDownFallsAndCrashes)
{
    flight = &addFlight(kA10PairFlight, SIDE_A);
    launchAt(12, 10);
    Aircraft& leader = *flight->aircraft[0];
    while (!leader.onMission && world.battleTime < 10.0f)
        runFor(0.4f);
    ASSERT_TRUE(leader.onMission);
    Hit hit;
    hit.penetration = -1.0f;
    hit.aircraft = &leader;
    resolveHit(world, hit);
    EXPECT_TRUE(leader.goingDown);
    const int height = leader.heightAboveGround;
    runFor(2.0f);
    EXPECT_LT(leader.heightAboveGround, height) << "it falls";
    runFor(12.0f);
    EXPECT_TRUE(leader.crashed);
    EXPECT_FALSE(leader.inPlay);
    EXPECT_EQ(world.aircraft.size(), 2u);
    EXPECT_FALSE(world.craters.empty());
    EXPECT_EQ(messages().back(), "A-10A Thunderbolt II going down!");
    runFor(40.0f);
    EXPECT_TRUE(leader.crashed) << "a wreck stays where it fell";
    EXPECT_NE(flight->state, FLIGHT_STATE_READY);
}

// The ground's air defence sees a helicopter on station, fires, and its rounds bring it down
// through the same hits as every other round: it falls and crashes.
TEST_F(AirSortie, AirDefenceFireBringsAHelicopterDown)
{
    constexpr int kShilka = 65;  // ZSU-23-4: four 23 mm cannon
    Unit& shilka = addCombatUnit(kShilka, SIDE_B, 30, 10);
    Aircraft& cobra = addAircraftOver(kCobra, SIDE_A, 22, 10, 90.0f);
    cobra.morale = 100.0f;      // it stays on station under fire
    cobra.maxDamagePoints = 1;  // and the first round that tells brings it down
    for (auto& slot : cobra.ammunition) {  // nor can it answer: nothing it carries is for armour
        for (auto& kind : slot) {
            if (kind)
                kind->vsVehicle = false;
        }
    }
    for (float t = 0.0f; t < 300.0f && !cobra.crashed; t += 0.4f)
        runFor(0.4f);
    runFor(5.0f);  // the burst in the air ends

    EXPECT_EQ(shilka.targetAircraft, nullptr) << "a wreck is no target";
    EXPECT_TRUE(cobra.seenBySideB);
    EXPECT_TRUE(cobra.crashed);
    EXPECT_FALSE(cobra.inPlay);
    EXPECT_EQ(cobra.damageState, AIRCRAFT_DAMAGE_HEAVY);
    EXPECT_EQ(shilka.kills, 1);
}

}  // namespace
