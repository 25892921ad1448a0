// Formation upkeep and member orders: pacing, contact halts, leader, fire settings, transports.
#include "formations/formation.h"

#include "database/army.h"
#include "database/database_words.h"
#include "database/weapon_type.h"
#include "platform/random.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/area_fire.h"
#include "simulation/command_links.h"
#include "simulation/smoke_dischargers.h"
#include "simulation/unit.h"
#include "terrain/spotting.h"

#include <algorithm>

namespace {

// Pace limit handed to every follower when none is still on its way, so it acts as no cap at all.
constexpr float kNoPace = 9999999.0f;

// A member counts as in contact if it has a contact with either a unit or an aircraft.
bool hasContact(const Unit& member)
{
    return member.contactUnit || member.contactAircraft;
}

// At its destination cell with no order of its own left.
bool hasArrived(const Unit& member)
{
    return member.destX == member.cellX && member.destY == member.cellY && !member.hasWaypoint();
}

// Only a running battle, neither time-stopped nor paused, lets formations start, assemble or pace
// their members.
bool battleRuns(const World& world)
{
    return world.mode == GAMEMODE_BATTLE && !world.timeStopped && !world.paused;
}

bool groupTypeIsOneOf(int groupType, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), groupType) != types.end();
}

}  // namespace

// No army for the side means no delay. Otherwise the army's delay depends on the scenario date and
// on the order's queue position.
float sideCommandDelay(const World& world, int side, int position)
{
    const Army* army = armyOfSide(world, side);
    return army ? army->commandDelayAt(world.year, world.month, position) : 0.0f;
}

// ---- Per frame ----------------------------------------------------------------------

bool Formation::update(float dtGame, World& world)
{
    // Every queued delay runs down at once, not only the head's.
    if (world.mode == GAMEMODE_BATTLE && !world.timeStopped) {
        // The queue ends at its first ORDER_NONE entry. Delays never drop below zero, and
        // stepWaypoints only starts a head whose delay is exactly zero.
        for (Waypoint& waypoint : waypoints) {
            if (waypoint.type == ORDER_NONE)
                break;
            waypoint.delay = std::max(waypoint.delay - dtGame, 0.0f);
        }
    }
    // When no member standing on the map still follows the formation, the first member standing on
    // the map becomes leader instead.
    if (!recountMembers(world))
        chooseLeader(true);
    if (memberCount < 1)
        deselect(world);
    // Counting, leader choice and selection upkeep run in every mode. The move phases below only
    // run in a running battle, in the order pending start, then assembling, then moving.
    if (!battleRuns(world))
        return true;
    if (startPending)
        startAssembling(world);
    else if (assembling)
        finishAssembling(world);
    if (moving)
        keepPace(world);
    return true;
}

// Rebuilds the count, the position and the leader from scratch each frame. The members list is
// packed, so the scan stops at its first null.
bool Formation::recountMembers(World& world)
{
    posX = 0.0f;
    posY = 0.0f;
    cellX = 0;
    cellY = 0;
    // Members standing on the map are counted even when they no longer follow the formation, so
    // memberCount can exceed followingCount.
    memberCount = 0;
    leaderIndex = 0;
    if (selected)
        world.statePanelShown = 0;
    bool leaderFound = false;
    int turreted = 0;
    for (std::size_t i = 0; i < members.size() && members[i]; ++i) {
        Unit& member = *members[i];
        if (!member.standsOnMap())
            continue;
        ++memberCount;
        if (!member.followsFormation)
            continue;
        // The formation is selected as a whole.
        if (selected)
            member.clearSelected(world);
        // The first follower found leads, and every later follower has its leader flag cleared.
        member.isLeader = leaderFound ? 0 : 1;
        if (!leaderFound) {
            leaderFound = true;
            takeLeaderPlace(member, static_cast<int>(i));
        }
        if (member.hasTurret) {
            // Turreted followers take observation sectors in list order. The first gets row 0 and
            // the rest alternate between rows 1 and 2 (see sectorRow).
            const std::array<float, 2>& arcs = sectorArcs[static_cast<std::size_t>(sectorRow(turreted))];
            member.scanLimitLeft = arcs[0];
            member.scanLimitRight = arcs[1];
            ++turreted;
        }
    }
    // False when no follower stands on the map. The caller then falls back to any member standing
    // on the map.
    return leaderFound;
}

