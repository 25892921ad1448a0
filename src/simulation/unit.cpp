// A unit's construction from its roster entry and type: its pictures by season, its weapons, its type's values, and its training and morale.
#include "simulation/unit.h"

#include "database/army.h"
#include "database/database_reader.h"
#include "database/database_sprite.h"
#include "database/formation_template.h"
#include "formations/formation.h"
#include "formations/roster_formation.h"
#include "platform/random.h"
#include "screen/battle_sprites.h"
#include "simulation/crew_quality.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/identification_level.h"
#include "terrainsets/season.h"

#include <algorithm>

namespace {

// Entries of World::colourTable that tint each side's icons.
constexpr std::size_t kSideAColour = 7;
constexpr std::size_t kSideBColour = 8;


// Sprites are created by key from the world's resources.
Unit::SpritePtr spriteFor(World& world, const std::string& key)
{
    return createDatabaseSprite(world, world.resources, key);
}

// A sprite for a key that may be empty (no picture of that kind).
Unit::SpritePtr optionalSprite(World& world, const std::string& key)
{
    // An empty key yields no sprite rather than a lookup.
    return key.empty() ? nullptr : spriteFor(world, key);
}

// Winter and desert have their own pictures; every other season uses the summer ones. The men
// argument picks the picture for that many men.
std::string troopStillKey(const UnitType& type, int season, int men)
{
    if (season == SEASON_WINTER)
        return type.getTroopSpriteWinter(men);
    if (season == SEASON_DESERT)
        return type.getTroopSpriteDesert(men);
    return type.getTroopSpriteSummer(men);
}

std::string troopMovingKey(const UnitType& type, int season, int men)
{
    if (season == SEASON_WINTER)
        return type.getTroopMovingSpriteWinter(men);
    if (season == SEASON_DESERT)
        return type.getTroopMovingSpriteDesert(men);
    return type.getTroopMovingSpriteSummer(men);
}

std::string hullKey(const UnitType& type, int season, bool plough)
{
    if (season == SEASON_WINTER)
        return type.getHullSpriteWinter(plough);
    if (season == SEASON_DESERT)
        return type.getHullSpriteDesert(plough);
    return type.getHullSpriteSummer(plough);
}

std::string turretKey(const UnitType& type, int season)
{
    if (season == SEASON_WINTER)
        return type.getTurretSpriteWinter();
    if (season == SEASON_DESERT)
        return type.getTurretSpriteDesert();
    return type.getTurretSpriteSummer();
}

}  // namespace

// rand() % 100 draws 0 to 99, so a chance of 30 passes on 30 draws in 100, a chance of 0 never
// passes, and 100 or more always passes when rand() is non-negative.
bool percentRoll(float chance)
{
    return chance > static_cast<float>(platform::rand() % 100);
}

// The constructor treats a null record as no type at all.
const UnitType* unitTypeOf(const World& world, int unitTypeId)
{
    return recordAt(world.unitTypes, unitTypeId);
}

platform::Colorf sideColour(const World& world, bool sideA)
{
    // Entry 7 tints side A, entry 8 every other side.
    return world.colourTable[sideA ? kSideAColour : kSideBColour];
}

Unit::Unit() = default;

