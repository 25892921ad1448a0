// A hit on a unit: the face it strikes, men and weapons lost by a team, damage and destruction of a vehicle, and the loss of a unit with its reports.
#include "simulation/damage.h"

#include "firesupport/aircraft.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screen/message_log.h"
#include "screen/particle.h"
#include "screen/sound_event.h"
#include "screen/unit_kind.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/identification_level.h"
#include "simulation/projectile.h"
#include "simulation/smoke_dischargers.h"
#include "simulation/target_measures.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/spotting.h"

#include <algorithm>

namespace {

// Morale lost on becoming damaged; the values are slightly above the round numbers, as
// the game has always used them.
constexpr float kMoraleLossDamaged = 15.000001f;
// Taken when a unit goes from no damage straight to heavy damage; going from light to heavy takes
// only kMoraleLossDamaged, so both paths cost the same total.
constexpr float kMoraleLossHeavilyDamaged = 30.000002f;
// Taken by World::immobiliseUnit from a vehicle's morale and morale ceiling; a team loses no
// morale on being immobilised.
constexpr float kMoraleLossImmobilised = 15.000001f;
// The timer value that clearLabels sets each time the hit label lines are emptied and written
// again.
constexpr float kLabelSeconds = 5.0f;

// Passenger sides and SIDE_NONE fail this test, so those units get no critical gun hits,
// cook-offs, smoke screens, shaken witnesses or cell clearing.
bool isOnMapSide(int side) { return side == SIDE_A || side == SIDE_B; }

// value - rand() % (half its whole part + 1); below 1 nothing is left.
float reduced(float value)
{
    // Example: 7.5 gives whole 7 and rand() % 4, so 4.5 to 7.5 is left; 1.0 gives rand() % 1,
    // always 1.0; 0.8 or the outright value -1 gives 0.
    const int whole = static_cast<int>(value);
    if (whole < 1)
        return 0.0f;
    return value - static_cast<float>(platform::rand() % (whole / 2 + 1));
}

// An effect outside 0..2 counts as no armour.
float armourFor(const std::array<float, 3>& armour, int effect)
{
    return effect >= 0 && effect < 3 ? armour[static_cast<std::size_t>(effect)] : 0.0f;
}

// The first and second face of the quadrant that starts at q (hull numbering).
int quadrantFace(int quadrant, bool second)
{
    // The quadrant must be 0..3; hitGeometry only calls this for bearings in [0, 360). The second
    // face is the next one clockwise, wrapping from left back to front.
    static constexpr int kFirst[4] = {HIT_FACE_FRONT_HULL, HIT_FACE_RIGHT_HULL, HIT_FACE_REAR_HULL, HIT_FACE_LEFT_HULL};
    static constexpr int kSecond[4] = {HIT_FACE_RIGHT_HULL, HIT_FACE_REAR_HULL, HIT_FACE_LEFT_HULL, HIT_FACE_FRONT_HULL};
    return second ? kSecond[quadrant] : kFirst[quadrant];
}

// ---- Weapons lost with a man --------------------------------------------------------

bool losesWeapons(const Unit& unit, std::size_t slot)
{
    // Slots with the rule WEAPON_LOSE_AMMO are not in the pool; loseWeaponsWithMan reduces only
    // their ammunition.
    const int rule = unit.weaponLose[slot];
    return unit.weapons[slot] && unit.weaponCount[slot] > 0 && (rule == WEAPON_LOSE_YES || rule == WEAPON_LOSE_REPLACE);
}

// One weapon of the slot is lost with its share of each ammunition.
void loseWeapon(Unit& unit, std::size_t slot)
{
    // Each ammunition kind loses count / count of its rounds: 3 weapons with 10 rounds keep 10 - 3
    // = 7, while the last weapon takes all its rounds with it.
    const int count = unit.weaponCount[slot];
    if (count <= 0)
        return;
    for (std::size_t kind = 0; kind < UNIT_AMMO_KINDS; ++kind) {
        if (unit.ammoTypes[slot][kind])
            unit.ammoCount[slot][kind] = std::max(unit.ammoCount[slot][kind] - unit.ammoCount[slot][kind] / count, 0);
    }
    unit.weaponCount[slot] = count - 1;
}

// The slot that holds weapon number n of the pool of losable weapons, counted in slot order.
std::size_t poolSlot(const Unit& unit, int n)
{
    // Example: losable slots holding 2 and 3 weapons map n = 0..1 to the first and n = 2..4 to the
    // second; an n past the total returns the last losable slot.
    std::size_t last = 0;
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot) {
        if (!losesWeapons(unit, slot))
            continue;
        last = slot;
        if (n < unit.weaponCount[slot])
            return slot;
        n -= unit.weaponCount[slot];
    }
    return last;
}

