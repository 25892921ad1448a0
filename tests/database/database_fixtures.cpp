// Records of every database, complete and valid, for the database tests to vary.
#include "database/database_fixtures.h"

#include "firesupport/artillery_shell.h"
#include "screen/fatal_error.h"

#include <algorithm>

// Overwrites an existing key in place, keeping its position, and appends an unknown key at the
// end. set therefore never duplicates a key, and chained calls return the same record.
Fields& Fields::set(const std::string& key, const std::string& value)
{
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.first == key; });
    if (it != items_.end())
        it->second = value;
    else
        items_.emplace_back(key, value);
    return *this;
}

// Removes every item with the key; an absent key leaves the record unchanged.
Fields& Fields::erase(const std::string& key)
{
    std::erase_if(items_, [&](const auto& item) { return item.first == key; });
    return *this;
}

// Emits the fields in stored order: the fixture's order, followed by any keys added later through
// set.
std::string Fields::xml() const
{
    std::string xml;
    for (const auto& [key, value] : items_)
        xml += "<field name=\"" + key + "\" value=\"" + value + "\"/>\n";
    return xml;
}

// Sections can nest, as the armies test does by putting date sections inside an army section.
std::string section(const std::string& name, const std::string& content)
{
    return "<section name=\"" + name + "\">\n" + content + "</section>\n";
}

// Wraps the content in a resources root; the name given here is the label that error messages
// cite.
platform::ResourceDocument document(const std::string& content, const std::string& name)
{
    return platform::ResourceDocument::fromText("<resources>\n" + content + "</resources>\n", name);
}

// Each test builds its own headless world, with the shell prototypes created before any database
// is loaded.
std::unique_ptr<World> makeWorld()
{
    auto world = std::make_unique<World>();
    world->headless = true;
    createShellPrototypes(*world);
    return world;
}

// Returns the text of a FatalExit thrown by the action, or an empty string if the action returns
// normally; any other exception passes through to the test.
std::string fatalText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const FatalExit& exit) {
        return exit.text;
    }
    return {};
}

// The exact wording the loaders' fatal messages are compared with, for a field that is absent or
// empty; invalidData has the same form for a value that is present but unreadable.
std::string missingData(const std::string& address, const std::string& label)
{
    return "DATABASE ERROR: Resource " + address + " in " + label + ", missing data!";
}

std::string invalidData(const std::string& address, const std::string& label)
{
    return "DATABASE ERROR: Resource " + address + " in " + label + ", invalid data!";
}

// Holds every field the ammunition loader reads, each with a valid value. APDamage 100 with
// APDamageRange 0 gives the value 2, and accuracyBase 80 with accuracyRange 1000 is the basis of
// the hit-chance cases.
Fields ammunitionFields()
{
    return {
        {"name", "7.62mm Ball"}, {"firingSound", "WSOUND_RIFLE"}, {"missSound", "0"},
        {"hardHitSound", "SOUND_IMPACT_SMALL_AP"}, {"softHitSound", "0"}, {"metalImpact", "TRUE"},
        {"minRange", "0"}, {"maxRange", "1000"}, {"accuracyBase", "80"}, {"accuracyRange", "1000"},
        {"softDamageType", "DAM_SOFT_TYPE_MED"}, {"softDamageRange", "2"}, {"APDamage", "100"},
        {"APDamageRange", "0"}, {"APEffect", "AT_EFFECT_KE"}, {"maxTargetSpeed", "0"},
        {"tracerType", "TRACER_RIFLE"}, {"tracerAvgSpeed", "800"}, {"muzzleSignature", "1.5"},
        {"impactSmoke", "IMPACT_SMOKE_NONE"}, {"guided", "FALSE"}, {"fireAndForget", "FALSE"},
        {"bomb", "FALSE"}, {"topAttack", "FALSE"}, {"flame", "FALSE"}, {"vsInfantry", "TRUE"},
        {"vsVehicle", "FALSE"}, {"vsAir", "FALSE"}, {"comment", ""},
    };
}

// nightVision 0 gives the plain rifle no sight value, so weapon 1 in the cost world is worth 0.
Fields weaponFields()
{
    return {
        {"name", "Rifle"}, {"tracers", "1"}, {"ammoPerBurst", "3"}, {"aimDelay", "1.5"},
        {"fireDelay", "2"}, {"tracerDelay", "0.1"}, {"emplaceDelay", "0"}, {"maxHullAngle", "180"},
        {"maxTurretAngle", "180"}, {"nightVision", "0"}, {"indirectFireOnly", "FALSE"},
        {"muzzleFlashSprite", ""}, {"comment", ""},
    };
}

