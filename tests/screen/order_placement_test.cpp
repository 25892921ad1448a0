// Tests of the order placed by a map click: acceptance, group offsets, delays and the
// orders that take effect at once while deploying.
#include "screen/order_placement.h"

#include "screen/battle_screen.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "simulation/area_fire.h"
#include "simulation/command_links.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class OrderPlacement : public BattleScreen {
protected:
    OrderPlacement() : BattleScreen(GAMEMODE_BATTLE) {}

    // The order waits and the map is clicked at the cell.
    void order(int mode, int column, int row)
    {
        world.orderMode = mode;
        click(centreOf(column, row));
    }
};

struct AcceptanceCase {
    std::string name;
    int mode;
    int column;  // target cell
    int row;
    std::function<void(World&, Unit&)> prepare;
    bool accepted;
};

// A steady tank at (5, 5) unless the case says otherwise.
TEST_F(OrderPlacement, OneTestDecidesEachOrderForAUnit)
{
    const auto nothing = [](World&, Unit&) {};
    const auto immobilised = [](World&, Unit& u) { u.immobilised = 1; };
    const auto routed = [](World&, Unit& u) { u.moraleState = MORALE_ROUTED; };
    const std::vector<AcceptanceCase> cases{
        {"a steady tank advances", ORDER_ADVANCE, 9, 5, nothing, true},
        {"an immobilised tank is refused a move", ORDER_ADVANCE, 9, 5, immobilised, false},
        {"a dug-in tank may still move", ORDER_FAST, 9, 5, [](World&, Unit& u) { u.coverState = COVER_DUG_IN; },
         true},
        {"a retreating tank is refused a move", ORDER_CONTACT, 9, 5,
         [](World&, Unit& u) { u.moraleState = MORALE_RETREATING; }, false},
        {"a routed tank still takes a range", ORDER_SET_RANGE_SOFT, -10, -10, routed, true},
        {"a move off the map is refused", ORDER_ADVANCE, -1, 5, nothing, false},
        {"a reverse onto another tank is refused", ORDER_REVERSE, 9, 6,
         [](World& w, Unit&) { w.blockedA[9][6] = 1; }, false},
        {"an immobilised tank still turns its turret", ORDER_ROTATE, 9, 5, immobilised, true},
        {"an immobilised tank cannot defend", ORDER_DEFEND, 9, 5, immobilised, false},
        {"a tank defends", ORDER_DEFEND, 9, 5, nothing, true},
        {"no placement in battle", ORDER_PLACE, 6, 6, nothing, false},
        {"a placement in the zone while deploying", ORDER_PLACE, 6, 6,
         [](World& w, Unit&) { w.mode = GAMEMODE_DEPLOYMENT; }, true},
        {"no placement outside the zone", ORDER_PLACE, 20, 6, [](World& w, Unit&) { w.mode = GAMEMODE_DEPLOYMENT; },
         false},
        {"a tank has no indirect fire", ORDER_FIRE_TARGET, 30, 5, nothing, false},
    };
    for (const AcceptanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.mode = GAMEMODE_BATTLE;
        world.units.clear();
        initOccupancyLayers(world);
        Unit& tank = addUnit(kScreenTank, SIDE_A, 5, 5);
        c.prepare(world, tank);
        EXPECT_EQ(unitAcceptsOrder(world, tank, c.mode, c.column, c.row), c.accepted);
    }
}

TEST_F(OrderPlacement, AFormationTakesEveryOrderOnTheMap)
{
    Formation& platoon = addFormation(kScreenTankPlatoon, 5, 10);
    EXPECT_TRUE(formationAcceptsOrder(world, platoon, ORDER_DEFEND, 39, 29));
    EXPECT_FALSE(formationAcceptsOrder(world, platoon, ORDER_ADVANCE, 40, 29));
    EXPECT_TRUE(formationAcceptsOrder(world, platoon, ORDER_SET_RANGE_HARD, -5, -5));
    EXPECT_FALSE(formationAcceptsOrder(world, platoon, ORDER_PLACE, 5, 10));  // only while deploying
    world.mode = GAMEMODE_DEPLOYMENT;
    EXPECT_TRUE(formationAcceptsOrder(world, platoon, ORDER_PLACE, 5, 10));
    EXPECT_FALSE(formationAcceptsOrder(world, platoon, ORDER_PLACE, 15, 10));
}

