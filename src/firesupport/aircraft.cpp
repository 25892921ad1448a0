// Aircraft: construction from its type, the sortie it is given and taken back, and the weapon accessors.
#include "firesupport/aircraft.h"

#include "database/aircraft_type.h"
#include "database/ammunition_type.h"
#include "database/army.h"
#include "database/database_reader.h"
#include "database/database_sprite.h"
#include "database/flight_template.h"
#include "database/weapon_type.h"
#include "firesupport/flight.h"
#include "platform/random.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/aim_timers.h"
#include "simulation/crew_quality.h"
#include "simulation/unit.h"
#include "terrain/line_of_sight.h"
#include "terrainsets/season.h"

#include <algorithm>

namespace {

// The hover height set when each leg starts; the heights worked out per battle position in
// assignMission are kept apart and are not applied here.
constexpr float kMaskedHoverHeight = 8.0f;

Aircraft::SpritePtr optionalSprite(World& world, const std::string& key)
{
    // An empty key gives a null sprite without calling createDatabaseSprite, so every use of these
    // sprites has to allow for null.
    return key.empty() ? nullptr : createDatabaseSprite(world, world.resources, key);
}

// Every per-slot or per-kind accessor below checks its index with these, and out-of-range indices
// get a default result instead of reaching the arrays.
bool isSlot(int slot) { return slot >= 0 && slot < AIRCRAFT_WEAPON_SLOTS; }
bool isKind(int kind) { return kind >= 0 && kind < AIRCRAFT_AMMO_PER_SLOT; }

}  // namespace

// Worked example: with a maxSpeed of 200, light damage gives a current speed of 170 and heavy
// damage 140; any other state gives the full 200.
float aircraftDamageFactor(int damageState)
{
    if (damageState == AIRCRAFT_DAMAGE_LIGHT)
        return 0.85f;
    if (damageState == AIRCRAFT_DAMAGE_HEAVY)
        return 0.7f;
    return 1.0f;
}

// If typeId names no record, the type step is skipped and the aircraft has no weapons, no sprites
// and default type values, but it still draws its crew and sets speeds and altitude.
Aircraft::Aircraft(World& world, int id, int typeId, int side, Flight* flight)
    : typeId(typeId), side(side), id(id), flight(flight)
{
    isSideA = side == SIDE_A ? 1 : 0;
    if (const AircraftType* aircraftType = type(world)) {
        buildWeapons(world, *aircraftType);
        // Has to run before buildSprites, because hasRotor, which is set here, decides whether a
        // rotor sprite is made.
        copyTypeValues(*aircraftType);
        buildSprites(world, *aircraftType);
        for (int slot = 0; slot < AIRCRAFT_WEAPON_SLOTS; ++slot) {
            for (int kind = 0; kind < AIRCRAFT_AMMO_PER_SLOT; ++kind) {
                // Counts are set only where buildWeapons made a record, so they match its gapless
                // kinds; the other counts are left as they are.
                if (ammunition[slot][kind])
                    ammoCount[slot][kind] = aircraftType->ammoNumPerWeapon[slot][kind];
            }
        }
    }
    drawTrainingAndMorale(world);
    prevX = posX;
    prevY = posY;
    // Speeds are kept in world units per second; the aircraft starts at cruise speed.
    cruiseSpeed = maxSpeed * kWorldUnitsPerMetre;
    slowSpeed = hoverSpeed * kWorldUnitsPerMetre;
    speed = cruiseSpeed;
    // Worked example: with a map maxHeight of 120, a helicopter starts at 128 and a fixed-wing
    // aircraft at 195; the target altitude matches, so there is no climb at first.
    altitudeAbs = static_cast<float>(world.maxHeight) + (isHelicopter ? 8.0f : 75.0f);
    targetAltitude = altitudeAbs;
    // Comes last because it reads the weapons and ammunition counts set above.
    refreshWeaponValues(world);
}

Aircraft::~Aircraft() { stopEngineSound(); }

const AircraftType* Aircraft::type(const World& world) const { return recordAt(world.aircraftTypes, typeId); }

// The body sprite depends on the season: winter, desert, and summer for any other terrain value.
// symbolSprite and currentSprite point into the owned sprites and are not owners. Without a body
// sprite, currentSprite is null and no heading is applied.
void Aircraft::buildSprites(World& world, const AircraftType& aircraftType)
{
    const std::string& body = world.terrain == SEASON_WINTER   ? aircraftType.spriteWinter
                              : world.terrain == SEASON_DESERT ? aircraftType.spriteDesert
                                                               : aircraftType.spriteSummer;
    bodySprite = optionalSprite(world, body);
    if (hasRotor)
        rotorSprite = optionalSprite(world, aircraftType.spriteRotor);
    iconSprite = optionalSprite(world, isSideA ? aircraftType.spriteIconNatoFriend : aircraftType.spriteIconNatoHostile);
    setIconColour(sideColour(world, isSideA != 0));
    symbolSprite = iconSprite.get();
    currentSprite = bodySprite.get();
    if (currentSprite)
        currentSprite->setAngle(heading);
}

