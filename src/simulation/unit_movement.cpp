// Unit movement: hull and turret headings, driving along a path, entering new cells, halting and meeting obstacles.
#include "simulation/unit_movement.h"

#include "database/army.h"
#include "firesupport/aircraft.h"
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/trp_coverage.h"
#include "platform/random.h"
#include "screen/particle.h"
#include "screen/sound_event.h"
#include "screen/sprite_effect.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/heading_turn.h"
#include "simulation/identification_level.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kDustSpeed = 3.0f;      // world units per second
constexpr float kWalkFrameMs = 100.0f;
constexpr int kSmokeNeither = -1;       // a side code that makes an effect known to neither side
constexpr int kTrailSmoke = 50;
constexpr float kGeneratorInterval = 10.0f;

void pointFrom(const Unit& unit, float heading, float reach, float& x, float& y)
{
    x = unit.posX + std::sin(heading * kDegreesToRadians) * reach;
    y = unit.posY - std::cos(heading * kDegreesToRadians) * reach;
}

// The heading the hull is to take: along the way to the step target (backwards in
// reverse), at the target when the main gun must be laid with the hull, or the facing
// order of an idle unit.
void chooseHullHeading(Unit& unit, bool hullAim)
{
    if (unit.moving && !unit.immobilised && unit.effectiveTurnRate() != 0.0f) {
        if (!hullAim) {
            const float way = bearing(unit.posX, unit.posY, unit.stepTargetX, unit.stepTargetY);
            unit.desiredHullHeading = wrapHeading(unit.moveOrder == ORDER_REVERSE ? way + 180.0f : way);
        } else if (!unit.isWheeled) {
            if (unit.targetUnit)
                unit.desiredHullHeading = bearing(unit.posX, unit.posY, unit.targetUnit->posX, unit.targetUnit->posY);
            else if (unit.targetAircraft)
                unit.desiredHullHeading =
                    bearing(unit.posX, unit.posY, unit.targetAircraft->posX, unit.targetAircraft->posY);
        }
    }
    if (unit.facingOrder != -1.0f && !unit.moving && !hullAim && unit.obstacleCrossing == 0 && !unit.targetUnit &&
        !unit.targetAircraft)
        unit.desiredHullHeading = unit.facingOrder;
}

// Rough ground and a bogged hull turn more slowly; a turret that is not stabilised in two
// planes turns with the hull.
void turnHull(Unit& unit, float dt)
{
    unit.turning = 0;
    const float rate = unit.effectiveTurnRate();
    if (unit.desiredHullHeading == unit.hullHeading || (unit.isVehicle && unit.immobilised) || rate == 0.0f)
        return;
    unit.turning = 1;
    const float turned = turnTowards(unit.hullHeading, unit.desiredHullHeading, rate * dt * unit.cellSpeedFactor);
    if (unit.hasTurret && !unit.twoPlaneStabilization)
        unit.turretHeading = wrapHeading(unit.turretHeading + turned);
    if (unit.hullHeading == unit.desiredHullHeading)
        unit.turning = 0;
}

void walkAnimation(Unit& unit, float dt)
{
    platform::Sprite* picture = unit.movingSprite;
    if (!picture || picture->getFrameCount() <= 1)
        return;
    const float cycle = kWalkFrameMs * static_cast<float>(picture->getFrameCount());
    unit.walkAnimationMs = std::fmod(unit.walkAnimationMs + dt * 1000.0f, cycle);
    picture->setFrame(static_cast<int>(unit.walkAnimationMs / kWalkFrameMs));
}