void Formation::takeLeaderPlace(const Unit& leader, int index)
{
    posX = leader.posX;
    posY = leader.posY;
    // The formation's cell comes from the leader's path cell, not from its current cell.
    cellX = leader.pathCellX;
    cellY = leader.pathCellY;
    leaderIndex = index;
}

// The members form up around the leader, facing the destination, before the move itself.
void Formation::startAssembling(World& world)
{
    // Runs once per move: startPending is cleared here and assembling is set, so the next frames
    // go to finishAssembling.
    startPending = 0;
    assembling = 1;
    // March and free shapes skip forming up. A formation already at its destination also skips it.
    if (shape != FORMATION_MARCH && shape != FORMATION_FREE && (cellX != destX || cellY != destY))
        planMove(cellX, cellY, false, -1, -1, -1, -1, true, false, world);
}

void Formation::finishAssembling(World& world)
{
    // Waits until every follower is at its destination with no waypoint left. Members that stopped
    // following do not hold the move up.
    if (!std::all_of(members.begin(), members.end(),
                     [](const Unit* member) { return !isFollower(member) || hasArrived(*member); }))
        return;
    assembling = 0;
    moving = 1;
    // A contact or scout move that already has a follower in contact never starts moving.
    if ((order == ORDER_CONTACT || order == ORDER_SCOUT) && followerHasContact()) {
        haltOnContact(world);
        moving = 0;
    } else {
        // A move onto the leader's own cell still re-forms the members around it.
        planMove(destX, destY, true, -1, -1, -1, -1, true, true, world);
    }
}

// The members keep the pace of the slowest one still on its way; an unload move waits for
// every team to leave its transport.
void Formation::keepPace(World& world)
{
    // Start from kNoPace and lower it to the slowest follower still under way. For example, speed
    // limits of 8, 5 and 12 with the 12 arrived give a pace of 5.
    float pace = kNoPace;
    bool allArrived = true;
    bool anyFollower = false;
    for (Unit* member : members) {
        if (!isFollower(member))
            continue;
        anyFollower = true;
        bool arrived = hasArrived(*member);
        // An arrived transport still carrying a team counts as under way, so the unload move only
        // ends once every team is out.
        if (order == ORDER_UNLOAD && arrived && member->carriedUnitId() != 0) {
            arrived = false;
            member->unloadTimer = 300.0f;
            // Only a steady member starts dismounting, and only once. Its transfer clock restarts
            // and any boarding is cancelled.
            if (member->moraleState == MORALE_STEADY && !member->dismounting) {
                member->dismounting = 1;
                member->transferClock = 0.0f;
                member->boarding = 0;
            }
        }
        if (!arrived) {
            allArrived = false;
            // An unload move passes false, so transports unloading are not held to the same limit
            // as a normal move.
            pace = std::min(pace, member->currentSpeedLimit(order != ORDER_UNLOAD));
        }
    }
    for (Unit* member : members) {
        if (isFollower(member))
            member->paceLimit = pace;
    }
    bool halted = false;
    if ((order == ORDER_CONTACT || order == ORDER_SCOUT) && followerHasContact()) {
        haltOnContact(world);
        // A scout contact drops the queue but does not end the move. Only a contact move halts
        // here.
        halted = order == ORDER_CONTACT;
    }
    if (allArrived || halted) {
        moving = 0;
        // A formation with no followers left also drops its queued orders, so it does not start
        // them for nobody.
        if (!anyFollower)
            clearWaypoints();
    }
}

