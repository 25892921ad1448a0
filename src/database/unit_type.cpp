// Unit types of units.xml: their reading, armour by face, weapon slots and cost.
#include "database/unit_type.h"

#include "database/ammunition_type.h"
#include "database/database_bounds.h"
#include "database/database_reader.h"
#include "database/weapon_type.h"
#include "platform/text.h"
#include "shell/geometry.h"
#include "shell/world.h"

#include <algorithm>

namespace {

// Passed to DatabaseReader and storeRecord as the label of the source being read.
constexpr const char* kLabel = "units.xml";

// Upper bound of /smokeScreens; anything in 0..100 fits the std::int16_t that the read value is
// cast to.
constexpr int kMostSmokeScreens = 100;

// Gives an empty string for a man outside 0..kMaxMen; man 0, and men above menMax, are never
// filled by readBodySprites, so they give the array's empty string as well.
std::string troopSprite(const UnitType::Texts& sprites, int man)
{
    if (man < 0 || man > kMaxMen)
        return {};
    return sprites[static_cast<std::size_t>(man)];
}

}  // namespace

// Worked cases: a worth of 1234.9 sets 1234 and returns true; -3 sets 0 and 250000 sets
// kMostTypeCost, both returning false; NaN fails both comparisons, so it sets kMostTypeCost and
// returns false.
bool setTypeCost(int& cost, float worth)
{
    const bool within = worth >= 0.0f && worth <= static_cast<float>(kMostTypeCost);
    cost = within ? static_cast<int>(worth) : worth < 0.0f ? 0 : kMostTypeCost;
    return within;
}

