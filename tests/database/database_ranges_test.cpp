// Numbers out of their range, and record ids not written as whole numbers, in each database
// stop the loading with the database error that names the file, the record and the key;
// type and template costs never overflow.

#include "database/aircraft_type.h"
#include "database/ammunition_type.h"
#include "database/army.h"
#include "database/database_fixtures.h"
#include "database/era.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A record's field given a damaged value; some ranges start at an earlier field of the
// record, which then takes its own value first.
struct Damage {
    std::string key;
    std::string value;
    // An empty earlierKey means the record keeps its own earlier field; expectEachRefused sets the
    // earlier field only when this key is non-empty.
    std::string earlierKey = {};
    std::string earlierValue = {};
};

// Every record of the table, each with one damaged field, is refused as invalid data of
// that field; load reads the record (at prefix, in label) and gives the fatal text.
template <class Load>
void expectEachRefused(const Fields& record, const std::string& prefix, const std::string& label,
                       std::initializer_list<Damage> table, Load load)
{
    // Each row starts again from an unchanged copy of the record, so exactly one field is damaged
    // per load and a failing row cannot hide behind an earlier one.
    for (const Damage& damage : table) {
        Fields fields = record;
        // The earlier field is set before the damaged one. For example, {"maxRange", "100",
        // "minRange", "500"} first raises minRange to 500, so a maxRange of 100 then falls below
        // the least range and is refused.
        if (!damage.earlierKey.empty())
            fields.set(damage.earlierKey, damage.earlierValue);
        // set replaces the value where the key already stands, so the record keeps its file order
        // and only the value changes.
        fields.set(damage.key, damage.value);
        // The expected address joins the prefix and the key, for example "1/minRange" or
        // "1/date1/morale". Streaming the key and value names the row that failed.
        EXPECT_EQ(load(fields), invalidData(prefix + "/" + damage.key, label)) << damage.key << " " << damage.value;
    }
}

// Weapon 1 (a flash sprite of its own), ammunition 1, unit type 1, aircraft type 1,
// formation and flight templates 1, and an army flag: whatever a record may refer to.
std::unique_ptr<World> worldWithRecords()
{
    // Each call builds a new world, so what one load adds or breaks never carries into the next.
    auto world = makeWorld();
    // This is the sprite that the flashing weapon in WeaponNumbers names as its muzzleFlashSprite.
    world->resources = document(R"(<sprite name="flash_rifle" file="fx/flash.png"/>)", "resources.xml");
    world->customResources = document(R"(<sprite name="flag_blue" file="flags/blue.png"/>)", "resources_custom.xml");
    world->weaponsResources = document(section("1", weaponFields().xml()), "weapons.xml");
    world->ammunitionResources = document(section("1", ammunitionFields().xml()), "ammunition.xml");
    world->unitsResources = document(section("1", vehicleFields().xml()), "units.xml");
    world->aircraftResources = document(section("1", aircraftFields().xml()), "aircraft.xml");
    world->formationsResources = document(section("1", formationFields().xml()), "formations.xml");
    world->flightsResources = document(section("1", flightFields().xml()), "flights.xml");
    // Tables are loaded before the ones whose records name them. Units and aircraft name weapon 1
    // and ammunition 1, formations name unit type 1, and flights name aircraft type 1.
    loadAmmunitionTypes(*world);
    loadWeaponTypes(*world);
    loadUnitTypes(*world);
    loadAircraftTypes(*world);
    loadFormationTemplates(*world);
    loadFlightTemplates(*world);
    return world;
}

// Loads one record of a file into a world that holds the others.
template <class Loader>
auto recordLoader(platform::ResourceDocument World::*resources, const char* label, Loader loader)
{
    // The member pointer, label and loader are captured by copy, so the returned lambda outlives
    // the call that made it and can be handed to expectEachRefused.
    return [=](const Fields& fields) {
        // A new world per record means each load replaces record 1 of one table while every table
        // it may refer to stays valid.
        auto world = worldWithRecords();
        (*world).*resources = document(section("1", fields.xml()), label);
        // fatalText gives "" when the loader returns normally, which is what the acceptance checks
        // compare against.
        return fatalText([&] { loader(*world); });
    };
}