bool Formation::followerHasContact() const
{
    return std::any_of(members.begin(), members.end(),
                       [](const Unit* member) { return isFollower(member) && hasContact(*member); });
}

// The queue is dropped and the members stop, except that scouts in contact finish their
// moves. A contact may be an enemy the side has not seen yet, so the player is told why
// the move ended.
void Formation::haltOnContact(World& world)
{
    // Only side A's contact halts produce a message, and scout contacts never do.
    if (order == ORDER_CONTACT && side == SIDE_A)
        world.postMessage(title() + " halts on contact", MESSAGE_COLOR_YELLOW, cellX, cellY);
    clearWaypoints();
    for (Unit* member : members) {
        // A scout in contact keeps its own waypoints and finishes its move. Every other follower
        // stops where it is.
        if (isFollower(member) && !(order == ORDER_SCOUT && hasContact(*member)))
            member->stop(world);
    }
}

void Formation::stepWaypoints(World& world)
{
    // The head is copied because popWaypoint reorders the queue before the switch is done with it.
    const Waypoint head = waypoints.front();
    // A head only starts while the battle runs, when it is enabled and its delay has run out, and
    // when no move is pending, assembling or moving.
    if (!battleRuns(world) || !head.enabled || head.delay != 0.0f || head.type == ORDER_NONE || moving ||
        assembling || startPending)
        return;
    if (world.computerOpponent && side == SIDE_B)
        setPathType(opponentPathType(world, head));
    // The order falls back to advance, so a defend or rotate head leaves the formation with an
    // advance order.
    order = ORDER_ADVANCE;
    // Contacts from the last leg are cleared so they cannot halt the new move at once.
    clearContact();
    switch (head.type) {
    case ORDER_ADVANCE:
    case ORDER_REVERSE:
    case ORDER_CONTACT:
    case ORDER_SCOUT:
    case ORDER_FAST:
    case ORDER_UNLOAD:
        order = head.type;
        startMove(head.x, head.y, world, false);
        break;
    case ORDER_DEFEND:
    case ORDER_ROTATE:
        faceHeadWaypoint(world, head, head.type == ORDER_DEFEND);
        break;
    default:
        break;
    }
    popWaypoint();
}

void Formation::faceHeadWaypoint(World& world, const Waypoint& head, bool defend)
{
    // The heading points from the formation's position to the centre of the head's cell.
    heading = bearing(posX, posY, world.cellCentre(head.x), world.cellCentre(head.y));
    // A defend head passes the cell as the point to defend, and a rotate head passes it as the
    // point to face. In both cases the members form up on the formation's own cell.
    if (defend)
        formUpAt(cellX, cellY, world, head.x, head.y, -1, -1, false);
    else
        formUpAt(cellX, cellY, world, -1, -1, head.x, head.y, false);
}

// The computer's foot soldiers creep through cover when they attack, or when they head
// into side A's zone; everyone else takes the quickest way.
int Formation::opponentPathType(const World& world, const Waypoint& head) const
{
    const std::array<int, 4>& zone = world.zoneA;
    // The zone is half-open on each axis. With a zone of {10, 0, 20, 30}, column 19 is inside and
    // column 20 is outside.
    const bool intoZoneA = zone[0] <= head.x && head.x < zone[2] && zone[1] <= head.y && head.y < zone[3];
    const bool footTroops = groupTypeIsOneOf(groupType, {GROUPTYPE_INF_FOOT, GROUPTYPE_RECON_INF, GROUPTYPE_HQ_INF,
                                                         GROUPTYPE_MORTAR_INF, GROUPTYPE_ENGINEER_INF});
    if ((world.mission == MISSION_ADVANCE || intoZoneA) && footTroops)
        return PATH_COVERED;
    return PATH_QUICKEST;
}

