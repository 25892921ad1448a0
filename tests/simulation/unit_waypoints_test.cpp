// Tests of a unit's waypoint queue: delays, order, reversing, move types, defend and rotate, refused and failed moves, contact and scouts.
#include "simulation/movement_battle.h"

#include "database/database_words.h"
#include "firesupport/artillery_shell.h"
#include "formations/formation.h"
#include "formations/path_status.h"
#include "screen/map_ping.h"
#include "shell/geometry.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

namespace {

// Maps a cell index to the coordinate of its middle, with cells 48 units wide: cell 5 gives 5 * 48
// + 24 = 264.
float centreOf(int cell) { return static_cast<float>(cell * 48 + 24); }

// Adds helpers to the movement fixture for reading the short log, running a unit's queue to the
// end and handing units to a computer formation.
class Waypoints : public MovementBattle {
protected:
    // The newest line of the message log; empty when none was posted.
    LogLine lastMessage() const
    {
        // A default LogLine is returned when no line qualifies, so callers read a kind of 0 as no
        // message.
        LogLine last;
        // Lines of kind 0 are skipped as empty slots; each later qualifying line overwrites the
        // earlier one.
        for (const LogLine& line : world.shortLog) {
            if (line.kind != 0)
                last = line;
        }
        return last;
    }

    // Slow ticks of the unit with frames of movement between them, until it stands at its
    // destination with an empty queue (at most the count of ticks).
    void workQueue(Unit& unit, int maxTicks = 200)
    {
        // Each pass is one slow tick followed by 30 frames, which is 3 game seconds at the 0.1 s
        // per frame the delay test shows.
        for (int tick = 0; tick < maxTicks; ++tick) {
            world.runUnitWaypoints(unit);
            frames(30);
            // All conditions must hold together; a status still at FOUND means a planned path has
            // not been consumed, so the loop goes on.
            if (!unit.hasWaypoint() && !unit.moving && unit.cellX == unit.destX && unit.cellY == unit.destY &&
                world.pathStatusOf(unit.id) != PATHSTATUS_FOUND)
                return;
        }
    }

    // Members fill the slots from 0 in list order; the returned reference is the formation now
    // owned by world.formations.
    Formation& computerFormation(std::initializer_list<Unit*> members, int groupType)
    {
        // Turns the computer opponent on, which the computer-side behaviour in these tests relies
        // on.
        world.computerOpponent = 1;
        auto formation = std::make_unique<Formation>();
        formation->side = SIDE_B;
        formation->groupType = groupType;
        std::size_t slot = 0;
        for (Unit* member : members) {
            formation->members[slot++] = member;
            // Both links are set: the member's pointer to the formation and its copy of the
            // formation's id.
            member->formation = formation.get();
            member->formationId = formation->id;
        }
        // Moving the unique_ptr does not move the Formation, so the pointers stored in the members
        // stay valid.
        world.formations.push_back(std::move(formation));
        return *world.formations.back();
    }
};

// The head is queued disabled while the second waypoint is enabled, so an enabled waypoint behind
// a blocked head must still wait.
TEST_F(Waypoints, ADisabledOrDelayedHeadHoldsTheWholeQueue)
{
    Unit& tank = place(kTank, SIDE_A, 2, 5);
    tank.addWaypoint(ORDER_ADVANCE, false, 6, 5, 0.0f);
    tank.addWaypoint(ORDER_ADVANCE, true, 6, 8, 0.0f);
    world.runUnitWaypoints(tank);
    // With the head disabled no path is started and the head stays first in the queue.
    EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_NOT_STARTED);
    EXPECT_EQ(tank.waypoints[0].x, 6);
    EXPECT_EQ(tank.waypoints[0].y, 5);

