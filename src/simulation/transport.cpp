// Transports and the teams they carry: boarding, carrying and leaving a vehicle.
#include "simulation/unit.h"

#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "terrain/map_grid.h"
#include "simulation/unit_movement.h"
#include "terrain/occupancy.h"

#include <algorithm>

namespace {

// Boarding starts only within this distance, measured between positions in world units converted
// to metres.
constexpr float kBoardingReach = 150.0f;  // metres between a transport and its team
// Reloaded into unloadTimer by each reset and each unloadAtDestination; runTransfers counts it
// down before a computer remount.
constexpr float kTransferPause = 300.0f;  // seconds before a transport remounts by itself
// Steps of the random walk dismountPassenger takes in search of a free cell.
constexpr int kDismountTries = 10;
// Carried teams carrying teams: a damaged file could close the chain into a loop.
constexpr int kLongestCarryChain = 8;

// -1, 0 or +1: a step drawn first, its sign from the next draw.
int randomStep()
{
    // step is 0 or 1 and the second draw may negate it, so 0 comes up half the time and +1 and -1
    // a quarter each.
    const int step = platform::rand() % 2;
    return platform::rand() % 2 == 1 ? -step : step;
}

// The unit's path slot holds no path, so nothing drives it further.
void dropPath(World& world, const Unit& unit)
{
    // A slot outside pathStatus is left alone.
    const int slot = unitPathSlot(world, unit.id);
    if (slot >= 0 && slot < static_cast<int>(world.pathStatus.size()))
        world.pathStatus[static_cast<std::size_t>(slot)] = PATHSTATUS_NOT_STARTED;
}

// Called after every completed embark and every completed dismount: both transfer flags clear, the
// remount latch reopens and the remount pause starts again from kTransferPause.
void resetTransfer(Unit& transport)
{
    transport.remountDone = 0;
    transport.unloadTimer = kTransferPause;
    transport.dismounting = 0;
    transport.boarding = 0;
}

}  // namespace

void Unit::orderMount(Unit* team, bool atOnce, World& world)
{
    // Immediate boarding ignores morale, distance and any boarding already running; a null team
    // keeps the previous mountTarget.
    if (atOnce) {
        if (team)
            mountTarget = team;
        if (mountTarget)
            world.embarkPassenger(*this, *mountTarget);
        return;
    }
    // A boarding in progress is not restarted, so its clock keeps running.
    if (boarding)
        return;
    if (team)
        mountTarget = team;
    // Transport and team must both be steady; a refusal here still leaves mountTarget set to the
    // new team.
    if (!mountTarget || moraleState != MORALE_STEADY || mountTarget->moraleState != MORALE_STEADY)
        return;
    // Example: a team 160 m away is refused silently and must be ordered again once closer.
    if (distance(posX, posY, mountTarget->posX, mountTarget->posY) * kMetresPerWorldUnit > kBoardingReach)
        return;
    boarding = 1;
    transferClock = 0.0f;
    dismounting = 0;
}

bool Unit::orderDismount(bool atOnce, World& world)
{
    // Returns true once an immediate dismount has been handed to dismountPassenger, even if that
    // found no free cell; the delayed path always returns false.
    if (atOnce) {
        if (!carriedPassenger)
            return false;
        world.dismountPassenger(*this, *carriedPassenger);
        return true;
    }
    // A delayed dismount also cancels any boarding; a second call while one runs does not reset
    // its clock.
    if (moraleState == MORALE_STEADY && !dismounting) {
        dismounting = 1;
        transferClock = 0.0f;
        boarding = 0;
    }
    return false;
}

void Unit::unloadAtDestination()
{
    // The remount pause restarts on every call, even with nothing to unload.
    unloadTimer = kTransferPause;
    if (carriedPassenger && carriedPassenger->id != 0 && moraleState == MORALE_STEADY && !dismounting) {
        dismounting = 1;
        transferClock = 0.0f;
        boarding = 0;
    }
}