void Formation::computeWaypointDelays(World& world)
{
    // Each queued order waits longer the further back it sits. Its delay is the side's delay for
    // that position times the formation's command link level for that order type.
    for (std::size_t i = 0; i < waypoints.size() && waypoints[i].type != ORDER_NONE; ++i) {
        waypoints[i].delay = sideCommandDelay(world, side, static_cast<int>(i)) *
                             commandLinkLevel(world, nullptr, this, waypoints[i].type);
    }
}

// ---- Members and leader -------------------------------------------------------------

bool Formation::chooseLeader(bool anyMember)
{
    // With anyMember false only followers can lead. With it true, any member standing on the map
    // can. The scan stops at the first null.
    leaderIndex = 0;
    bool found = false;
    for (std::size_t i = 0; i < members.size() && members[i]; ++i) {
        Unit& member = *members[i];
        if (!member.standsOnMap() || (!anyMember && !member.followsFormation))
            continue;
        member.isLeader = found ? 0 : 1;
        if (!found)
            takeLeaderPlace(member, static_cast<int>(i));
        found = true;
    }
    return found;
}

bool Formation::releaseMember(int unitId, World& world)
{
    // Only the first entry with a matching id is released. An unknown id changes nothing but still
    // re-chooses the leader.
    const auto found = std::find_if(members.begin(), members.end(),
                                    [unitId](const Unit* member) { return member && member->id == unitId; });
    if (found != members.end()) {
        Unit& unit = **found;
        unit.isLeader = 0;
        unit.resetTurret(world);
        unit.formationPaced = 0;
        unit.followsFormation = 0;
        // The computer's infantry and engineers go on by themselves, the teams through cover.
        const bool footTroops = groupTypeIsOneOf(groupType, {GROUPTYPE_INF_FOOT, GROUPTYPE_INF_MECH,
                                                             GROUPTYPE_ENGINEER_INF, GROUPTYPE_ENGINEER_MECH});
        if (world.computerOpponent && (unit.side == SIDE_B || unit.side == SIDE_B_PASSENGER) &&
            (world.mission == MISSION_MEETING || world.mission == MISSION_DEFEND) && footTroops) {
            if (!unit.isVehicle)
                unit.pathType = PATH_COVERED;
            unit.aiReleased = 1;
        }
        // Later members shift down one slot and the freed last slot becomes null. This keeps the
        // list packed for loops that stop at the first null.
        std::move(found + 1, members.end(), found);
        members.back() = nullptr;
    }
    // A follower is preferred as the new leader; any member standing on the map is the fallback.
    // The result is false only when none stands on the map.
    return chooseLeader(false) || chooseLeader(true);
}

bool Formation::lacksUnit(const Unit& unit) const
{
    return std::none_of(members.begin(), members.end(),
                        [&unit](const Unit* member) { return member && member->id == unit.id; });
}

int Formation::followingCount() const
{
    return static_cast<int>(std::count_if(members.begin(), members.end(), isFollower));
}

int Formation::vehicleCount() const
{
    return static_cast<int>(std::count_if(members.begin(), members.end(), [](const Unit* member) {
        return isFollower(member) && member->isVehicle;
    }));
}

bool Formation::isMixed() const
{
    const int vehicles = vehicleCount();
    // Mixed means some, but not all, followers are vehicles. For example, 2 vehicles out of 4
    // followers is mixed, and 0 or 4 is not.
    return vehicles > 0 && vehicles < followingCount();
}

bool Formation::isIdle() const
{
    // Any pending, assembling or moving phase, or a queued order at the head, counts as busy.
    if (moving || assembling || startPending || waypoints.front().type != ORDER_NONE)
        return false;
    return std::all_of(members.begin(), members.end(),
                       [](const Unit* member) { return !isFollower(member) || hasArrived(*member); });
}

bool Formation::hasEngagedMember() const
{
    return std::any_of(members.begin(), members.end(), [](const Unit* member) {
        // Only contacts that are operational and visible to side B count.
        return isFollower(member) && member->contactUnit && member->contactUnit->operational &&
               member->contactUnit->visibleToSideB;
    });
}

