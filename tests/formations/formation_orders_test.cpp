// Tests of a formation's orders in a running battle: delays, the leader, observation sectors, moves, contact halts, transports and standing orders.
#include "formations/formation.h"
#include "formations/formation_fixtures.h"

#include "database/database_words.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "simulation/command_links.h"
#include "simulation/unit.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

namespace {

// Sample templates: four M60A1 tanks (turreted); four M113 carriers each followed by a
// rifle squad.
constexpr int kTankPlatoon = 2;
constexpr int kMechanizedPlatoon = 16;

// The open battle map of the fixtures with the battle running.
class FormationOrders : public testing::Test {
protected:
    void SetUp() override { layOpenBattle(world, GAMEMODE_BATTLE); }

    Formation& spawn(int templateId, int side = SIDE_A) { return spawnFromTemplate(world, templateId, side); }

    static Unit& member(Formation& formation, int index) { return *formation.members[static_cast<std::size_t>(index)]; }

    // Every member stands at its destination with no order of its own.
    static void arriveAll(Formation& formation)
    {
        for (Unit* unit : formation.members) {
            if (!unit)
                break;
            unit->clearWaypoints();
            unit->destX = unit->cellX;
            unit->destY = unit->cellY;
        }
    }

    HeadlessWorld headless;
    World& world = *headless.world;
};

}  // namespace

TEST_F(FormationOrders, QueuedDelaysRunDownTogetherWhileTheBattleRuns)
{
    Formation& formation = spawn(kTankPlatoon);
    formation.addWaypoint(ORDER_ADVANCE, true, 20, 5, 5.0f);
    formation.addWaypoint(ORDER_FAST, true, 25, 5, 8.0f);
    formation.update(3.0f, world);
    EXPECT_FLOAT_EQ(formation.waypoints[0].delay, 2.0f);
    EXPECT_FLOAT_EQ(formation.waypoints[1].delay, 5.0f);

    world.timeStopped = 1;
    formation.update(1.0f, world);
    world.timeStopped = 0;
    world.mode = GAMEMODE_DEPLOYMENT;
    formation.update(1.0f, world);
    EXPECT_FLOAT_EQ(formation.waypoints[1].delay, 5.0f);

    world.mode = GAMEMODE_BATTLE;
    formation.update(4.0f, world);
    EXPECT_EQ(formation.waypoints[0].delay, 0.0f);  // never below 0
    EXPECT_FLOAT_EQ(formation.waypoints[1].delay, 1.0f);
}

TEST_F(FormationOrders, TheUpdateCountsMembersAndChoosesTheLeader)
{
    Formation& formation = spawn(kTankPlatoon);
    member(formation, 0).followsFormation = 0;
    member(formation, 3).side = SIDE_NONE;
    member(formation, 2).selected = 1;
    formation.selected = 1;
    formation.update(0.1f, world);

    EXPECT_EQ(formation.memberCount, 3);
    EXPECT_EQ(formation.leaderIndex, 1);
    EXPECT_EQ(member(formation, 1).isLeader, 1);
    EXPECT_EQ(member(formation, 2).isLeader, 0);
    EXPECT_EQ(formation.cellX, member(formation, 1).pathCellX);
    EXPECT_EQ(formation.posY, member(formation, 1).posY);
    EXPECT_EQ(member(formation, 2).selected, 0);  // the formation is selected as a whole
    EXPECT_EQ(world.selectionChanged, 1);
}