// Its own weapon and ammunition records, read anew by id: slots from 0 without gaps, and
// the kinds of each slot likewise.
void Aircraft::buildWeapons(World& world, const AircraftType& aircraftType)
{
    for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS; ++slot) {
        if (aircraftType.weaponIds[slot] == 0)
            break;
        // No muzzle flash slot is passed, so the WeaponType keeps no flash sprite of its own.
        weapons[slot] = std::make_unique<WeaponType>(world, std::to_string(aircraftType.weaponIds[slot]));
        for (std::size_t kind = 0; kind < AIRCRAFT_AMMO_PER_SLOT; ++kind) {
            // The kinds stop at the first id with no ammunition record, and each stored record is
            // a copy.
            const AmmunitionType* record = recordAt(world.ammunition, aircraftType.ammoIds[slot][kind]);
            if (!record)
                break;
            ammunition[slot][kind] = std::make_unique<AmmunitionType>(*record);
        }
    }
}

void Aircraft::copyTypeValues(const AircraftType& aircraftType)
{
    isHelicopter = aircraftType.isHelicopter ? 1 : 0;
    name = aircraftType.name;
    maxSpeed = aircraftType.maxSpeed;
    hoverSpeed = aircraftType.hoverSpeed;
    turnRate = aircraftType.turnRate;
    acceleration = aircraftType.acceleration;
    accelerationPx = acceleration * kWorldUnitsPerMetre;
    // Fixed at 45 for every type and not read from the record.
    attackArc = 45.0f;
    pointValue = aircraftType.cost;
    maxDamagePoints = aircraftType.survivability;
    // armour entries 0, 1 and 2 become KE, CE and tandem armour, in that order.
    armourKE = aircraftType.armour[0];
    armourCE = aircraftType.armour[1];
    armourTandem = aircraftType.armour[2];
    width = aircraftType.width;
    length = aircraftType.length;
    height = aircraftType.height;
    // Worked example: a width of 10, length of 20 and height of 4 give ((10+4)+(20+4)) × 0.5 / 18
    // = 19/18 ≈ 1.06.
    size = ((width + height) + (length + height)) * 0.5f / 18.0f;
    hasRotor = aircraftType.hasRotor ? 1 : 0;
    rotorRotation = aircraftType.rotorRotation;
    moveSoundId = aircraftType.moveSoundID;
    // Only fixed-wing aircraft leave a trail; the second trail starts off with the same interval,
    // and both timers start from zero.
    trail = isHelicopter ? 0 : 1;
    trailInterval = isHelicopter ? 0.025f : 0.05f;
    trail2Interval = trailInterval;
    trail2 = 0;
    trailTimer = 0.0f;
    trail2Timer = 0.0f;
}

// The side's army of the date, the flight's modifiers, then a small draw each.
void Aircraft::drawTrainingAndMorale(World& world)
{
    float trained = 0.0f;
    float spirit = 0.0f;
    // Any other side draws from zero training and morale. A missing army or flight template simply
    // adds nothing.
    if (side == SIDE_A || side == SIDE_B) {
        if (const Army* army = armyOfSide(world, side)) {
            trained = army->trainingAt(world.year, world.month);
            spirit = army->moraleAt(world.year, world.month);
        }
        if (flight) {
            if (const FlightTemplate* flightTemplate = recordAt(world.flightTemplates, flight->templateIndex)) {
                trained += flightTemplate->trainingMod;
                spirit += flightTemplate->moraleMod;
            }
        }
    }
    const CrewQuality drawn = drawCrewQuality(trained, spirit);
    training = drawn.training;
    morale = drawn.morale;
}

void Aircraft::setIconColour(platform::Colorf colour)
{
    if (iconSprite)
        iconSprite->setColor(colour);
}

// ---- The sortie ----------------------------------------------------------------------