void Formation::select(World& world)
{
    // selectionChanged is only raised on a real change, here and in deselect.
    if (!selected)
        world.selectionChanged = 1;
    selected = 1;
    for (Unit* member : members) {
        // Selecting the formation drops the individual selection of side A followers, so one
        // selection covers the group.
        if (member && member->side == SIDE_A && member->followsFormation)
            member->clearSelected(world);
    }
}

void Formation::deselect(World& world)
{
    if (selected)
        world.selectionChanged = 1;
    selected = 0;
}

void Formation::stop(World& world)
{
    moving = 0;
    startPending = 0;
    assembling = 0;
    clearWaypoints();
    for (Unit* member : members) {
        // Followers stop and drop their orders. Members that have stopped following keep theirs.
        if (isFollower(member))
            member->stop(world);
    }
}

// ---- Standing orders ----------------------------------------------------------------

void Formation::setPathType(int type)
{
    // The formation's own path type is stored too, because moveMemberToSlot reads it to decide
    // whether to search near each slot.
    pathType = type;
    for (Unit* member : members) {
        if (isFollower(member))
            member->pathType = type;
    }
}

void Formation::setRateOfFire(int rof)
{
    for (Unit* member : members) {
        // Unlike most setters here, this also reaches members that are not standing on the map, as
        // long as they follow the formation.
        if (member && member->followsFormation)
            member->rateOfFire = rof;
    }
}

void Formation::setMemberMoveOrder(int moveOrder)
{
    // Scouts move at a quarter share, fast moves at a full share, and every other order at half.
    const float share = moveOrder == ORDER_SCOUT ? 0.25f : moveOrder == ORDER_FAST ? 1.0f : 0.5f;
    for (Unit* member : members) {
        if (isFollower(member)) {
            member->moveOrder = moveOrder;
            member->speedShare = share;
        }
    }
}

void Formation::setEngagementRangeSoft(World& world, int refCol, int refRow, float cellPixels, bool clear,
                                       bool effective)
{
    for (Unit* member : members) {
        if (isFollower(member))
            member->setEngagementRangeSoft(memberRange(world, *member, refCol, refRow, cellPixels, clear, effective));
    }
}

void Formation::setEngagementRangeHard(World& world, int refCol, int refRow, float cellPixels, bool clear,
                                       bool effective)
{
    for (Unit* member : members) {
        if (isFollower(member))
            member->setEngagementRangeHard(memberRange(world, *member, refCol, refRow, cellPixels, clear, effective));
    }
}

// Each member keeps its own offset from the clicked point: its range runs from its screen
// position to the click moved by its cell's offset from the reference cell.
float Formation::memberRange(const World& world, const Unit& member, int refCol, int refRow, float cellPixels,
                             bool clear, bool effective)
{
    // Effective takes precedence over clear. Each returns its own negative marker, and only the
    // third case measures a distance.
    if (effective)
        return -2.0f;
    if (clear)
        return -1.0f;
    const platform::Pointf screen = member.screenPosition(world);
    // Example: a click at x 400, a member one column right of the reference column, and 16-pixel
    // cells give a point at x 416.
    const float pointX = static_cast<float>(world.mouseX) + static_cast<float>(member.cellX - refCol) * cellPixels;
    const float pointY = static_cast<float>(world.mouseY) + static_cast<float>(member.cellY - refRow) * cellPixels;
    // The screen distance is divided by the zoom and then by kWorldUnitsPerMetre.
    return distance(screen.x, screen.y, pointX, pointY) / world.zoom / kWorldUnitsPerMetre;
}