    // The head is enabled but given a delay of 1.0, which runs down at 0.1 per frame.
    tank.waypointEnabled[0] = 1;
    tank.waypointDelays[0] = 1.0f;
    world.runUnitWaypoints(tank);
    EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_NOT_STARTED);
    frames(9);  // the delay runs down in the unit's frames
    world.runUnitWaypoints(tank);
    // After 9 frames only 0.9 of the delay has run, so the head still waits.
    EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_NOT_STARTED);
    frames(1);
    // The tenth frame finishes the delay, so this tick starts a path to the head's cell (6, 5).
    world.runUnitWaypoints(tank);
    EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_FOUND);
    EXPECT_EQ(tank.destX, 6);
    EXPECT_EQ(tank.destY, 5);
    // The head was taken off the queue and the second waypoint moved up to the front.
    EXPECT_EQ(tank.waypoints[0].y, 8);
}

TEST_F(Waypoints, AFullQueueIsWorkedInOrderOneWaypointAtATime)
{
    Unit& tank = place(kTank, SIDE_A, 1, 1);
    // Slot k gets column 1 + (k + 1) % 2 and row 1 + (k + 1) / 2 % 3: k = 0 gives (2, 1), k = 1
    // gives (1, 2), k = 2 gives (2, 2), k = 3 gives (1, 3). The column alternates, so each
    // destination differs from the one before it, and the first differs from the start (1, 1).
    for (int k = 0; k < UNIT_WAYPOINT_SLOTS; ++k)
        tank.addWaypoint(ORDER_ADVANCE, true, 1 + (k + 1) % 2, 1 + (k + 1) / 2 % 3, 0.0f);
    std::vector<std::pair<int, int>> destinations;
    // The cap of 1000 ticks keeps the loop finite if the queue never empties.
    for (int tick = 0; tick < 1000 && (tank.hasWaypoint() || tank.moving); ++tick) {
        // The status is sampled before the tick, so a destination is recorded only when the status
        // switches to FOUND, once per waypoint.
        const bool idle = world.pathStatusOf(tank.id) != PATHSTATUS_FOUND;
        world.runUnitWaypoints(tank);
        if (idle && world.pathStatusOf(tank.id) == PATHSTATUS_FOUND)
            destinations.emplace_back(tank.destX, tank.destY);
        // Ten frames, one game second, pass between slow ticks.
        frames(10);
    }
    // Exactly one path start per slot; the ASSERT stops the test before the loop below could index
    // past the recorded destinations.
    ASSERT_EQ(destinations.size(), static_cast<std::size_t>(UNIT_WAYPOINT_SLOTS));
    for (int k = 0; k < UNIT_WAYPOINT_SLOTS; ++k)
        EXPECT_EQ(destinations[static_cast<std::size_t>(k)], std::make_pair(1 + (k + 1) % 2, 1 + (k + 1) / 2 % 3)) << k;
}

// One parameter set for the reversing test: the order type, the target cell, whether the tank
// keeps a reverse speed, and whether it is expected to reverse.
struct DirectionCase {
    const char* name;
    int type;
    int column;  // the tank stands on (5, 5) facing east
    int row;
    // False makes the test set maxSpeedReverse to 0.
    bool canReverse;
    bool reversing;
};

// A case prints as its name: printed as raw bytes, its padding would be read unset.
void PrintTo(const DirectionCase& c, std::ostream* out) { *out << c.name; }

// Joins the waypoint fixture with the parameter interface so each DirectionCase runs as its own
// test.
class Direction : public Waypoints, public testing::WithParamInterface<DirectionCase> {};

TEST_P(Direction, CloseBehindOrOrderedBackTheUnitReverses)
{
    const DirectionCase& c = GetParam();
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    // Setting the desired heading too means the tank is not turning when the waypoint is read.
    tank.hullHeading = tank.desiredHullHeading = 90.0f;
    if (!c.canReverse)
        tank.maxSpeedReverse = 0.0f;
    tank.addWaypoint(c.type, true, c.column, c.row, 0.0f);
    world.runUnitWaypoints(tank);
    // The reversing flag is set by the slow tick itself, before any frame runs.
    EXPECT_EQ(tank.reversing, c.reversing ? 1 : 0);
    // The move order is checked only after a frame has run.
    frames(1);
    EXPECT_EQ(tank.moveOrder, c.reversing ? ORDER_REVERSE : ORDER_ADVANCE);
}