void Aircraft::assignMission(int entryCellX, int entryCellY, int position1CellX, int position1CellY,
                             int target1CellX, int target1CellY, int position2CellX, int position2CellY,
                             int target2CellX, int target2CellY, float newHeading, bool leader, float delay,
                             World& world)
{
    // The entry cell is also where the aircraft now is.
    cellX = entryX = entryCellX;
    cellY = entryY = entryCellY;
    position1X = position1CellX;
    position1Y = position1CellY;
    target1X = target1CellX;
    target1Y = target1CellY;
    position2X = position2CellX;
    position2Y = position2CellY;
    target2X = target2CellX;
    target2Y = target2CellY;
    // In world units, from the entry cell's corner to position 1's corner; legFlown restarts the
    // progress along it.
    legDistance = distance(static_cast<float>(entryX * kCellSize), static_cast<float>(entryY * kCellSize),
                           static_cast<float>(position1X * kCellSize), static_cast<float>(position1Y * kCellSize));
    legFlown = 0.0f;
    // Only helicopters get per-position heights; a fixed-wing aircraft keeps whatever values it
    // had.
    if (isHelicopter) {
        hoverHeight1 = static_cast<float>(
            minimumVisibleHeight(world, position1X, position1Y, target1X, target1Y, this));
        hoverHeight2 = static_cast<float>(
            minimumVisibleHeight(world, position2X, position2Y, target2X, target2Y, this));
    }
    hoverHeight = kMaskedHoverHeight;
    holdForGuidance = 0;
    // startHoverTimer draws a timer only on station; in any other phase it just zeroes the timer.
    if (isHelicopter)
        startHoverTimer(false);
    else
        hoverTimer = 0.0f;
    updateAltitude(world, true, 0.0f);
    // Heading and desired heading are set equal, so the sortie does not start with a turn.
    heading = desiredHeading = newHeading;
    isLeader = leader ? 1 : 0;
    arrivalDelay = delay;
}

// Clears the sortie state but does not restore ammunition counts. The firing state is cleared only
// for slots that hold a weapon, and the icon is set back to the side colour.
void Aircraft::resetMission(World& world)
{
    blinkTimer = 0.0f;
    blinkCount = 0;
    onMission = 0;
    cellX = cellY = 0;
    seenBySideA = seenBySideB = 0;
    reservedInt = 0;
    setIconColour(sideColour(world, isSideA != 0));
    for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS; ++slot) {
        if (!weapons[slot])
            continue;
        fireSoundPending[slot] = 0;
        burstActive[slot] = 0;
        muzzleFlashTimer[slot] = 0.0f;
    }
    stopEngineSound();
    movingToPosition = 0;
    arrivalDelay = 0.0f;
    isLeader = 0;
}

void Aircraft::moveToNextPosition(bool toggle)
{
    // Movement starts either without a toggle, or with a toggle while on a mission, and only for
    // an aircraft that is in play and not crashed.
    if ((!toggle || onMission) && inPlay && !crashed)
        movingToPosition = 1;
    // 1 becomes 2, and any other value becomes 1.
    if (toggle)
        battlePosition = battlePosition == 1 ? 2 : 1;
    // A returning aircraft keeps its leg, phase and hover values; only the flags above change.
    if (returning)
        return;
    if (toggle) {
        // The distance between the two positions is the same in either direction, so the toggle's
        // direction does not change it.
        legDistance = distance(static_cast<float>(position1X * kCellSize), static_cast<float>(position1Y * kCellSize),
                               static_cast<float>(position2X * kCellSize), static_cast<float>(position2Y * kCellSize));
        legFlown = 0.0f;
    }
    hoverHeight = kMaskedHoverHeight;
    phase = AIRCRAFT_PHASE_INBOUND;
    if (isHelicopter)
        startHoverTimer(false);
    else
        hoverTimer = 0.0f;
}

void Aircraft::startHoverTimer(bool quick)
{
    // Only an aircraft on station hovers; in any other phase the timer is zero.
    if (phase != AIRCRAFT_PHASE_ON_STATION) {
        hoverTimer = 0.0f;
        return;
    }
    if (returning) {
        hoverHeight = kMaskedHoverHeight;
        hoverTimer = 0.0f;
        return;
    }
    // Either 1 s when quick, or a whole 20 to 30 s, since rand() % 11 gives 0 to 10.
    hoverTimer = quick ? 1.0f : static_cast<float>(20 + platform::rand() % 11);
}

float Aircraft::targetRange() const
{
    // In metres. A target unit is measured before a target aircraft, and with neither the range is
    // 0.
    if (targetUnit)
        return distance(posX, posY, targetUnit->posX, targetUnit->posY) * kMetresPerWorldUnit;
    if (targetAircraft)
        return distance(posX, posY, targetAircraft->posX, targetAircraft->posY) * kMetresPerWorldUnit;
    return 0.0f;
}

bool Aircraft::isOutOfAction() const
{
    // Heavy damage takes any aircraft out of action; a helicopter is already out at light damage.
    return damageState == AIRCRAFT_DAMAGE_HEAVY || (isHelicopter && damageState == AIRCRAFT_DAMAGE_LIGHT);
}

float Aircraft::damageFactor() const { return aircraftDamageFactor(damageState); }
float Aircraft::currentSpeed() const { return maxSpeed * damageFactor(); }
float Aircraft::currentTurnRate() const { return turnRate * damageFactor(); }