// The plain vehicle given one weapon slot: two of weapon 1, each holding 100 rounds of ammunition
// 1. This makes the weapon1 keys exist, so the tables can damage them.
Fields armedVehicle()
{
    return vehicleFields()
        .set("weapon1Type", "1")
        .set("weapon1Num", "2")
        .set("weapon1Casualties", "WEAPON_LOSE_NO")
        .set("weapon1FireWhileButtoned", "FALSE")
        .set("weapon1LimitedElevation", "FALSE")
        .set("weapon1InTurret", "FALSE")
        .set("weapon1Ammo1Type", "1")
        .set("weapon1Ammo1NumPerWeapon", "100");
}

// The plain aircraft armed with weapon 1 and 100 rounds of ammunition 1, so its weapon keys exist.
Fields armedJet()
{
    return aircraftFields().set("weapon1Type", "1").set("weapon1Ammo1Type", "1").set("weapon1Ammo1NumPerWeapon", "100");
}

// The period is written as a section named "date1" nested inside army 1. This makes its addresses
// "1/date1/<key>" under the label "armies.xml (dates)".
std::string armyPeriodLoad(const Fields& period)
{
    auto world = worldWithRecords();
    world->armiesResources =
        document(section("1", "<field name=\"name\" value=\"Blue\"/>\n" + section("date1", period.xml())), "armies.xml");
    return fatalText([&] { loadArmies(*world); });
}

// Army 1 carries one extra entry beside its name. The entries are written as an id followed by two
// year,month pairs, as in "1,1980,1,1989,12".
std::string armyEntryLoad(const std::string& key, const std::string& entry)
{
    auto world = worldWithRecords();
    world->armiesResources = document(
        section("1", "<field name=\"name\" value=\"Blue\"/>\n<field name=\"" + key + "\" value=\"" + entry + "\"/>\n"),
        "armies.xml");
    return fatalText([&] { loadArmies(*world); });
}

}  // namespace

TEST(DatabaseRanges, AmmunitionNumbers)
{
    // One loader serves the table and the two acceptance checks below, each call getting its own
    // world.
    const auto load = recordLoader(&World::ammunitionResources, "ammunition.xml", loadAmmunitionTypes);
    expectEachRefused(ammunitionFields(), "1", "ammunition.xml",
                      {
                          {"minRange", "-1"},
                          {"maxRange", "1e300"},
                          {"maxRange", "100", "minRange", "500"},  // shorter than its least range
                          {"accuracyBase", "-5"},
                          {"accuracyRange", "1e30"},
                          {"softDamageRange", "-1"},
                          {"APDamage", "-2"},  // only -1 stands for none
                          {"APDamage", "1e30"},
                          {"APDamageRange", "-1"},
                          {"maxTargetSpeed", "1e300"},
                          {"tracerAvgSpeed", "9"},
                          {"tracerAvgSpeed", "1e30"},
                          {"muzzleSignature", "-1"},
                      },
                      load);
    // -1 is accepted for APDamage, while -2 in the table is refused.
    EXPECT_EQ(load(ammunitionFields().set("APDamage", "-1")), "");
    // A maxRange equal to minRange loads. Only a maximum below the minimum is refused.
    EXPECT_EQ(load(ammunitionFields().set("minRange", "1000").set("maxRange", "1000")), "");
}

TEST(DatabaseRanges, WeaponNumbers)
{
    // A muzzle flash is added so the muzzleFlashX and muzzleFlashY rows are read at all. The base
    // record's Y of -12 shows a negative offset within range loads.
    const Fields flashing = weaponFields().set("muzzleFlashSprite", "flash_rifle").set("muzzleFlashX", "3").set("muzzleFlashY", "-12");
    expectEachRefused(flashing, "1", "weapons.xml",
                      {
                          {"tracers", "99999999999"},
                          {"ammoPerBurst", "-1"},
                          {"aimDelay", "1e30"},
                          {"fireDelay", "-1"},
                          {"tracerDelay", "1e300"},
                          {"emplaceDelay", "-5"},
                          {"maxHullAngle", "181"},
                          {"maxTurretAngle", "-1"},
                          {"nightVision", "1e30"},
                          {"muzzleFlashX", "99999"},
                          {"muzzleFlashY", "-99999999999"},
                      },
                      recordLoader(&World::weaponsResources, "weapons.xml", loadWeaponTypes));
}