// The first turreted follower watches ahead, the next ones alternately the two flanks.
TEST_F(FormationOrders, TurretsTakeTheObservationSectorsInTurn)
{
    Formation& formation = spawn(kTankPlatoon);
    formation.shape = FORMATION_WEDGE;
    formation.setObservationSectors();
    formation.update(0.1f, world);
    const std::pair<float, float> expected[] = {{45.0f, 45.0f}, {80.0f, 10.0f}, {10.0f, 80.0f}, {80.0f, 10.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(member(formation, i).scanLimitLeft, expected[i].first) << i;
        EXPECT_EQ(member(formation, i).scanLimitRight, expected[i].second) << i;
    }
}

TEST_F(FormationOrders, ALeaderThatStopsFollowingPassesTheLead)
{
    Formation& formation = spawn(kTankPlatoon);
    EXPECT_TRUE(formation.releaseMember(member(formation, 0).id, world));
    EXPECT_EQ(formation.followingCount(), 3);
    EXPECT_EQ(formation.members[3], nullptr);  // the list stays packed
    EXPECT_EQ(member(formation, 0).isLeader, 1);

    // With nobody following, the first member on the map leads.
    for (int i = 0; i < 3; ++i)
        member(formation, i).followsFormation = 0;
    member(formation, 0).side = SIDE_NONE;
    EXPECT_FALSE(formation.chooseLeader(false));
    EXPECT_TRUE(formation.chooseLeader(true));
    EXPECT_EQ(formation.leaderIndex, 1);
}

TEST_F(FormationOrders, TheOpponentsReleasedFootTroopsGoOnByThemselves)
{
    world.computerOpponent = 1;
    Formation& formation = spawn(kMechanizedPlatoon, SIDE_B);
    Unit& squad = member(formation, 1);
    Unit& carrier = member(formation, 0);
    formation.releaseMember(squad.id, world);
    formation.releaseMember(carrier.id, world);
    EXPECT_EQ(squad.pathType, PATH_COVERED);
    EXPECT_EQ(carrier.pathType, PATH_QUICKEST);
    EXPECT_EQ(squad.aiReleased + carrier.aiReleased, 2);
    EXPECT_TRUE(formation.lacksUnit(squad));
    EXPECT_FALSE(formation.lacksUnit(member(formation, 0)));
}

TEST_F(FormationOrders, ASelectedFormationThatLosesItsLastMemberIsDeselected)
{
    Formation& formation = spawn(kTankPlatoon);
    formation.select(world);
    world.selectionChanged = 0;
    for (int i = 0; i < 4; ++i)
        member(formation, i).side = SIDE_NONE;
    formation.update(0.1f, world);
    EXPECT_EQ(formation.memberCount, 0);
    EXPECT_EQ(formation.selected, 0);
    EXPECT_EQ(world.selectionChanged, 1);
}

// A queued order waits for its delay, for its enabled flag and for the move before it.
TEST_F(FormationOrders, TheHeadWaypointStartsOnlyWhenEnabledAndDue)
{
    Formation& formation = spawn(kTankPlatoon);
    formation.addWaypoint(ORDER_ADVANCE, false, 20, 5, 0.0f);
    formation.addWaypoint(ORDER_FAST, true, 25, 5, 0.0f);
    formation.stepWaypoints(world);
    EXPECT_EQ(formation.waypoints[0].x, 20);  // a disabled head blocks the queue
    EXPECT_EQ(formation.startPending, 0);

    formation.waypoints[0].enabled = 1;
    formation.waypoints[0].delay = 0.5f;
    formation.stepWaypoints(world);
    EXPECT_EQ(formation.startPending, 0);

    formation.waypoints[0].delay = 0.0f;
    formation.stepWaypoints(world);
    EXPECT_EQ(formation.startPending, 1);
    EXPECT_EQ(formation.destX, 20);
    EXPECT_EQ(formation.order, ORDER_ADVANCE);
    EXPECT_EQ(formation.waypoints[0].type, ORDER_FAST);  // its delay ran out meanwhile

    formation.stepWaypoints(world);  // the move under way holds it
    EXPECT_EQ(formation.waypoints[0].type, ORDER_FAST);
}

// A facing order turns the formation around its leader without moving it.
TEST_F(FormationOrders, RotateAndDefendTurnTheFormationInPlace)
{
    for (const int type : {ORDER_ROTATE, ORDER_DEFEND}) {
        Formation& formation = spawn(kTankPlatoon);
        formation.update(0.1f, world);
        const int leaderColumn = formation.cellX;
        const int leaderRow = formation.cellY;
        formation.addWaypoint(type, true, leaderColumn + 10, leaderRow, 0.0f);
        formation.stepWaypoints(world);
        EXPECT_FLOAT_EQ(formation.heading, 90.0f) << type;
        EXPECT_EQ(formation.startPending + formation.assembling + formation.moving, 0) << type;
        EXPECT_EQ(formation.destX, leaderColumn) << type;
        EXPECT_EQ(formation.waypoints[0].type, ORDER_NONE) << type;
        const Unit& leader = member(formation, formation.leaderIndex);
        EXPECT_EQ(leader.waypoints[0].type, type) << type;  // already on its slot
        EXPECT_EQ(leader.waypoints[0].x, leaderColumn + 10) << type;
    }
}

TEST_F(FormationOrders, AMoveAssemblesThenMovesUntilEveryMemberArrives)
{
    Formation& formation = spawn(kTankPlatoon);
    formation.update(0.1f, world);
    const int leaderColumn = formation.cellX;
    formation.startMove(leaderColumn + 10, formation.cellY, world, false);
    EXPECT_EQ(formation.startPending, 1);

    formation.update(0.1f, world);
    EXPECT_EQ(formation.assembling, 1);
    EXPECT_FLOAT_EQ(formation.heading, 90.0f);  // formed up facing the destination
    EXPECT_FALSE(formation.isIdle());

    formation.update(0.1f, world);
    EXPECT_EQ(formation.assembling, 1);  // members still on their way
    arriveAll(formation);
    formation.update(0.1f, world);
    EXPECT_EQ(formation.moving, 1);
    const Unit& leader = member(formation, 0);
    EXPECT_EQ(leader.waypoints[0].x, leaderColumn + 10);  // the slot on the destination
    EXPECT_EQ(leader.formationPaced, 1);
    EXPECT_GT(leader.paceLimit, 0.0f);
    EXPECT_LT(leader.paceLimit, 9999999.0f);

    arriveAll(formation);
    formation.update(0.1f, world);
    EXPECT_EQ(formation.moving, 0);
    EXPECT_TRUE(formation.isIdle());
}

TEST_F(FormationOrders, ContactHaltsTheMoveAndDropsTheQueue)
{
    for (const int order : {ORDER_CONTACT, ORDER_SCOUT}) {
        Formation& formation = spawn(kTankPlatoon);
        formation.update(0.1f, world);
        formation.order = order;
        formation.startMove(formation.cellX + 10, formation.cellY, world, false);
        formation.update(0.1f, world);
        arriveAll(formation);
        formation.update(0.1f, world);
        ASSERT_EQ(formation.moving, 1) << order;
        formation.addWaypoint(ORDER_ADVANCE, true, 30, 20, 0.0f);
        Unit& spotter = member(formation, 2);
        spotter.contactUnit = &member(formation, 0);  // any unit will do as the contact
        formation.update(0.1f, world);

        EXPECT_EQ(formation.waypoints[0].type, ORDER_NONE) << order;
        EXPECT_EQ(member(formation, 1).hasWaypoint(), false) << order;
        // A scout in contact finishes its move; under CONTACT everyone stops at once.
        EXPECT_EQ(spotter.hasWaypoint(), order == ORDER_SCOUT) << order;
        EXPECT_EQ(formation.moving, order == ORDER_SCOUT ? 1 : 0) << order;
        // The contact may be an enemy nobody on the side has seen: the halt is told.
        const bool told = world.shortLog[0].text.ends_with(formation.title() + " halts on contact");
        EXPECT_EQ(told, order == ORDER_CONTACT) << order;
    }
}

// The members of a formation on a contact move take it as moves of their own contact
// order, so each halts by itself in its slow tick, which the unit loop runs before the
// formations' update: the player still reads one line, the formation's, not one more for
// each member.
TEST_F(FormationOrders, AFormationsContactHaltIsToldOnce)
{
    Formation& formation = spawn(kTankPlatoon);
    formation.update(0.1f, world);
    formation.addWaypoint(ORDER_CONTACT, true, formation.cellX + 10, formation.cellY, 0.0f);
    formation.stepWaypoints(world);
    formation.update(0.1f, world);
    arriveAll(formation);
    formation.update(0.1f, world);
    ASSERT_EQ(formation.moving, 1);
    for (int k = 0; k < 4; ++k) {
        Unit& unit = member(formation, k);
        world.runUnitWaypoints(unit);
        ASSERT_EQ(unit.moveOrder, ORDER_CONTACT) << k;
        ASSERT_NE(unit.destX, unit.pathCellX) << k;  // under way
        unit.contactUnit = &member(formation, (k + 1) % 4);  // any unit will do as the contact
        world.runUnitWaypoints(unit);
        ASSERT_EQ(unit.destX, unit.pathCellX) << k;  // halted by itself
    }
    formation.update(0.1f, world);

    std::vector<std::string> halts;
    for (const LogLine& line : world.longLog) {
        if (line.kind != 0 && line.text.ends_with(" halts on contact"))
            halts.push_back(line.text);
    }
    ASSERT_EQ(halts.size(), 1u);
    EXPECT_TRUE(halts[0].ends_with("] " + formation.title() + " halts on contact")) << halts[0];
}

// Transports carrying teams do not count as arrived until their teams are out.
TEST_F(FormationOrders, AnUnloadMoveWaitsForTheTeamsToLeave)
{
    Formation& formation = spawn(kMechanizedPlatoon);
    formation.assignTransports(false, world);
    Unit& carrier = member(formation, 0);
    ASSERT_EQ(carrier.carriedUnitId(), member(formation, 1).id);
    formation.order = ORDER_UNLOAD;
    formation.moving = 1;
    arriveAll(formation);
    formation.update(0.1f, world);
    EXPECT_EQ(formation.moving, 1);
    EXPECT_EQ(carrier.dismounting, 1);
    EXPECT_FLOAT_EQ(carrier.unloadTimer, 300.0f);
}

TEST_F(FormationOrders, EachTransportTakesTheNextTeamOnce)
{
    Formation& formation = spawn(kMechanizedPlatoon);
    formation.assignTransports(true, world);
    for (int carrier = 0; carrier < 8; carrier += 2) {
        EXPECT_EQ(member(formation, carrier).mountTarget, &member(formation, carrier + 1)) << carrier;
        EXPECT_EQ(member(formation, carrier).carriedUnitId(), 0) << carrier;  // assigned only
    }
    formation.loadPassengers(true, world);
    EXPECT_EQ(member(formation, 4).carriedUnitId(), member(formation, 5).id);
    EXPECT_EQ(member(formation, 5).side, SIDE_A_PASSENGER);
    EXPECT_TRUE(formation.unloadPassengers(true, world));
    EXPECT_EQ(member(formation, 5).side, SIDE_A);
}

// Each queued waypoint waits the army's delay for its queue position times the link level.
TEST_F(FormationOrders, CommandDelaysGrowWithTheQueuePosition)
{
    Formation& formation = spawn(kTankPlatoon);
    for (int i = 0; i < 4; ++i)
        formation.addWaypoint(ORDER_ADVANCE, true, 10 + i, 5, 0.0f);
    formation.computeWaypointDelays(world);
    const float level = commandLinkLevel(world, nullptr, &formation, ORDER_ADVANCE);
    ASSERT_GT(level, 0.0f);
    // The US Army of 1985: 25 s, and 10 s more for each position up to the third.
    EXPECT_FLOAT_EQ(sideCommandDelay(world, SIDE_A, 0), 25.0f);
    EXPECT_FLOAT_EQ(sideCommandDelay(world, SIDE_A, 1), 35.0f);
    EXPECT_FLOAT_EQ(sideCommandDelay(world, SIDE_A, 5), 45.0f);
    EXPECT_FLOAT_EQ(sideCommandDelay(world, SIDE_B, 0), 40.0f);  // the Soviet Army
    EXPECT_FLOAT_EQ(formation.waypoints[0].delay, 25.0f * level);
    EXPECT_FLOAT_EQ(formation.waypoints[1].delay, 35.0f * level);
    EXPECT_FLOAT_EQ(formation.waypoints[3].delay, 45.0f * level);
    EXPECT_EQ(formation.waypoints[4].delay, 0.0f);
}

// A regrouped move goes back to the head of the queue and waits for a fresh delay.
TEST_F(FormationOrders, ARegroupedMoveIsQueuedAgain)
{
    Formation& formation = spawn(kTankPlatoon);
    member(formation, 2).followsFormation = 0;
    formation.order = ORDER_FAST;
    formation.startMove(30, 10, world, true);
    EXPECT_EQ(formation.startPending, 0);
    EXPECT_EQ(formation.waypoints[0].type, ORDER_FAST);
    EXPECT_EQ(formation.waypoints[0].x, 30);
    EXPECT_GT(formation.waypoints[0].delay, 0.0f);
    EXPECT_EQ(member(formation, 2).followsFormation, 1);  // steady members rejoin
}

TEST_F(FormationOrders, StandingOrdersReachTheFollowers)
{
    Formation& formation = spawn(kMechanizedPlatoon);
    member(formation, 7).followsFormation = 0;
    formation.setPathType(PATH_SHORTEST);
    formation.setMemberMoveOrder(ORDER_SCOUT);
    formation.setUnloadOnContact(true);
    formation.setSmokeGenerators(true);
    formation.setEngagementRangeSoft(world, 0, 0, 0.0f, true, false);
    formation.setEngagementRangeHard(world, 0, 0, 0.0f, false, true);
    EXPECT_EQ(formation.pathType, PATH_SHORTEST);
    EXPECT_EQ(member(formation, 0).pathType, PATH_SHORTEST);
    EXPECT_EQ(member(formation, 7).pathType, PATH_QUICKEST);
    EXPECT_EQ(member(formation, 0).moveOrder, ORDER_SCOUT);
    EXPECT_FLOAT_EQ(member(formation, 0).speedShare, 0.25f);
    EXPECT_EQ(member(formation, 1).dismountOnContact, 1);
    EXPECT_EQ(member(formation, 0).smokeGeneratorOn, member(formation, 0).hasSmokeGenerator);
    EXPECT_EQ(member(formation, 0).engagementRangeSoft, 0.0f);  // cleared: no limit
    EXPECT_EQ(member(formation, 0).engagementRangeHard, -2.0f);  // the weapon's own range
    formation.setMemberMoveOrder(ORDER_FAST);
    EXPECT_FLOAT_EQ(member(formation, 0).speedShare, 1.0f);
}

// A clicked engagement range keeps each member's offset from the clicked point.
TEST_F(FormationOrders, AClickedRangeIsMeasuredFromEachMember)
{
    Formation& formation = spawn(kTankPlatoon);
    world.zoom = 1.0f;
    const Unit& first = member(formation, 0);
    const platform::Pointf screen = first.screenPosition(world);
    world.mouseX = static_cast<int>(screen.x) + 160;
    world.mouseY = static_cast<int>(screen.y);
    formation.setEngagementRangeSoft(world, first.cellX, first.cellY, 48.0f, false, false);
    EXPECT_NEAR(member(formation, 0).engagementRangeSoft, 100.0f, 1.0f);
    EXPECT_NEAR(member(formation, 1).engagementRangeSoft, 100.0f, 1.0f);
}

TEST_F(FormationOrders, CancellingIndirectFireClearsTheAreaTargets)
{
    Formation& formation = spawn(kTankPlatoon);
    Unit& tank = member(formation, 0);
    tank.areaTargetX = 20;
    tank.areaTargetY = 8;
    tank.areaRounds = 10000;
    formation.orderIndirectFire(-1, 0, false, -2, -2, world);
    EXPECT_EQ(tank.areaTargetX, -2);
    EXPECT_EQ(tank.areaRounds, 0);
    EXPECT_GT(tank.aimTimer[0], 0.0f);

    // Tanks have no indirect-fire weapon: an area order does not apply to them.
    formation.orderIndirectFire(0, 10, false, 20, 8, world);
    EXPECT_EQ(tank.areaTargetX, -2);
}

TEST_F(FormationOrders, StoppingDropsTheMoveAndEveryOrder)
{
    Formation& formation = spawn(kTankPlatoon);
    formation.update(0.1f, world);
    formation.addWaypoint(ORDER_ADVANCE, true, 30, 20, 10.0f);
    formation.startMove(formation.cellX + 10, formation.cellY, world, false);
    formation.update(0.1f, world);
    formation.stop(world);
    EXPECT_EQ(formation.assembling + formation.moving + formation.startPending, 0);
    EXPECT_EQ(formation.waypoints[0].type, ORDER_NONE);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(member(formation, i).hasWaypoint()) << i;
}