UnitType::UnitType(World& world, const std::string& idText)
{
    // The order of reads matters: readBodySprites needs menMax, hasPlow and turret; the left faces
    // copy the right ones once all faces are read; computeCost comes last because it uses armour,
    // weapons, speed, flags and value.
    const DatabaseReader field(world, world.unitsResources, kLabel, idText);
    name = field.text("/name");
    menMax = field.integer("/menMax", {0, kMaxMen});
    hasPlow = field.boolean("/hasPlow");
    turret = field.boolean("/turret");
    readBodySprites(field);

    spriteIconNatoFriend = field.text("/spriteIconNatoFriend");
    spriteIconNatoHostile = field.text("/spriteIconNatoHostile");
    // Without a plow these stay empty, so getIconSprite with plow true then returns an empty
    // string.
    if (hasPlow) {
        spriteIconNatoFriendPlow = field.text("/spriteIconNatoFriendPlow");
        spriteIconNatoHostilePlow = field.text("/spriteIconNatoHostilePlow");
    }
    // The photo is the only optional sprite here; an absent key leaves it empty instead of ending
    // the start-up.
    spritePhoto = field.optionalText("/spritePhoto").value_or("");
    defiladeSprite = field.word("/defiladeSprite", kDefiladeSpriteWords);

    readWeapons(field);

    menToMove = field.integer("/menToMove", {0, kMaxMen});
    infantryVulnerability = field.real("/infantryVulnerability", {0, 100});
    // Each side key fills only the right face; the left faces get their values from the right ones
    // further down.
    readFaceArmour(field, "/hullFrontArmor", HIT_FACE_FRONT_HULL);
    readFaceArmour(field, "/hullSideArmor", HIT_FACE_RIGHT_HULL);
    readFaceArmour(field, "/hullRearArmor", HIT_FACE_REAR_HULL);
    readFaceArmour(field, "/turretFrontArmor", HIT_FACE_FRONT_TURRET);
    readFaceArmour(field, "/turretSideArmor", HIT_FACE_RIGHT_TURRET);
    readFaceArmour(field, "/turretRearArmor", HIT_FACE_REAR_TURRET);
    readFaceArmour(field, "/topArmor", HIT_FACE_TOP);
    survivability = field.word("/survivability", kSurvivabilityWords);
    visibility = field.word("/visibility", kVisibilityWords);
    maxSpeed = field.real("/maxSpeed", {0, kFastestGroundSpeed});
    maxSpeedReverse = field.real("/maxSpeedReverse", {0, kFastestGroundSpeed});
    acceleration = field.real("/acceleration", {0, kHardestAcceleration});
    turnRate = field.real("/turnRate", {0, kFastestTurn});
    // A type that gathers speed but cannot turn never turns onto its step target nor slows
    // for it: its units drive straight on past their first one, off the map, for good.
    if (turnRate == 0.0f && acceleration > 0.0f && (maxSpeed > 0.0f || maxSpeedReverse > 0.0f))
        field.fail("/turnRate", DatabaseFault::InvalidData);
    turretTraverseRate = field.real("/turretTraverseRate", {0, kFastestTurn});
    enableTurretScanning = field.boolean("/enableTurretScanning");
    twoPlaneStabilization = field.boolean("/twoPlaneStabilization");
    offroadMobility = field.real("/offroadMobility", {0, 100});
    engineer = field.boolean("/engineer");
    smokeGenerator = field.boolean("/smokeGenerator");
    // The range 0..kMostSmokeScreens keeps the cast to std::int16_t exact.
    smokeScreens = static_cast<std::int16_t>(field.integer("/smokeScreens", {0, kMostSmokeScreens}));
    hullLength = field.real("/hullLength", {0, kLargestBody});
    hullWidth = field.real("/hullWidth", {0, kLargestBody});
    hullHeight = field.real("/hullHeight", {0, kLargestBody});
    turretLength = field.real("/turretLength", {0, kLargestBody});
    turretWidth = field.real("/turretWidth", {0, kLargestBody});
    turretHeight = field.real("/turretHeight", {0, kLargestBody});
    isPassenger = field.boolean("/isPassenger");
    isTransport = field.boolean("/isTransport");
    vehicle = field.boolean("/vehicle");
    tracked = field.boolean("/tracked");
    wheeled = field.boolean("/wheeled");
    fortification = field.boolean("/fortification");
    gun = field.boolean("/gun");
    mortar = field.boolean("/mortar");
    canCookOff = field.boolean("/canCookOff");
    const float turretX = field.real("/turretSpriteX", {-kWidestSpriteOffset, kWidestSpriteOffset});
    const float turretY = field.real("/turretSpriteY", {-kWidestSpriteOffset, kWidestSpriteOffset});
    // Turns the sprite offset into the bearing and distance that the turret pivot is stored as.
    setTurretOffset(turretX, turretY);
    NBCProtection = field.boolean("/NBCProtection");
    moveSoundID = field.integer("/moveSoundID", kEngineSounds);
    // A nonzero value makes computeCost use it as the cost directly; 0 lets the cost be computed.
    value = field.integer("/value", {0, kMostTypeCost});

    // The left faces mirror the right ones; the slit has no armour.
    const auto& right = armour[HIT_FACE_RIGHT_HULL];
    // This must run after the right faces are read and before computeCost, which sums the left
    // faces too; the face type is copied along with the three values.
    setFaceArmour(HIT_FACE_LEFT_HULL, right[0], right[1], right[2], armourFaceType[HIT_FACE_RIGHT_HULL]);
    const auto& rightTurret = armour[HIT_FACE_RIGHT_TURRET];
    setFaceArmour(HIT_FACE_LEFT_TURRET, rightTurret[0], rightTurret[1], rightTurret[2],
                  armourFaceType[HIT_FACE_RIGHT_TURRET]);
    // With CE and tandem set to kArmourAsBefore, setFaceArmour copies the 0 KE into both, so the
    // slit's row is 0, 0, 0.
    setFaceArmour(HIT_FACE_SLIT, 0.0f, kArmourAsBefore, kArmourAsBefore, ARMOR_FACETYPE_NONE);

    // Runs before computeCost, which indexes world.weaponTypes and world.ammunition by these ids
    // without checking them.
    requireWeaponRecords(field, world);
    // The fixed value stands in for a worth beyond what a type may cost.
    if (!computeCost(world))
        field.fail("/value", DatabaseFault::InvalidData);
}