// The lambda names each instance after the case, so the names use underscores to stay valid test
// names.
INSTANTIATE_TEST_SUITE_P(
    Waypoints, Direction,
    testing::Values(DirectionCase{"one_cell_behind", ORDER_ADVANCE, 4, 5, true, true},
                    DirectionCase{"one_cell_behind_aslant", ORDER_ADVANCE, 4, 4, true, true},
                    DirectionCase{"two_cells_behind", ORDER_ADVANCE, 3, 5, true, false},
                    DirectionCase{"one_cell_abeam", ORDER_ADVANCE, 5, 4, true, false},
                    DirectionCase{"behind_without_a_reverse_gear", ORDER_ADVANCE, 4, 5, false, false},
                    DirectionCase{"reverse_order_far_ahead", ORDER_REVERSE, 9, 5, true, true},
                    DirectionCase{"reverse_order_without_a_reverse_gear", ORDER_REVERSE, 2, 5, false, false}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

// One parameter set for the move-type test: the waypoint type, and the move order and speed share
// it should produce.
struct MoveTypeCase {
    const char* name;
    int type;
    int moveOrder;
    float speedShare;
};

// A case prints as its name: printed as raw bytes, its padding would be read unset.
void PrintTo(const MoveTypeCase& c, std::ostream* out) { *out << c.name; }

class MoveTypes : public Waypoints, public testing::WithParamInterface<MoveTypeCase> {};

// A contact unit and a facing are set first so the test can check that taking up the waypoint
// clears them, leaving nullptr and -1.
TEST_P(MoveTypes, EachMoveSetsItsOrderAndPace)
{
    const MoveTypeCase& c = GetParam();
    Unit& tank = place(kTank, SIDE_A, 2, 5);
    // Pointing the contact at the tank itself just supplies some non-null value.
    tank.contactUnit = &tank;
    tank.facingOrder = 45.0f;
    tank.addWaypoint(c.type, true, 7, 5, 0.0f);
    world.runUnitWaypoints(tank);
    EXPECT_EQ(tank.moveOrder, c.moveOrder);
    EXPECT_FLOAT_EQ(tank.speedShare, c.speedShare);
    EXPECT_EQ(tank.contactUnit, nullptr);
    EXPECT_FLOAT_EQ(tank.facingOrder, -1.0f);
    EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_FOUND);
    // The single waypoint was taken off the queue once its path was found.
    EXPECT_FALSE(tank.hasWaypoint());
}

// Scout moves at a quarter share, fast at full share, and advance, contact and unload at half.
INSTANTIATE_TEST_SUITE_P(Waypoints, MoveTypes,
                         testing::Values(MoveTypeCase{"advance", ORDER_ADVANCE, ORDER_ADVANCE, 0.5f},
                                         MoveTypeCase{"contact", ORDER_CONTACT, ORDER_CONTACT, 0.5f},
                                         MoveTypeCase{"scout", ORDER_SCOUT, ORDER_SCOUT, 0.25f},
                                         MoveTypeCase{"fast", ORDER_FAST, ORDER_FAST, 1.0f},
                                         MoveTypeCase{"unload", ORDER_UNLOAD, ORDER_UNLOAD, 0.5f}),
                         [](const testing::TestParamInfo<MoveTypeCase>& info) { return std::string(info.param.name); });

// With no better position found the unit stays where it is and faces the waypoint.
TEST_F(Waypoints, ADefendOrderEndsFacingTheWaypoint)
{
    // The target (9, 1) lies up and to the right, so the expected facing is the bearing between
    // the two cell centres.
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    tank.addWaypoint(ORDER_DEFEND, true, 9, 1, 0.0f);
    world.runUnitWaypoints(tank);
    EXPECT_EQ(tank.moveOrder, ORDER_ADVANCE);
    EXPECT_FLOAT_EQ(tank.facingOrder, bearing(centreOf(5), centreOf(5), centreOf(9), centreOf(1)));
    EXPECT_FALSE(tank.hasWaypoint());
    // A hundred frames give the hull time to turn onto the ordered facing.
    frames(100);
    EXPECT_FLOAT_EQ(tank.hullHeading, tank.facingOrder);
}

// From (5, 5), the rotate target (9, 5) is due east, 90 degrees; the hull starts at 180 so a
// change is visible.
TEST_F(Waypoints, ARotateOrderTurnsHullAndTurret)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    tank.addWaypoint(ORDER_ROTATE, true, 5, 1, 0.0f);
    tank.addWaypoint(ORDER_ROTATE, true, 9, 5, 0.0f);  // replaces the one before it
    tank.hullHeading = 180.0f;
    world.runUnitWaypoints(tank);
    EXPECT_FLOAT_EQ(tank.desiredHullHeading, 90.0f);
    EXPECT_FLOAT_EQ(tank.desiredTurretHeading, 90.0f);
    EXPECT_FALSE(tank.hasWaypoint());
    // A rotation plans no path, so the path status stays NOT_STARTED.
    EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_NOT_STARTED);
}