// A vehicle the player sees and knows throws up dust behind it every few units driven,
// and clods ahead of it while it ploughs through an obstacle.
void raiseDustTrail(Unit& unit, float dt, World& world)
{
    if (!unit.visibleToSideA || unit.identifiedBySideA != IDENTIFICATION_FULL || unit.speed <= kDustSpeed)
        return;
    unit.trailTimer += unit.speed * dt;
    if (unit.trailTimer < unit.trailInterval)
        return;
    unit.trailTimer = 0.0f;
    if (!(world.dustFactor > 0.0f) || !isOnMap(world, unit.cellX, unit.cellY) ||
        world.terrainTypes.isWater[world.cells[unit.cellY][unit.cellX].terrain])
        return;
    float behindX = 0.0f;
    float behindY = 0.0f;
    pointFrom(unit, wrapHeading(unit.hullHeading + 180.0f), 5.0f, behindX, behindY);
    for (const float side : {90.0f, -90.0f}) {
        const float heading = wrapHeading(unit.hullHeading + side) * kDegreesToRadians;
        world.spawnSpriteEffect(SPRITE_EFFECT_DUST, behindX + std::sin(heading) * 2.0f,
                                behindY - std::cos(heading) * 2.0f, 1.0f, 1.0f);
    }
    if (unit.obstacleCrossing == 0)
        return;
    for (const float side : {10.0f, -10.0f}) {
        float x = 0.0f;
        float y = 0.0f;
        pointFrom(unit, wrapHeading(unit.hullHeading + side), 10.0f, x, y);
        world.spawnSpriteEffect(SPRITE_EFFECT_DUST, x, y, 1.0f, 1.0f);
    }
}

// The speed the unit drives at on this cell: its share of the limit, less for fatigue,
// breaching and bogging (Unit::currentSpeedLimit), less again under fire, held to the
// formation's pace; Unit::speedRatio is the share of the attainable speed it uses.
float speedWanted(Unit& unit, bool hullAim)
{
    unit.attainableSpeed = 0.0f;
    unit.speedRatio = 0.0f;
    float base = hullAim ? 0.0f : unit.currentSpeedLimit(true);
    float wanted = base;
    const float suppressed = (unit.suppression / 100.0f) * wanted;
    wanted -= suppressed - (unit.training / 100.0f) * suppressed * 0.5f;
    if (unit.formationPaced) {
        wanted = std::min(wanted, unit.paceLimit);
        base = std::min(base, unit.paceLimit);
    }
    if (!unit.isVehicle && unit.guidingMissile && !unit.guidingFireAndForget) {
        wanted = 0.0f;
        base = 0.0f;
    }
    if (unit.attainableSpeed != 0.0f)
        unit.speedRatio = base / unit.attainableSpeed;
    return wanted;
}

void accelerate(Unit& unit, float wanted, float dt)
{
    const float change = unit.accelerationPx * dt;
    if (unit.speed < wanted)
        unit.speed = std::min(unit.speed + change, wanted);
    else if (unit.speed > wanted)
        unit.speed = std::max(unit.speed - change, wanted);
}

bool raisesDust(const World& world, std::uint8_t terrain)
{
    const bool dusty = world.dustFactor > 0.1f || (world.dustFactor == 0.1f && terrain == TERRAIN_DIRT_ROAD);
    return dusty && terrain != TERRAIN_WATER && terrain != TERRAIN_PAVED_ROAD && terrain != TERRAIN_PAVED;
}

void laySmokeOrDust(Unit& unit, World& world, std::uint8_t terrainLeft)
{
    if (unit.smokeGeneratorOn) {
        unit.laySmokeTrail(world, smokeKnownToSide(unit), kTrailSmoke);
        unit.smokeInterval = kGeneratorInterval;
    } else if (unit.isVehicle && raisesDust(world, terrainLeft)) {
        const int strength = std::min(kTrailSmoke, static_cast<int>(unit.exposureOpen * unit.speedShare * 50.0f * 0.5f));
        unit.laySmokeTrail(world, smokeKnownToSide(unit), strength);
    }
}

bool mayFireOutsideTrps(const World& world)
{
    if (world.armyB <= 0 || world.armyB >= static_cast<int>(world.armies.size()))
        return false;
    const Army* army = world.armies[static_cast<std::size_t>(world.armyB)].get();
    return army && army->artyAIFireOutsideTRPAt(world.year, world.month);
}