// A value of "0" leaves the cost to be computed, while any other value is taken as the cost. The
// truck's maxSpeed 10 and zero armour give the 50 that the vehicle cost cases start from.
Fields vehicleFields()
{
    return {
        {"name", "Truck"}, {"menMax", "0"}, {"hasPlow", "FALSE"}, {"turret", "FALSE"},
        {"spriteVehicleHullSummer", "truck_s"}, {"spriteVehicleHullWinter", "truck_w"},
        {"spriteVehicleHullDesert", "truck_d"}, {"spriteIconNatoFriend", "nato_f"},
        {"spriteIconNatoHostile", "nato_h"}, {"spritePhoto", "truck_photo"},
        {"defiladeSprite", "DEFILADE_SPRITE_REC"}, {"menToMove", "1"}, {"infantryVulnerability", "0"},
        {"hullFrontArmor", "0,-1,-1,ARMOR_FACETYPE_SIMPLE"}, {"hullSideArmor", "0,-1,-1,ARMOR_FACETYPE_SIMPLE"},
        {"hullRearArmor", "0,-1,-1,ARMOR_FACETYPE_SIMPLE"}, {"turretFrontArmor", "0,-1,-1,ARMOR_FACETYPE_NONE"},
        {"turretSideArmor", "0,-1,-1,ARMOR_FACETYPE_NONE"}, {"turretRearArmor", "0,-1,-1,ARMOR_FACETYPE_NONE"},
        {"topArmor", "0,-1,-1,ARMOR_FACETYPE_SIMPLE"}, {"survivability", "SURV_POOR"},
        {"visibility", "VISIB_AVERAGE"}, {"maxSpeed", "10"}, {"maxSpeedReverse", "3"},
        {"acceleration", "2"}, {"turnRate", "30"}, {"turretTraverseRate", "0"},
        {"enableTurretScanning", "FALSE"}, {"twoPlaneStabilization", "FALSE"}, {"offroadMobility", "0.5"},
        {"engineer", "FALSE"}, {"smokeGenerator", "FALSE"}, {"smokeScreens", "0"}, {"hullLength", "6"},
        {"hullWidth", "2.5"}, {"hullHeight", "2.5"}, {"turretLength", "0"}, {"turretWidth", "0"},
        {"turretHeight", "0"}, {"isPassenger", "FALSE"}, {"isTransport", "TRUE"}, {"vehicle", "TRUE"},
        {"tracked", "FALSE"}, {"wheeled", "TRUE"}, {"fortification", "FALSE"}, {"gun", "FALSE"},
        {"mortar", "FALSE"}, {"canCookOff", "FALSE"}, {"turretSpriteX", "0"}, {"turretSpriteY", "0"},
        {"NBCProtection", "FALSE"}, {"moveSoundID", "1"}, {"value", "0"},
    };
}

// A non-helicopter jet with value 0; with no weapons it costs 0, as aircraft type 3 in the cost
// world shows.
Fields aircraftFields()
{
    return {
        {"name", "Strike Jet"}, {"maxSpeed", "250"}, {"hoverSpeed", "0"}, {"turnRate", "20"},
        {"acceleration", "15"}, {"survivability", "SURV_FAIR"}, {"armor", "0,-1,-1"}, {"length", "15"},
        {"width", "10"}, {"height", "4"}, {"isHelicopter", "FALSE"}, {"hasRotor", "FALSE"},
        {"rotorRotation", "0"}, {"spriteSummer", "jet_s"}, {"spriteWinter", "jet_w"},
        {"spriteDesert", "jet_d"}, {"spriteIconNatoFriend", "air_f"}, {"spriteIconNatoHostile", "air_h"},
        {"spritePhoto", "jet_photo"}, {"moveSoundID", "2"}, {"value", "0"},
    };
}

// Has no member unit types, which makes its cost 1.
Fields formationFields()
{
    return {
        {"name", "Tank Platoon"}, {"sprite", "symbol_tank"}, {"type", "GROUPTYPE_TANK"},
        {"isCompany", "FALSE"}, {"isInfantryHQ", "FALSE"}, {"isVehicleHQ", "FALSE"},
        {"moraleMod", "0"}, {"trainingMod", "0"},
    };
}

// Holds one aircraft of type 1 in the first slot.
Fields flightFields()
{
    return {{"name", "Strike Pair"}, {"unit1Type", "1"}, {"moraleMod", "0"}, {"trainingMod", "0"}};
}

// Dates are written "year,month", and a period includes both of its end months. MGPillboxUnitID 0
// passes, while an id of a unit type that is not loaded fails.
Fields periodFields()
{
    return {
        {"from", "1980,1"}, {"to", "1989,12"}, {"spriteFlag", "flag_blue"}, {"morale", "60"},
        {"training", "70"}, {"combatPowerMod", "5"}, {"commandDelay", "30"}, {"commandDelayMod", "15"},
        {"artyDelayMin", "60"}, {"artyDelayMax", "180"}, {"artyAIFireOutsideTRP", "TRUE"},
        {"artyHasMines", "FALSE"}, {"artyCostPerTube", "20"}, {"artyTubeNum", "6"}, {"artyTRPNum", "3"},
        {"artyAmmoPerTube", "10"}, {"artyHEPercent", "60"}, {"artyDPICMPercent", "20"},
        {"artySmokePercent", "15"}, {"artyIlluminationPercent", "5"},
        {"AIVisualContactDismountRangeMin", "300"}, {"AIVisualContactDismountRangeMax", "800"},
        {"MGPillboxUnitID", "0"},
    };
}

// Uses the same "year,month" date form as periodFields.
Fields eraFields()
{
    return {
        {"from", "1940,1"}, {"to", "1959,12"}, {"artilleryTRPRadius", "150"}, {"artilleryAdjustRadius", "300"},
        {"HQRadiusInfantry", "200"}, {"HQRadiusVehicle", "400"}, {"infantryVulnerability", "0.3"},
        {"thermalImagingMinRange", "2000"}, {"unknownArmorKE", "100"}, {"unknownArmorCE", "120"},
        {"planeDelay", "300"}, {"planeDelayRandom", "60"}, {"heloDelay", "120"}, {"planeCASRadius", "1500"},
        {"planeSEADRadius", "2500"},
    };
}