// For menMax 3, six keys are read for each man, "/spriteTroopStillSummer1" through
// "/spriteTroopMovingDesert3", 18 in all, filling indices 1..3. A type without men instead reads
// three hull sprites, plus plow and turret sets only when those flags are set.
void UnitType::readBodySprites(const DatabaseReader& field)
{
    if (menMax >= 1) {
        for (int man = 1; man <= menMax; ++man) {
            const std::string n = std::to_string(man);
            const auto i = static_cast<std::size_t>(man);
            spriteTroopStillSummer[i] = field.text("/spriteTroopStillSummer" + n);
            spriteTroopMovingSummer[i] = field.text("/spriteTroopMovingSummer" + n);
            spriteTroopStillWinter[i] = field.text("/spriteTroopStillWinter" + n);
            spriteTroopMovingWinter[i] = field.text("/spriteTroopMovingWinter" + n);
            spriteTroopStillDesert[i] = field.text("/spriteTroopStillDesert" + n);
            spriteTroopMovingDesert[i] = field.text("/spriteTroopMovingDesert" + n);
        }
    } else if (menMax == 0) {
        spriteVehicleHullSummer = field.text("/spriteVehicleHullSummer");
        spriteVehicleHullWinter = field.text("/spriteVehicleHullWinter");
        spriteVehicleHullDesert = field.text("/spriteVehicleHullDesert");
        if (hasPlow) {
            spriteVehiclePlowSummer = field.text("/spriteVehiclePlowSummer");
            spriteVehiclePlowWinter = field.text("/spriteVehiclePlowWinter");
            spriteVehiclePlowDesert = field.text("/spriteVehiclePlowDesert");
        }
        if (turret) {
            spriteVehicleTurretSummer = field.text("/spriteVehicleTurretSummer");
            spriteVehicleTurretWinter = field.text("/spriteVehicleTurretWinter");
            spriteVehicleTurretDesert = field.text("/spriteVehicleTurretDesert");
        }
    }
}

// The weapon list ends at the first slot without a type, each slot's ammunition list at
// its first kind without a type.
void UnitType::readWeapons(const DatabaseReader& field)
{
    // Keys are numbered from 1, as in "/weapon2Type"; slots fill in reading order, so ids and
    // flags land at indices 0..weaponCount-1.
    for (int w = 1; w <= kWeaponSlots; ++w) {
        const std::string weapon = "/weapon" + std::to_string(w);
        const std::optional<std::string> weaponId = field.optionalText(weapon + "Type");
        if (!weaponId)
            return;
        const int number = field.integer(weapon + "Num", {0, kMostWeaponsPerSlot});
        const int casualties = field.word(weapon + "Casualties", kWeaponCasualtiesWords);
        const bool fireWhileButtoned = field.boolean(weapon + "FireWhileButtoned");
        // A limited weapon can elevate to at most 22.5 degrees; any other can elevate to 90.
        const float maxElevation = field.boolean(weapon + "LimitedElevation") ? 22.5f : 90.0f;
        const bool inTurret = field.boolean(weapon + "InTurret");
        addWeapon(field.idOf(weapon + "Type", *weaponId), number, casualties, fireWhileButtoned, maxElevation, inTurret);
        // Must follow addWeapon: addAmmunition writes into the slot that addWeapon has just
        // opened.
        readAmmunition(field, weapon);
    }
}

// "KE,CE,tandem,face type": the face type takes the rest of the text, so anything after
// it makes the word invalid.
void UnitType::readFaceArmour(const DatabaseReader& field, const char* key, int face)
{
    // KE must lie in 0..kThickestArmour; CE and tandem also pass kArmourAsBefore to realOf, so
    // that setFaceArmour can copy the value before them.
    const std::vector<std::string> parts = field.parts(key, 4, LastPart::TakesTheRest);
    const float ke = field.realOf(key, parts[0], {0, kThickestArmour});
    const float ce = field.realOf(key, parts[1], {0, kThickestArmour}, kArmourAsBefore);
    const float tandem = field.realOf(key, parts[2], {0, kThickestArmour}, kArmourAsBefore);
    // An unknown face type word ends the start-up through field.fail, so *faceType is only reached
    // once a word has been found.
    const std::optional<int> faceType = findWord(parts[3], kArmourFaceTypeWords);
    if (!faceType)
        field.fail(key, DatabaseFault::InvalidData);
    setFaceArmour(face, ke, ce, tandem, *faceType);
}

// Does nothing once all kWeaponSlots are taken. The per-slot values go to index weaponCount before
// startWeaponSlot advances it, so they line up with the weapon id stored there.
void UnitType::addWeapon(int weaponId, int number, int casualties, bool fireWhileButtoned, float maxElevation,
                         bool inTurret)
{
    if (weaponCount >= kWeaponSlots)
        return;
    const auto slot = static_cast<std::size_t>(weaponCount);
    weaponNum[slot] = number;
    weaponCasualties[slot] = casualties;
    weaponFireWhileButtoned[slot] = fireWhileButtoned;
    weaponMaxElevation[slot] = maxElevation;
    weaponInTurret[slot] = inTurret;
    startWeaponSlot(weaponId);
}