// A breach is done once the unit leaves the obstacle's cell: the gap is open. The
// computer, when it knew the obstacle, may shell the gap and sow it with mines again.
void endBreach(Unit& unit, World& world, int column, int row)
{
    const Obstacle* obstacle = isOnMap(world, column, row) ? world.cells[row][column].obstacle : nullptr;
    const bool knownToB = obstacle && obstacle->knownToB;
    world.removeObstacleAt(column, row);
    unit.obstacleCrossing = 0;
    if (!world.computerOpponent || unit.side != SIDE_A || world.freeTubesB <= 0 || !knownToB)
        return;
    const bool advancing = world.mission == MISSION_ADVANCE;
    if (platform::rand() % 2 == 0 && world.artilleryAmmoB[ARTY_AMMO_HE] > 0 && advancing &&
        (mayFireOutsideTrps(world) || trpCoverageAt(world, ARTY_AMMO_HE, column, row, false) == 1))
        world.requestAiFireMission(column, row, ARTY_AMMO_HE, 4, 4, 0.0f, AI_PATTERN_3_BY_3);
    if (platform::rand() % 2 == 0 && world.artilleryAmmoB[ARTY_AMMO_MINES] > 0 && advancing &&
        trpCoverageAt(world, ARTY_AMMO_MINES, column, row, false) == 1)
        world.requestAiFireMission(column, row, ARTY_AMMO_MINES, 4, 4, 0.0f, AI_PATTERN_3_BY_3);
}

// A vehicle off the roads may bog down for good: the less mobile it is, the harder it is
// driven and the softer the ground, the likelier. Not while a penetration is already set
// off (this cell's obstacle, or any earlier entry's waiting for a frame's end).
void rollBogging(Unit& unit, const World& world)
{
    if (!unit.isVehicle || unit.hazardPenetration != 0.0f ||
        world.terrainTypes.isRoad[world.cells[unit.cellY][unit.cellX].terrain])
        return;
    const float t = unit.terrainSpeedFactor;
    float odds = unit.offroadMobility / 100.0f * 150000.0f * (1.0f - 0.5f * unit.speedShare) * t * t * t;
    if (unit.bogged)
        odds *= 0.5f;
    const int n = std::max(static_cast<int>(std::clamp(odds, 0.0f, 2.0e9f)), 1);
    if (platform::rand() % n == 0)
        unit.hazardPenetration = -1.0f;
}

bool insideZone(const std::array<int, 4>& zone, int column, int row)
{
    return zone[0] <= column && column < zone[2] && zone[1] <= row && row < zone[3];
}

void enterNextCell(Unit& unit, World& world)
{
    const int leftColumn = unit.cellX;
    const int leftRow = unit.cellY;
    const std::uint8_t terrainLeft =
        isOnMap(world, leftColumn, leftRow) ? world.cells[leftRow][leftColumn].terrain : std::uint8_t{TERRAIN_PLAIN};
    laySmokeOrDust(unit, world, terrainLeft);
    if (unit.obstacleCrossing != 0)
        endBreach(unit, world, leftColumn, leftRow);

    const bool seen = unit.isSeenByEnemy();
    const bool vehicle = unit.isVehicle != 0;
    openCellUnlessHeld(world, unit, leftColumn, leftRow);
    unit.placeOnCell(world, unit.pathCellX, unit.pathCellY);
    updateCellOccupancy(world, unit.cellX, unit.cellY, 1, unit.side, seen, vehicle);
    if (!isOnMap(world, unit.cellX, unit.cellY))
        return;
    const std::uint8_t terrain = world.cells[unit.cellY][unit.cellX].terrain;
    unit.setTerrainSpeedFactor(world.terrainTypes.effectiveSpeedFactor[terrain][vehicle ? 1 : 0], world);

    world.detectContaminationBy(unit);
    world.detectObstaclesBy(unit);
    world.unitVsObstacle(unit);
    rollBogging(unit, world);

    // The first enemy vehicle in the player's zone sends the computer's helicopters in;
    // its scouts do not give the game away.
    if (world.computerOpponent && !world.aiHelicoptersScheduled && !unit.ownerIsSideA && !unit.isReconUnit() &&
        insideZone(world.zoneA, unit.cellX, unit.cellY))
        world.scheduleAiHelicopterFlights();
}

