// Tests of the order commands that act at once on the selection: shapes, spacing,
// waypoint deletion, indirect fire, smoke, passengers and standing orders.
#include "formations/order_command.h"
#include "screen/battle_screen.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"

#include <string>
#include <vector>

namespace {

class OrderHandlers : public BattleScreen {
protected:
    OrderHandlers() : BattleScreen(GAMEMODE_BATTLE) {}

    // A steady mortar carrier at (3, 3) with its area target set, able to fire there.
    Unit& mortarWithTarget(int rounds)
    {
        Unit& mortar = addUnit(kScreenMortarCarrier, SIDE_A, 3, 3);
        mortar.areaTargetX = 15;
        mortar.areaTargetY = 3;
        mortar.areaRounds = rounds;
        mortar.selected = 1;
        return mortar;
    }

    void clearLog()
    {
        world.shortLog.fill({});
        world.longLog.fill({});
    }

    // The texts of the message log, without their clock stamps.
    std::vector<std::string> logged() const
    {
        std::vector<std::string> texts;
        for (const LogLine& line : world.longLog) {
            if (line.kind != 0)
                texts.push_back(line.text.substr(line.text.find("] ") + 2));
        }
        return texts;
    }
};

// A halted formation forms up where it stands in its new shape; a moving one goes on to
// the same destination.
TEST_F(OrderHandlers, AShapeReformsAHaltedFormationInPlaceAndAMovingOneOnItsWay)
{
    Formation& halted = addFormation(kScreenTankPlatoon, 5, 8);
    halted.select(world);
    world.formColumn();
    EXPECT_EQ(halted.shape, FORMATION_COLUMN);
    EXPECT_EQ(world.notice, "FORM COLUMN");
    EXPECT_EQ(halted.destX, halted.cellX);
    EXPECT_EQ(halted.startPending, 0);

    halted.deselect(world);
    Formation& moving = addFormation(kScreenTankPlatoon, 5, 20);
    moving.select(world);
    moving.destX = 25;
    moving.destY = 20;
    moving.moving = 1;
    world.formWedge();
    EXPECT_EQ(moving.shape, FORMATION_WEDGE);
    EXPECT_EQ(moving.destX, 25);
    EXPECT_EQ(moving.startPending, 1);
}

TEST_F(OrderHandlers, SpacingStepsAndStopsAtItsEnds)
{
    Formation& platoon = addFormation(kScreenTankPlatoon, 5, 8);
    platoon.select(world);
    platoon.spacing = SPACING_NARROW;
    world.narrowerSpacing();
    EXPECT_EQ(platoon.spacing, SPACING_NARROW);
    EXPECT_EQ(world.notice, "NARROWER SPACING");
    world.widerSpacing();
    world.widerSpacing();
    world.widerSpacing();
    EXPECT_EQ(platoon.spacing, SPACING_WIDE);
    EXPECT_EQ(world.notice, "WIDER SPACING");
}

// "Del Last" drops the last waypoint of a full queue from slot 19; a unit with none left
// stops and acts on its own. "Del All" stops at once.
TEST_F(OrderHandlers, DeletingWaypointsDropsTheLastAndThenStops)
{
    Unit& tank = addUnit(kScreenTank, SIDE_A, 5, 5);
    tank.selected = 1;
    for (int k = 0; k < 20; ++k)
        tank.addWaypoint(ORDER_ADVANCE, true, 6 + k % 10, 5, 1.0f);
    world.notice.clear();
    world.deleteLastWaypoint();
    EXPECT_EQ(tank.waypoints[19].type, ORDER_NONE);
    EXPECT_EQ(tank.waypoints[18].type, ORDER_ADVANCE);
    EXPECT_EQ(world.notice, "");

    world.deleteAllWaypoints();
    EXPECT_FALSE(tank.hasWaypoint());
    EXPECT_EQ(tank.followsFormation, 0);

    Formation& platoon = addFormation(kScreenTankPlatoon, 5, 15);
    tank.selected = 0;
    platoon.select(world);
    platoon.addWaypoint(ORDER_ADVANCE, true, 9, 15, 2.0f);
    platoon.order = ORDER_UNLOAD;
    platoon.moving = 1;
    world.deleteLastWaypoint();
    EXPECT_EQ(platoon.waypoints[0].type, ORDER_NONE);
    EXPECT_EQ(platoon.moving, 1);  // the move goes on
    world.deleteLastWaypoint();
    EXPECT_EQ(platoon.moving, 0);
    EXPECT_EQ(platoon.order, ORDER_ADVANCE);
}

struct RoundCase {
    int roundsBefore;
    int roundsAfter;
};

// "1 Round" on a mortar firing for effect leaves one round; on one holding fire one; on one
// with three left four.
TEST_F(OrderHandlers, OneRoundAddsARoundOrEndsFireForEffect)
{
    for (const RoundCase c : {RoundCase{10000, 1}, RoundCase{0, 1}, RoundCase{3, 4}}) {
        world.units.clear();
        Unit& mortar = mortarWithTarget(c.roundsBefore);
        world.fireOneRound();
        EXPECT_EQ(mortar.areaRounds, c.roundsAfter) << c.roundsBefore;
    }
    world.fireForEffect();
    EXPECT_EQ(world.units.back()->areaRounds, 10000);
    EXPECT_EQ(world.notice, "FIRE FOR EFFECT");
}

// I and Shift+I reach the mortars that can fire at their own target now (one still being
// emplaced takes the order, its rounds wait for it); each selected mortar they cannot
// reach is named on the message line instead of being passed over without a word.
TEST_F(OrderHandlers, AFireOrderAMortarCannotTakeIsToldOnTheMessageLine)
{
    struct Case {
        const char* what;
        void (*state)(Unit&);
        bool forEffect;
        int roundsAfter;
        const char* message;  // the end of the line told, "" for none
    };
    const Case cases[] = {
        {"laid on its target", [](Unit&) {}, false, 1, ""},
        {"still emplacing", [](Unit& u) { u.emplaceTimer[0] = 20.0f; }, true, 10000, ""},
        {"no target", [](Unit& u) { u.areaTargetX = u.areaTargetY = -2; }, false, 0, " has no target to fire at"},
        {"on the move", [](Unit& u) { u.moving = 1; }, true, 0, " cannot fire at its target now"},
        {"out of rounds", [](Unit& u) { u.ammoCount[0].fill(0); }, false, 0, " cannot fire at its target now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.units.clear();
        clearLog();
        Unit& mortar = mortarWithTarget(0);
        c.state(mortar);
        Unit& tank = addUnit(kScreenTank, SIDE_A, 6, 6);  // no mortar: the order is not for it
        tank.selected = 1;
        key('I', c.forEffect);  // Shift+I fires for effect
        EXPECT_EQ(mortar.areaRounds, c.roundsAfter);
        const std::vector<std::string> told = logged();
        if (*c.message == '\0') {
            EXPECT_TRUE(told.empty()) << told.front();
        } else {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0], mortar.name + c.message);
            EXPECT_EQ(world.longLog[0].x, 3) << "the line leads to the mortar";
        }
    }
}

