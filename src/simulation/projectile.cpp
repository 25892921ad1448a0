// A round in flight: its aim with lead, its flight and guidance, the hit roll and what a hit or miss does.
#include "simulation/projectile.h"

#include "database/ammunition_type.h"
#include "database/database_words.h"
#include "firesupport/aircraft.h"
#include "menus/preferences.h"
#include "platform/random.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "screen/sprite_effect.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/damage.h"
#include "simulation/target_measures.h"
#include "simulation/unit.h"
#include "simulation/view_arc.h"
#include "terrain/map_grid.h"
#include "terrain/spotting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Headings are in degrees: move adds sin to x and subtracts cos from y, so heading 0 goes toward
// smaller y and 90 toward larger x.
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// Once the lead aim point is nearer than this, steer switches guidance off and the round flies
// straight on to its range.
constexpr float kSteeringEnds = 50.0f;  // world units from the aim point

// How each kind of tracer looks and what it leaves behind.
struct TracerLook {
    int impactEffect;
    float scale;
    int muzzleEffect;
    int unitImpactEffect;
    bool smokeTrail;
    // Index into World::tracerSprites; -1 leaves the round without a sprite, so drawTracer draws
    // nothing for it.
    int spriteIndex;
};

// An unknown tracer type gets scale 0, sprite -1 and no effects, so the round flies unseen.
TracerLook tracerLook(int tracerType)
{
    constexpr int kNone = SPRITE_EFFECT_NONE;
    constexpr int kPuff = SPRITE_EFFECT_SMOKE_PUFF;
    constexpr int kSmall = SPRITE_EFFECT_SMALL_FLASH;
    constexpr int kMedium = SPRITE_EFFECT_MEDIUM_FLASH;
    constexpr int kLarge = SPRITE_EFFECT_LARGE_FLASH;
    switch (tracerType) {
    case TRACER_RIFLE: return {kNone, 0.5f, kNone, kNone, false, 0};
    case 2: return {kNone, 0.33f, kNone, kNone, false, 0};  // 2 and 7: looks no data word names
    case TRACER_TANK_MAINGUN: return {kLarge, 1.0f, kPuff, kPuff, false, 0};
    case TRACER_AUTOCANNON: return {kSmall, 0.75f, kNone, kNone, false, 0};
    case TRACER_MISSILE_GROUNDTARGET: return {kLarge, 0.6f, kPuff, kPuff, true, 1};
    case TRACER_MISSILE_AIRTARGET: return {kLarge, 0.8f, kPuff, kPuff, true, 1};
    case 7: return {kLarge, 1.0f, kNone, kPuff, false, 2};
    case TRACER_ROCKET_TWIN: return {kLarge, 0.6f, kPuff, kPuff, true, 3};
    case TRACER_GRENADE: return {kSmall, 1.0f, kNone, kNone, false, 4};
    case TRACER_MEDIUM: return {kMedium, 0.75f, kPuff, kPuff, false, 0};
    case TRACER_ROCKET_NOSMOKE: return {kMedium, 0.6f, kPuff, kPuff, false, 1};
    default: return {kNone, 0.0f, kNone, kNone, false, -1};
    }
}

// A unit on any other side value counts as gone: guidance is lost, rollHit gives no effect and
// resolveImpact does nothing.
bool onMapSide(int side) { return side == SIDE_A || side == SIDE_B; }

// An aircraft counts only while it is in play and on its mission; null counts as gone.
bool aircraftOnMission(const Aircraft* plane) { return plane && plane->inPlay && plane->onMission; }

}  // namespace

// Every weapon slot of every unit is scanned, and null entries are skipped by the loop condition.
// A negative offset lies behind the firer, so its negation is the distance behind; offsets 4, -6
// and -2 give 6.
float farthestMuzzleBehind(const World& world)
{
    float farthest = 0.0f;
    for (const auto& unit : world.units) {
        for (int slot = 0; unit && slot < UNIT_WEAPON_SLOTS; ++slot)
            farthest = std::max(farthest, -unit->muzzleOffset(slot));
    }
    return farthest;
}