// The group keeps its shape round the middle of the selection; a member whose shifted
// target falls off the map is left out, the others still get theirs.
TEST_F(OrderPlacement, AGroupKeepsItsShapeAndAMemberOffTheMapIsLeftOut)
{
    Unit* tanks[3] = {&addUnit(kScreenTank, SIDE_A, 5, 5), &addUnit(kScreenTank, SIDE_A, 6, 5),
                      &addUnit(kScreenTank, SIDE_A, 7, 5)};
    for (Unit* tank : tanks)
        tank->selected = 1;
    order(ORDER_ADVANCE, 14, 10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tanks[i]->waypoints[0].type, ORDER_ADVANCE) << i;
        EXPECT_EQ(tanks[i]->waypoints[0].x, 13 + i) << i;
        EXPECT_EQ(tanks[i]->waypoints[0].y, 10) << i;
        EXPECT_EQ(tanks[i]->followsFormation, 0) << i;
    }
    EXPECT_EQ(world.orderMode, ORDER_ADVANCE);  // further clicks queue further waypoints

    world.viewCol = 25;  // column 39 is on screen now
    click(centreOf(39 - 25, 12));
    EXPECT_EQ(tanks[0]->waypoints[1].x, 38);
    EXPECT_EQ(tanks[1]->waypoints[1].x, 39);
    EXPECT_EQ(tanks[2]->waypoints[1].type, ORDER_NONE);
}

// Ctrl queues the waypoint switched off: the unit will wait there.
TEST_F(OrderPlacement, CtrlQueuesTheWaypointSwitchedOff)
{
    Unit& tank = addUnit(kScreenTank, SIDE_A, 5, 5);
    tank.selected = 1;
    world.orderMode = ORDER_ADVANCE;
    move(centreOf(12, 5));
    world.window->injectKeyDown(platform::KEY_CONTROL);
    press(centreOf(12, 5));
    release(centreOf(12, 5));
    EXPECT_EQ(tank.waypoints[0].type, ORDER_ADVANCE);
    EXPECT_EQ(tank.waypointEnabled[0], 0);
}

// In battle the delay is the army's command delay for the queue position times the link;
// from the third waypoint on it stops growing.
TEST_F(OrderPlacement, QueuedWaypointsWaitTheCommandDelayOfTheirPlace)
{
    Unit& tank = addUnit(kScreenTank, SIDE_A, 5, 5);
    tank.selected = 1;
    for (int column : {8, 9, 10, 11})
        order(ORDER_ADVANCE, column, 5);
    const float link = commandLinkLevel(world, &tank, nullptr, ORDER_ADVANCE);
    ASSERT_GT(link, 0.0f);
    EXPECT_FLOAT_EQ(tank.waypointDelays[0], link * sideCommandDelay(world, SIDE_A, 0));
    EXPECT_LT(tank.waypointDelays[0], tank.waypointDelays[1]);
    EXPECT_LT(tank.waypointDelays[1], tank.waypointDelays[2]);
    EXPECT_FLOAT_EQ(tank.waypointDelays[2], tank.waypointDelays[3]);
}

// While deploying a rotation turns an idle unit at once and queues nothing; a unit that
// already has a waypoint gets a rotate waypoint. An advance turns it and is also queued,
// so the unit sets off when the battle starts.
TEST_F(OrderPlacement, WhileDeployingTurnsTakeEffectAtOnce)
{
    world.mode = GAMEMODE_DEPLOYMENT;
    Unit& idle = addUnit(kScreenTank, SIDE_A, 5, 5);
    idle.selected = 1;
    order(ORDER_ROTATE, 5, 9);  // due south of it
    EXPECT_FLOAT_EQ(idle.hullHeading, 180.0f);
    EXPECT_FLOAT_EQ(idle.turretHeading, 180.0f);
    EXPECT_FALSE(idle.hasWaypoint());

    order(ORDER_ADVANCE, 9, 5);  // due east
    EXPECT_FLOAT_EQ(idle.hullHeading, 90.0f);
    EXPECT_EQ(idle.waypoints[0].type, ORDER_ADVANCE);
    EXPECT_FLOAT_EQ(idle.waypointDelays[0], 0.0f);

    order(ORDER_ROTATE, 5, 1);
    EXPECT_FLOAT_EQ(idle.hullHeading, 90.0f);
    EXPECT_EQ(idle.waypoints[1].type, ORDER_ROTATE);
}

TEST_F(OrderPlacement, ReverseFacesAwayFromTheTargetWhileDeploying)
{
    world.mode = GAMEMODE_DEPLOYMENT;
    Unit& tank = addUnit(kScreenTank, SIDE_A, 5, 5);
    tank.selected = 1;
    order(ORDER_REVERSE, 5, 1);  // due north
    EXPECT_FLOAT_EQ(tank.hullHeading, 180.0f);
    EXPECT_EQ(tank.waypoints[0].type, ORDER_REVERSE);
}