// share is the percent chance that each ammunition-only slot loses a fraction of its rounds. With
// share 25 the divisor is 4, so a slot with 12 rounds keeps 9.
void loseWeaponsWithMan(Unit& unit, int share)
{
    int pool = 0;
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot) {
        if (!unit.weapons[slot] || unit.weaponCount[slot] <= 0)
            continue;
        if (losesWeapons(unit, slot)) {
            pool += unit.weaponCount[slot];
        } else if (unit.weaponLose[slot] == WEAPON_LOSE_AMMO && platform::rand() % 100 < share) {
            // A share above 50 gives divisor 1, and the slot loses all its rounds.
            const int divisor = std::max(100 / share, 1);
            for (std::size_t kind = 0; kind < UNIT_AMMO_KINDS; ++kind) {
                if (unit.ammoTypes[slot][kind])
                    unit.ammoCount[slot][kind] =
                        std::max(unit.ammoCount[slot][kind] - unit.ammoCount[slot][kind] / divisor, 0);
            }
        }
    }
    if (pool <= 0)
        return;
    // Each weapon of the pool is equally likely, so a slot with more weapons is drawn more often.
    std::size_t slot = poolSlot(unit, platform::rand() % pool);
    // A weapon that is replaced is made good from any slot of the pool.
    if (unit.weaponLose[slot] == WEAPON_LOSE_REPLACE)
        slot = poolSlot(unit, platform::rand() % pool);
    // One weapon at most is lost per man, whatever the size of the pool.
    loseWeapon(unit, slot);
}

// ---- Teams and vehicles ---------------------------------------------------------------

void loseMan(Unit& unit)
{
    // Taken before the man is removed: 5 men give 20, a single man gives 100, and the floor of 2
    // holds for teams above 50 men.
    const int share = std::max(2, 100 / std::max<int>(unit.men, 1));
    unit.men = static_cast<std::int16_t>(unit.men - 1);
    updateExposure(unit);
    // Example: a team that started with 10 men loses 5 morale and 5 of its ceiling per man, so
    // losing every man costs 50.
    const float loss = unit.menStart > 0 ? 50.0f / static_cast<float>(unit.menStart) : 0.0f;
    unit.loseMorale(loss);
    unit.loseMoraleCeiling(loss);
    loseWeaponsWithMan(unit, share);
}

void clearLabels(Unit& unit)
{
    // Every line is emptied before new text is written, so lines from an earlier hit are never
    // shown with the new ones.
    unit.hitLabels = {};
    unit.hitLabelTimer = kLabelSeconds;
}