bool isDistanceFlown(const World& world, double distance)
{
    if (distance >= 0.0)
        return withinReachOfMap(world, distance);
    // The launch adds the muzzle offset to a distance flown of 0, so the least a round
    // holds is exactly minus the farthest offset.
    return distance + static_cast<double>(farthestMuzzleBehind(world)) >= 0.0;
}

Projectile::Projectile(World& world, const AmmunitionType& ammunition, Unit* firerUnit, Aircraft* firerAircraft,
                       Unit* targetUnit, Aircraft* targetAircraft, float hitChance, bool visible, float advance,
                       int slot, int round, std::string nameRoom)
    : firerUnit(firerUnit),
      targetUnit(targetUnit),
      firerAircraft(firerAircraft),
      targetAircraft(targetAircraft),
      tracerType(ammunition.tracerType),
      guided(ammunition.guided ? 1 : 0),
      guidanceActive(ammunition.guided ? 1 : 0),
      fireAndForget(ammunition.fireAndForget ? 1 : 0),
      visible(visible ? 1 : 0),
      ammunitionName(std::move(nameRoom)),
      hitChance(hitChance),
      speed(ammunition.tracerAvgSpeed),
      speedPx(ammunition.tracerAvgSpeed * kWorldUnitsPerMetre),
      softDamage(ammunition.softDamageFactor),
      softDamageType(ammunition.softDamageType),
      APDamage(ammunition.APDamage),
      softDamageRange(ammunition.softDamageRange),
      APDamageRange(ammunition.APDamageRange),
      APEffect(ammunition.APEffect),
      missSound(ammunition.missSound),
      hardHitSound(ammunition.hardHitSound),
      softHitSound(ammunition.softHitSound),
      metalImpact(ammunition.metalImpact ? 1 : 0),
      impactSmoke(ammunition.impactSmoke),
      weaponSlot(slot),
      burstRound(round)
{
    ammunitionName.assign(ammunition.name);
    const TracerLook look = tracerLook(tracerType);
    impactEffect = look.impactEffect;
    scale = look.scale;
    // A round from an aircraft has no muzzle effect, and one at an aircraft has no unit-impact
    // effect, whatever its tracer's look.
    muzzleEffect = firerAircraft ? 0 : look.muzzleEffect;
    impactUnitEffect = targetAircraft ? 0 : look.unitImpactEffect;
    smokeTrail = look.smokeTrail ? 1 : 0;
    spriteIndex = look.spriteIndex;
    // Needs spriteIndex, which is set just above.
    restoreSprite(world);

    // Top-attack ammunition keeps elevation 0; any other takes the slant from firer to target,
    // which resolveImpact hands to hitGeometry.
    elevation = ammunition.topAttack ? 0.0f : slantAngle(world, firerUnit, firerAircraft, targetUnit, targetAircraft);
    if (firerUnit) {
        x = firerUnit->posX;
        y = firerUnit->posY;
    } else if (firerAircraft) {
        x = firerAircraft->posX;
        y = firerAircraft->posY;
    }
    // Aiming comes before the advance, so the muzzle step runs along the lead heading.
    // lastTargetDistance starts equal to targetDistance for the first comparison in update.
    aimAtTarget();
    lastTargetDistance = targetDistance;
    // advance is negative for a muzzle behind the firer: the round then starts behind it, with a
    // distance flown below 0.
    move(advance);
    distanceFlown += advance;
    // Only a round side A can see shows a muzzle effect, and only when its look and firer give it
    // one.
    if (muzzleEffect != 0 && this->visible)
        world.spawnSpriteEffect(muzzleEffect, x, y, 1.0f, 1.0f);
}