TEST(DatabaseRanges, UnitTypeNumbers)
{
    const auto load = recordLoader(&World::unitsResources, "units.xml", loadUnitTypes);
    // The armed vehicle is used so weapon1Num and the ammunition count exist to be damaged.
    expectEachRefused(armedVehicle(), "1", "units.xml",
                      {
                          {"menMax", "-1"},
                          {"weapon1Num", "101"},
                          {"weapon1Ammo1NumPerWeapon", "99999999999"},
                          {"menToMove", "26"},
                          {"infantryVulnerability", "101"},
                          {"hullFrontArmor", "1e30,-1,-1,ARMOR_FACETYPE_SIMPLE"},
                          {"hullSideArmor", "10,-2,-1,ARMOR_FACETYPE_SIMPLE"},  // only -1 stands for the KE value
                          {"topArmor", "10,-1,99999,ARMOR_FACETYPE_SIMPLE"},
                          {"maxSpeed", "-1"},
                          {"maxSpeedReverse", "1e30"},
                          {"acceleration", "1e30"},
                          {"turnRate", "1000"},
                          {"turnRate", "0"},  // it gathers speed but cannot turn
                          {"turretTraverseRate", "-1"},
                          {"offroadMobility", "150"},
                          {"smokeScreens", "-1"},
                          {"hullLength", "1e30"},
                          {"hullWidth", "-1"},
                          {"hullHeight", "1e300"},
                          {"turretLength", "-1"},
                          {"turretWidth", "1e30"},
                          {"turretHeight", "-0.5"},
                          {"turretSpriteX", "1e30"},
                          {"turretSpriteY", "-1e30"},
                          {"moveSoundID", "100"},  // beyond the engine loops of the sound table
                          {"value", "-1"},
                          {"value", "99999999999"},
                      },
                      load);
    // The upper ends load: 100 weapons and 10000 rounds per weapon, against the refused 101 and
    // 99999999999, and a value of 1.
    EXPECT_EQ(load(armedVehicle().set("weapon1Num", "100").set("weapon1Ammo1NumPerWeapon", "10000").set("value", "1")), "");
    // The ends of the ranges of a type that drives: the fastest, slowing and turning not at all
    // (it never gathers speed); and a position that cannot turn nor drive.
    EXPECT_EQ(load(armedVehicle().set("maxSpeed", "100").set("acceleration", "0").set("turnRate", "0")), "");
    // A type with no speed either way and no turn rate still loads.
    EXPECT_EQ(load(armedVehicle().set("maxSpeed", "0").set("maxSpeedReverse", "0").set("turnRate", "0")), "");
}

TEST(DatabaseRanges, AircraftTypeNumbers)
{
    // The armed aircraft is used so its weapon and ammunition keys can be damaged too.
    expectEachRefused(armedJet(), "1", "aircraft.xml",
                      {
                          {"maxSpeed", "1e300"},
                          {"hoverSpeed", "-1"},
                          {"turnRate", "1e30"},
                          {"acceleration", "-1"},
                          {"weapon1Ammo1NumPerWeapon", "99999999999"},
                          {"armor", "1e30,-1,-1"},
                          {"armor", "5,-3,-1"},
                          {"length", "1e30"},
                          {"width", "-1"},
                          {"height", "1e300"},
                          {"rotorRotation", "1e30"},
                          {"moveSoundID", "-1"},
                          {"value", "99999999999"},
                      },
                      recordLoader(&World::aircraftResources, "aircraft.xml", loadAircraftTypes));
}

TEST(DatabaseRanges, TemplateModifiers)
{
    // One entry per template table: which world document it fills, its label, a valid record and
    // its loader.
    struct File {
        platform::ResourceDocument World::*resources;
        const char* label;
        Fields record;
        void (*loader)(World&);
    };
    // The same three modifier rows are run against formations and flights alike.
    for (const File& file : {File{&World::formationsResources, "formations.xml", formationFields(), loadFormationTemplates},
                             File{&World::flightsResources, "flights.xml", flightFields(), loadFlightTemplates}}) {
        expectEachRefused(file.record, "1", file.label,
                          {{"moraleMod", "1e30"}, {"moraleMod", "-101"}, {"trainingMod", "101"}},
                          recordLoader(file.resources, file.label, file.loader));
    }
}