// A member told to defend while deploying looks for a firing position as far as half its
// formation's spacing, though the order takes it out of the formation's hands; a lone
// unit looks 3 cells. Forest two cells behind it is the only better ground.
TEST_F(OrderPlacement, DefendingWhileDeployingSearchesHalfTheFormationsSpacing)
{
    struct Case {
        const char* name;
        int spacing;  // -1: a lone tank
        bool reachesForest;
    };
    const Case cases[] = {
        {"narrow: one cell", SPACING_NARROW, false},
        {"normal: two cells", SPACING_NORMAL, true},
        {"wide: three cells", SPACING_WIDE, true},
        {"without a formation: three cells", -1, true},
    };
    world.mode = GAMEMODE_DEPLOYMENT;
    Formation& platoon = addFormation(kScreenTankPlatoon, 6, 10);
    Unit& lone = addUnit(kScreenTank, SIDE_A, 6, 27);
    std::size_t member = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.deselectAll();
        // Each case takes another member, four cells or more from the others.
        Unit* unit = &lone;
        if (c.spacing >= 0) {
            platoon.spacing = c.spacing;
            unit = platoon.members[member++];
        }
        const int column = unit->cellX;
        const int row = unit->cellY;
        world.cells[row][column - 2].terrain = TERRAIN_FOREST_CONIFEROUS;
        unit->selected = 1;
        order(ORDER_DEFEND, column + 8, row);
        EXPECT_EQ(unit->cellX, c.reachesForest ? column - 2 : column);
        EXPECT_EQ(unit->cellY, row);
        EXPECT_EQ(unit->followsFormation, 0);
    }
}

// Ranges are measured from the unit to the pointer; one click sets them, and a click
// right on the unit sets the shortest range.
TEST_F(OrderPlacement, ARangeClickSetsTheRangeOnceEvenForARoutedUnit)
{
    Unit& tank = addUnit(kScreenTank, SIDE_A, 5, 5);
    tank.selected = 1;
    tank.moraleState = MORALE_ROUTED;
    order(ORDER_SET_RANGE_SOFT, 15, 5);
    EXPECT_FLOAT_EQ(tank.engagementRangeSoft, 480.0f / 1.6f);
    EXPECT_EQ(world.orderMode, ORDER_NONE);
    EXPECT_FALSE(tank.hasWaypoint());

    order(ORDER_SET_RANGE_HARD, 5, 5);
    EXPECT_FLOAT_EQ(tank.engagementRangeHard, 5.0f);
    order(ORDER_ADVANCE, 9, 5);
    EXPECT_FALSE(tank.hasWaypoint());
}

// An indirect-fire target is the clicked cell itself for every selected unit; a unit that
// cannot fire there keeps what it had.
TEST_F(OrderPlacement, AFireTargetIsTheClickedCellForEveryone)
{
    Unit& north = addUnit(kScreenMortarCarrier, SIDE_A, 3, 3);
    Unit& south = addUnit(kScreenMortarCarrier, SIDE_A, 3, 9);
    Unit& tank = addUnit(kScreenTank, SIDE_A, 4, 6);
    for (Unit* unit : {&north, &south, &tank})
        unit->selected = 1;
    ASSERT_TRUE(canFireAtCell(6, 16, 1, world, north));
    world.fireTargetAmmo = 1;
    order(ORDER_FIRE_TARGET, 16, 6);
    for (Unit* mortar : {&north, &south}) {
        EXPECT_EQ(mortar->areaTargetX, 16);
        EXPECT_EQ(mortar->areaTargetY, 6);
        EXPECT_EQ(mortar->areaAmmoIndex, 1);
        EXPECT_EQ(mortar->areaRounds, 0);  // it holds until told to fire
    }
    EXPECT_EQ(tank.areaTargetX, -2);
    EXPECT_EQ(world.orderMode, ORDER_NONE);
}