// Men lost by a team; true for a critical hit (a gun crew lost to one round).
bool hitTeam(World& world, Unit& unit, const Hit& hit, float soft)
{
    bool critical = false;
    // Soft damage of exactly -1 kills the whole team and is not counted as critical.
    if (hit.softDamage == -1.0f) {
        unit.men = 0;
        updateExposure(unit);
    } else if (unit.isGun && isOnMapSide(unit.side) && hit.source && hit.source->softDamageType >= DAM_SOFT_TYPE_MED &&
               15 > platform::rand() % 100) {
        // Reached only for a gun of side A or B, hit by a round whose soft damage type is medium
        // or above, on a 15 in 100 draw: the whole crew is lost at once.
        critical = true;
        unit.men = 0;
        updateExposure(unit);
    } else {
        // One draw for every 2 points while at least 1 is left: soft 5 draws at 5, 3 and 1, and
        // with vulnerability 40 each draw kills a man 40 times in 100.
        for (; soft >= 1.0f && unit.men > 0; soft -= 2.0f) {
            if (hit.vulnerability > static_cast<float>(platform::rand() % 100))
                loseMan(unit);
        }
    }
    // Men are held at 0 or more before the movement and operational tests below read them.
    if (unit.men < 0) {
        unit.men = 0;
        updateExposure(unit);
    }
    // A team left with fewer men than it needs to move is immobilised, unless it is already
    // immobile, cannot move anyway, or has no men left.
    if (!unit.immobilised && unit.effectiveMaxSpeed() != 0.0f && unit.men > 0 && unit.men < unit.menToMove)
        world.immobiliseUnit(unit);
    unit.updateSpriteState();
    // With no men the team is no longer operational, which makes takeHit and resolveHit treat it
    // as lost.
    if (unit.men == 0) {
        unit.operational = 0;
        unit.followsFormation = 0;
    }
    unit.updateSightRanges(world);
    // The label is shown only for a unit side A can see, and for an enemy only once side A has
    // fully identified it.
    if (critical && unit.visibleToSideA &&
        (unit.side == SIDE_A || (unit.side == SIDE_B && unit.identifiedBySideA == IDENTIFICATION_FULL))) {
        clearLabels(unit);
        unit.hitLabels[0] = "Critical hit";
    }
    return critical;
}

// Example with maxDamagePoints 10: above 5 points is heavy, above 0 is light. Morale is lost only
// on a worsening step: none to heavy 30, light to heavy 15, none to light 15.
void setDamageState(Unit& unit)
{
    const int before = unit.damageState;
    if (unit.damagePoints > static_cast<float>(unit.maxDamagePoints / 2)) {
        unit.damageState = DAMAGE_HEAVY;
        const float loss = before == DAMAGE_NONE    ? kMoraleLossHeavilyDamaged
                           : before == DAMAGE_LIGHT ? kMoraleLossDamaged
                                                    : 0.0f;
        unit.loseMorale(loss);
        unit.loseMoraleCeiling(loss);
    } else if (unit.damagePoints > 0.0f) {
        unit.damageState = DAMAGE_LIGHT;
        const float loss = before == DAMAGE_NONE ? kMoraleLossDamaged : 0.0f;
        unit.loseMorale(loss);
        unit.loseMoraleCeiling(loss);
    } else {
        unit.damageState = DAMAGE_NONE;
    }
}

// The burning wreck, its plume and, now and then, the ammunition going up with the turret.
// Returns the soft damage left for the passengers.
float destroyVehicle(World& world, Unit& unit, bool outright, int damage, float result)
{
    // Example with maxDamagePoints 10 and 15 points: overkill 5 shades the wreck and starts a
    // plume with a value of 0 to 0.9; overkill 3 starts a plume of 0.1 to 1.0 with no shading.
    unit.operational = 0;
    unit.followsFormation = 0;
    const float overkill = unit.damagePoints - static_cast<float>(unit.maxDamagePoints);
    if (overkill > 4.0f || outright) {
        unit.wreckShade = 0.7f;
        world.spawnSmokePlume(unit.posX, unit.posY, static_cast<float>(platform::rand() % 10) / 10.0f, 0.0f);
    } else if (overkill > 2.0f) {
        world.spawnSmokePlume(unit.posX, unit.posY, static_cast<float>(platform::rand() % 10 + 1) / 10.0f, 0.0f);
    }
    // An outright kill hands the passengers the vehicle's damage less one, replacing the -1 that
    // takeHit passed in.
    if (outright)
        result = static_cast<float>(std::max(0, damage - 1));
    // A cook-off needs a vehicle that can cook off, on side A or B, overkill above 10 and a 1 in 4
    // draw.
    if (unit.canCookOff && isOnMapSide(unit.side) && platform::rand() % 4 == 0 && overkill > 10.0f) {
        // Five pieces of burning debris fly off at headings of 0..359 and speeds of 25..49.
        for (int i = 0; i < 5; ++i) {
            const float heading = static_cast<float>(platform::rand() % 360);
            const float speed = static_cast<float>(platform::rand() % 25 + 25);
            world.spawnParticle(unit.posX, unit.posY, heading, speed, PARTICLE_BURNING_DEBRIS);
        }
        world.playSound(unit.posX, unit.posY, -3.2f, SOUND_EVENT_EXPLOSION_LIGHT);
        // A result of -1 becomes the passengers' soft damage, and soft damage -1 kills every man
        // of their team.
        result = -1.0f;
        unit.turretBlownOff = 1;
        unit.turretFlying = 1;
        // The turret toss: spin direction 1 or 0, toss heading 0..359, speed 10..19 and spin rate
        // 100..299, starting from no offset.
        unit.spinDirection = platform::rand() % 2 == 0 ? 1 : 0;
        unit.tossAngle = static_cast<float>(platform::rand() % 360);
        unit.tossOffsetX = 0.0f;
        unit.tossOffsetY = 0.0f;
        unit.tossSpeed = static_cast<float>(platform::rand() % 10 + 10);
        unit.spinRate = static_cast<float>(platform::rand() % 200 + 100);
    } else {
        // Without a cook-off the turret flags are cleared, so a vehicle destroyed again never
        // shows a toss left over from before.
        unit.turretBlownOff = 0;
        unit.turretFlying = 0;
    }
    return result;
}