void Unit::runTransfers(float dt, World& world)
{
    // Dismounting takes precedence over boarding. Once transferClock passes transferTime the
    // transfer is attempted every frame: a dismount that finds no cell stays flagged and tries
    // again, while an embark always ends the transfer through resetTransfer.
    if (dismounting) {
        transferClock += dt;
        if (transferClock > transferTime && carriedPassenger)
            world.dismountPassenger(*this, *carriedPassenger);
    } else if (boarding) {
        transferClock += dt;
        if (transferClock > transferTime && mountTarget)
            world.embarkPassenger(*this, *mountTarget);
    }
    // Only a computer-remounting transport that carries nothing, is steady and can move counts the
    // pause down. At zero remountDone latches, so a mount orderMount refuses (too far, unsteady)
    // is not retried until the next resetTransfer.
    if (mountTarget && aiRemount && !remountDone && !carriedPassenger && moraleState == MORALE_STEADY &&
        !immobilised) {
        unloadTimer -= dt;
        if (unloadTimer <= 0.0f) {
            remountDone = 1;
            orderMount(nullptr, false, world);
        }
    }
}

void Unit::stop(World& world)
{
    setFacingOrder(world, -1.0f);
    formationPaced = 0;
    resetTurret(world);
    clearWaypoints();
    // The destination becomes the cell the path stands on, so no move is left pending once the
    // path slot is dropped.
    destX = pathCellX;
    destY = pathCellY;
    reversing = 0;
    dropPath(world, *this);
    haltWhereItStands(world);
}

std::string Unit::transportName() const
{
    // Empty when nothing is carried.
    return carriedPassenger ? carriedPassenger->name : std::string();
}

void Unit::copyGroupToPassengers()
{
    // The first passenger's own group number is passed down the chain to each team it carries in
    // turn; the walk stops at a team carrying nothing, on coming back to this unit, or after
    // kLongestCarryChain links.
    Unit* above = carriedPassenger;
    for (int link = 0; link < kLongestCarryChain && above && above->carriedPassenger && above->carriedPassenger != this;
         ++link) {
        above->carriedPassenger->groupNumber = above->groupNumber;
        above = above->carriedPassenger;
    }
}

void Unit::setPassengerFollowsFormation(bool flag)
{
    // A passenger that is not operational keeps its flag.
    if (carriedPassenger && carriedPassenger->operational)
        carriedPassenger->followsFormation = flag ? 1 : 0;
}

void Unit::releasePassengerFromFormation(World& world)
{
    // With nothing aboard, the team it is set to board is released instead.
    if (Unit* team = carriedPassenger ? carriedPassenger : mountTarget)
        world.releaseFromFormation(*team);
}

void World::embarkPassenger(Unit& transport, Unit& team)
{
    // A team not standing on the map is not taken aboard, but the transport's transfer state is
    // reset all the same.
    const bool wasOnMap = team.standsOnMap();
    if (wasOnMap)
        transport.carriedPassenger = &team;
    resetTransfer(transport);
    if (!wasOnMap)
        return;
    hqLineTimer = 0.0f;

    // The +1 here and the -1 in dismountPassenger move a side to its passenger side and back;
    // dismountPassenger only unloads a team whose side is a passenger side.
    team.side += 1;
    team.visibleToSideA = 0;
    team.visibleToSideB = 0;
    openCellUnlessHeld(*this, team, team.cellX, team.cellY);
    openCellUnlessHeld(*this, team, team.pathCellX, team.pathCellY);
    // The cell's occupant is cleared only if it still points at this team.
    if (isOnMap(*this, team.cellX, team.cellY) && cells[team.cellY][team.cellX].occupant == &team)
        cells[team.cellY][team.cellX].occupant = nullptr;

    team.defiladeHeading = -1.0f;
    team.inBuilding = 0;
    team.targetUnit = nullptr;
    team.targetAircraft = nullptr;
    team.isLeader = 0;
    team.coverState = COVER_NONE;
    team.stop(*this);
    team.areaTargetX = -2;
    team.areaTargetY = -2;
    team.setMoving(false);
    dropPath(*this, team);
    team.desiredHullHeading = team.hullHeading;
    team.turning = 0;
    team.desiredTurretHeading = team.turretHeading;
    team.scanState = 0;
    team.scanTimer = 2.0f;

    // Aboard, its weapons rest: no burst goes on, and each fires again only after a
    // fresh delay.
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS && team.weapons[slot]; ++slot) {
        team.fireSoundPending[slot] = 0;
        team.burstActive[slot] = 0;
        if (team.weaponCount[slot] != 0) {
            // Example: a fireDelay of 6 shared by 2 weapons gives 3 seconds plus 0 to 0.999 drawn.
            // The loop stops at the first slot without a weapon.
            const float delay = team.weapons[slot]->fireDelay / static_cast<float>(team.weaponCount[slot]) +
                                static_cast<float>(platform::rand() % 1000) / 1000.0f;
            team.fireTimer[slot] = delay < 0.0f ? 0.0f : delay;
        }
    }
    // A transport outside the formation takes its new passenger out of it as well.
    if (!transport.followsFormation)
        transport.setPassengerFollowsFormation(false);
    if (team.selected)
        team.clearSelected(*this);
}