// A target click that no selected unit takes is told in one log line: at the one mortar
// refused, naming why, or else at the clicked cell, naming why when all share one reason.
// The order ends with the click either way; the notice that named it goes with a click
// nobody took. A click some mortar takes adds no line.
TEST_F(OrderPlacement, ATargetClickNobodyTakesIsToldInOneLine)
{
    const auto mortar = [this](int column, int row) -> Unit& {
        Unit& unit = addUnit(kScreenMortarCarrier, SIDE_A, column, row);
        unit.selected = 1;
        return unit;
    };
    const auto moving = [](Unit& unit) { unit.moving = 1; };
    const auto noRounds = [](Unit& unit) { unit.ammoCount[0].fill(0); };
    const auto named = [](const Unit& unit, const char* why) {
        return messageCallsign(unit) + unit.name + " cannot fire there (" + why + ")";
    };
    struct Told {
        std::string text;  // "" for no line
        int x = -1;
        int y = -1;
    };
    struct Case {
        const char* what;
        std::function<Told()> select;
    };
    const Case cases[] = {
        {"a mortar that can fire there takes it",
         [&] {
             mortar(3, 3);
             return Told{};
         }},
        {"one of two taking it is enough",
         [&] {
             mortar(3, 3);
             moving(mortar(3, 9));
             return Told{};
         }},
        {"a moving mortar is named with why",
         [&] {
             Unit& unit = mortar(3, 9);
             moving(unit);
             return Told{named(unit, "on the move"), 3, 9};
         }},
        {"one out of rounds",
         [&] {
             Unit& unit = mortar(3, 3);
             noRounds(unit);
             return Told{named(unit, "out of that ammunition"), 3, 3};
         }},
        {"a tank beside it is no mortar and not counted",
         [&] {
             addUnit(kScreenTank, SIDE_A, 5, 5).selected = 1;
             Unit& unit = mortar(3, 3);
             moving(unit);
             return Told{named(unit, "on the move"), 3, 3};
         }},
        {"two for one reason: one line with it",
         [&] {
             moving(mortar(3, 3));
             moving(mortar(3, 9));
             return Told{"No selected mortar can fire there (on the move)", 16, 6};
         }},
        {"two for different reasons: one line without",
         [&] {
             moving(mortar(3, 3));
             noRounds(mortar(3, 9));
             return Told{"No selected mortar can fire there", 16, 6};
         }},
        {"only a tank",
         [&] {
             addUnit(kScreenTank, SIDE_A, 5, 5).selected = 1;
             return Told{"No mortar selected to fire there", 16, 6};
         }},
        {"a mortar section on the move",
         [&] {
             Formation& section = addFormation(kScreenMortarSection, 5, 10);
             section.select(world);
             for (Unit* member : section.members) {
                 if (member)
                     moving(*member);
             }
             return Told{"No selected mortar can fire there (on the move)", 16, 6};
         }},
        {"a mortar section that can fire",
         [&] {
             addFormation(kScreenMortarSection, 5, 10).select(world);
             return Told{};
         }},
    };
    world.statusLine = "TIME: NORMAL";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.formations.clear();
        world.units.clear();
        world.shortLog.fill({});
        world.longLog.fill({});
        const Told told = c.select();
        world.targetHE();
        ASSERT_EQ(world.notice, "SET TARGET (HE)");
        click(centreOf(16, 6));
        EXPECT_EQ(world.orderMode, ORDER_NONE);
        std::vector<const LogLine*> lines;
        for (const LogLine& line : world.longLog) {
            if (line.kind != 0)
                lines.push_back(&line);
        }
        if (told.text.empty()) {
            EXPECT_TRUE(lines.empty()) << lines.front()->text;
            EXPECT_EQ(world.notice, "SET TARGET (HE)") << "a taken click leaves the notice to run out";
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->text.substr(lines[0]->text.find("] ") + 2), told.text);
        EXPECT_EQ(lines[0]->kind, MESSAGE_COLOR_YELLOW) << "as a refused fire key's line";
        EXPECT_EQ(lines[0]->x, told.x);
        EXPECT_EQ(lines[0]->y, told.y);
        EXPECT_EQ(world.notice, world.statusLine) << "no target is being set";
    }
}

TEST_F(OrderPlacement, AFormationQueuesItsMoveInBattleAndFacesAtOnceWhileDeploying)
{
    Formation& platoon = addFormation(kScreenTankPlatoon, 5, 10);
    platoon.select(world);
    order(ORDER_ADVANCE, 15, 12);
    EXPECT_EQ(platoon.waypoints[0].type, ORDER_ADVANCE);
    EXPECT_EQ(platoon.waypoints[0].x, 15);
    EXPECT_EQ(platoon.waypoints[0].y, 12);
    EXPECT_GT(platoon.waypoints[0].delay, 0.0f);

    Formation& other = addFormation(kScreenTankPlatoon, 5, 20);
    platoon.deselect(world);
    other.select(world);
    world.mode = GAMEMODE_DEPLOYMENT;
    order(ORDER_DEFEND, other.cellX, 20 + 8);  // due south of its middle
    EXPECT_FLOAT_EQ(other.heading, 180.0f);
    EXPECT_EQ(other.waypoints[0].type, ORDER_NONE);
    order(ORDER_ADVANCE, 9, other.cellY);
    EXPECT_EQ(other.waypoints[0].type, ORDER_ADVANCE);
    EXPECT_FLOAT_EQ(other.waypoints[0].delay, 0.0f);
}

}  // namespace