TEST(DatabaseRanges, ArmyNumbers)
{
    // The prefix includes "date1" because the period is nested in army 1 (see armyPeriodLoad).
    expectEachRefused(periodFields(), "1/date1", "armies.xml (dates)",
                      {
                          {"from", "1980,13"},
                          {"to", "99999999999,12"},
                          {"morale", "101"},
                          {"training", "-1"},
                          {"combatPowerMod", "99999999999"},
                          {"commandDelay", "1e30"},
                          {"commandDelayMod", "-1"},
                          {"artyDelayMin", "-1"},
                          {"artyDelayMax", "30", "artyDelayMin", "60"},  // shorter than the shortest
                          {"artyCostPerTube", "1"},  // so cheap that a budget buys more tubes than a battle holds
                          {"artyTubeNum", "10001"},
                          {"artyTRPNum", "101"},
                          {"artyAmmoPerTube", "101"},
                          {"artyHEPercent", "101"},
                          {"artyDPICMPercent", "-1"},
                          {"artySmokePercent", "200"},
                          {"artyIlluminationPercent", "-5"},
                          {"AIVisualContactDismountRangeMin", "-1"},
                          {"AIVisualContactDismountRangeMax", "100", "AIVisualContactDismountRangeMin", "300"},
                          {"MGPillboxUnitID", "99999999999"},
                      },
                      armyPeriodLoad);
    // A month of 13 in a formation entry is refused under the label "armies.xml (formations)".
    EXPECT_EQ(armyEntryLoad("formation1", "1,1980,13,1989,12"), invalidData("1/formation1", "armies.xml (formations)"));
    // A flight entry ending in year 0 is refused. The same entry with 1989 on the next line loads.
    EXPECT_EQ(armyEntryLoad("flight1", "1,1980,1,0,12"), invalidData("1/flight1", "armies.xml (flights)"));
    EXPECT_EQ(armyEntryLoad("flight1", "1,1980,1,1989,12"), "");
}

TEST(DatabaseRanges, EraNumbers)
{
    // Eras refer to no other table, so a bare world serves. This one world is reused, with each
    // load replacing its eras document.
    auto world = makeWorld();
    const auto load = [&](const Fields& fields) {
        world->erasResources = document(section("1", fields.xml()), "eras.xml");
        return fatalText([&] { loadEras(*world); });
    };
    expectEachRefused(eraFields(), "1", "eras.xml",
                      {
                          {"from", "1940,0"},
                          {"artilleryTRPRadius", "-1"},
                          {"artilleryAdjustRadius", "1e30"},
                          {"HQRadiusInfantry", "1e300"},
                          {"HQRadiusVehicle", "-1"},
                          {"infantryVulnerability", "-1"},
                          {"thermalImagingMinRange", "1e30"},
                          {"unknownArmorKE", "-1"},
                          {"unknownArmorCE", "99999999999"},
                          {"planeDelay", "-1"},
                          {"planeDelayRandom", "0"},  // a flight's delay draws modulo it
                          {"heloDelay", "0"},
                          {"planeCASRadius", "1e30"},
                          {"planeSEADRadius", "-1"},
                      },
                      load);

    // defaultDate is read on its own by readDefaultDate, and its address carries no record prefix.
    world->erasResources = document(R"(<field name="defaultDate" value="1985,13"/>)", "eras.xml");
    EXPECT_EQ(fatalText([&] { readDefaultDate(*world); }), invalidData("defaultDate", "eras.xml"));
    // Year 0 is refused just as month 13 is.
    world->erasResources = document(R"(<field name="defaultDate" value="0,6"/>)", "eras.xml");
    EXPECT_EQ(fatalText([&] { readDefaultDate(*world); }), invalidData("defaultDate", "eras.xml"));
}