// Face 0 and faces past the slit are ignored, so row 0 stays zero. Tandem is resolved after CE, so
// ke 80, ce -1, tandem -1 gives 80, 80, 80, while ke 80, ce 200, tandem -1 gives 80, 200, 200.
void UnitType::setFaceArmour(int face, float ke, float ce, float tandem, int faceType)
{
    if (face < 1 || face >= kArmourFaceSlots)
        return;
    auto& values = armour[static_cast<std::size_t>(face)];
    values[AT_EFFECT_KE] = ke;
    values[AT_EFFECT_CE] = ce == kArmourAsBefore ? ke : ce;
    values[AT_EFFECT_TANDEM] = tandem == kArmourAsBefore ? values[AT_EFFECT_CE] : tandem;
    armourFaceType[static_cast<std::size_t>(face)] = faceType;
}

// Out-of-range faces or effects read as 0 armour instead of indexing past the array.
float UnitType::faceArmour(int face, int effect) const
{
    if (face < 0 || face >= kArmourFaceSlots || effect < 0 || effect >= kArmourEffects)
        return 0.0f;
    return armour[static_cast<std::size_t>(face)][static_cast<std::size_t>(effect)];
}

void UnitType::setTurretOffset(float x, float y)
{
    // A pivot at the sprite's centre keeps both values at 0 without calling bearing.
    if (x == 0.0f && y == 0.0f) {
        turretOffsetBearing = 0.0f;
        turretOffsetDistance = 0.0f;
        return;
    }
    turretOffsetDistance = distance(0.0f, 0.0f, x, y) * 0.25f;
    turretOffsetBearing = bearing(0.0f, 0.0f, x, y);
}

// The still and moving getters for all three seasons share troopSprite's range check.
std::string UnitType::getTroopSpriteSummer(int man) const { return troopSprite(spriteTroopStillSummer, man); }
std::string UnitType::getTroopSpriteWinter(int man) const { return troopSprite(spriteTroopStillWinter, man); }
std::string UnitType::getTroopSpriteDesert(int man) const { return troopSprite(spriteTroopStillDesert, man); }
std::string UnitType::getTroopMovingSpriteSummer(int man) const { return troopSprite(spriteTroopMovingSummer, man); }
std::string UnitType::getTroopMovingSpriteWinter(int man) const { return troopSprite(spriteTroopMovingWinter, man); }
std::string UnitType::getTroopMovingSpriteDesert(int man) const { return troopSprite(spriteTroopMovingDesert, man); }

std::string UnitType::getIconSprite(int side, bool plow) const
{
    // Any side other than SIDE_A, an invalid one included, gets the hostile icon.
    if (side == SIDE_A)
        return plow ? spriteIconNatoFriendPlow : spriteIconNatoFriend;
    return plow ? spriteIconNatoHostilePlow : spriteIconNatoHostile;
}

// Every step is single precision: the cost is the whole part of the worth, and double sums
// would cut some types' costs a point differently. The round counts are summed wide, so
// that no load overflows them.
bool UnitType::computeCost(const World& world)
{
    // value is read in 0..kMostTypeCost, so this branch always succeeds.
    if (value != 0) {
        cost = value;
        return true;
    }
    const float speedTerm = vehicle ? maxSpeed * 5.0f : 0.0f;
    float bodyTerm = 0.0f;
    if (menMax != 0) {
        // menMax 4 gives (4 + 1) × 15 + 100 = 175.
        bodyTerm = static_cast<float>((menMax + 1) * 15 + 100);
    } else {
        // Every face but the slit counts, the mirrored sides and the turret included.
        float faceSum = 0.0f;
        // Faces 1..9 run from the front hull to the top; the slit, face 10, is left out. Nine
        // faces of 80/80/80 give faceSum 720 and bodyTerm 450.
        for (int face = HIT_FACE_FRONT_HULL; face <= HIT_FACE_TOP; ++face) {
            const auto& values = armour[static_cast<std::size_t>(face)];
            faceSum += (values[AT_EFFECT_KE] + values[AT_EFFECT_CE] + values[AT_EFFECT_TANDEM]) / 3.0f;
        }
        bodyTerm = 0.625f * faceSum;
    }
    const float bodyAndSpeed = speedTerm + bodyTerm;

    // Each slot adds its sight's nightVisionValue to the running term. A slot with rounds then
    // replaces the term with mean × 3 + term + mean × rounds / 5. For example, 10 from the sight
    // and 2 weapons × 30 rounds of value 4 give a mean of 4 and (12 + 10) + 48 = 70.
    float weaponTerm = 0.0f;
    bool thermalImaging = false;
    for (std::size_t k = 0; k < kWeaponSlots; ++k) {
        if (weaponIds[k] == 0)
            continue;
        const WeaponType& weapon = *world.weaponTypes[static_cast<std::size_t>(weaponIds[k])];
        // Any one weapon of a vehicle whose night vision reaches world.thermalImagingMinRange is
        // enough for the 1.1 factor below.
        if (vehicle && weapon.nightVision >= world.thermalImagingMinRange)
            thermalImaging = true;
        weaponTerm += static_cast<float>(weapon.nightVisionValue);

        std::int64_t rounds = 0;
        float roundsValue = 0.0f;
        for (std::size_t j = 0; j < kAmmoKindsPerWeapon; ++j) {
            if (ammoIds[k][j] == 0)
                continue;
            // The rounds of a kind are its count per weapon times the number of weapons in the
            // slot.
            const std::int64_t carried = std::int64_t{ammoNumPerWeapon[k][j]} * weaponNum[k];
            roundsValue += static_cast<float>(carried) * world.ammunition[static_cast<std::size_t>(ammoIds[k][j])]->value;
            rounds += carried;
        }
        // A slot with no rounds adds only its sight value, and the mean is never divided by zero.
        if (rounds != 0) {
            const float meanValue = roundsValue / static_cast<float>(rounds);
            weaponTerm = (meanValue * 3.0f + weaponTerm) + meanValue * static_cast<float>(rounds) / 5.0f;
        }
    }
    if (twoPlaneStabilization)
        weaponTerm *= 1.2f;

    // Continuing the examples: 70 + 450 + a maxSpeed of 60 × 5 gives 820, which thermal imaging
    // raises to 902 and which sets a cost of 90. A four-man type with no vehicle flag and the same
    // 70 for weapons gives (70 + 175) × 1.5 = 367.5, so a cost of 36.
    float total = weaponTerm + bodyAndSpeed;
    if (!vehicle)
        total *= 1.5f;
    if (thermalImaging)
        total *= 1.1f;
    return setTypeCost(cost, total / 10.0f);
}