// The damage label lines over a vehicle that side A watches being hit.
void labelVehicleHit(const World& world, Unit& unit, const Hit& hit, int damage)
{
    // hit.source must not be null here; hitVehicle only calls this when it is set.
    clearLabels(unit);
    unit.hitLabels[0] = "Hit";
    std::size_t next = 1;
    bool impactShown = false;
    // For side A's own vehicle the impact line needs a firer that side A can see and has fully
    // identified, or an aircraft it has seen; for an enemy it needs full identification of the
    // vehicle.
    if (unit.side == SIDE_A) {
        const Unit* firer = hit.source->firerUnit;
        const Aircraft* plane = hit.source->firerAircraft;
        impactShown = (firer && firer->visibleToSideA && firer->identifiedBySideA == IDENTIFICATION_FULL) ||
                      (plane && plane->seenBySideA);
    } else if (unit.side == SIDE_B) {
        impactShown = unit.identifiedBySideA == IDENTIFICATION_FULL;
    }
    if (impactShown) {
        // Example: a hit on a named face at 37.8 degrees prints that face's name with 37, the
        // angle cut to whole degrees.
        const char* text = hit.weakPoint ? "%1 weak point @%2'" : "%1 @%2'";
        unit.hitLabels[next++] = platform::format(text, world.faceName(hit.face), static_cast<int>(hit.angle));
    }
    // "Destroyed" shows whatever the identification; the damage result needs full identification,
    // and otherwise the label ends without a result line.
    if (!unit.operational)
        unit.hitLabels[next] = "Destroyed";
    else if (unit.identifiedBySideA == IDENTIFICATION_FULL)
        unit.hitLabels[next] = damage > 0 ? "Damaged" : "No damage";
}