// Both units are immobilised and face north; a rotation three cells east is queued before an
// advance, to see whether each turns and what becomes of the rest of its queue.
TEST_F(Waypoints, AnImmobilisedVehicleRotatesOnlyWithATurret)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    Unit& carrier = place(kCarrier, SIDE_A, 8, 8);
    carrier.setCallsign("B2");
    for (Unit* unit : {&tank, &carrier}) {
        unit->immobilised = 1;
        unit->hullHeading = unit->desiredHullHeading = 0.0f;
        unit->addWaypoint(ORDER_ROTATE, true, unit->cellX + 3, unit->cellY, 0.0f);
        unit->addWaypoint(ORDER_ADVANCE, true, 1, 1, 0.0f);
        world.runUnitWaypoints(*unit);
    }
    // The tank's hull stays at 0 while its turret takes the 90-degree bearing.
    EXPECT_FLOAT_EQ(tank.desiredHullHeading, 0.0f);
    EXPECT_FLOAT_EQ(tank.desiredTurretHeading, 90.0f);
    EXPECT_EQ(tank.waypoints[0].type, ORDER_ADVANCE);  // the rotation is done

    EXPECT_FALSE(carrier.hasWaypoint());  // the unit gives up its whole queue
    const LogLine message = lastMessage();
    // The refusal is tagged with the callsign set above, is posted in yellow at the carrier's
    // cell, and raises one map ping.
    EXPECT_TRUE(message.text.ends_with("] B2: M113 APC: unable!")) << message.text;
    EXPECT_EQ(message.kind, MESSAGE_COLOR_YELLOW);
    EXPECT_EQ(message.x, 8);
    EXPECT_EQ(message.y, 8);
    // Only one ping exists, so the tank raised none.
    ASSERT_EQ(world.mapPings.size(), 1u);
}

// Every further immobilised move is refused the same way; the computer's units keep quiet.
TEST_F(Waypoints, AMoveTheUnitCannotMakeIsRefused)
{
    // The tank has no callsign, so its refusal text starts with its type name directly after the
    // bracket.
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    tank.immobilised = 1;
    tank.addWaypoint(ORDER_FAST, true, 8, 5, 0.0f);
    world.runUnitWaypoints(tank);
    EXPECT_TRUE(lastMessage().text.ends_with("] M48A3 Patton: unable!")) << lastMessage().text;

    // For side B the queue is dropped as well, but the ping count stays at 1.
    Unit& enemy = place(kTank, SIDE_B, 10, 10);
    enemy.immobilised = 1;
    enemy.addWaypoint(ORDER_FAST, true, 8, 5, 0.0f);
    world.runUnitWaypoints(enemy);
    EXPECT_FALSE(enemy.hasWaypoint());
    EXPECT_EQ(world.mapPings.size(), 1u);
}

