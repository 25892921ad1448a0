// Aircraft types read from aircraft.xml: fields, weapons, armour, errors, costs and texts.
#include "database/aircraft_type.h"

#include "database/ammunition_type.h"
#include "database/database_fixtures.h"
#include "database/weapon_type.h"

#include <gtest/gtest.h>

namespace {

const char* const kLabel = "aircraft.xml";

// Loads ammunition type 1 and two weapon types: 1 with the default fields, 2 named Cannon with
// night vision 1500.7. Aircraft ids 1 and 2 therefore resolve, and any other id is invalid.
std::unique_ptr<World> worldWithArsenal()
{
    auto world = makeWorld();
    world->weaponsResources = document(section("1", weaponFields().xml()) +
                                           section("2", weaponFields().set("name", "Cannon").set("nightVision", "1500.7").xml()),
                                       "weapons.xml");
    world->ammunitionResources = document(section("1", ammunitionFields().xml()), "ammunition.xml");
    loadAmmunitionTypes(*world);
    loadWeaponTypes(*world);
    return world;
}

// Each call replaces the aircraft document with a single record "1" and reloads. The tests use
// each returned reference before the next load on the same world.
const AircraftType& loadAircraft(World& world, const Fields& fields)
{
    world.aircraftResources = document(section("1", fields.xml()), kLabel);
    loadAircraftTypes(world);
    return *world.aircraftTypes[1];
}

// Builds a fresh world for every error, so each load starts from the same arsenal. The text is
// compared with what missingData and invalidData build for kLabel.
std::string loadError(const Fields& fields)
{
    auto world = worldWithArsenal();
    return fatalText([&] { loadAircraft(*world, fields); });
}

Fields helicopterFields()
{
    return aircraftFields().set("isHelicopter", "TRUE").set("hasRotor", "TRUE").set("rotorRotation", "720").set("spriteRotor", "rotor");
}

}  // namespace

TEST(AircraftType, ReadsFieldsAndSetsTrailsByKind)
{
    auto world = worldWithArsenal();
    const AircraftType& jet = loadAircraft(*world, aircraftFields());
    EXPECT_EQ(jet.getName(), "Strike Jet");
    EXPECT_FLOAT_EQ(jet.maxSpeed, 250.0f);
    EXPECT_FLOAT_EQ(jet.turnRate, 20.0f);
    EXPECT_EQ(jet.survivability, SURV_FAIR);
    EXPECT_FLOAT_EQ(jet.length, 15.0f);
    EXPECT_EQ(jet.getSpriteWinter(), "jet_w");
    EXPECT_EQ(jet.getSpriteRotor(), "");
    EXPECT_EQ(jet.getPhotoSprite(), "jet_photo");
    EXPECT_EQ(jet.moveSoundID, 2);
    EXPECT_FALSE(jet.isHelicopter);
    EXPECT_TRUE(jet.hasTrail);
    EXPECT_FALSE(jet.hasSmokeTrail);
    // A jet gets trail and smoke intervals of 0.05; a helicopter gets 0.025 and no trail.
    EXPECT_FLOAT_EQ(jet.trailInterval, 0.05f);
    EXPECT_FLOAT_EQ(jet.smokeInterval, 0.05f);
    EXPECT_FLOAT_EQ(jet.fireArc, 45.0f);
    EXPECT_EQ(jet.weaponCount, 0);

    const AircraftType& helicopter = loadAircraft(*world, helicopterFields());
    EXPECT_TRUE(helicopter.hasRotor);
    EXPECT_EQ(helicopter.getSpriteRotor(), "rotor");
    EXPECT_FLOAT_EQ(helicopter.rotorRotation, 720.0f);
    EXPECT_FALSE(helicopter.hasTrail);
    EXPECT_FLOAT_EQ(helicopter.trailInterval, 0.025f);
    EXPECT_FLOAT_EQ(helicopter.smokeInterval, 0.025f);
}