// Every id a record reads is a whole number: record 1 of each table exists, so a lenient
// reading would have taken each of these texts for it without a word.
TEST(DatabaseRanges, RecordIdsAreWholeNumbers)
{
    // Units and aircraft share these rows because both write weapon1Type and weapon1Ammo1Type.
    const std::initializer_list<Damage> weaponIds = {
        {"weapon1Type", "1abc"},       {"weapon1Type", "1e30"}, {"weapon1Type", "1.0"}, {"weapon1Type", " 1"},
        {"weapon1Ammo1Type", "1abc"}, {"weapon1Ammo1Type", "1.5"},
    };
    expectEachRefused(armedVehicle(), "1", "units.xml", weaponIds,
                      recordLoader(&World::unitsResources, "units.xml", loadUnitTypes));
    expectEachRefused(armedJet(), "1", "aircraft.xml", weaponIds,
                      recordLoader(&World::aircraftResources, "aircraft.xml", loadAircraftTypes));
    // A formation with one member of unit type 1 carrying a radio, so unit1Type is read as an id.
    expectEachRefused(formationFields().set("unit1Type", "1").set("unit1Radio", "TRUE"), "1", "formations.xml",
                      {{"unit1Type", "1abc"}, {"unit1Type", "0x1"}},
                      recordLoader(&World::formationsResources, "formations.xml", loadFormationTemplates));
    // The flight's own unit1Type is damaged. "+1.0" is refused although "+1" alone is accepted
    // below.
    expectEachRefused(flightFields(), "1", "flights.xml", {{"unit1Type", "1abc"}, {"unit1Type", "+1.0"}},
                      recordLoader(&World::flightsResources, "flights.xml", loadFlightTemplates));
    // The id within an army entry is the first comma part, read just as strictly.
    EXPECT_EQ(armyEntryLoad("formation1", "1abc,1980,1,1989,12"), invalidData("1/formation1", "armies.xml (formations)"));
    EXPECT_EQ(armyEntryLoad("flight1", "1e3,1980,1,1989,12"), invalidData("1/flight1", "armies.xml (flights)"));

    // The ids the lenient reading took as they stand still read so.
    EXPECT_EQ(recordLoader(&World::unitsResources, "units.xml", loadUnitTypes)(armedVehicle().set("weapon1Type", "+1")), "");
    // A leading zero is still accepted, so "01" names formation 1.
    EXPECT_EQ(armyEntryLoad("formation1", "01,1980,1,1989,12"), "");

    // The front end's default armies of eras.xml.
    auto world = worldWithRecords();
    // Army 1 is loaded first so that defaultArmyA and defaultArmyB of "1" name an existing army.
    world->armiesResources = document(section("1", "<field name=\"name\" value=\"Blue\"/>\n"), "armies.xml");
    loadArmies(*world);
    // Only defaultArmyA varies. Army B and the date stay valid, so any refusal belongs to A.
    const auto defaults = [&](const std::string& armyA) {
        world->erasResources = document("<field name=\"defaultArmyA\" value=\"" + armyA +
                                            "\"/><field name=\"defaultArmyB\" value=\"1\"/>"
                                            "<field name=\"defaultDate\" value=\"1985,6\"/>",
                                        "eras.xml");
        return fatalText([&] { readEraDefaults(*world); });
    };
    EXPECT_EQ(defaults("1"), "");
    // The address is "defaultArmy" for this key.
    EXPECT_EQ(defaults("1x"), invalidData("defaultArmy", "eras.xml"));
    EXPECT_EQ(defaults("1.0"), invalidData("defaultArmy", "eras.xml"));
}

// Aircraft 3's weapon written "90abc" named weapon 90 when read leniently; read whole,
// the aircraft is refused naming its weapon key.
TEST(DatabaseRanges, AnAircraftWeaponWrittenWithLettersIsRefused)
{
    auto world = worldWithRecords();
    std::string weapons;
    // Ninety identical weapons are written so that weapon 90 exists and "90" is a valid id.
    for (int id = 1; id <= 90; ++id)
        weapons += section(std::to_string(id), weaponFields().xml());
    world->weaponsResources = document(weapons, "weapons.xml");
    loadWeaponTypes(*world);
    const auto load = [&](const std::string& weaponId) {
        // Aircraft 1 and 2 are plain; only aircraft 3 carries the weapon under study.
        const std::string aircraft = section("1", aircraftFields().xml()) + section("2", aircraftFields().xml()) +
                                     section("3", armedJet().set("weapon1Type", weaponId).xml());
        world->aircraftResources = document(aircraft, "aircraft.xml");
        return fatalText([&] { loadAircraftTypes(*world); });
    };
    EXPECT_EQ(load("90"), "");
    // After the valid load, aircraft 3's first weapon slot holds id 90.
    EXPECT_EQ(world->aircraftTypes[3]->weaponIds[0], 90);
    // The refusal names aircraft 3 and its weapon key, not the aircraft's first field.
    EXPECT_EQ(load("90abc"), invalidData("3/weapon1Type", "aircraft.xml"));
}