void Projectile::aimAtTarget()
{
    float tx = 0.0f;
    float ty = 0.0f;
    float targetSpeed = 0.0f;
    float targetHeading = 0.0f;
    if (targetUnit) {
        tx = targetUnit->posX;
        ty = targetUnit->posY;
        targetSpeed = targetUnit->speed;
        targetHeading = targetUnit->hullHeading;
        // A reversing unit travels backward, so its heading of travel is the hull heading turned
        // 180 degrees and kept below 360.
        if (targetUnit->moveOrder == ORDER_REVERSE && (targetHeading += 180.0f) >= 360.0f)
            targetHeading -= 360.0f;
    } else if (targetAircraft) {
        tx = targetAircraft->posX;
        ty = targetAircraft->posY;
        targetSpeed = targetAircraft->speed;
        targetHeading = targetAircraft->heading;
    }
    targetDistance = distance(x, y, tx, ty);
    // Lead is how far the target travels while the round flies to it: distance / round speed *
    // target speed. A target 300 units away, a round at 600 units per second and a target speed of
    // 20 give a lead of 10 along the target's heading. A round with speed 0 gets no lead.
    const float lead = speedPx > 0.0f ? targetDistance / speedPx * targetSpeed : 0.0f;
    const float radians = targetHeading * kDegreesToRadians;
    const float aimX = tx + std::sin(radians) * lead;
    const float aimY = ty - std::cos(radians) * lead;
    heading = bearing(x, y, aimX, aimY);
    // flightRange runs to the lead point, not to the target, and update ends the flight there.
    flightRange = distance(x, y, aimX, aimY);
}

void Projectile::move(float step)
{
    const float radians = heading * kDegreesToRadians;
    x += std::sin(radians) * step;
    y -= std::cos(radians) * step;
}

float Projectile::distanceToTarget() const
{
    if (targetUnit)
        return distance(x, y, targetUnit->posX, targetUnit->posY);
    if (targetAircraft)
        return distance(x, y, targetAircraft->posX, targetAircraft->posY);
    return 0.0f;
}

// Frees the firer, unit or aircraft, from guiding; update calls it at every end of a guided
// flight.
void Projectile::clearFirerGuidance() const
{
    if (firerUnit) {
        firerUnit->guidingMissile = 0;
        firerUnit->guidingFireAndForget = 0;
    } else if (firerAircraft) {
        firerAircraft->guidingMissile = false;
        firerAircraft->guidedFireAndForget = false;
    }
}

// A fire-and-forget round keeps its guidance when its firer is gone, but no round keeps it once
// its target is gone.
bool Projectile::guidanceLost() const
{
    if (!targetUnit && !targetAircraft)
        return true;  // nothing left to steer at
    if (firerUnit) {
        if (!fireAndForget && !onMapSide(firerUnit->side))
            return true;
    } else if (firerAircraft) {
        if (!fireAndForget && !aircraftOnMission(firerAircraft))
            return true;
    } else if (!fireAndForget) {
        return true;  // nobody guides it
    }
    if (targetUnit && !onMapSide(targetUnit->side))
        return true;
    return targetAircraft && !aircraftOnMission(targetAircraft);
}

void Projectile::steer(float dt)
{
    // Steering runs only once every guidanceInterval seconds: the timer counts down by dt and is
    // reset when it runs out.
    guidanceTimer -= dt;
    if (guidanceTimer >= 0.0f)
        return;
    guidanceTimer = guidanceInterval;
    // aimAtTarget measures flightRange afresh from here, so the distance flown restarts at 0 to
    // match it.
    distanceFlown = 0.0f;
    aimAtTarget();
    // From the lead heading it turns toward the target itself, the shorter way, never past.
    const float tx = targetUnit ? targetUnit->posX : targetAircraft->posX;
    const float ty = targetUnit ? targetUnit->posY : targetAircraft->posY;
    const float wanted = bearing(x, y, tx, ty);
    // turnRate 180 and dt 0.05 allow 9 degrees. With heading 350 and wanted 10, the difference of
    // -340 wraps to +20 and is clamped to 9, so the heading becomes 359.
    const float turn = turnRate * dt;
    float difference = wanted - heading;
    if (difference >= 180.0f)
        difference -= 360.0f;
    else if (difference <= -180.0f)
        difference += 360.0f;
    heading = wrapBearing(heading + std::clamp(difference, -turn, turn));
    if (flightRange < kSteeringEnds)
        guidanceActive = 0;
}