// A unit shut in: every search fails, the destination wanders a cell at most each time
// (never near enough to the unit), and the sixth failure in a row ends the move.
TEST_F(Waypoints, SixFailedSearchesInARowGiveTheMoveUp)
{
    // The unit's cell (1, 1) is walled in on all eight sides by blocked cells, so every path
    // search from it fails.
    lay({"XXX.......",
         "X.X.......",
         "XXX.......",
         "..........",
         "..........",
         "..........",
         ".........."});
    Unit& tank = place(kTank, SIDE_A, 1, 1);
    tank.setCallsign("C3");
    tank.addWaypoint(ORDER_ADVANCE, true, 9, 6, 0.0f);
    tank.addWaypoint(ORDER_ADVANCE, true, 9, 0, 0.0f);
    world.runUnitWaypoints(tank);
    // The first failure is counted, and the first waypoint has left the queue, leaving (9, 0) at
    // the front.
    EXPECT_EQ(tank.pathFailures, 1);
    EXPECT_EQ(tank.waypoints[0].y, 0);
    for (int tick = 2; tick <= 5; ++tick) {
        frames(30);  // its next slow tick, 3 game seconds on
        world.runUnitWaypoints(tank);
        EXPECT_EQ(tank.pathFailures, tick);
        // Starting at column 9, after t failures the destination column is still at least 9 - t.
        EXPECT_GE(tank.destX, 9 - tick);  // still under way
    }
    // Five failures post nothing; a kind of 0 means no message.
    EXPECT_EQ(lastMessage().kind, 0);
    frames(30);
    world.runUnitWaypoints(tank);
    // The sixth failure drops the whole queue, including (9, 0), and resets the destination to the
    // unit's own cell.
    EXPECT_EQ(tank.pathFailures, 6);
    EXPECT_FALSE(tank.hasWaypoint());
    EXPECT_EQ(tank.destX, 1);
    EXPECT_EQ(tank.destY, 1);
    EXPECT_TRUE(lastMessage().text.ends_with("] C3: M48A3 Patton cannot find path")) << lastMessage().text;
}

// The carrier is walled in like the tank above, and its failure count starts at 5, so this tick's
// failed search is the sixth.
TEST_F(Waypoints, AComputerUnitThatGivesUpLeavesItsFormation)
{
    lay({"XXX..", "X.X..", "XXX..", "....."});
    Unit& carrier = place(kCarrier, SIDE_B, 1, 1);
    Unit& other = place(kCarrier, SIDE_B, 4, 0);
    Formation& formation = computerFormation({&carrier, &other}, GROUPTYPE_INF_MECH);
    carrier.pathFailures = 5;
    carrier.destX = 4;
    carrier.destY = 3;
    world.runUnitWaypoints(carrier);
    // Only the carrier that gave up leaves; its neighbour stays a member, and no message is posted
    // for side B.
    EXPECT_TRUE(formation.lacksUnit(carrier));
    EXPECT_FALSE(formation.lacksUnit(other));
    EXPECT_EQ(lastMessage().kind, 0);
}

// The contact move runs for 60 frames before contact is set, with a second waypoint queued behind
// it.
TEST_F(Waypoints, AContactMoveHaltsOnContact)
{
    Unit& tank = place(kTank, SIDE_A, 2, 5);
    Unit& enemy = place(kTank, SIDE_B, 15, 5);
    tank.addWaypoint(ORDER_CONTACT, true, 10, 5, 0.0f);
    tank.addWaypoint(ORDER_ADVANCE, true, 10, 8, 0.0f);
    world.runUnitWaypoints(tank);
    frames(60);
    ASSERT_TRUE(tank.moving);
    tank.contactUnit = &enemy;
    world.runUnitWaypoints(tank);
    // Contact drops the rest of the queue and makes the current path cell the new destination.
    EXPECT_FALSE(tank.hasWaypoint());
    EXPECT_EQ(tank.destX, tank.pathCellX);
    EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_NOT_STARTED);
    // The halt cell is remembered so the test can show the tank stops there and not further on.
    const int stop = tank.pathCellX;
    frames(100);
    EXPECT_EQ(tank.cellX, stop);
    EXPECT_FALSE(tank.moving);
}