TEST(AircraftType, WeaponAndAmmunitionListsEndAtTheirFirstGap)
{
    auto world = worldWithArsenal();
    const AircraftType& type = loadAircraft(*world, aircraftFields()
                                                        .set("weapon1Type", "1")
                                                        .set("weapon1Ammo1Type", "1")
                                                        .set("weapon1Ammo1NumPerWeapon", "20")
                                                        .set("weapon1Ammo2Type", "1")
                                                        .set("weapon1Ammo2NumPerWeapon", "5")
                                                        .set("weapon1Ammo4Type", "1")
                                                        .set("weapon1Ammo4NumPerWeapon", "7")
                                                        .set("weapon3Type", "2"));
    // Weapon 2 is absent, so weapon 3 is ignored and the count is 1. Likewise ammo 3 is absent, so
    // ammo 4 is dropped.
    EXPECT_EQ(type.weaponCount, 1);
    // Six weapon slots and five ammunition slots per weapon, zero where nothing was read.
    EXPECT_EQ(type.weaponIds, (UnitType::WeaponInts{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(type.ammoIds[0], (std::array<int, 5>{1, 1, 0, 0, 0}));
    EXPECT_EQ(type.ammoNumPerWeapon[0], (std::array<int, 5>{20, 5, 0, 0, 0}));

    EXPECT_EQ(loadError(aircraftFields().set("weapon1Type", "1").set("weapon1Ammo1Type", "1")),
              missingData("1/weapon1Ammo1NumPerWeapon", kLabel));
    // Only weapon ids 1 and 2 exist in this world, and only ammunition id 1, so 7 and ammunition 2
    // are invalid.
    EXPECT_EQ(loadError(aircraftFields().set("weapon1Type", "7")), invalidData("1/weapon1Type", kLabel));
    EXPECT_EQ(loadError(aircraftFields().set("weapon1Type", "1").set("weapon1Ammo1Type", "2").set("weapon1Ammo1NumPerWeapon", "1")),
              invalidData("1/weapon1Ammo1Type", kLabel));
}

TEST(AircraftType, ArmourTakesThreeParts)
{
    struct Case {
        const char* text;
        std::array<float, 3> armour;
    };
    // CE -1 takes KE, tandem -1 takes the resolved CE, and a fourth part is ignored.
    const Case cases[] = {
        {"20,-1,-1", {20, 20, 20}}, {"20,40,-1", {20, 40, 40}}, {"20,-1,30", {20, 20, 30}}, {"20,40,50,ignored", {20, 40, 50}},
    };
    auto world = worldWithArsenal();
    for (const Case& c : cases)
        EXPECT_EQ(loadAircraft(*world, aircraftFields().set("armor", c.text)).armour, c.armour) << c.text;
    // Too few parts, or an empty middle part, count as missing data rather than invalid.
    EXPECT_EQ(loadError(aircraftFields().set("armor", "20,40")), missingData("1/armor", kLabel));
    EXPECT_EQ(loadError(aircraftFields().set("armor", "20,,40")), missingData("1/armor", kLabel));
}

TEST(AircraftType, ReadErrors)
{
    EXPECT_EQ(loadError(helicopterFields().erase("spriteRotor")), missingData("1/spriteRotor", kLabel));
    // Booleans are case-sensitive, so "True" is invalid.
    EXPECT_EQ(loadError(aircraftFields().set("hasRotor", "True")), invalidData("1/hasRotor", kLabel));
    EXPECT_EQ(loadError(aircraftFields().set("survivability", "SURV_BEST")), invalidData("1/survivability", kLabel));
    EXPECT_EQ(loadError(aircraftFields().erase("rotorRotation")), missingData("1/rotorRotation", kLabel));
    EXPECT_EQ(loadError(aircraftFields().erase("spritePhoto")), missingData("1/spritePhoto", kLabel));
    EXPECT_EQ(loadError(aircraftFields().set("value", "-5")), invalidData("1/value", kLabel));
    EXPECT_EQ(loadError(aircraftFields().set("hoverSpeed", "slow")), invalidData("1/hoverSpeed", kLabel));
}

TEST(AircraftType, ArmourAndWeaponTexts)
{
    auto world = worldWithArsenal();
    const AircraftType& type = loadAircraft(*world, aircraftFields()
                                                        .set("armor", "12.9,30.2,-1")
                                                        .set("weapon1Type", "1")
                                                        .set("weapon2Type", "2"));
    // Millimetres are cut to whole numbers (12.9 to 12), and here the tandem value is not shown.
    EXPECT_EQ(type.armourText(), "Armor: 12mm KE, 30mm CE");
    EXPECT_EQ(type.weaponText(0, *world), "- Rifle ");
    // Night vision 1500.7 shows as 1500m, while the Rifle's text ends in a space where the
    // Cannon's carries that bracket.
    EXPECT_EQ(type.weaponText(1, *world), "- Cannon [NV: 1500m]");
}