// The end of a step: the unit stands, and a transport at the end of an unloading move puts
// its team down.
void comeToRest(Unit& unit)
{
    unit.setMoving(false);
    unit.arrived = 1;
    if (unit.moveOrder == ORDER_UNLOAD && unit.cellX == unit.destX && unit.cellY == unit.destY)
        unit.unloadAtDestination();
}

void markObstacleKnown(Obstacle& obstacle, int side)
{
    if (side == SIDE_A)
        obstacle.knownToA = 1;
    else if (side == SIDE_B)
        obstacle.knownToB = 1;
}

// A mine may go off under the unit: a penetration and soft damage for the damage model,
// a blast, a bang and debris.
void mineBlast(World& world, Unit& unit, Obstacle& obstacle)
{
    if (platform::rand() % 3 != 0)
        return;
    unit.hazardPenetration = static_cast<float>(platform::rand() % kMostMinePenetration + 1);
    unit.hazardSoftDamage = static_cast<float>(platform::rand() % kMostMineSoftDamage + 1);
    markObstacleKnown(obstacle, unit.side);
    world.spawnSpriteEffect(SPRITE_EFFECT_MINE_BLAST, unit.posX, unit.posY, 1.0f, 1.0f);
    world.playSound(unit.posX, unit.posY, -3.2f, SOUND_EVENT_EXPLOSION_9);
    if (!unit.isVehicle) {
        world.spawnSpriteEffect(SPRITE_EFFECT_SMOKE_PUFF, unit.posX, unit.posY, 1.0f, 1.0f);
        return;
    }
    for (int piece = 0; piece < 10; ++piece) {
        const float heading = static_cast<float>(platform::rand() % 360);
        const float speed = static_cast<float>(platform::rand() % 10 + 5);
        world.spawnParticle(unit.posX, unit.posY, heading, speed, PARTICLE_DEBRIS);
    }
}

// A cell a halted unit may take where it stands: on the map, open to it by the terrain and
// by both sides' layers (as every cell a unit enters next), and no other unit stands on it
// or drives to it.
bool mayTakeCellStoodIn(const World& world, const Unit& unit, int column, int row)
{
    if (!isOnMap(world, column, row))
        return false;
    if ((readsBlockedLayer(unit) ? world.blockedAny : world.occupiedAny)[column][row] != 0 ||
        isCellTakenFor(world, unit, column, row))
        return false;
    return !isCellHeldByAnother(world, unit, column, row);
}

// A unit that has not crossed into its path cell keeps its own: the path cell opens again
// and a destination on it comes back to the cell.
void giveUpPathCell(Unit& unit, World& world)
{
    openCellUnlessHeld(world, unit, unit.pathCellX, unit.pathCellY);
    if (unit.destX == unit.pathCellX && unit.destY == unit.pathCellY) {
        unit.destX = unit.cellX;
        unit.destY = unit.cellY;
    }
    unit.pathCellX = unit.cellX;
    unit.pathCellY = unit.cellY;
}

// Whether the coordinate lies in the cell's span along one axis, widened by the reach on
// either side.
bool liesAlongCell(float coordinate, int cell, float reach)
{
    return coordinate >= static_cast<float>(cellCorner(cell)) - reach &&
           coordinate < static_cast<float>(cellCorner(cell + 1)) + reach;
}

// The cell whose square holds the coordinate, counting cells off the map too.
int cellStoodIn(float coordinate)
{
    return static_cast<int>(std::floor(coordinate / kCellSizeF));
}

}  // namespace

int smokeKnownToSide(const Unit& unit)
{
    if (unit.visibleToSideA && !unit.visibleToSideB)
        return SIDE_A;
    if (unit.visibleToSideB && !unit.visibleToSideA)
        return SIDE_B;
    return kSmokeNeither;
}

bool hasCrossedIntoPathCell(const Unit& unit)
{
    const bool betweenCells = unit.pathCellX != unit.cellX || unit.pathCellY != unit.cellY;
    return betweenCells && liesAlongCell(unit.posX, unit.pathCellX, 0.0f) &&
           liesAlongCell(unit.posY, unit.pathCellY, 0.0f);
}

bool standsWithinReachOfCell(const Unit& unit, int column, int row)
{
    return liesAlongCell(unit.posX, column, kArrivalReach) && liesAlongCell(unit.posY, row, kArrivalReach);
}