// Returns the soft damage for the passengers.
float hitVehicle(World& world, Unit& unit, const Hit& hit, float penetration, const std::array<float, 3>& armour,
                 float result)
{
    // Example: penetration 45 against armour 30 gives (45 + 10 - 30) / 10 = 2 points; penetration
    // 25 gives 5 / 10 = 0. A direct hit takes its penetration as points, and a deflected one does
    // nothing.
    int damage = 0;
    if (hit.direct)
        damage = static_cast<int>(penetration);
    else if (!hit.deflected)
        damage = std::max(0, static_cast<int>(penetration + 10.0f - armourFor(armour, hit.effect))) / 10;
    unit.damagePoints += static_cast<float>(damage);
    setDamageState(unit);

    // Sight, turret turn rate and speeds are scaled by the new damage factor before any
    // destruction, and the scan turn rate is capped at 5.
    unit.updateSightRanges(world);
    const float f = unit.damageFactor();
    unit.scanTurnRate = std::min(5.0f, unit.turretTraverseRate * f);
    unit.maxSpeedPx = unit.maxSpeed * f * kWorldUnitsPerMetre;
    unit.maxSpeedReversePx = unit.maxSpeedReverse * f * kWorldUnitsPerMetre;

    // The test reads hit.penetration, not the reduced value, because reduced() would turn -1 into
    // 0.
    const bool outright = hit.penetration == -1.0f;
    if (outright || unit.damagePoints >= static_cast<float>(unit.maxDamagePoints))
        result = destroyVehicle(world, unit, outright, damage, result);

    // Heavy damage always asks for smoke; light damage asks for it on a 1 in 2 draw, or whenever
    // the unit is immobilised. Smoke is fired only by a halted unit of side A or B whose smoke
    // cooldown is at 0 and that was hit by a round.
    if (damage > 0 && unit.operational) {
        const float chance = unit.immobilisationChance(unit.damageState, hit.face);
        bool smoke = false;
        if (unit.damageState == DAMAGE_HEAVY) {
            smoke = true;
            if (chance > static_cast<float>(platform::rand() % 100))
                world.immobiliseUnit(unit);
        } else {
            smoke = platform::rand() % 2 == 0;
            if (chance > static_cast<float>(platform::rand() % 100) && world.immobiliseUnit(unit))
                smoke = true;
        }
        if (smoke && isOnMapSide(unit.side) && unit.smokeScreenCooldown == 0.0f && !unit.moving && hit.source)
            popSmokeScreen(unit, world);
    }
    // Outright kills get no labels here, and without a source nobody can be named as the firer.
    if (unit.visibleToSideA && hit.source && !outright)
        labelVehicleHit(world, unit, hit, damage);
    return result;
}

// ---- The loss of a unit ------------------------------------------------------------------

void shakeWitnesses(World& world, const Unit& unit)
{
    // Each other unit of the same side that can spot the lost unit loses 5 morale; units of other
    // sides are not shaken.
    if (!isOnMapSide(unit.side))
        return;
    for (const auto& other : world.units) {
        if (other.get() != &unit && other->side == unit.side && canSpotUnit(*other, world, unit, -1) > 0.0f)
            other->loseMorale(5.0f);
    }
}

std::string killerText(const Projectile* source)
{
    // Without a source the loss report gets no suffix. Example result: " by " then the firer's
    // callsign and name, then the ammunition name in brackets; the firer is left empty when the
    // round names neither a unit nor an aircraft.
    if (!source)
        return {};
    std::string firer;
    if (source->firerUnit)
        firer = messageCallsign(*source->firerUnit) + source->firerUnit->name;
    else if (source->firerAircraft)
        firer = source->firerAircraft->name;
    return " by " + firer + " (" + source->ammunitionName + ")";
}

void reportLoss(World& world, const Unit& unit, const Projectile* source)
{
    // Side A losses are posted in red with a ping at the cell, and passengers in red with no cell
    // and no ping. Enemies are posted in green with a ping, but only when side A can see them, by
    // name when fully identified and by kind otherwise. Other sides are not reported.
    const float column = static_cast<float>(unit.cellX);
    const float row = static_cast<float>(unit.cellY);
    if (unit.side == SIDE_A) {
        world.postMessage(platform::format("We lost %1%2", messageCallsign(unit), unit.name), MESSAGE_COLOR_RED,
                          unit.cellX, unit.cellY);
        world.addMapPing(MESSAGE_COLOR_RED, column, row);
    } else if (unit.side == SIDE_A_PASSENGER) {
        world.postMessage(platform::format("We lost %1%2 (passenger)", messageCallsign(unit), unit.name),
                          MESSAGE_COLOR_RED, -1, -1);
    } else if (unit.side == SIDE_B && unit.visibleToSideA) {
        const std::string known = unit.identifiedBySideA == IDENTIFICATION_FULL ? unit.name : unitKindName(unit);
        world.postMessage(platform::format("Enemy %1 destroyed%2", known, killerText(source)), MESSAGE_COLOR_GREEN,
                          unit.cellX, unit.cellY);
        world.addMapPing(MESSAGE_COLOR_GREEN, column, row);
    }
}