// A selected formation's mortars are told of one by one.
TEST_F(OrderHandlers, AFormationsMortarsThatCannotFireAreNamed)
{
    Formation& section = addFormation(kScreenMortarSection, 5, 10);
    section.select(world);
    clearLog();
    ASSERT_GE(section.memberCount, 2);
    for (Unit* member : section.members) {
        if (member) {
            member->areaTargetX = 15;
            member->areaTargetY = 10;
        }
    }
    section.members[1]->moving = 1;
    key('I', true);
    EXPECT_EQ(section.members[0]->areaRounds, 10000);
    EXPECT_EQ(section.members[1]->areaRounds, 0);
    EXPECT_EQ(logged(), (std::vector<std::string>{messageCallsign(*section.members[1]) + section.members[1]->name +
                                                   " cannot fire at its target now"}));

    // Holding fire asks nobody to fire: a member without a target is not named.
    clearLog();
    section.members[1]->areaTargetX = section.members[1]->areaTargetY = -2;
    world.holdFire();
    EXPECT_TRUE(logged().empty());
}

// Every command that arms an order for the map click finds its row in the table of arming
// commands: it names itself on the notice line, and the click's "another waypoint" prompt
// finds the same label.
TEST_F(OrderHandlers, EveryOrderForTheMapClickNamesItself)
{
    struct Case {
        void (*arm)(World&);
        int mode;
    };
    const Case cases[] = {
        {[](World& w) { w.orderAdvance(); }, ORDER_ADVANCE},
        {[](World& w) { w.orderContact(); }, ORDER_CONTACT},
        {[](World& w) { w.orderDefend(); }, ORDER_DEFEND},
        {[](World& w) { w.orderFast(); }, ORDER_FAST},
        {[](World& w) { w.orderScout(); }, ORDER_SCOUT},
        {[](World& w) { w.orderRotate(); }, ORDER_ROTATE},
        {[](World& w) { w.orderReverse(); }, ORDER_REVERSE},
        {[](World& w) { w.orderUnloadAtWaypoint(); }, ORDER_UNLOAD},
        {[](World& w) { w.orderRangeSoft(); }, ORDER_SET_RANGE_SOFT},
        {[](World& w) { w.orderRangeHard(); }, ORDER_SET_RANGE_HARD},
    };
    addUnit(kScreenTank, SIDE_A, 5, 5).selected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        world.notice.clear();
        c.arm(world);
        ASSERT_EQ(world.orderMode, c.mode);
        EXPECT_FALSE(world.notice.empty());
        EXPECT_EQ(world.notice, armingCommandLabel(world, c.mode));
    }
    EXPECT_EQ(armingCommandLabel(world, ORDER_FIRE_TARGET), "") << "armed by three commands, named by none";
}