void World::dismountPassenger(Unit& transport, Unit& team)
{
    if (team.side != SIDE_A_PASSENGER && team.side != SIDE_B_PASSENGER) {
        // Not aboard (removed from play while carried): the transport only lets go of it.
        transport.carriedPassenger = nullptr;
        resetTransfer(transport);
        return;
    }
    int column = transport.cellX;
    int row = transport.cellY;
    bool found = false;
    // Each step moves on from the previous try rather than from the transport, so after ten tries
    // the team may stand up to ten cells away on each axis; a taken cell is never used.
    for (int attempt = 0; attempt < kDismountTries && !found; ++attempt) {
        column += randomStep();
        row += randomStep();
        found = !isCellTakenFor(*this, team, column, row);
    }
    if (!found)
        return;  // still aboard; a running dismount tries again next frame
    hqLineTimer = 0.0f;

    transport.carriedPassenger = nullptr;
    resetTransfer(transport);

    team.placeOnCell(*this, column, row);
    team.side -= 1;
    const bool sideA = team.side == SIDE_A;
    // The occupancy record learns whether the enemy could already see the team; its own side sees
    // it at once, with a spotted timer of 1.
    const bool seenByEnemy = sideA ? team.visibleToSideB != 0 : team.visibleToSideA != 0;
    updateCellOccupancy(*this, column, row, 1, team.side, seenByEnemy, team.isVehicle != 0);
    team.snapToCellCentre();
    const std::uint8_t terrainCode = cells[row][column].terrain;
    team.setTerrainSpeedFactor(terrainTypes.effectiveSpeedFactor[terrainCode][team.isVehicle ? 1 : 0], *this);
    team.destX = column;
    team.destY = row;
    if (sideA) {
        team.spottedTimerA = 1.0f;
        team.visibleToSideA = 1;
    } else if (team.side == SIDE_B) {
        team.spottedTimerB = 1.0f;
        team.visibleToSideB = 1;
    }
    team.flashLocated = 0;
    team.coverState = COVER_NONE;
    team.defiladeHeading = -1.0f;

    // In battle it arrives with signatures of 1 and no observation, and each weapon waits its
    // emplace delay (a negative delay reads as 0); in deployment a prepared position at its cell
    // puts it dug in at once.
    if (mode == GAMEMODE_BATTLE) {
        team.arrived = 1;
        team.signatureOpen = 1.0f;
        team.signatureCover = 1.0f;
        team.observationFactor = 0.0f;
        // Off the vehicle its weapons must be set up again before they fire.
        for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS && team.weapons[slot]; ++slot)
            team.emplaceTimer[slot] = std::max(team.weapons[slot]->emplaceDelay, 0.0f);
        detectContaminationBy(team);
        detectObstaclesBy(team);
    } else if (mode == GAMEMODE_DEPLOYMENT && hasPreparedPosition(*this, team, column, row)) {
        team.coverState = COVER_DUG_IN;
    }
}