void Formation::orderIndirectFire(int ammunition, int rounds, bool addRounds, int targetX, int targetY,
                                  World& world, bool reportRefusals, FireTargetTally* tally)
{
    for (Unit* member : members) {
        if (!isFollower(member))
            continue;
        // A -2 in either coordinate cancels area fire for every follower, and no other settings
        // are applied.
        if (targetX == -2 || targetY == -2) {
            cancelAreaFire(*member);
            continue;
        }
        // A -1 argument keeps the member's own stored ammunition, column or row.
        const int ammo = ammunition != -1 ? ammunition : member->areaAmmoIndex;
        const int column = targetX != -1 ? targetX : member->areaTargetX;
        const int row = targetY != -1 ? targetY : member->areaTargetY;
        const int current = member->areaRounds == 10000 ? 0 : member->areaRounds;  // fire for effect counts 0
        // When adding, 3 stored rounds plus 2 gives 5. A stored fire-for-effect counts as 0, so
        // adding 2 gives 2.
        const int total = addRounds ? current + rounds : rounds;
        // Members that cannot fire at the cell are skipped. A refusal is reported or tallied only
        // for members not individually selected, so their own orders stand.
        if (column == -2 || row == -2 || !canFireAtCell(row, column, ammo, world, *member)) {
            if (reportRefusals && firesIndirect(*member) && !member->selected)
                reportFireOrderRefused(world, *member);
            if (tally && !member->selected)
                tally->refuse(*member, fireRefusalAt(row, column, ammo, world, *member));
            continue;
        }
        if (tally)
            tally->take();
        float delay = 0.0f;
        // Outside battle the targets take effect at once. In battle they wait half the
        // first-position command delay, scaled by the member's command link level.
        if (world.mode == GAMEMODE_BATTLE)
            delay = 0.5f * sideCommandDelay(world, side, 0) *
                    commandLinkLevel(world, member, nullptr, ORDER_FIRE_TARGET);
        setTargets(*member, ammo, column, total, row, delay, world);
    }
}

void Formation::cancelAreaFire(Unit& member)
{
    // Only a member that had a target has its first weapon's aim timer restarted. The timer is set
    // to that weapon's aim delay plus a random 0 to 0.999.
    if ((member.areaTargetX != -2 || member.areaTargetY != -2) && member.weapons[0])
        member.aimTimer[0] = member.weapons[0]->aimDelay + static_cast<float>(platform::rand() % 1000) / 1000.0f;
    member.areaTargetX = -2;
    member.areaTargetY = -2;
    member.areaRounds = 0;
}

void Formation::setSmokeGenerators(bool on)
{
    for (Unit* member : members) {
        if (isFollower(member))
            member->smokeGeneratorOn = on && member->hasSmokeGenerator ? 1 : 0;
    }
}

void Formation::popSmoke(World& world)
{
    for (Unit* member : members) {
        if (isFollower(member))
            popSmokeScreen(*member, world);
    }
}

void Formation::setUnloadOnContact(bool on)
{
    for (Unit* member : members) {
        if (isFollower(member))
            member->dismountOnContact = on ? 1 : 0;
    }
}

void Formation::clearContact()
{
    for (Unit* member : members) {
        if (member) {
            member->contactUnit = nullptr;
            member->contactAircraft = nullptr;
        }
    }
}

// ---- Passengers ---------------------------------------------------------------------

// Each empty transport takes the next team of its side after the one paired last, so no
// team is paired twice.
void Formation::assignTransports(bool assignOnly, World& world)
{
    // lastPaired only moves forward, so teams pair with transports in list order. A team before
    // the last paired one is never reconsidered.
    int lastPaired = -1;
    for (std::size_t t = 0; t < members.size(); ++t) {
        Unit* transport = members[t];
        // Only empty transports standing on the map take a team.
        if (!transport || !transport->standsOnMap() || !transport->isTransport || transport->carriedUnitId() != 0)
            continue;
        for (std::size_t p = static_cast<std::size_t>(lastPaired + 1); p < members.size(); ++p) {
            Unit* team = members[p];
            // A team of another side is passed over but stays available to a later transport.
            if (p == t || !team || !team->isPassenger || team->side != transport->side)
                continue;
            transport->mountTarget = team;
            lastPaired = static_cast<int>(p);
            // With assignOnly the pairing is only recorded in mountTarget and no embark happens.
            if (!assignOnly)
                world.embarkPassenger(*transport, *team);
            break;
        }
    }
}