// The order matters: the witnesses, the passenger hit and the report all read unit.side, which is
// set to SIDE_NONE only at the end.
void loseUnit(World& world, Unit& unit, const Projectile* source, float passengerDamage)
{
    unit.settleInCellStoodIn(world);
    shakeWitnesses(world, unit);
    unit.releasePassengerFromFormation(world);
    // Vulnerability 100 beats every rand() % 100 draw, so each draw of hitTeam kills a man.
    // Example: passengerDamage 6 is reduced to 3..6, and 6 gives draws at 6, 4 and 2, killing
    // three men. The hit has no source, so no kill is credited.
    if (Unit* team = unit.carriedPassenger; team && team->id != 0) {
        Hit passengerHit;
        passengerHit.softDamage = passengerDamage;
        passengerHit.vulnerability = 100.0f;
        passengerHit.unit = team;
        resolveHit(world, passengerHit);
        if (team->operational)
            world.dismountPassenger(unit, *team);
    }
    // The transfer flags are cleared so the lost unit takes no further part in boarding or
    // dismounting.
    unit.dismounting = 0;
    unit.boarding = 0;
    unit.aiRemount = 0;
    reportLoss(world, unit, source);
    if (unit.selected)
        unit.clearSelected(world);
    // The cell's occupant is cleared only while it still points at this unit. The cell the unit
    // was heading for is also opened when it differs from the cell it stands in.
    if (isOnMapSide(unit.side)) {
        if (isOnMap(world, unit.cellX, unit.cellY) && world.cells[unit.cellY][unit.cellX].occupant == &unit)
            world.cells[unit.cellY][unit.cellX].occupant = nullptr;
        openCellUnlessHeld(world, unit, unit.cellX, unit.cellY);
        if (unit.pathCellX != unit.cellX || unit.pathCellY != unit.cellY)
            openCellUnlessHeld(world, unit, unit.pathCellX, unit.pathCellY);
    }
    // SIDE_NONE takes the unit out of every later test that needs side A or B; its targets are
    // dropped as well.
    unit.side = SIDE_NONE;
    unit.targetUnit = nullptr;
    unit.targetAircraft = nullptr;
}

}  // namespace

HitGeometry hitGeometry(int coverState, const Unit& unit, float hullBearing, float turretBearing, float plunge,
                        bool hasTurret, bool isFortification, float viewArc)
{
    HitGeometry hit;
    // A vertical attack (plunge 0) always strikes the top, since the draw is 1..89. At plunge 45
    // only draws of 46..89 do, 44 in 89, and a level attack never does.
    if (plunge >= 0.0f && plunge < 90.0f && plunge < static_cast<float>(platform::rand() % 89 + 1)) {
        hit.face = HIT_FACE_TOP;
        hit.angle = plunge;
        return hit;
    }
    bool turret = false;
    // A dug-in or defiladed unit with a turret is always hit on the turret; otherwise the turret
    // is hit with its turretHitChance percent.
    if (hasTurret)
        turret = coverState == COVER_DUG_IN || coverState == COVER_DEFILADE ||
                 unit.turretHitChance > static_cast<float>(platform::rand() % 100);
    const float b = turret ? turretBearing : hullBearing;
    // A bearing outside [0, 360) leaves face 0 and angle 0, and the test further down then returns
    // early.
    if (b >= 0.0f && b < 360.0f) {
        // Example: bearing 130 is in quadrant 1 (q = 90), and the draw r is 91..179. The second
        // face is struck when r is 130 or less, 40 in 89, at angle 90 + 90 - 130 = 50; the first
        // face is struck at angle 130 - 90 = 40. Turret faces are the hull faces plus 4.
        const int quadrant = static_cast<int>(b / 90.0f);
        const float q = static_cast<float>(quadrant * 90);
        const float r = q + static_cast<float>(platform::rand() % 89 + 1);
        const bool second = !(b < r);
        hit.face = quadrantFace(quadrant, second) + (turret ? 4 : 0);
        hit.angle = second ? q + 90.0f - b : b - q;
    }
    // A fortification struck on its front within viewArc of bearing 0 has a 5 in 100 chance of
    // being hit in its slit.
    const bool frontFace = hasTurret ? hit.face == HIT_FACE_FRONT_TURRET : hit.face == HIT_FACE_FRONT_HULL;
    if (isFortification && frontFace && (b <= viewArc || b >= 360.0f - viewArc) && platform::rand() % 100 < 5)
        hit.face = HIT_FACE_SLIT;
    // The plunge can only raise the angle, never lower it.
    hit.angle = std::max(hit.angle, angleDifference(wrapBearing(180.0f - plunge), 90.0f));
    // Faces outside 1..UNIT_ARMOUR_FACES-1 get neither the scatter nor the weak point test.
    if (hit.face <= 0 || hit.face >= UNIT_ARMOUR_FACES)
        return hit;
    const auto f = static_cast<std::size_t>(hit.face);
    // A complex face with kinetic armour shifts the angle by -30..60. Past 89 the hit is held at
    // 89 and deflected, so hitVehicle does no damage unless the hit is direct.
    if (unit.faceType[f] == ARMOR_FACETYPE_COMPLEX && unit.armourFaces[f][AT_EFFECT_KE] > 0.0f) {
        hit.angle += static_cast<float>(platform::rand() % 91 - 30);
        if (hit.angle > 89.0f) {
            hit.angle = 89.0f;
            hit.deflected = true;
        } else if (hit.angle < 0.0f) {
            hit.angle = 0.0f;
        }
    }
    // A weak point is possible only where the weak point's kinetic armour is thinner than the
    // face's, and then with a 15 in 100 chance.
    if (unit.armourFaces[f][AT_EFFECT_KE] > unit.weakPointArmour[f][AT_EFFECT_KE])
        hit.weakPoint = platform::rand() % 100 < 15;
    return hit;
}

