// Tests of flights: launch delays and entry cells, upkeep and regrouping, list status.
#include "firesupport/air_battle.h"

#include "platform/random.h"
#include "shell/game_modes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The fixture adds nothing of its own: every test uses AirBattle's world and its helpers, such as
// addFlight and messages, as they stand.
class Flights : public AirBattle {};

TEST_F(Flights, ABattleLaunchStaggersItsAircraftAfterTheEraDelay)
{
    Flight& flight = addFlight(kF100PairFlight, SIDE_A);
    ASSERT_EQ(flight.aircraft.size(), 2u);
    float lowest = 1000.0f;
    float highest = 0.0f;
    // Three hundred seeds sweep the random draws so that both ends of the delay range turn up at
    // least once.
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // Reseeding before each launch makes every pass reproducible, and a failing assertion
        // reports its seed.
        platform::srand(seed);
        flight.launch(world);
        const Aircraft& leader = *flight.aircraft[0];
        const Aircraft& wingman = *flight.aircraft[1];
        // The base delay is 10 +- 0..29 s, at least 1 s; each aircraft adds 0..3 s.
        ASSERT_GE(leader.arrivalDelay, 1.0f) << seed;
        // The leader's upper bound is the base maximum of 10 + 29 = 39 s plus its own 0..3 s,
        // giving 42 s.
        ASSERT_LE(leader.arrivalDelay, 42.0f) << seed;
        ASSERT_GE(wingman.arrivalDelay - leader.arrivalDelay, 0.0f) << seed;
        ASSERT_LE(wingman.arrivalDelay - leader.arrivalDelay, 3.0f) << seed;
        ASSERT_TRUE(leader.isLeader && !wingman.isLeader);
        ASSERT_EQ(leader.entryX, 0);  // side A's west edge, at a random row
        lowest = std::min(lowest, leader.arrivalDelay);
        highest = std::max(highest, leader.arrivalDelay);
    }
    // The base can fall as low as 10 - 29 = -19 s but is raised to 1 s, so many seeds land between
    // 1 and 1 + 3 = 4 s.
    EXPECT_LE(lowest, 4.0f) << "base delays below 1 s are raised to 1 s";
    EXPECT_GE(highest, 38.0f);
}

TEST_F(Flights, EraValuesBelowOneAreReadAsOne)
{
    Flight& flight = addFlight(kF100PairFlight, SIDE_A);
    // A random spread of 0 is read as 1, which leaves the base at 10 s; the aircraft's own 0..3 s
    // gives the 10..13 s bounds.
    world.planeDelayRandom = 0;
    flight.launch(world);
    EXPECT_GE(flight.aircraft[0]->arrivalDelay, 10.0f);
    EXPECT_LE(flight.aircraft[0]->arrivalDelay, 13.0f);

    Flight& helicopters = addFlight(kCobraPairFlight, SIDE_A);
    // In deployment, helicopters take their delay from heloDelay, and 0.5 is read as 1, so the
    // bounds are 1 to 1 + 3 = 4 s.
    world.mode = GAMEMODE_DEPLOYMENT;
    world.heloDelay = 0.5f;
    helicopters.launch(world);
    EXPECT_GE(helicopters.aircraft[0]->arrivalDelay, 1.0f);
    EXPECT_LE(helicopters.aircraft[0]->arrivalDelay, 4.0f);
}