bool Projectile::update(float dt, World& world)
{
    if (guided && guidanceActive) {
        if (guidanceLost()) {
            // A lost guidance ends the flight with hitChance 0, so rollHit gives no effect.
            hitChance = 0.0f;
            clearFirerGuidance();
            return false;
        }
        steer(dt);
    }
    // Smoke puffs every trailInterval seconds, at most one per frame, and only for a round side A
    // can see.
    if (smokeTrail && visible) {
        trailTimer -= dt;
        if (trailTimer < 0.0f) {
            trailTimer = trailInterval;
            world.spawnSpriteEffect(SPRITE_EFFECT_MISSILE_SMOKE, x, y, 1.0f, 1.0f);
        }
    }
    const float step = speedPx * dt;
    // While a whole step still falls short of flightRange, the round moves in one piece.
    if (flightRange > distanceFlown + step) {
        move(step);
        distanceFlown += step;
    } else {
        // The last stretch in unit steps, so that the flight ends exactly at its range.
        const int steps = std::max(static_cast<int>(step), 1);
        for (int i = 0; i < steps; ++i) {
            move(1.0f);
            distanceFlown += 1.0f;
            if (distanceFlown >= flightRange) {
                if (guided)
                    clearFirerGuidance();
                return false;
            }
        }
    }
    // An unguided round, or one whose steering has ended, flies on to its range whatever the
    // target does.
    if (!(guided && guidanceActive)) {
        lastTargetDistance = targetDistance;
        return true;
    }
    const float now = distanceToTarget();
    // An equal or shrinking distance keeps it flying; a distance that grows since the last frame
    // means it has flown past.
    if (lastTargetDistance >= now) {
        lastTargetDistance = now;
        targetDistance = now;
        return true;
    }
    // It has passed its target.
    hitChance = 0.0f;
    clearFirerGuidance();
    return false;
}

// hitChance is a percent, and 0 or less gives no effect.
ProjectileResult Projectile::rollHit(World& world) const
{
    float chance = hitChance;
    if (chance <= 0.0f)
        return PROJECTILE_NO_EFFECT;
    // Only a wire-guided round (guided, not fire-and-forget) depends on its firer at impact: if
    // the firer or the target is gone, it has no effect.
    const bool wireGuided = guided && !fireAndForget;
    if (wireGuided && (targetUnit || targetAircraft)) {
        const float tx = targetUnit ? targetUnit->posX : targetAircraft->posX;
        const float ty = targetUnit ? targetUnit->posY : targetAircraft->posY;
        if (targetUnit && !onMapSide(targetUnit->side))
            return PROJECTILE_NO_EFFECT;
        if (!targetUnit && !aircraftOnMission(targetAircraft))
            return PROJECTILE_NO_EFFECT;
        if (firerUnit) {
            if (!onMapSide(firerUnit->side))
                return PROJECTILE_NO_EFFECT;
            // Suppression takes away at most half: suppression 60 on a chance of 40 removes 40 *
            // 0.6 * 0.5 = 12, leaving 28.
            chance -= firerUnit->suppression / 100.0f * chance * 0.5f;
            const float sight = targetUnit ? canSpotUnit(*firerUnit, world, *targetUnit, -1)
                                           : canUnitSpotAircraft(*firerUnit, world, *targetAircraft, -1);
            const bool stillSees = sight > 0.0f && isInViewArc(targetUnit, targetAircraft, *firerUnit, tx, ty) &&
                                   firerUnit->moraleState != MORALE_RETREATING;
            // A firer that has lost sight of the target, lost it from its view arc or is
            // retreating caps the chance at 1, which the clamp below keeps as 1 percent.
            if (!stillSees)
                chance = std::min(chance, 1.0f);
        } else if (firerAircraft) {
            if (!aircraftOnMission(firerAircraft))
                return PROJECTILE_NO_EFFECT;
            const float sight = targetUnit ? canAircraftSpotUnit(*firerAircraft, world, *targetUnit, -1)
                                           : canAircraftSpotAircraft(*firerAircraft, world, *targetAircraft, -1);
            // The same cap applies when the firing aircraft cannot see the target or is going
            // down.
            if (!(sight > 0.0f) || firerAircraft->goingDown)
                chance = std::min(chance, 1.0f);
        }
    }
    if (targetUnit && isOnMap(world, targetUnit->cellX, targetUnit->cellY)) {
        const float cover = world.terrainTypes.cover[world.cells[targetUnit->cellY][targetUnit->cellX].terrain];
        // Cover takes away up to half: cover 40 on a chance of 50 removes 0.4 * 0.5 * 50 = 10,
        // leaving 40.
        chance -= cover / 100.0f * 0.5f * chance;
    }
    // Every roll keeps between 1 and 95 percent, so even a sure shot misses one time in twenty.
    chance = std::clamp(chance, 1.0f, 95.0f);
    // The roll runs from 1 to 100 and hits when it is at or below the chance.
    const int roll = platform::rand() % 100 + 1;
    return static_cast<float>(roll) <= chance ? PROJECTILE_HIT : PROJECTILE_MISS;
}