void Aircraft::addReplaySample(int column, int row, int seen, int stillInPlay)
{
    // Cells are narrowed to 16-bit and the flags to 8-bit values.
    replayTrack.push_back({static_cast<std::int16_t>(column), static_cast<std::int16_t>(row),
                           static_cast<std::uint8_t>(seen), static_cast<std::uint8_t>(stillInPlay)});
}

ReplaySample Aircraft::replaySample(int n) const
{
    // An index outside the track gives a value-initialised sample.
    if (n < 0 || n >= static_cast<int>(replayTrack.size()))
        return {};
    return replayTrack[static_cast<std::size_t>(n)];
}

bool Aircraft::isSpottedByEnemy() const
{
    // Only sides A and B can be spotted by their enemy; any other side returns false.
    if (side == SIDE_A)
        return seenBySideB != 0;
    if (side == SIDE_B)
        return seenBySideA != 0;
    return false;
}

// ---- Weapon accessors ------------------------------------------------------------------

const AmmunitionType* Aircraft::ammoRecord(int slot, int kind) const
{
    if (!isSlot(slot) || !isKind(kind))
        return nullptr;
    // Null for an empty kind too, so the accessors below return an empty name or 0.
    return ammunition[static_cast<std::size_t>(slot)][static_cast<std::size_t>(kind)].get();
}

std::string Aircraft::ammunitionName(int slot, int kind) const
{
    const AmmunitionType* record = ammoRecord(slot, kind);
    return record ? record->name : std::string();
}

float Aircraft::ammoAPDamage(int slot, int kind) const
{
    const AmmunitionType* record = ammoRecord(slot, kind);
    return record ? record->APDamage : 0.0f;
}

int Aircraft::ammoAPEffect(int slot, int kind) const
{
    const AmmunitionType* record = ammoRecord(slot, kind);
    return record ? record->APEffect : 0;
}

int Aircraft::ammoCountAt(int slot, int kind) const
{
    if (!isSlot(slot) || !isKind(kind))
        return 0;
    return ammoCount[static_cast<std::size_t>(slot)][static_cast<std::size_t>(kind)];
}

void Aircraft::setAmmoCount(int slot, AmmoKind kind, int value)
{
    // Negative values are stored as 0, and out-of-range indices are ignored without any notice.
    if (isSlot(slot) && isKind(kind.index))
        ammoCount[static_cast<std::size_t>(slot)][static_cast<std::size_t>(kind.index)] = std::max(value, 0);
}

void Aircraft::setBurstCount(int slot, int value)
{
    if (isSlot(slot))
        burstRounds[static_cast<std::size_t>(slot)] = std::max(value, 0);
}

// Passes the weapon records and the aimTimer array to the shared restartAimTimers.
void Aircraft::restartAimTimer(int slot) { restartAimTimers(weapons, aimTimer, slot); }

bool Aircraft::hasAmmo(bool firstSlotOnly) const
{
    const int slots = firstSlotOnly ? 1 : AIRCRAFT_WEAPON_SLOTS;
    // Both loops stop at the first empty slot or kind, which relies on the gapless filling in
    // buildWeapons. With firstSlotOnly, only slot 0 counts: rounds left in slot 1 alone give
    // false.
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(slots) && weapons[slot]; ++slot) {
        for (std::size_t kind = 0; kind < AIRCRAFT_AMMO_PER_SLOT && ammunition[slot][kind]; ++kind) {
            if (ammoCount[slot][kind] > 0)
                return true;
        }
    }
    return false;
}

bool Aircraft::isFiring(int slot) const
{
    // A slot of -1 asks about any slot; any other out-of-range slot gives false.
    if (slot == -1)
        return std::any_of(burstActive.begin(), burstActive.end(), [](std::uint8_t active) { return active != 0; });
    return isSlot(slot) && burstActive[static_cast<std::size_t>(slot)] != 0;
}

void Aircraft::showMuzzleFlash(float angle, int slot)
{
    if (!isSlot(slot))
        return;
    // The flash lasts 0.05 s even when the slot has no sprite; only the angle needs the sprite.
    muzzleFlashTimer[static_cast<std::size_t>(slot)] = 0.05f;
    if (weaponSprites[static_cast<std::size_t>(slot)])
        weaponSprites[static_cast<std::size_t>(slot)]->setAngle(angle);
}

float Aircraft::muzzleOffset(int slot) const
{
    if (!isSlot(slot) || !weaponSprites[static_cast<std::size_t>(slot)])
        return 0.0f;
    // The negated y of the sprite's alignment offset; it is 0 without a sprite.
    return -weaponSprites[static_cast<std::size_t>(slot)]->getAlignmentOffset().y;
}