float Unit::takeHit(World& world, const Hit& hit)
{
    // A unit already lost takes nothing and passes no damage on to passengers.
    if (!operational)
        return 0.0f;
    float penetration = hit.penetration;
    float soft = hit.softDamage;
    // Only a hit that is not direct is reduced and meets armour; a direct hit keeps its values,
    // and its armour stays at zero.
    if (!hit.direct) {
        penetration = reduced(penetration);
        soft = reduced(soft);
    }
    std::array<float, 3> armour{};
    if (!hit.direct) {
        armour = effectiveArmour(hit.face, hit.angle, false);
        // On a weak point each value is drawn between the weak and the full armour: 80 against a
        // weak 50 gives 50..79.
        if (hit.weakPoint) {
            const std::array<float, 3> weak = effectiveArmour(hit.face, hit.angle, true);
            for (std::size_t k = 0; k < 3; ++k) {
                const int spread = static_cast<int>(armour[k] - weak[k]);
                if (spread > 0)
                    armour[k] = weak[k] + static_cast<float>(platform::rand() % spread);
            }
        }
    }
    // The -1 of an outright hit is carried into hitVehicle, which replaces it in destroyVehicle;
    // for a team the value is returned as it stands.
    float result = hit.penetration == -1.0f ? -1.0f : 0.0f;
    if (isVehicle)
        result = hitVehicle(world, *this, hit, penetration, armour, result);
    else
        hitTeam(world, *this, hit, soft);

    // Bookkeeping for a loss: the firing unit is credited with a kill, the victory pool is reduced
    // while the battle is still undecided, leadership is dropped and the engine sound is stopped.
    if (!operational) {
        if (hit.source && hit.source->firerUnit)
            hit.source->firerUnit->kills += 1;
        if (world.battleResult == 0)
            world.deductVictoryPool(this);
        isLeader = 0;
        if (engineChannel) {
            engineChannel.stop();
            engineChannel = {};
        }
    }
    return result;
}

float Unit::immobilisationChance(int state, int face) const
{
    // Example: a turreted unit with turretHitChance 40 has a hull share of 60, so light damage
    // gives 15 * 100 / 60 = 25. Hits on the turret or the top never immobilise it.
    float chance = state == DAMAGE_LIGHT ? 15.0f : state == DAMAGE_HEAVY ? 30.0f : 0.0f;
    if (!hasTurret)
        return chance;
    if (face < HIT_FACE_FRONT_HULL || face > HIT_FACE_LEFT_HULL)
        return 0.0f;
    // Hull hits are the rarer for the turret's share; a hit there immobilises the likelier.
    const float hullShare = 100.0f - turretHitChance;
    return hullShare != 0.0f ? chance * 100.0f / hullShare : chance;
}