Unit::Unit(World& world, int id, const RosterUnit& rosterUnit, int side, bool leader, bool plough,
           Formation* formation)
    : id(id), side(side), unitTypeId(rosterUnit.unitTypeId)
{
    // hasRadio is copied before the type check, so even a unit left blank keeps it.
    hasRadio = rosterUnit.hasRadio;
    const UnitType* type = unitTypeOf(world, unitTypeId);
    if (!type)
        return;  // the roster names no type: a blank unit the battle never builds

    const bool sideA = side == SIDE_A;
    // A unit starts fully identified by its own side and unknown to the other; any side but SIDE_A
    // counts as side B here.
    identifiedBySideA = sideA ? IDENTIFICATION_FULL : IDENTIFICATION_UNKNOWN;
    identifiedBySideB = sideA ? IDENTIFICATION_UNKNOWN : IDENTIFICATION_FULL;
    ownerIsSideA = sideA ? 1 : 0;
    // Must follow ownerIsSideA, which chooses the icon.
    buildPictures(world, *type, plough);
    scanDirection = static_cast<float>(platform::rand() % 360);
    moveSoundId = type->moveSoundID;
    // Weapon counts come before buildWeapons and loads after it: a load is kept only for a kind
    // whose ammunition record exists.
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot)
        weaponCount[slot] = rosterUnit.weaponCounts[slot];
    buildWeapons(world, *type);
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot) {
        for (std::size_t kind = 0; kind < UNIT_AMMO_KINDS; ++kind) {
            if (ammoTypes[slot][kind])
                ammoCount[slot][kind] = rosterUnit.loads[slot][kind];
        }
    }
    clearWaypoints();
    // Computer side B units dismount on contact; unless the force is infantry, they also remount
    // by themselves, in meeting and defend missions only.
    if (world.computerOpponent && side == SIDE_B) {
        dismountOnContact = 1;
        if (world.forceTypeB != FORCETYPE_INFANTRY && (world.mission == MISSION_MEETING || world.mission == MISSION_DEFEND))
            aiRemount = 1;
    }

    damagePoints = rosterUnit.damagePoints;
    copyTypeValues(world, *type, plough);
    men = static_cast<std::int16_t>(rosterUnit.men);
    // Runs once the type values and the men count are in place.
    updateExposure(*this);
    isLeader = leader ? 1 : 0;

    if (iconSprite)
        iconSprite->setColor(sideColour(world, sideA));
    // More than half the damage points marks heavy damage, any damage light: with a maximum of 10,
    // 6 is heavy, 3 light, and 0 leaves the state as constructed.
    if (damagePoints > static_cast<float>(maxDamagePoints / 2))
        damageState = DAMAGE_HEAVY;
    else if (damagePoints > 0.0f)
        damageState = DAMAGE_LIGHT;
    turnRate = type->turnRate;
    turretTraverseRate = type->turretTraverseRate;
    // Scanning turns at turretTraverseRate times damageFactor(), capped at 5; top speeds likewise
    // scale by damageFactor() and convert from metres to world units. All three follow the damage
    // state set just above.
    scanTurnRate = std::min(5.0f, turretTraverseRate * damageFactor());
    maxSpeedPx = maxSpeed * damageFactor() * kWorldUnitsPerMetre;
    maxSpeedReversePx = maxSpeedReverse * damageFactor() * kWorldUnitsPerMetre;

    // Uses side, set in the initializer list.
    drawTrainingAndMorale(world, formation);
    fatigue = rosterUnit.fatigue;
    kills = rosterUnit.kills;
    // pointValue is the type's cost, apparentValue the average cost of its category.
    pointValue = type->cost;
    apparentValue = type->categoryAverageCost;

    // Arcs by class: vehicles watch ahead, teams nearly all round, positions through
    // their slit.
    if (isVehicle) {
        viewArc = 45.0f;
        scanArc = 45.0f;
    } else {
        viewArc = 88.0f;
        scanArc = 45.0f;
    }
    // A fortification among them (not a gun or mortar off a vehicle, which count as
    // such) sees only through its slit.
    if (isFortification && (isVehicle || (!isGun && !isMortar))) {
        viewArc = 45.0f;
        scanArc = 0.0f;
    }
    suppressionMax = isVehicle ? kVehicleSuppressionMax : kTeamSuppressionMax;

    // Sprite state, sight ranges and effectiveness are settled last, after type values, damage,
    // training and arcs are set.
    updateSpriteState();
    updateSightRanges(world);
    updateEffectiveness();
}

Unit::~Unit()
{
    // A unit with a playing engine sound stops it when destroyed.
    if (engineChannel)
        engineChannel.stop();
}

