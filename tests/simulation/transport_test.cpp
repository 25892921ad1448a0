// Tests of transports: boarding, dismounting, a surrounded transport, transfers, the computer's remounts, stopping and groups passed on.
#include "simulation/unit_battle.h"

#include "formations/formation.h"
#include "formations/path_status.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "terrain/map_grid.h"

namespace {

class Transports : public UnitBattle {
protected:
    Transports() : carrier(addUnit(kCarrier, SIDE_A, 10, 10)), team(addUnit(kRifleSquad, SIDE_A, 11, 10)) {}

    // The team stands distance metres east of the carrier.
    void teamAt(float metres)
    {
        team.posX = carrier.posX + metres * 1.6f;
        team.posY = carrier.posY;
    }

    // Every cell around the carrier is closed to the team.
    void surroundCarrier()
    {
        for (int row = 0; row < world.mapHeight; ++row) {
            for (int column = 0; column < world.mapWidth; ++column)
                world.occupiedA[column][row] = 1;
        }
    }

    Unit& carrier;
    Unit& team;
};

TEST_F(Transports, BoardingStartsWithin150MetresOfASteadyTeam)
{
    teamAt(150.0f);
    carrier.orderMount(&team, false, world);
    EXPECT_EQ(carrier.boarding, 1);
    EXPECT_EQ(carrier.mountTarget, &team);
    EXPECT_FLOAT_EQ(carrier.transferClock, 0.0f);

    carrier.boarding = 0;
    teamAt(151.0f);
    carrier.orderMount(nullptr, false, world);  // keeps its mount target
    EXPECT_EQ(carrier.boarding, 0);

    teamAt(50.0f);
    team.moraleState = MORALE_RETREATING;
    carrier.orderMount(nullptr, false, world);
    EXPECT_EQ(carrier.boarding, 0);
    EXPECT_EQ(team.side, SIDE_A);
}

TEST_F(Transports, BoardingTakesTheTeamOffTheMap)
{
    team.selected = 1;
    team.isLeader = 1;
    team.targetUnit = &carrier;
    team.burstActive[0] = 1;
    team.fireSoundPending[0] = 1;
    team.addWaypoint(ORDER_ADVANCE, true, 15, 15, 0.0f);
    team.coverState = COVER_DUG_IN;
    world.pathStatus[static_cast<std::size_t>(team.id)] = PATHSTATUS_FOUND;
    world.selectionChanged = 0;
    carrier.boarding = 1;
    carrier.unloadTimer = 12.0f;
    carrier.orderMount(&team, true, world);

    EXPECT_EQ(carrier.carriedPassenger, &team);
    EXPECT_EQ(carrier.boarding, 0);
    EXPECT_FLOAT_EQ(carrier.unloadTimer, 300.0f);
    EXPECT_EQ(team.side, SIDE_A_PASSENGER);
    EXPECT_EQ(world.cells[10][11].occupant, nullptr);
    EXPECT_EQ(world.occupiedA[11][10], 0);
    EXPECT_EQ(team.visibleToSideA, 0);
    EXPECT_EQ(team.selected, 0);
    EXPECT_EQ(world.selectionChanged, 1);
    EXPECT_EQ(team.isLeader, 0);
    EXPECT_EQ(team.targetUnit, nullptr);
    EXPECT_EQ(team.coverState, COVER_NONE);
    EXPECT_FALSE(team.hasWaypoint());
    EXPECT_EQ(world.pathStatus[static_cast<std::size_t>(team.id)], PATHSTATUS_NOT_STARTED);
    // Its weapons rest and fire again only after a fresh delay.
    EXPECT_EQ(team.burstActive[0], 0);
    EXPECT_EQ(team.fireSoundPending[0], 0);
    const float delay = team.weapons[0]->fireDelay / static_cast<float>(team.weaponCount[0]);
    EXPECT_GE(team.fireTimer[0], delay);
    EXPECT_LT(team.fireTimer[0], delay + 1.0f);

    // Side B's teams ride as side code 6.
    Unit& enemyCarrier = addUnit(kCarrier, SIDE_B, 2, 2);
    Unit& enemyTeam = addUnit(kRifleSquad, SIDE_B, 3, 2);
    world.embarkPassenger(enemyCarrier, enemyTeam);
    EXPECT_EQ(enemyTeam.side, SIDE_B_PASSENGER);
    EXPECT_EQ(enemyCarrier.transportName(), enemyTeam.name);
}

TEST_F(Transports, DismountingPutsTheTeamOnAFreeCellBeside)
{
    world.embarkPassenger(carrier, team);
    EXPECT_TRUE(carrier.orderDismount(true, world));
    EXPECT_EQ(carrier.carriedPassenger, nullptr);
    EXPECT_EQ(carrier.transportName(), "");
    EXPECT_EQ(team.side, SIDE_A);
    EXPECT_LE(std::abs(team.cellX - 10), 10);
    EXPECT_TRUE(team.cellX != 10 || team.cellY != 10);
    EXPECT_EQ(world.cells[team.cellY][team.cellX].occupant, &team);
    EXPECT_EQ(world.occupiedA[team.cellX][team.cellY], 1);
    EXPECT_FLOAT_EQ(team.posX, team.cellX * 48 + 24);
    EXPECT_EQ(team.destX, team.cellX);
    EXPECT_EQ(team.visibleToSideA, 1);
    EXPECT_FLOAT_EQ(team.spottedTimerA, 1.0f);
    EXPECT_GT(team.terrainSpeedFactor, 0.0f);
    // In battle its weapons are set up before they fire again.
    EXPECT_EQ(team.arrived, 1);
    EXPECT_FLOAT_EQ(team.signatureOpen, 1.0f);
    EXPECT_FLOAT_EQ(team.emplaceTimer[0], std::max(team.weapons[0]->emplaceDelay, 0.0f));
}

TEST_F(Transports, ASurroundedTransportKeepsItsTeam)
{
    world.embarkPassenger(carrier, team);
    surroundCarrier();
    EXPECT_TRUE(carrier.orderDismount(true, world));  // done at once, yet still aboard
    EXPECT_EQ(carrier.carriedPassenger, &team);
    EXPECT_EQ(team.side, SIDE_A_PASSENGER);

    EXPECT_FALSE(carrier.orderDismount(false, world));
    EXPECT_EQ(carrier.dismounting, 1);
    world.dismountPassenger(carrier, team);  // the next frame tries again
    EXPECT_EQ(carrier.dismounting, 1);
    EXPECT_EQ(carrier.carriedPassenger, &team);

    Unit& empty = addUnit(kTruck, SIDE_A, 1, 1);
    EXPECT_FALSE(empty.orderDismount(true, world));
    carrier.moraleState = MORALE_ROUTED;
    carrier.dismounting = 0;
    EXPECT_FALSE(carrier.orderDismount(false, world));
    EXPECT_EQ(carrier.dismounting, 0);
}

// Enemy teams its side does not see hold every cell within two of the carrier: the team
// dismounts only beyond them, never onto one of their cells or taking its occupant link.
TEST_F(Transports, ADismountNeverLandsOnACellAnUnseenEnemyHolds)
{
    std::vector<Unit*> enemies;
    for (int row = 8; row <= 12; ++row) {
        for (int column = 8; column <= 12; ++column) {
            if (column == 10 && row == 10)
                continue;
            if (column == team.cellX && row == team.cellY)
                world.embarkPassenger(carrier, team);
            enemies.push_back(&addUnit(kRifleSquad, SIDE_B, column, row));
            ASSERT_EQ(world.occupiedA[column][row], 0);  // unseen by side A
        }
    }
    int dismounts = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        if (!carrier.carriedPassenger)
            world.embarkPassenger(carrier, team);
        platform::srand(seed);
        carrier.orderDismount(true, world);
        if (carrier.carriedPassenger)
            continue;  // no free cell in its ten steps: still aboard
        ++dismounts;
        EXPECT_TRUE(std::abs(team.cellX - 10) > 2 || std::abs(team.cellY - 10) > 2)
            << "seed " << seed << ": " << team.cellX << ", " << team.cellY;
    }
    EXPECT_GT(dismounts, 0);
    for (const Unit* enemy : enemies)
        EXPECT_EQ(world.cells[enemy->cellY][enemy->cellX].occupant, enemy);
}