TEST_F(OrderHandlers, HoldKeepsTheTargetAndCancelDropsIt)
{
    Unit& mortar = mortarWithTarget(10000);
    world.holdFire();
    EXPECT_EQ(mortar.areaRounds, 0);
    EXPECT_EQ(mortar.areaTargetX, 15);
    world.cancelFire();
    EXPECT_EQ(mortar.areaTargetX, -2);
    EXPECT_EQ(mortar.areaTargetY, -2);
    EXPECT_EQ(world.notice, "CANCEL");
}

// Smoke dischargers fire only in battle; in deployment the command leaves even the open
// panels alone.
TEST_F(OrderHandlers, PopSmokeDoesNothingBeforeTheBattle)
{
    Unit& tank = addUnit(kScreenTank, SIDE_A, 5, 5);
    tank.selected = 1;
    world.mode = GAMEMODE_DEPLOYMENT;
    world.helpPage = 1;
    const int screens = tank.smokeScreens;
    world.popSmoke();
    EXPECT_EQ(world.helpPage, 1);
    EXPECT_EQ(tank.smokeScreens, screens);
}

// A routed unit ignores deletion, passengers and smoke but takes the standing orders.
TEST_F(OrderHandlers, ARoutedUnitStillTakesTheStandingOrders)
{
    Unit& tank = addUnit(kScreenTank, SIDE_A, 5, 5);
    tank.selected = 1;
    tank.moraleState = MORALE_ROUTED;
    tank.addWaypoint(ORDER_ADVANCE, true, 8, 5, 0.0f);
    tank.hasSmokeGenerator = 1;
    world.deleteAllWaypoints();
    world.smokeGeneratorOn();
    EXPECT_TRUE(tank.hasWaypoint());
    EXPECT_EQ(tank.smokeGeneratorOn, 0);

    world.pathShortest();
    world.rateOfFireSlow();
    world.sopUnloadOnContact();
    world.effectiveRangeHard();
    EXPECT_EQ(tank.pathType, PATH_SHORTEST);
    EXPECT_EQ(tank.rateOfFire, ROF_SLOW);
    EXPECT_EQ(tank.dismountOnContact, 1);
    EXPECT_FLOAT_EQ(tank.engagementRangeHard, -2.0f);
    world.clearRanges();
    EXPECT_FLOAT_EQ(tank.engagementRangeHard, 0.0f);
    EXPECT_EQ(world.notice, "CLEAR RANGE SETTINGS");
}

// Outside the battle teams board and leave their transports at once.
TEST_F(OrderHandlers, PassengersBoardAndLeaveAtOnceWhileDeploying)
{
    world.mode = GAMEMODE_DEPLOYMENT;
    Formation& platoon = addFormation(kScreenRiflePlatoon, 5, 10);
    platoon.assignTransports(true, world);
    platoon.select(world);
    world.loadPassengers();
    int carried = 0;
    for (const auto& unit : world.units)
        carried += unit->side == SIDE_A_PASSENGER ? 1 : 0;
    EXPECT_EQ(carried, 4);
    EXPECT_EQ(world.notice, "LOAD PASSENGERS");
    world.unloadPassengers();
    for (const auto& unit : world.units)
        EXPECT_NE(unit->side, SIDE_A_PASSENGER);
}

}  // namespace