float outsideCellSquare(const Unit& unit, int column, int row)
{
    return std::max(outsideCellSpan(unit.posX, unit.posX, column), outsideCellSpan(unit.posY, unit.posY, row));
}

void setDownWithinReachOfCell(Unit& unit)
{
    if (standsWithinReachOfCell(unit, unit.cellX, unit.cellY))
        return;
    // A world unit short of the reach's edge, so that the reach holds after rounding.
    const float reach = kArrivalReach - 1.0f;
    const auto clamped = [reach](float coordinate, int cell) {
        return std::clamp(coordinate, static_cast<float>(cellCorner(cell)) - reach,
                          static_cast<float>(cellCorner(cell + 1)) + reach);
    };
    unit.posX = clamped(unit.posX, unit.cellX);
    unit.posY = clamped(unit.posY, unit.cellY);
}

bool holdsCells(const Unit& unit) { return unit.standsOnMap() || unit.isAbandonedHull(); }

bool drivesToAnotherCell(const Unit& unit)
{
    return unit.standsOnMap() && (unit.pathCellX != unit.cellX || unit.pathCellY != unit.cellY);
}

bool isCellHeldByAnother(const World& world, const Unit& unit, int column, int row)
{
    for (const auto& owned : world.units) {
        const Unit& other = *owned;
        if (&other == &unit || !holdsCells(other))
            continue;
        const bool stands = other.cellX == column && other.cellY == row;
        const bool drivesTo = drivesToAnotherCell(other) && other.pathCellX == column && other.pathCellY == row;
        if (stands || drivesTo)
            return true;
    }
    return false;
}

void openCellUnlessHeld(World& world, const Unit& unit, int column, int row)
{
    // An opened cell opens in both sides' layers whether the enemy sees the unit or not.
    if (!isCellHeldByAnother(world, unit, column, row))
        updateCellOccupancy(world, column, row, 0, unit.side, false, unit.isVehicle != 0);
}

void driveUnit(Unit& unit, float dt, World& world)
{
    const bool hullAim = unit.mainWeaponNeedsHullAim();
    chooseHullHeading(unit, hullAim);
    turnHull(unit, dt);
    if (!unit.moving || unit.immobilised)
        return;
    // A unit that moves leaves its dug-in or hull-down position.
    unit.defiladeHeading = -1.0f;
    unit.coverState = COVER_NONE;
    if (unit.isVehicle)
        raiseDustTrail(unit, dt, world);
    else
        walkAnimation(unit, dt);
    accelerate(unit, speedWanted(unit, hullAim), dt);

    const float heading =
        (unit.moveOrder == ORDER_REVERSE ? wrapHeading(unit.hullHeading + 180.0f) : unit.hullHeading) *
        kDegreesToRadians;
    unit.posX += std::sin(heading) * dt * unit.speed;
    unit.posY -= std::cos(heading) * dt * unit.speed;

    const bool onNodeCell = unit.cellX == unit.pathCellX && unit.cellY == unit.pathCellY;
    const bool arrived = std::fabs(unit.posX - unit.stepTargetX) < kArrivalReach &&
                         std::fabs(unit.posY - unit.stepTargetY) < kArrivalReach;
    if (arrived && !onNodeCell)
        enterNextCell(unit, world);
    unit.speedLastFrame = unit.speed;
    if (!arrived)
        return;
    // The path step of this frame sends it on to the next node at the speed it had. A unit
    // driving back into its own cell after a halt (haltWhereItStands) rests there.
    comeToRest(unit);
}