TEST_F(Transports, ATeamDismountingInDeploymentDigsInWhereItCan)
{
    world.mode = GAMEMODE_DEPLOYMENT;
    world.mission = MISSION_DEFEND;
    world.defence = 1;
    world.embarkPassenger(carrier, team);
    world.dismountPassenger(carrier, team);
    EXPECT_EQ(team.side, SIDE_A);
    EXPECT_EQ(team.arrived, 0);
    EXPECT_EQ(team.coverState, COVER_DUG_IN);
}

TEST_F(Transports, ATransferTakesTwentySeconds)
{
    teamAt(100.0f);
    carrier.orderMount(&team, false, world);
    carrier.runTransfers(10.0f, world);
    carrier.runTransfers(10.0f, world);  // exactly the transfer time: not yet
    EXPECT_EQ(team.side, SIDE_A);
    carrier.runTransfers(0.1f, world);
    EXPECT_EQ(team.side, SIDE_A_PASSENGER);
    EXPECT_EQ(carrier.boarding, 0);

    carrier.unloadAtDestination();
    EXPECT_EQ(carrier.dismounting, 1);
    carrier.runTransfers(20.5f, world);
    EXPECT_EQ(team.side, SIDE_A);
    EXPECT_EQ(carrier.dismounting, 0);
    EXPECT_FLOAT_EQ(carrier.unloadTimer, 300.0f);
}