// Planned before the battle, helicopters enter by the chosen cell of side A's edge; the
// wingman enters and hovers 2 or 3 cells off the leader in both axes, kept on the map,
// and none of them counts its delay until the flight is ordered on.
TEST_F(Flights, HelicoptersEnterOnTheirEdgeAndHoverOffTheirLeader)
{
    world.mode = GAMEMODE_DEPLOYMENT;
    Flight& flight = addFlight(kCobraPairFlight, SIDE_A);
    flight.entryX = 0;
    flight.entryY = 5;
    flight.position1X = 10;
    flight.position1Y = 10;
    flight.target1X = 15;
    flight.target1Y = 10;
    flight.position2X = 19;
    flight.position2Y = 1;
    flight.target2X = 15;
    flight.target2Y = 2;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        platform::srand(seed);
        flight.launch(world);
        const Aircraft& leader = *flight.aircraft[0];
        const Aircraft& wingman = *flight.aircraft[1];
        EXPECT_EQ(leader.cellX, 0);
        EXPECT_EQ(leader.cellY, 5);
        EXPECT_EQ(leader.position1X, 10);
        EXPECT_EQ(leader.position2X, 19);
        const int ox = wingman.position1X - 10;
        const int oy = wingman.position1Y - 10;
        EXPECT_TRUE(std::abs(ox) == 2 || std::abs(ox) == 3) << seed;
        EXPECT_TRUE(std::abs(oy) == 2 || std::abs(oy) == 3) << seed;
        EXPECT_EQ(wingman.cellX, 0);
        // The wingman enters on the leader's column, with its row shifted by the same vertical
        // offset: an offset of -3 puts it on row 2.
        EXPECT_EQ(wingman.cellY, 5 + oy);
        // A second position of 19 + 2 or 19 + 3 lies past the map's last column and is clamped to
        // 19, while 19 - 3 stays at 16.
        EXPECT_EQ(wingman.position2X, std::min(19 + ox, 19)) << "clamped to the map";
        // Row 1 + (-3) = -2 is clamped to 0, and 1 + 3 = 4 is kept as it is.
        EXPECT_EQ(wingman.position2Y, std::max(1 + oy, 0));
        EXPECT_EQ(wingman.target1X, 15) << "target points take no offset";
    }
    const float delay = flight.aircraft[0]->arrivalDelay;
    EXPECT_GE(delay, 1.0f);
    EXPECT_LE(delay, 23.0f);
    world.mode = GAMEMODE_BATTLE;
    // Ten battle frames of 0.4 s, 4 s in all, must leave the delay untouched while no move has
    // been ordered.
    for (int frame = 0; frame < 10; ++frame)
        world.aircraft[0]->update(0.4f, 0.4f, world);
    EXPECT_EQ(flight.aircraft[0]->arrivalDelay, delay) << "waits for the order to move";
    // Ordering the flight to its next position starts the countdown, so a single further frame
    // lowers the delay.
    flight.moveToNextPosition(false);
    EXPECT_TRUE(flight.anyAircraftMoving());
    world.aircraft[0]->update(0.4f, 0.4f, world);
    EXPECT_LT(flight.aircraft[0]->arrivalDelay, delay);
}

TEST_F(Flights, SideBComesInOverTheFarEdge)
{
    Flight& flight = addFlight(kF100PairFlight, SIDE_B);
    flight.position1X = 3;
    flight.position1Y = 8;
    flight.launch(world);
    for (const Aircraft* plane : flight.aircraft) {
        // Side B enters on column 19, the far edge of this 20-cell-wide map, at any row from 0 to
        // 19.
        EXPECT_EQ(plane->cellX, 19);
        EXPECT_GE(plane->cellY, 0);
        EXPECT_LT(plane->cellY, 20);
    }
    // With side A at edge 2, side B's entry moves to row 19; the flight is recalled before it is
    // launched again.
    world.playerStartEdge = 2;
    flight.recall(world);
    flight.launch(world);
    EXPECT_EQ(flight.aircraft[0]->cellY, 19);
}