void Projectile::releaseHoldFire() const
{
    // Only a target on side B reacts. Each engagement range that is not 0 is cleared, and a range
    // of 0 is left as it is.
    if (!targetUnit || targetUnit->side != SIDE_B)
        return;
    if (targetUnit->engagementRangeSoft != 0.0f)
        targetUnit->setEngagementRangeSoft(ENGAGEMENT_RANGE_CLEAR);
    if (targetUnit->engagementRangeHard != 0.0f)
        targetUnit->setEngagementRangeHard(ENGAGEMENT_RANGE_CLEAR);
}

void Projectile::noteFirer() const
{
    if (!targetUnit)
        return;
    Unit& target = *targetUnit;
    target.contactUnit = firerUnit;
    target.contactAircraft = firerAircraft;
    // Only a steady unit set to dismount on contact goes on. It sets unloadTimer to 300 and, when
    // it carries a unit and is not already dismounting, starts dismounting with the transfer clock
    // reset and boarding stopped.
    if (!target.dismountOnContact || target.moraleState != MORALE_STEADY)
        return;
    target.unloadTimer = 300.0f;
    if (target.carriedUnitId() != 0 && !target.dismounting) {
        target.dismounting = 1;
        target.transferClock = 0.0f;
        target.boarding = 0;
    }
}

void Projectile::alertTarget(World& world) const
{
    if (targetUnit && targetUnit->side == SIDE_A)
        targetUnit->reportEvent(world, true, false, false);
    if (!targetAircraft)
        return;
    Aircraft& plane = *targetAircraft;
    if (plane.side == SIDE_A)
        plane.reportTakingFire(true, world);
    // Only the first round of a burst tests the aircraft's nerve, so a burst makes one roll, not
    // one per round.
    if (burstRound != 1)
        return;
    // nerve is 100 less morale, so morale 70 passes 30 to percentRoll.
    const float nerve = 100.0f - plane.morale;
    if (plane.isHelicopter) {
        // A helicopter not already returning heads back toward its entry cell; any other aircraft
        // breaks off.
        if (!plane.returning && percentRoll(nerve)) {
            plane.returnHeading = bearing(static_cast<float>(plane.cellX), static_cast<float>(plane.cellY),
                                          static_cast<float>(plane.entryX), static_cast<float>(plane.entryY));
            plane.returning = true;
            plane.phase = AIRCRAFT_PHASE_RETURNING;
        }
    } else if (!plane.breakOff && percentRoll(nerve)) {
        plane.breakOff = true;
    }
}