TEST_F(Transports, TheComputersTransportsRemountOnceByThemselves)
{
    carrier.orderMount(&team, true, world);
    world.dismountPassenger(carrier, team);
    ASSERT_EQ(carrier.mountTarget, &team);
    carrier.runTransfers(400.0f, world);  // only with the computer's standing order
    EXPECT_EQ(carrier.remountDone, 0);

    carrier.aiRemount = 1;
    team.posX = carrier.posX + 100.0f;
    team.posY = carrier.posY;
    carrier.runTransfers(299.0f, world);
    EXPECT_EQ(carrier.boarding, 0);
    carrier.runTransfers(1.0f, world);
    EXPECT_EQ(carrier.remountDone, 1);
    EXPECT_EQ(carrier.boarding, 1);
    carrier.runTransfers(21.0f, world);
    EXPECT_EQ(carrier.carriedPassenger, &team);
    EXPECT_EQ(carrier.remountDone, 0);  // a new transfer: it may remount once more
}

TEST_F(Transports, StoppingEndsTheMoveWhereTheUnitIs)
{
    carrier.addWaypoint(ORDER_ADVANCE, true, 15, 15, 0.0f);
    carrier.pathCellX = 11;
    carrier.pathCellY = 10;
    carrier.destX = 15;
    carrier.destY = 15;
    carrier.reversing = 1;
    carrier.formationPaced = 1;
    carrier.facingOrder = 90.0f;
    carrier.stop(world);
    EXPECT_FALSE(carrier.hasWaypoint());
    // Still on its own cell's centre: it keeps that cell and the move ends there; the next
    // cell, where the team stands, stays closed.
    EXPECT_EQ(carrier.destX, 10);
    EXPECT_EQ(carrier.destY, 10);
    EXPECT_EQ(carrier.pathCellX, 10);
    EXPECT_EQ(world.occupiedA[11][10], 1);
    EXPECT_EQ(carrier.reversing, 0);
    EXPECT_EQ(carrier.formationPaced, 0);
    EXPECT_FLOAT_EQ(carrier.facingOrder, -1.0f);
    EXPECT_FLOAT_EQ(carrier.stepTargetX, carrier.posX);
    EXPECT_FLOAT_EQ(carrier.stepTargetY, carrier.posY);
}

TEST_F(Transports, GroupsAndFormationsPassToTheTeamsAboard)
{
    Unit& inner = addUnit(kMachineGunTeam, SIDE_A, 12, 10);
    world.embarkPassenger(carrier, team);
    team.carriedPassenger = &inner;  // a chain the data allows
    carrier.groupNumber = 4;
    team.groupNumber = 4;  // given by the caller
    carrier.copyGroupToPassengers();
    EXPECT_EQ(inner.groupNumber, 4);
    inner.carriedPassenger = &carrier;  // even a loop ends
    carrier.copyGroupToPassengers();

    carrier.setPassengerFollowsFormation(false);
    EXPECT_EQ(team.followsFormation, 0);
    team.operational = 0;
    carrier.setPassengerFollowsFormation(true);
    EXPECT_EQ(team.followsFormation, 0);

    // Released from its formation: out of the members, no longer leading or following.
    world.formations.push_back(std::make_unique<Formation>(world, 1, SIDE_A, 0));
    Formation& platoon = *world.formations.back();
    platoon.members[0] = &team;
    platoon.members[1] = &inner;
    team.formationId = 0;
    team.isLeader = 1;
    team.followsFormation = 1;
    inner.side = SIDE_A;
    carrier.releasePassengerFromFormation(world);
    EXPECT_EQ(platoon.members[0], &inner);
    EXPECT_EQ(platoon.members[1], nullptr);
    EXPECT_EQ(team.followsFormation, 0);
    EXPECT_EQ(team.isLeader, 0);
    EXPECT_EQ(inner.isLeader, 1);
}

}  // namespace