void Unit::buildPictures(World& world, const UnitType& type, bool plough)
{
    // The season is world.terrain; troop picture index n is the picture for n men.
    const int season = world.terrain;
    for (int n = 0; n < UNIT_TROOP_SPRITES; ++n) {
        const auto i = static_cast<std::size_t>(n);
        troopStillSprites[i] = optionalSprite(world, troopStillKey(type, season, n));
        troopMovingSprites[i] = optionalSprite(world, troopMovingKey(type, season, n));
    }
    hullSprite = optionalSprite(world, hullKey(type, season, false));
    turretSprite = optionalSprite(world, turretKey(type, season));
    // The plough picture is the hull key's plough variant, built only for a unit with a plough
    // fitted.
    if (plough)
        plowSprite = optionalSprite(world, hullKey(type, season, true));
    iconSprite = spriteFor(world, type.getIconSprite(ownerIsSideA ? SIDE_A : SIDE_B, plough));
    // symbolSprite borrows the icon, which iconSprite owns.
    symbolSprite = iconSprite.get();

    // Class symbols and contact pictures, first match in this order.
    if (type.vehicle) {
        bodySprite = hullSprite.get();
        if (!type.fortification) {
            classSymbol = UNIT_CLASS_SPRITE_VEHICLE;
            if (type.tracked && type.wheeled)
                classSymbolDetailed = UNIT_CLASS_SPRITE_HALFTRACKED;
            else if (type.tracked)
                classSymbolDetailed = UNIT_CLASS_SPRITE_TRACKED;
            else if (type.wheeled)
                classSymbolDetailed = UNIT_CLASS_SPRITE_WHEELED;
            else
                classSymbolDetailed = UNIT_CLASS_SPRITE_VEHICLE;
            contactSprite = spriteFor(world, "unidentified1");
        }
        if (type.turret)
            topSprite = turretSprite.get();
    } else if (!type.gun && !type.mortar && !type.fortification) {
        classSymbol = classSymbolDetailed = UNIT_CLASS_SPRITE_INFANTRY;
        contactStillSprite = spriteFor(world, "unidentified5_still");
        contactMovingSprite = spriteFor(world, "unidentified5_moving");
    }
    if (type.gun && !type.vehicle) {
        classSymbol = classSymbolDetailed = UNIT_CLASS_SPRITE_GUN;
        contactStillSprite = spriteFor(world, "unidentified4");
        contactMovingSprite = spriteFor(world, "unidentified4");
    } else if (type.mortar && !type.vehicle) {
        classSymbol = classSymbolDetailed = UNIT_CLASS_SPRITE_MORTAR;
        contactStillSprite = spriteFor(world, "unidentified6_still");
        contactMovingSprite = spriteFor(world, "unidentified6_moving");
    } else if (type.fortification) {
        classSymbol = classSymbolDetailed = UNIT_CLASS_SPRITE_VEHICLE;
        contactSprite = spriteFor(world, "unidentified3");
    }
}

void Unit::buildWeapons(World& world, const UnitType& type)
{
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot) {
        // A weapon id of 0 leaves the slot empty, with no ammunition.
        if (type.weaponIds[slot] == 0)
            continue;
        // The weapon is built from its id written as text and given the address of the slot's
        // muzzle-flash sprite.
        weapons[slot] =
            std::make_unique<WeaponType>(world, std::to_string(type.weaponIds[slot]), &muzzleFlashSprites[slot]);
        // The table's records were read from the same database at start-up, their values
        // computed: a copy is the record read anew.
        for (std::size_t kind = 0; kind < UNIT_AMMO_KINDS; ++kind) {
            // An id with no ammunition record leaves that kind empty, so its getters give 0 or
            // false.
            if (const AmmunitionType* ammunition = recordAt(world.ammunition, type.ammoIds[slot][kind]))
                ammoTypes[slot][kind] = std::make_unique<AmmunitionType>(*ammunition);
        }
    }
}