bool Formation::unloadPassengers(bool now, World& world)
{
    bool dismounted = false;
    for (Unit* member : members) {
        // Only followers that are carrying a team are asked to dismount. The result says whether
        // any of those orders succeeded.
        if (isFollower(member) && member->carriedUnitId() != 0 && member->orderDismount(now, world))
            dismounted = true;
    }
    return dismounted;
}

void Formation::loadPassengers(bool now, World& world)
{
    for (Unit* member : members) {
        // Only empty followers that have a paired team, have not remounted yet and are not already
        // boarding get a mount order.
        if (isFollower(member) && member->mountTarget && !member->remountDone && member->carriedUnitId() == 0 &&
            !member->boarding)
            member->orderMount(nullptr, now, world);
    }
}

// ---- Opponent support ---------------------------------------------------------------

// Idle members that can turn face the enemy that one of them made contact with.
void Formation::turnTowardContact(const Unit& enemy, World& world)
{
    for (Unit* member : members) {
        // Members busy with area fire, a unit or aircraft target, or their own waypoints keep
        // their current task.
        if (!isFollower(member) || member->areaTargetX != -2 || member->areaTargetY != -2 || member->targetUnit ||
            member->targetAircraft || member->hasWaypoint())
            continue;
        const bool cannotTurnHull =
            member->effectiveTurnRate() == 0.0f || (member->immobilised && member->isVehicle);
        // A member whose hull cannot turn still turns if it has a turret.
        if (cannotTurnHull && !member->hasTurret)
            continue;
        // The delay always uses side B's command delay, whichever side the formation is on.
        const float delay = sideCommandDelay(world, SIDE_B, 0) * commandLinkLevel(world, member, nullptr, ORDER_ROTATE);
        member->addWaypoint(ORDER_ROTATE, true, enemy.cellX, enemy.cellY, delay);
    }
}

void World::releaseFromFormation(Unit& unit)
{
    // The unit's side comes from its owner flag. Only the first formation that matches both id and
    // side is searched.
    const int side = unit.ownerIsSideA ? SIDE_A : SIDE_B;
    for (auto& formation : formations) {
        if (formation->id == unit.formationId && formation->side == side) {
            formation->releaseMember(unit.id, *this);
            return;
        }
    }
}

// Orders pass to a unit by voice from a nearby member with a radio, or by sight a little
// further.
bool World::friendlyUnitNear(const Unit& unit, const Formation& formation)
{
    constexpr float kVoiceReach = 150.0f;  // metres
    constexpr float kSightReach = 300.0f;
    // A buttoned-up unit, or one off the map, never counts as reachable.
    if (unit.buttonedUp || !unit.standsOnMap())
        return false;
    for (const Unit* member : formation.members) {
        // Only a different member of the same side, with a radio and not buttoned up, can pass
        // orders.
        if (!member || member->id == unit.id || member->side != unit.side || !member->hasRadio || member->buttonedUp)
            continue;
        const float metres = distance(unit.posX, unit.posY, member->posX, member->posY) * kMetresPerWorldUnit;
        // Within 150 m distance alone is enough. Between 150 and 300 m the member must also be
        // able to spot the unit.
        if (metres <= kVoiceReach || (metres <= kSightReach && canSpotUnit(*member, *this, unit, -1) > 0.0f))
            return true;
    }
    return false;
}

bool isFollower(const Unit* member)
{
    // A member counts as following only if it exists, stands on the map and follows the formation.
    // Most loops here use this test.
    return member && member->standsOnMap() && member->followsFormation;
}