bool World::immobiliseUnit(Unit& unit)
{
    // Returns false when nothing changes. hitVehicle only counts a light-damage immobilisation as
    // a reason for smoke when this returns true.
    if (unit.immobilised || unit.effectiveMaxSpeed() == 0.0f)
        return false;
    unit.stop(*this);
    if (unit.isVehicle) {
        unit.loseMorale(kMoraleLossImmobilised);
        unit.loseMoraleCeiling(kMoraleLossImmobilised);
    } else {
        // A team is given its present facing order again once it has stopped.
        unit.setFacingOrder(*this, unit.facingOrder);
    }
    unit.immobilised = 1;
    unit.setMoving(false);
    // Its halt may have sent it back into its cell from a corner it was cutting.
    setDownWithinReachOfCell(unit);
    unit.releasePassengerFromFormation(*this);
    // A carried unit starts to dismount only while the carrier's morale is steady and it is not
    // already dismounting; the transfer clock restarts from 0.
    if (unit.carriedUnitId() != 0 && unit.moraleState == MORALE_STEADY && !unit.dismounting) {
        unit.dismounting = 1;
        unit.transferClock = 0.0f;
        unit.boarding = 0;
    }
    releaseFromFormation(unit);
    // Only side A is told, in red, with a ping at the unit's cell.
    if (unit.side == SIDE_A) {
        postMessage(platform::format("%1%2 immobilized", messageCallsign(unit), unit.name), MESSAGE_COLOR_RED,
                    unit.cellX, unit.cellY);
        addMapPing(MESSAGE_COLOR_RED, static_cast<float>(unit.cellX), static_cast<float>(unit.cellY));
    }
    return true;
}

void resolveHit(World& world, const Hit& hit)
{
    // Without a unit the hit goes to the aircraft. Incoming fire is reported only for side A
    // aircraft and not for outright kills, and is counted as direct only for direct hits.
    if (!hit.unit) {
        if (!hit.aircraft)
            return;
        hit.aircraft->takeHit(hit.effect, hit.penetration, hit.source, world);
        if (hit.penetration != -1.0f && hit.aircraft->side == SIDE_A)
            hit.aircraft->reportTakingFire(hit.kind == HIT_KIND_DIRECT, world);
        return;
    }
    Unit& unit = *hit.unit;
    // Obstacle hits are noted before the operational check, so they are recorded even for a unit
    // already lost.
    if (hit.kind == HIT_KIND_OBSTACLE)
        world.noteHazardHit(unit, hit.penetration, hit.softDamage);
    if (!unit.operational)
        return;  // its loss was dealt with by the hit that ended it
    // Taken before the unit's side can change, because loseUnit needs it for the carried team.
    const float passengerDamage = unit.takeHit(world, hit);
    const bool destroyOutright = hit.penetration == -1.0f || hit.softDamage == -1.0f;
    // A passenger not destroyed outright is suppressed by twice the penetration's margin over its
    // plate, using the unreduced penetration: penetration 20 against plate 15 gives (20 + 10 - 15)
    // * 2 = 30.
    if ((unit.side == SIDE_A_PASSENGER || unit.side == SIDE_B_PASSENGER) && !destroyOutright) {
        const float plate = armourFor(unit.effectiveArmour(hit.face, hit.angle, hit.weakPoint), hit.effect);
        const float suppression = (hit.penetration + 10.0f - plate) * 2.0f;
        if (suppression > 0.0f)
            unit.addSuppression(suppression);
    }
    // A surviving side A unit reports what kind of fire hit it; a lost unit goes on to loseUnit
    // instead.
    if (unit.operational) {
        if (unit.side == SIDE_A && !destroyOutright)
            unit.reportEvent(world, hit.kind == HIT_KIND_DIRECT, hit.kind == HIT_KIND_INDIRECT,
                             hit.kind == HIT_KIND_OBSTACLE);
        return;
    }
    loseUnit(world, unit, hit.source, passengerDamage);
}