void Projectile::resolveImpact(ProjectileResult result, World& world)
{
    const float metres = distanceFlown * kMetresPerWorldUnit;
    // Both damages fall off with the distance flown in metres, each through falloff with its own
    // range.
    const float penetration = falloff(APDamage, APDamageRange, metres);
    const float soft = falloff(softDamage, softDamageRange, metres);
    if (!targetUnit) {
        // Against an aircraft only a hit matters: there is no suppression, and the top face is
        // always struck.
        if (result != PROJECTILE_HIT || !targetAircraft || !targetAircraft->canBeEngaged())
            return;
        Hit hit;
        hit.penetration = penetration;
        hit.softDamage = soft;
        hit.face = HIT_FACE_TOP;
        hit.effect = APEffect;
        hit.vulnerability = world.infantryVulnerability;
        hit.aircraft = targetAircraft;
        hit.source = this;
        hit.kind = HIT_KIND_DIRECT;
        resolveHit(world, hit);
        return;
    }
    Unit& target = *targetUnit;
    if (!onMapSide(target.side))
        return;
    // heading - 180 is the direction the round came from, taken relative to hull and turret;
    // heading 90 against hull 0 gives 270.
    const float hullBearing = wrapBearing(heading - 180.0f - target.hullHeading);
    const float turretBearing = wrapBearing(heading - 180.0f - target.turretHeading);
    const HitGeometry geometry = hitGeometry(target.coverState, target, hullBearing, turretBearing, elevation,
                                             target.hasTurret != 0, target.isFortification != 0, target.viewArc);
    // Suppression comes from every impact, hit or miss: soft damage times 10, or for a vehicle
    // penetration plus 10 less the armour against this effect. Penetration 40 against armour 45
    // gives 5, so only a round within 10 of penetrating suppresses a vehicle.
    float suppression = soft * 10.0f;
    if (target.isVehicle) {
        const std::array<float, 3> plate = target.effectiveArmour(geometry.face, geometry.angle, false);
        suppression = penetration + 10.0f - plate[static_cast<std::size_t>(std::clamp(APEffect, 0, 2))];
    }
    if (suppression > 0.0f)
        target.addSuppression(suppression);
    if (result != PROJECTILE_HIT)
        return;
    Hit hit;
    hit.penetration = penetration;
    hit.softDamage = soft;
    hit.face = geometry.face;
    hit.effect = APEffect;
    hit.angle = geometry.angle;
    // The unit's own casualtyChance replaces the world's infantry vulnerability unless it is 0.
    hit.vulnerability = target.casualtyChance != 0.0f ? target.casualtyChance : world.infantryVulnerability;
    hit.deflected = geometry.deflected;
    hit.weakPoint = geometry.weakPoint;
    hit.unit = &target;
    hit.source = this;
    hit.kind = HIT_KIND_DIRECT;
    resolveHit(world, hit);
}

void Projectile::drawTracer(float offsetX, float offsetY, float zoom, float symbolScale, bool hideSymbol, int viewRow,
                            int viewCol, platform::GraphicContext&, World& world) const
{
    if (!sprite || !visible)
        return;
    // The screen position is the world position times zoom, less the view's top-left cell in
    // zoomed pixels, plus the offset.
    const float sx = zoom * x - zoom * kCellSizeF * static_cast<float>(viewCol) + offsetX;
    const float sy = zoom * y - zoom * kCellSizeF * static_cast<float>(viewRow) + offsetY;
    if (guided && world.unitIconMode != UNIT_ICONS_OFF && !hideSymbol) {
        // Green marks a missile fired from side A, red any other.
        const bool friendly = (firerUnit && firerUnit->side == SIDE_A) || (firerAircraft && firerAircraft->side == SIDE_A);
        world.missileSymbolSprite.setAngle(heading);
        world.missileSymbolSprite.setColor(friendly ? platform::Colorf{0.0f, 1.0f, 0.0f, 1.0f}
                                                    : platform::Colorf{1.0f, 0.0f, 0.0f, 1.0f});
        world.missileSymbolSprite.draw(sx, sy);
    }
    sprite->setAngle(heading);
    // The look's scale is multiplied by the view's symbol scale.
    sprite->setScale(scale * symbolScale, scale * symbolScale);
    sprite->draw(sx, sy);
}

void Projectile::restoreSprite(World& world)
{
    // An index outside 0 to kTracerSpriteCount - 1 leaves the sprite null, so such a record draws
    // nothing.
    sprite = spriteIndex >= 0 && spriteIndex < kTracerSpriteCount
                 ? &world.tracerSprites[static_cast<std::size_t>(spriteIndex)]
                 : nullptr;
}