// The dearest round a unit may carry, by the tops of the ammunition's ranges: a type full
// of it is worth far more than a type may cost, and only a fixed value lets it load.
TEST(DatabaseCosts, AWorthBeyondTheMostATypeMayCostIsRefused)
{
    // The ammunition's damage and range are raised and every guidance flag is set, to make each
    // round as costly as the fixtures allow.
    const Fields dearest = ammunitionFields()
                               .set("APDamage", "10000")
                               .set("maxRange", "500000")
                               .set("guided", "TRUE")
                               .set("fireAndForget", "TRUE")
                               .set("topAttack", "TRUE")
                               .set("vsAir", "TRUE");
    // This is the most a unit may carry: 100 weapons with 10000 rounds each, the ends accepted in
    // UnitTypeNumbers.
    const Fields unit = armedVehicle().set("weapon1Num", "100").set("weapon1Ammo1NumPerWeapon", "10000");
    const Fields jet = armedJet().set("weapon1Ammo1NumPerWeapon", "10000");
    // The round is reloaded into a new world before the unit and aircraft records are put in
    // place.
    const auto load = [&](const Fields& unitFields, const Fields& jetFields) {
        auto world = worldWithRecords();
        world->ammunitionResources = document(section("1", dearest.xml()), "ammunition.xml");
        loadAmmunitionTypes(*world);
        world->unitsResources = document(section("1", unitFields.xml()), "units.xml");
        world->aircraftResources = document(section("1", jetFields.xml()), "aircraft.xml");
        // The cost checks run inside fatalText, so they only take place when both loaders return.
        return fatalText([&] {
            loadUnitTypes(*world);
            loadAircraftTypes(*world);
            // When they load, each type's cost is the value written for it: 4000 for the unit and
            // 5000 for the aircraft.
            EXPECT_EQ(world->unitTypes[1]->cost, 4000);
            EXPECT_EQ(world->aircraftTypes[1]->cost, 5000);
        });
    };
    // Without a written value the unit is refused at "1/value" before aircraft.xml is read.
    EXPECT_EQ(load(unit, jet), invalidData("1/value", "units.xml"));
    // Once the unit has a value, the jet is refused in turn at its own "1/value".
    EXPECT_EQ(load(Fields(unit).set("value", "4000"), jet), invalidData("1/value", "aircraft.xml"));
    EXPECT_EQ(load(Fields(unit).set("value", "4000"), Fields(jet).set("value", "5000")), "");
}

TEST(DatabaseCosts, CostsAreSummedWithoutOverflow)
{
    auto world = worldWithRecords();

    // Rounds past an int, set on a type directly: the worth is out of reach, not wrapped.
    UnitType unit = *world->unitTypes[1];
    // Twelve weapon 1s, each with five slots of ammunition 1 at INT_MAX rounds. The product goes
    // past an int, and computeCost must not wrap it.
    unit.weaponIds[0] = 1;
    unit.weaponNum[0] = 12;
    unit.ammoIds[0] = {1, 1, 1, 1, 1};
    unit.ammoNumPerWeapon[0] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    // computeCost reports false, and the cost is held at kMostTypeCost rather than wrapped.
    EXPECT_FALSE(unit.computeCost(*world));
    EXPECT_EQ(unit.cost, kMostTypeCost);
    // The aircraft takes the same INT_MAX rounds in five slots of its first weapon and is held the
    // same way.
    AircraftType jet = *world->aircraftTypes[1];
    jet.weaponIds[0] = 1;
    jet.ammoIds[0] = {1, 1, 1, 1, 1};
    jet.ammoNumPerWeapon[0] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    EXPECT_FALSE(jet.computeCost(*world));
    EXPECT_EQ(jet.cost, kMostTypeCost);

    // Templates of members at the most a type may cost, their headquarters at four times.
    world->unitTypes[1]->cost = kMostTypeCost;
    FormationTemplate company = *world->formationTemplates[1];
    // Every unit slot of the copy names type 1.
    company.unitTypes.fill(1);
    company.isInfantryHQ = true;
    company.computeCost(*world);
    // The test's own comment counts the headquarters four times over; the total comes to 27 times
    // kMostTypeCost.
    EXPECT_EQ(company.cost, 27 * kMostTypeCost);
    company.isCompany = true;
    company.computeCost(*world);
    // Being a company takes a fifth off: 27·kMostTypeCost less 27·kMostTypeCost / 5.
    EXPECT_EQ(company.cost, 27 * kMostTypeCost - 27 * kMostTypeCost / 5);
    world->aircraftTypes[1]->cost = kMostTypeCost;
    FlightTemplate flight = *world->flightTemplates[1];
    // Every aircraft slot names type 1, and the flight comes to 12 times kMostTypeCost.
    flight.aircraftTypes.fill(1);
    flight.computeCost(*world);
    EXPECT_EQ(flight.cost, 12 * kMostTypeCost);

    // Members' costs no loaded type has: the sums stay whole.
    world->unitTypes[1]->cost = INT_MAX;
    company.computeCost(*world);
    EXPECT_EQ(company.cost, INT_MAX);
    world->aircraftTypes[1]->cost = INT_MAX;
    flight.computeCost(*world);
    EXPECT_EQ(flight.cost, INT_MAX);
}