void Unit::haltWhereItStands(World& world)
{
    setStepTarget(posX, posY);
    if (!standsOnMap())
        return;
    const bool betweenCells = pathCellX != cellX || pathCellY != cellY;
    if (betweenCells && hasCrossedIntoPathCell(*this)) {
        // Across the border it takes the cell it stands in at once, as on reaching a step
        // target; left for a later frame, a unit that cannot move again would hold both.
        enterNextCell(*this, world);
        if (moving)
            comeToRest(*this);
        return;
    }
    if (betweenCells)
        giveUpPathCell(*this, world);
    if (standsWithinReachOfCell(*this, cellX, cellY)) {
        // It would have come to rest in its next frame, as on reaching a step target.
        if (moving && !immobilised)
            comeToRest(*this);
        return;
    }
    // Cutting a corner or swinging round it stands in a third cell: it takes that one, or
    // drives back into its own when it may not (off the map, closed by the terrain or by
    // either side's layers, or held by another unit).
    const int column = cellStoodIn(posX);
    const int row = cellStoodIn(posY);
    if (mayTakeCellStoodIn(world, *this, column, row)) {
        if (destX == cellX && destY == cellY) {
            destX = column;
            destY = row;
        }
        pathCellX = column;
        pathCellY = row;
        enterNextCell(*this, world);
        if (moving)
            comeToRest(*this);
        return;
    }
    if (immobilised || !(effectiveMaxSpeed() > 0.0f)) {
        setDownWithinReachOfCell(*this);
        if (moving && !immobilised)
            comeToRest(*this);
        return;
    }
    setStepTarget(world.cellCentre(cellX), world.cellCentre(cellY));
    setMoving(true);
}

void Unit::settleInCellStoodIn(World& world)
{
    if (!standsOnMap())
        return;
    int column = pathCellX;
    int row = pathCellY;
    if (!hasCrossedIntoPathCell(*this)) {
        if (standsWithinReachOfCell(*this, cellX, cellY))
            return;
        column = cellStoodIn(posX);
        row = cellStoodIn(posY);
        if (!mayTakeCellStoodIn(world, *this, column, row)) {
            setDownWithinReachOfCell(*this);
            return;
        }
        // Both cells it held are left behind: the path cell it drove to, as any halt short
        // of it gives it up, and its own below.
        openCellUnlessHeld(world, *this, pathCellX, pathCellY);
    }
    openCellUnlessHeld(world, *this, cellX, cellY);
    placeOnCell(world, column, row);
    // The cell it takes is closed as any cell it enters, until the loss or the rout lets
    // it go or keeps it: a team set down from it meanwhile must not land under a hull.
    updateCellOccupancy(world, column, row, 1, side, isSeenByEnemy(), isVehicle != 0);
}

void World::unitVsObstacle(Unit& unit)
{
    // A roll already waiting for a frame's end stands, whatever entry set it off: an earlier
    // one of this frame (an arrival, then a halt across the next border), a halt by the
    // orders between frames, or a halt after the resolution at the unit's frame end. This
    // entry sets nothing off over it.
    const bool rollWaiting = unit.hazardPenetration != 0.0f || unit.hazardSoftDamage != 0.0f;
    if (!isOnMap(*this, unit.cellX, unit.cellY))
        return;
    Obstacle* obstacle = cells[unit.cellY][unit.cellX].obstacle;
    if (!obstacle)
        return;
    if (unit.ignoresObstacles)
        unit.obstacleCrossing = obstacle->type;
    // The speed drops to the obstacle's at once.
    const float limit = unit.currentSpeedLimit(true);
    unit.speed = std::min(unit.speed, limit);
    if (rollWaiting)
        return;
    if (unit.obstacleCrossing != 0) {
        // A trained breaching crew seldom sets anything off.
        const int n = std::max((1 - static_cast<int>(unit.training / -100.0f * 9.0f)) * 10, 1);
        if (platform::rand() % n != 0) {
            markObstacleKnown(*obstacle, unit.side);
            return;
        }
    }
    switch (obstacle->type) {
    case OBSTACLE_MINES:
        mineBlast(*this, unit, *obstacle);
        break;
    case OBSTACLE_AT:
        if (platform::rand() % 6 == 0) {
            unit.hazardPenetration = unit.isVehicle ? -1.0f : 0.0f;
            markObstacleKnown(*obstacle, unit.side);
        }
        break;
    case OBSTACLE_WIRE:
        if (platform::rand() % 9 == 0) {
            unit.hazardSoftDamage = unit.isVehicle ? 0.0f : 1.0f;
            markObstacleKnown(*obstacle, unit.side);
        }
        break;
    default:
        break;
    }
}