// Starts from the front hull and skips faces 5..8 for a turretless type; the slit lies past the
// loop, so it never counts.
float UnitType::maxArmour(int effect) const
{
    float thickest = faceArmour(HIT_FACE_FRONT_HULL, effect);
    for (int face = HIT_FACE_FRONT_HULL; face <= HIT_FACE_TOP; ++face) {
        const bool turretFace = face >= HIT_FACE_FRONT_TURRET && face <= HIT_FACE_LEFT_TURRET;
        if (turretFace && !turret)
            continue;
        thickest = std::max(thickest, faceArmour(face, effect));
    }
    return thickest;
}

std::string UnitType::armourText() const
{
    // The mm values are cut to whole numbers for the %1 and %2 placeholders.
    return platform::format("Armor: %1mm KE, %2mm CE", static_cast<int>(maxArmour(AT_EFFECT_KE)),
                            static_cast<int>(maxArmour(AT_EFFECT_CE)));
}

void computeCategoryAverageCosts(World& world)
{
    constexpr int kCategories = 5;
    // Flags are tested in order, so a type that is both a fortification and a vehicle counts as a
    // fortification.
    auto categoryOf = [](const UnitType& type) {
        if (type.fortification)
            return 0;
        if (type.vehicle)
            return 1;
        if (type.gun)
            return 2;
        if (type.mortar)
            return 3;
        return 4;
    };
    std::array<long long, kCategories> sums{};
    std::array<long long, kCategories> counts{};
    // First pass: sums and counts. The second pass can only assign once every type is counted, and
    // a loaded type's own category always has a count of at least 1, so the division is safe.
    // Costs of 90, 100 and 115 average to 305 / 3 = 101, since integer division drops the rest.
    for (const auto& type : world.unitTypes) {
        if (!type)
            continue;
        const auto category = static_cast<std::size_t>(categoryOf(*type));
        sums[category] += type->cost;
        ++counts[category];
    }
    for (const auto& type : world.unitTypes) {
        if (!type)
            continue;
        const auto category = static_cast<std::size_t>(categoryOf(*type));
        type->categoryAverageCost = static_cast<int>(sums[category] / counts[category]);
    }
}

void loadUnitType(World& world, const std::string& idText, int id)
{
    storeRecord(world, world.unitTypes, idText, id, kLabel);
}

void loadUnitTypes(World& world)
{
    // Clearing first means no record from an earlier load survives; the averages run only after
    // every type is loaded, because each needs its whole category.
    for (auto& slot : world.unitTypes)
        slot.reset();
    loadDatabaseRecords(world, world.unitsResources, loadUnitType);
    computeCategoryAverageCosts(world);
}