// A flight whose aircraft have all come back regroups in about 4 of 5 cases when a
// fixed-wing aircraft of it can fly again; otherwise it is spent for good.
TEST_F(Flights, AFlightBackFromItsSortieRegroupsOrIsSpent)
{
    struct Case {
        const char* name;
        int templateId;
        int firstDraw;  // rand() % 100 of the regroup roll
        bool damaged;   // every aircraft is damaged
        bool stillOut;  // one aircraft is still over the battlefield
        int expected;
    };
    const Case cases[] = {
        {"regroups", kF100PairFlight, 10, false, false, FLIGHT_STATE_REGROUPING},
        {"unlucky", kF100PairFlight, 85, false, false, FLIGHT_STATE_NONE},
        {"all damaged", kF100PairFlight, 10, true, false, FLIGHT_STATE_NONE},
        {"helicopters never regroup", kCobraPairFlight, 10, false, false, FLIGHT_STATE_NONE},
        {"still out", kF100PairFlight, 10, false, true, FLIGHT_STATE_INBOUND},
    };
    for (const Case& c : cases) {
        Flight& flight = addFlight(c.templateId, SIDE_A);
        // The flight update decides between regrouping and being spent only for a flight in the
        // INBOUND state.
        flight.state = FLIGHT_STATE_INBOUND;
        for (Aircraft* plane : flight.aircraft) {
            if (c.damaged)
                plane->damageState = AIRCRAFT_DAMAGE_LIGHT;
            if (c.templateId == kCobraPairFlight)
                plane->returning = 1;  // flew home
        }
        // One aircraft still on its mission keeps the whole flight inbound, whatever the roll.
        flight.aircraft[0]->onMission = c.stillOut ? 1 : 0;
        // The seed is chosen so that the first rand() % 100 equals the case's draw: 10 lies inside
        // the regroup chance and 85 outside it.
        platform::srand(seedWithFirstDraw(100, c.firstDraw));
        flight.update(0.1f, world);
        EXPECT_EQ(flight.state, c.expected) << c.name;
        if (c.expected == FLIGHT_STATE_REGROUPING) {
            // A flight that regroups waits between 240 and 480 s before it is ready.
            EXPECT_GE(flight.regroupTimeLeft, 240.0f) << c.name;
            EXPECT_LT(flight.regroupTimeLeft, 480.0f) << c.name;
        }
    }
}

TEST_F(Flights, AfterRegroupingTheFlightIsReadyAndSideAIsTold)
{
    for (const int side : {SIDE_A, SIDE_B}) {
        Flight& flight = addFlight(kF100PairFlight, side);
        flight.state = FLIGHT_STATE_REGROUPING;
        // With 1.0 s left, the first 0.6 s step leaves 0.4 s; the second step passes zero, so the
        // state becomes READY and the timer is set to exactly 0.
        flight.regroupTimeLeft = 1.0f;
        flight.update(0.6f, world);
        EXPECT_EQ(flight.state, FLIGHT_STATE_REGROUPING);
        flight.update(0.6f, world);
        EXPECT_EQ(flight.state, FLIGHT_STATE_READY);
        EXPECT_EQ(flight.regroupTimeLeft, 0.0f);
    }
    // Both sides regroup, yet there is only one message, because only side A is told.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Aircraft ready"}));
}

TEST_F(Flights, AnInboundHelicopterFlightIsListedAsWaitingOrMoving)
{
    Flight& helicopters = addFlight(kCobraPairFlight, SIDE_A);
    Flight& planes = addFlight(kF100PairFlight, SIDE_A);
    helicopters.state = FLIGHT_STATE_INBOUND;
    planes.state = FLIGHT_STATE_INBOUND;
    EXPECT_STREQ(Flight::statusName(helicopters.statusIndex()), "Waiting");
    // A single helicopter moving to its position is enough to change the listing from Waiting to
    // Moving.
    helicopters.aircraft[1]->movingToPosition = 1;
    EXPECT_STREQ(Flight::statusName(helicopters.statusIndex()), "Moving");
    EXPECT_STREQ(Flight::statusName(planes.statusIndex()), "Inbound");
    helicopters.state = FLIGHT_STATE_READY;
    EXPECT_STREQ(Flight::statusName(helicopters.statusIndex()), "Ready");
}

// The computer's helicopters on station change battle position when their timer runs out.
TEST_F(Flights, TheComputersWaitingHelicoptersChangePosition)
{
    // The repositioning runs only for helicopters of the side played by the computer.
    world.computerOpponent = 1;
    Flight& flight = addFlight(kCobraPairFlight, SIDE_B);
    flight.state = FLIGHT_STATE_INBOUND;
    for (Aircraft* plane : flight.aircraft)
        plane->onMission = 1;
    // The first 0.4 s step leaves 0.1 s on the timer, so the flight stays at position 1; the
    // second step passes zero, moves the flight on to position 2 and resets the timer to at least
    // 600 s.
    flight.aiRepositionTimer = 0.5f;
    flight.update(0.4f, world);
    EXPECT_EQ(flight.currentPosition(), 1);
    flight.update(0.4f, world);
    EXPECT_EQ(flight.currentPosition(), 2);
    EXPECT_TRUE(flight.anyAircraftMoving());
    EXPECT_GE(flight.aiRepositionTimer, 600.0f);
}

}  // namespace