// The values a new unit takes from its type as they stand.
void Unit::copyTypeValues(const World& world, const UnitType& type, bool plough)
{
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot) {
        weaponLose[slot] = type.weaponCasualties[slot];
        fireWhileButtoned[slot] = type.weaponFireWhileButtoned[slot] ? 1 : 0;
        inTurret[slot] = type.weaponInTurret[slot] ? 1 : 0;
        maxElevation[slot] = type.weaponMaxElevation[slot];
    }
    turretScanning = type.enableTurretScanning ? 1 : 0;
    casualtyChance = type.infantryVulnerability;
    canCookOff = type.canCookOff ? 1 : 0;
    name = type.getName();
    menStart = static_cast<std::int16_t>(type.menMax);
    menToMove = type.menToMove;
    // Each face from front hull through slit gets its kind and its KE, CE and tandem thickness.
    for (int face = HIT_FACE_FRONT_HULL; face <= HIT_FACE_SLIT; ++face) {
        const auto& thickness = type.armour[static_cast<std::size_t>(face)];
        setArmourFace(face, type.armourFaceType[static_cast<std::size_t>(face)], thickness[AT_EFFECT_KE],
                      thickness[AT_EFFECT_CE], thickness[AT_EFFECT_TANDEM]);
    }
    maxSpeed = type.maxSpeed;
    maxSpeedReverse = type.maxSpeedReverse;
    acceleration = type.acceleration;
    offroadMobility = type.offroadMobility;
    accelerationPx = acceleration * kWorldUnitsPerMetre;
    // Engineers pass obstacles, as do units whose type has a plough and which were built with one
    // fitted.
    ignoresObstacles = type.engineer || (type.hasPlow && plough) ? 1 : 0;
    hasSmokeGenerator = type.smokeGenerator ? 1 : 0;
    smokeScreens = type.smokeScreens;
    hullWidth = type.hullWidth;
    hullLength = type.hullLength;
    hullHeight = type.hullHeight;
    turretWidth = type.turretWidth;
    turretLength = type.turretLength;
    turretHeight = type.turretHeight;
    isTransport = type.isTransport ? 1 : 0;
    isPassenger = type.isPassenger ? 1 : 0;
    isVehicle = type.vehicle ? 1 : 0;
    isTracked = type.tracked ? 1 : 0;
    isWheeled = type.wheeled ? 1 : 0;
    hasTurret = type.turret ? 1 : 0;
    isFortification = type.fortification ? 1 : 0;
    isGun = type.gun ? 1 : 0;
    isMortar = type.mortar ? 1 : 0;
    maxDamagePoints = type.survivability;
    visibilityClass = type.visibility;
    // Teams present no unknown armour; vehicles take the world's values.
    unknownArmourKE = isVehicle ? world.unknownArmorKE : 0.0f;
    unknownArmourCE = isVehicle ? world.unknownArmorCE : 0.0f;
    // Vehicles sit higher: shadow 1 and toss 0.5, against 0.5 and 0.25 for teams.
    shadowOffset = isVehicle ? 1.0f : 0.5f;
    tossHeight = shadowOffset * 0.5f;
    turretPivotBearing = type.turretOffsetBearing;
    turretPivotDistance = type.turretOffsetDistance;
    NBCProtection = type.NBCProtection ? 1 : 0;
    twoPlaneStabilization = type.twoPlaneStabilization ? 1 : 0;
    defiladeSprite = type.defiladeSprite;
}

// The army's training and morale of the date, the formation's modifiers, and a small
// personal difference of each.
void Unit::drawTrainingAndMorale(const World& world, const Formation* unitFormation)
{
    const Army* army = armyOfSide(world, side);
    // With no army for the side, training and morale both start from 0.
    float trained = army ? army->trainingAt(world.year, world.month) : 0.0f;
    float spirit = army ? army->moraleAt(world.year, world.month) : 0.0f;
    const FormationTemplate* formationTemplate =
        unitFormation ? recordAt(world.formationTemplates, unitFormation->templateId) : nullptr;
    // The formation's template, when found, shifts both before the draw.
    if (formationTemplate) {
        trained += formationTemplate->trainingMod;
        spirit += formationTemplate->moraleMod;
    }
    const CrewQuality drawn = drawCrewQuality(trained, spirit);
    training = drawn.training;
    moraleInitial = drawn.morale;
    // Morale starts at its ceiling, and both the current and the pending state are steady.
    moraleCeiling = moraleInitial;
    morale = moraleInitial;
    moraleState = MORALE_STEADY;
    pendingMoraleState = MORALE_STEADY;
}