// The player is told why a unit's own contact move ended, once, as a formation's halt is
// told; the computer's units and a scout are not, and a member following its formation is
// told by the formation's line alone. A "%1" in the unit's name is not formatted.
TEST_F(Waypoints, TheHaltOfAUnitsOwnContactMoveIsToldToThePlayer)
{
    struct Case {
        const char* name;
        int side;
        int order;
        bool followsAFormation;
        bool told;
    };
    const Case cases[] = {
        {"side A's contact move", SIDE_A, ORDER_CONTACT, false, true},
        {"side B's contact move", SIDE_B, ORDER_CONTACT, false, false},
        {"side A's scout move", SIDE_A, ORDER_SCOUT, false, false},
        {"side A's member following its formation", SIDE_A, ORDER_CONTACT, true, false},
    };
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The long log is cleared each case, so only this case's halt lines are counted.
        world.longLog = {};
        Unit& tank = place(kTank, c.side, 2, row);
        Unit& enemy = place(kTank, c.side == SIDE_A ? SIDE_B : SIDE_A, 15, row);
        // Each case uses its own row, three apart, so its units stay clear of earlier cases.
        row += 3;
        tank.setCallsign("C3");
        // The name holds "%1" so the test can show it is printed unformatted.
        tank.name = "Patton %1";
        tank.addWaypoint(c.order, true, 10, tank.cellY, 0.0f);
        world.runUnitWaypoints(tank);
        frames(60);
        ASSERT_TRUE(tank.moving);
        // The formation is local to this pass, which is why the tank's pointer is cleared again
        // after the tick.
        Formation formation;
        if (c.followsAFormation) {
            formation.members[0] = &tank;
            tank.formation = &formation;
            tank.followsFormation = 1;
        }
        tank.contactUnit = &enemy;
        world.runUnitWaypoints(tank);
        tank.formation = nullptr;
        ASSERT_EQ(tank.destX, tank.pathCellX);  // it halted

        std::vector<LogLine> halts;
        for (const LogLine& line : world.longLog) {
            if (line.kind != 0 && line.text.ends_with(" halts on contact"))
                halts.push_back(line);
        }
        // A halt is logged once for a told case and not at all otherwise.
        ASSERT_EQ(halts.size(), c.told ? 1u : 0u);
        if (!c.told)
            continue;
        EXPECT_TRUE(halts[0].text.ends_with("] C3: Patton %1 halts on contact")) << halts[0].text;
        EXPECT_EQ(halts[0].kind, MESSAGE_COLOR_YELLOW);
        // The halt message is placed at the tank's cell.
        EXPECT_EQ(halts[0].x, tank.cellX);
        EXPECT_EQ(halts[0].y, tank.cellY);
    }
}

