// Aircraft types of aircraft.xml: their reading, weapons, armour and cost.
#include "database/aircraft_type.h"

#include "database/ammunition_type.h"
#include "database/database_bounds.h"
#include "database/database_reader.h"
#include "database/weapon_type.h"
#include "platform/text.h"
#include "shell/world.h"

namespace {

constexpr const char* kLabel = "aircraft.xml";

constexpr double kFastestRotor = 3600.0;  // degrees per second

}  // namespace

AircraftType::AircraftType(World& world, const std::string& idText)
{
    const DatabaseReader field(world, world.aircraftResources, kLabel, idText);
    name = field.text("/name");
    maxSpeed = field.real("/maxSpeed", {0, kFastestAircraft});
    hoverSpeed = field.real("/hoverSpeed", {0, kFastestAircraft});
    turnRate = field.real("/turnRate", {0, kFastestTurn});
    acceleration = field.real("/acceleration", {0, kHardestAcceleration});
    readWeapons(field);
    survivability = field.word("/survivability", kSurvivabilityWords);

    // "KE,CE,tandem": anything after a third comma is ignored.
    const std::vector<std::string> armourParts = field.parts("/armor", 3, LastPart::EndsAtComma);
    setArmour(field.realOf("/armor", armourParts[0], {0, kThickestArmour}),
              field.realOf("/armor", armourParts[1], {0, kThickestArmour}, kArmourAsBefore),
              field.realOf("/armor", armourParts[2], {0, kThickestArmour}, kArmourAsBefore));

    length = field.real("/length", {0, kLargestBody});
    width = field.real("/width", {0, kLargestBody});
    height = field.real("/height", {0, kLargestBody});
    isHelicopter = field.boolean("/isHelicopter");
    hasRotor = field.boolean("/hasRotor");
    rotorRotation = field.real("/rotorRotation", {0, kFastestRotor});
    spriteSummer = field.text("/spriteSummer");
    spriteWinter = field.text("/spriteWinter");
    spriteDesert = field.text("/spriteDesert");
    if (hasRotor)
        spriteRotor = field.text("/spriteRotor");
    spriteIconNatoFriend = field.text("/spriteIconNatoFriend");
    spriteIconNatoHostile = field.text("/spriteIconNatoHostile");
    spritePhoto = field.text("/spritePhoto");
    moveSoundID = field.integer("/moveSoundID", kEngineSounds);
    // A negative fixed cost would make the aircraft pay the buyer.
    value = field.integer("/value", {0, kMostTypeCost});

    hasSmokeTrail = false;
    hasTrail = !isHelicopter;
    trailInterval = isHelicopter ? 0.025f : 0.05f;
    smokeInterval = trailInterval;
    fireArc = 45.0f;

    requireWeaponRecords(field, world);
    // The fixed value stands in for a worth beyond what a type may cost.
    if (!computeCost(world))
        field.fail("/value", DatabaseFault::InvalidData);
}

// The weapon list ends at the first slot without a type, each slot's ammunition list at
// its first kind without a type.
void AircraftType::readWeapons(const DatabaseReader& field)
{
    for (int w = 1; w <= kWeaponSlots; ++w) {
        const std::string weapon = "/weapon" + std::to_string(w);
        const std::optional<std::string> weaponId = field.optionalText(weapon + "Type");
        if (!weaponId)
            return;
        startWeaponSlot(field.idOf(weapon + "Type", *weaponId));
        readAmmunition(field, weapon);
    }
}

void AircraftType::setArmour(float ke, float ce, float tandem)
{
    armour[AT_EFFECT_KE] = ke;
    armour[AT_EFFECT_CE] = ce == kArmourAsBefore ? ke : ce;
    armour[AT_EFFECT_TANDEM] = tandem == kArmourAsBefore ? armour[AT_EFFECT_CE] : tandem;
}

// Single precision throughout: the cost is the whole part of the worth, and double sums
// would cut some types' costs a point differently. The rounds are counted wide.
bool AircraftType::computeCost(const World& world)
{
    if (value != 0) {
        cost = value;
        return true;
    }
    const float armourTerm = (armour[AT_EFFECT_KE] + armour[AT_EFFECT_CE] + armour[AT_EFFECT_TANDEM]) / 3.0f * 10.0f;
    float weaponTerm = 0.0f;
    for (std::size_t k = 0; k < kWeaponSlots; ++k) {
        if (weaponIds[k] == 0)
            continue;
        weaponTerm += static_cast<float>(world.weaponTypes[static_cast<std::size_t>(weaponIds[k])]->nightVisionValue);

        std::int64_t rounds = 0;
        float roundsValue = 0.0f;
        for (std::size_t j = 0; j < kAmmoKindsPerWeapon; ++j) {
            if (ammoIds[k][j] == 0)
                continue;
            const AmmunitionType& ammunition = *world.ammunition[static_cast<std::size_t>(ammoIds[k][j])];
            // A guided anti-air round counts at a quarter of its value.
            const float worth = ammunition.guided && ammunition.vsAir ? ammunition.value * 0.25f : ammunition.value;
            rounds += ammoNumPerWeapon[k][j];
            roundsValue += static_cast<float>(ammoNumPerWeapon[k][j]) * worth;
        }
        if (rounds != 0) {
            const float meanValue = roundsValue / static_cast<float>(rounds);
            weaponTerm = weaponTerm + 3.0f * meanValue + meanValue * static_cast<float>(rounds) / 5.0f;
        }
    }
    return setTypeCost(cost, (armourTerm + weaponTerm) / (isHelicopter ? 3.5f : 4.25f));
}

std::string AircraftType::armourText() const
{
    return platform::format("Armor: %1mm KE, %2mm CE", static_cast<int>(armour[AT_EFFECT_KE]),
                            static_cast<int>(armour[AT_EFFECT_CE]));
}

void loadAircraftType(World& world, const std::string& idText, int id)
{
    storeRecord(world, world.aircraftTypes, idText, id, kLabel);
}

void loadAircraftTypes(World& world)
{
    for (auto& slot : world.aircraftTypes)
        slot.reset();
    loadDatabaseRecords(world, world.aircraftResources, loadAircraftType);
}