// A scout meeting an enemy its side sees fires its smoke and backs off to the nearest safe
// cell straight behind it that the enemy cannot see; here a ridge hides every cell behind
// the scout, and its neighbour holds the first.
TEST_F(Waypoints, AScoutHaltsSmokesAndBacksOutOfSight)
{
    // Columns 8 and 9 are raised to height 20 on every row, forming the ridge.
    for (int row = 0; row < world.mapHeight; ++row)
        world.cells[row][8].height = world.cells[row][9].height = 20;
    Unit& scout = place(kTank, SIDE_A, 3, 3);
    Unit& enemy = place(kTank, SIDE_B, 14, 3);
    place(kCarrier, SIDE_A, 2, 3);
    enemy.visibleToSideA = 1;
    scout.smokeScreens = 2;
    scout.hullHeading = scout.desiredHullHeading = 90.0f;
    // The precondition holds that the enemy has no line of sight to (1, 3).
    ASSERT_EQ(lineOfSight(world, 14, 3, enemy.sightHeight, 1, 3, 2, true), 0.0f);
    scout.addWaypoint(ORDER_SCOUT, true, 7, 3, 0.0f);
    world.runUnitWaypoints(scout);
    frames(40);
    scout.contactUnit = &enemy;
    world.runUnitWaypoints(scout);
    EXPECT_EQ(scout.moveOrder, ORDER_ADVANCE);
    EXPECT_EQ(scout.smokeScreens, 1);
    // One smoke screen is used up, and the world then holds three artillery shells.
    EXPECT_EQ(world.artilleryShells.size(), 3u);
    // The cell at (2, 3) is held by the neighbour, so the nearest free cell behind the scout is
    // (1, 3).
    EXPECT_EQ(scout.destX, 1);
    EXPECT_EQ(scout.destY, 3);
    EXPECT_EQ(scout.reversing, 1);
    // The next slow ticks plan the way back and it reverses there.
    workQueue(scout);
    EXPECT_EQ(scout.cellX, 1);
    EXPECT_EQ(scout.moveOrder, ORDER_REVERSE);
}

// Without a reverse speed the scout neither backs off nor changes its order; it stops at its
// current path cell.
TEST_F(Waypoints, AScoutWithoutAReverseGearOnlyHalts)
{
    Unit& scout = place(kTank, SIDE_A, 3, 3);
    Unit& enemy = place(kTank, SIDE_B, 14, 3);
    enemy.visibleToSideA = 1;
    scout.maxSpeedReverse = 0.0f;
    scout.addWaypoint(ORDER_SCOUT, true, 9, 3, 0.0f);
    world.runUnitWaypoints(scout);
    frames(40);
    scout.contactUnit = &enemy;
    world.runUnitWaypoints(scout);
    EXPECT_EQ(scout.destX, scout.pathCellX);
    EXPECT_EQ(scout.reversing, 0);
    EXPECT_EQ(scout.moveOrder, ORDER_SCOUT);
}

// The lead sees a visible enemy at (11, 2) in an advance; the idle member has no queue, while the
// busy one has an advance queued.
TEST_F(Waypoints, TheComputerTurnsItsIdleMembersTowardAContact)
{
    world.mission = MISSION_ADVANCE;
    Unit& lead = place(kTank, SIDE_B, 10, 10);
    Unit& idle = place(kTank, SIDE_B, 12, 10);
    Unit& busy = place(kTank, SIDE_B, 14, 10);
    Unit& enemy = place(kTank, SIDE_A, 11, 2);
    computerFormation({&lead, &idle, &busy}, GROUPTYPE_TANK);
    busy.addWaypoint(ORDER_ADVANCE, true, 15, 15, 0.0f);
    lead.contactUnit = &enemy;
    enemy.visibleToSideB = 1;
    world.runUnitWaypoints(lead);
    for (Unit* member : {&lead, &idle}) {
        // Both the lead and the idle member are given a rotation toward the enemy's cell.
        EXPECT_EQ(member->waypoints[0].type, ORDER_ROTATE);
        EXPECT_EQ(member->waypoints[0].x, 11);
        EXPECT_EQ(member->waypoints[0].y, 2);
    }
    // The busy member's own waypoint stays at the front of its queue.
    EXPECT_EQ(busy.waypoints[0].type, ORDER_ADVANCE);

    // Scouts and mortars keep their posts.
    lead.clearWaypoints();
    // With the group type changed to recon, the same contact adds no rotation.
    lead.formation->groupType = GROUPTYPE_RECON_MECH;
    world.runUnitWaypoints(lead);
    EXPECT_FALSE(lead.hasWaypoint());
}

}  // namespace
