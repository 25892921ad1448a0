// Unit types read from units.xml: sprites, weapons and ammunition, armour, words, costs and texts.
#include "database/unit_type.h"

#include "database/ammunition_type.h"
#include "database/database_fixtures.h"
#include "database/weapon_type.h"

#include <gtest/gtest.h>

namespace {

// Document name given to units.xml; the expected error texts are built with it, so it must match
// the name that loadUnit passes to document().
const char* const kLabel = "units.xml";

// Weapons 1 (no night sight) and 2 (1000 m sight), ammunition 1 (value 2) and 2 (value 10).
std::unique_ptr<World> worldWithArsenal()
{
    auto world = makeWorld();
    // Weapon 2 differs from weapon 1 only by its night sight, which ArmourAndWeaponTexts reads
    // back as "[NV: 1000m]".
    world->weaponsResources = document(section("1", weaponFields().xml()) +
                                           section("2", weaponFields().set("nightVision", "1000").xml()),
                                       "weapons.xml");
    world->ammunitionResources = document(section("1", ammunitionFields().xml()) +
                                              section("2", ammunitionFields().set("APDamage", "500").xml()),
                                          "ammunition.xml");
    // Ammunition and weapons are loaded before any unit, because a unit's weapon and ammunition
    // ids are checked against these tables: ids 3, 9999 and -4 are refused in
    // WeaponErrorsNameTheirKey.
    loadAmmunitionTypes(*world);
    loadWeaponTypes(*world);
    return world;
}

// Each call replaces unitsResources with a single record "1" and reloads the unit types, so every
// test reads a result before it loads again.
const UnitType& loadUnit(World& world, const Fields& fields)
{
    world.unitsResources = document(section("1", fields.xml()), kLabel);
    loadUnitTypes(world);
    // The index is the record id "1" given to section(); unitTypes is indexed by id.
    return *world.unitTypes[1];
}

// A fresh world for each call, so a failed load leaves nothing behind for the next case; the
// lambda's fatal error comes back as text to compare with missingData or invalidData.
std::string loadError(const Fields& fields)
{
    auto world = worldWithArsenal();
    return fatalText([&] { loadUnit(*world, fields); });
}

// A team of three men: troop sprites instead of vehicle sprites.
Fields teamFields()
{
    // A team is a non-vehicle with menMax 3; the hull sprites are erased, and the team test
    // expects getHullSpriteSummer to give an empty name.
    Fields fields = vehicleFields()
                        .erase("spriteVehicleHullSummer")
                        .erase("spriteVehicleHullWinter")
                        .erase("spriteVehicleHullDesert")
                        .set("menMax", "3")
                        .set("vehicle", "FALSE");
    // Men are numbered from 1, and each of the six keys gets the man's number as a suffix, with a
    // value that encodes both: for man 3, spriteTroopMovingDesert3 becomes
    // "spriteTroopMovingDesert_3".
    for (int man = 1; man <= 3; ++man) {
        const std::string n = std::to_string(man);
        for (const char* sprite : {"spriteTroopStillSummer", "spriteTroopMovingSummer", "spriteTroopStillWinter",
                                   "spriteTroopMovingWinter", "spriteTroopStillDesert", "spriteTroopMovingDesert"})
            fields.set(sprite + n, std::string(sprite) + "_" + n);
    }
    return fields;
}

// Sets the six keys of weapon slot w; for w = 2 they are weapon2Type, weapon2Num and so on. The
// fields are taken by value, so calls can be chained without changing the caller's copy.
Fields withWeapon(Fields fields, int w, const std::string& type)
{
    const std::string weapon = "weapon" + std::to_string(w);
    return fields.set(weapon + "Type", type)
        .set(weapon + "Num", "1")
        .set(weapon + "Casualties", "WEAPON_LOSE_NO")
        .set(weapon + "FireWhileButtoned", "FALSE")
        .set(weapon + "LimitedElevation", "FALSE")
        .set(weapon + "InTurret", "FALSE");
}

// Keys are prefixed weapon{w}Ammo{a}: w = 1 and a = 2 give weapon1Ammo2Type and
// weapon1Ammo2NumPerWeapon.
Fields withAmmo(Fields fields, int w, int a, const std::string& type, const std::string& perWeapon)
{
    const std::string ammo = "weapon" + std::to_string(w) + "Ammo" + std::to_string(a);
    return fields.set(ammo + "Type", type).set(ammo + "NumPerWeapon", perWeapon);
}

}  // namespace

TEST(UnitType, ATeamReadsTroopSpritesManByMan)
{
    auto world = worldWithArsenal();
    const UnitType& team = loadUnit(*world, teamFields());
    EXPECT_EQ(team.menMax, 3);
    EXPECT_EQ(team.getTroopSpriteSummer(1), "spriteTroopStillSummer_1");
    // The array is indexed by the man's number itself, so index 3 holds the third man.
    EXPECT_EQ(team.spriteTroopMovingDesert[3], "spriteTroopMovingDesert_3");
    // Man 4 lies beyond menMax 3 and gives an empty name rather than an error.
    EXPECT_EQ(team.getTroopSpriteWinter(4), "");
    EXPECT_EQ(team.getHullSpriteSummer(false), "");
    EXPECT_EQ(team.getTurretSpriteDesert(), "");
    EXPECT_EQ(team.rosterDefault, 5);

    // Each man up to menMax needs all six sprites; the error names the record and the key, as in
    // "1/spriteTroopMovingDesert3".
    EXPECT_EQ(loadError(teamFields().erase("spriteTroopMovingDesert3")),
              missingData("1/spriteTroopMovingDesert3", kLabel));
    // A menMax of 26 is refused as invalid data.
    EXPECT_EQ(loadError(teamFields().set("menMax", "26")), invalidData("1/menMax", kLabel));
}

TEST(UnitType, AVehicleReadsPloughAndTurretSpritesOnlyWhenFitted)
{
    auto world = worldWithArsenal();
    const UnitType& truck = loadUnit(*world, vehicleFields());
    // Without hasPlow the plough variant of the hull sprite is empty, while the plain variant
    // comes from the record.
    EXPECT_EQ(truck.getHullSpriteWinter(false), "truck_w");
    EXPECT_EQ(truck.getHullSpriteWinter(true), "");
    EXPECT_EQ(truck.getTurretSpriteSummer(), "");
    EXPECT_EQ(truck.spriteIconNatoFriendPlow, "");
    EXPECT_EQ(truck.getTroopSpriteSummer(1), "");

    // A plough and a turret each bring their own required sprites: three seasons each, plus the
    // two plough NATO icons.
    const Fields tank = vehicleFields()
                            .set("hasPlow", "TRUE")
                            .set("turret", "TRUE")
                            .set("spriteVehiclePlowSummer", "plow_s")
                            .set("spriteVehiclePlowWinter", "plow_w")
                            .set("spriteVehiclePlowDesert", "plow_d")
                            .set("spriteVehicleTurretSummer", "turret_s")
                            .set("spriteVehicleTurretWinter", "turret_w")
                            .set("spriteVehicleTurretDesert", "turret_d")
                            .set("spriteIconNatoFriendPlow", "nato_fp")
                            .set("spriteIconNatoHostilePlow", "nato_hp");
    const UnitType& loaded = loadUnit(*world, tank);
    EXPECT_EQ(loaded.getHullSpriteDesert(true), "plow_d");
    EXPECT_EQ(loaded.getTurretSpriteWinter(), "turret_w");
    EXPECT_EQ(loaded.spriteIconNatoHostilePlow, "nato_hp");

    // Once turret is TRUE, every season's turret sprite is required.
    EXPECT_EQ(loadError(Fields(tank).erase("spriteVehicleTurretDesert")),
              missingData("1/spriteVehicleTurretDesert", kLabel));
    // An empty value counts as missing, just like an absent key.
    EXPECT_EQ(loadError(Fields(tank).set("spriteIconNatoFriendPlow", "")),
              missingData("1/spriteIconNatoFriendPlow", kLabel));
    // Hull sprites are required of a vehicle.
    EXPECT_EQ(loadError(vehicleFields().erase("spriteVehicleHullDesert")),
              missingData("1/spriteVehicleHullDesert", kLabel));
}

TEST(UnitType, PhotoIsOptional)
{
    auto world = worldWithArsenal();
    // The photo may be absent or empty, and both give an empty name with no error.
    EXPECT_EQ(loadUnit(*world, vehicleFields().erase("spritePhoto")).getPhotoSprite(), "");
    EXPECT_EQ(loadUnit(*world, vehicleFields().set("spritePhoto", "")).getPhotoSprite(), "");
    EXPECT_EQ(loadUnit(*world, vehicleFields()).getPhotoSprite(), "truck_photo");
}

TEST(UnitType, ReadsWeaponsAndAmmunitionUpToTheFirstGap)
{
    auto world = worldWithArsenal();
    // A record without weapon1 keys has no weapons.
    EXPECT_EQ(loadUnit(*world, vehicleFields()).weaponCount, 0);

    Fields fields = withWeapon(vehicleFields(), 1, "2");
    fields.set("weapon1Casualties", "WEAPON_LOSE_AMMO").set("weapon1LimitedElevation", "TRUE").set("weapon1InTurret", "TRUE");
    fields = withAmmo(fields, 1, 1, "1", "10");
    fields = withAmmo(fields, 1, 2, "2", "4");
    fields = withAmmo(fields, 1, 4, "1", "99");  // after the gap at kind 3: not read
    fields = withWeapon(fields, 2, "1");         // no ammunition
    fields = withWeapon(fields, 3, "1");
    fields = withAmmo(fields, 3, 1, "2", "7");
    const UnitType& type = loadUnit(*world, fields);
    // Weapon 2 has no ammunition, yet weapon 3 is still read: a weapon without ammunition does not
    // end the list.
    EXPECT_EQ(type.weaponCount, 3);
    // Six weapon slots in all, with zeros after weaponCount.
    EXPECT_EQ(type.weaponIds, (UnitType::WeaponInts{2, 1, 1, 0, 0, 0}));
    EXPECT_EQ(type.weaponCasualties[0], WEAPON_LOSE_AMMO);
    // LimitedElevation TRUE gives 22.5 degrees; FALSE gives 90.
    EXPECT_FLOAT_EQ(type.weaponMaxElevation[0], 22.5f);
    EXPECT_FLOAT_EQ(type.weaponMaxElevation[1], 90.0f);
    EXPECT_TRUE(type.weaponInTurret[0]);
    // Five ammunition kinds per weapon; kind 4 lies after the gap at kind 3 and stays zero.
    EXPECT_EQ(type.ammoIds[0], (std::array<int, 5>{1, 2, 0, 0, 0}));
    EXPECT_EQ(type.ammoNumPerWeapon[0], (std::array<int, 5>{10, 4, 0, 0, 0}));
    EXPECT_EQ(type.ammoIds[1], (std::array<int, 5>{}));
    EXPECT_EQ(type.ammoIds[2], (std::array<int, 5>{2, 0, 0, 0, 0}));

    // Seven weapons of six kinds each, more than the arrays hold. The test expects the extra ones
    // to be dropped, not reported.
    Fields full = vehicleFields();
    for (int w = 1; w <= 7; ++w) {
        full = withWeapon(full, w, "1");
        for (int a = 1; a <= 6; ++a)
            full = withAmmo(full, w, a, "1", std::to_string(a));
    }
    const UnitType& crowded = loadUnit(*world, full);
    EXPECT_EQ(crowded.weaponCount, 6);
    // The sixth weapon's NumPerWeapon values equal their kind numbers, so 1 to 5 shows that kinds
    // 1 to 5 were kept and kind 6 was dropped.
    EXPECT_EQ(crowded.ammoNumPerWeapon[5], (std::array<int, 5>{1, 2, 3, 4, 5}));
}

TEST(UnitType, WeaponErrorsNameTheirKey)
{
    EXPECT_EQ(loadError(withWeapon(vehicleFields(), 1, "1").erase("weapon1Num")), missingData("1/weapon1Num", kLabel));
    // An empty NumPerWeapon counts as missing.
    EXPECT_EQ(loadError(withAmmo(withWeapon(vehicleFields(), 1, "1"), 1, 1, "1", "")),
              missingData("1/weapon1Ammo1NumPerWeapon", kLabel));
    // A casualty word outside the known set is invalid.
    EXPECT_EQ(loadError(withWeapon(vehicleFields(), 1, "1").set("weapon1Casualties", "WEAPON_LOSE_ALL")),
              invalidData("1/weapon1Casualties", kLabel));
    // Ids that name no record.
    EXPECT_EQ(loadError(withWeapon(vehicleFields(), 1, "3")), invalidData("1/weapon1Type", kLabel));
    // The second slot's id is checked as well as the first.
    EXPECT_EQ(loadError(withWeapon(withWeapon(vehicleFields(), 1, "1"), 2, "9999")), invalidData("1/weapon2Type", kLabel));
    // The bad id is the second kind, after a valid first one, and the error names that kind's key.
    EXPECT_EQ(loadError(withAmmo(withAmmo(withWeapon(vehicleFields(), 1, "1"), 1, 1, "2", "1"), 1, 2, "-4", "1")),
              invalidData("1/weapon1Ammo2Type", kLabel));
}

TEST(UnitType, ArmourTextsGiveThreeValuesAndAFaceType)
{
    struct Case {
        const char* text;
        float ke, ce, tandem;
        int faceType;
    };
    // A -1 for CE falls back to KE, and a -1 for tandem falls back to CE after that fallback. So
    // "100,-1,-1" gives 100/100/100, "100,200,-1" gives 100/200/200, and "100,-1,300" gives
    // 100/100/300. A 0 is kept as it is.
    const Case cases[] = {
        {"100,-1,-1,ARMOR_FACETYPE_SIMPLE", 100, 100, 100, ARMOR_FACETYPE_SIMPLE},
        {"100,200,-1,ARMOR_FACETYPE_COMPLEX", 100, 200, 200, ARMOR_FACETYPE_COMPLEX},
        {"100,-1,300,ARMOR_FACETYPE_NONE", 100, 100, 300, ARMOR_FACETYPE_NONE},
        {"40.5,0,60,ARMOR_FACETYPE_SIMPLE", 40.5f, 0, 60, ARMOR_FACETYPE_SIMPLE},
    };
    auto world = worldWithArsenal();
    for (const Case& c : cases) {
        const UnitType& type = loadUnit(*world, vehicleFields().set("hullSideArmor", c.text));
        EXPECT_FLOAT_EQ(type.faceArmour(HIT_FACE_RIGHT_HULL, AT_EFFECT_KE), c.ke) << c.text;
        EXPECT_FLOAT_EQ(type.faceArmour(HIT_FACE_RIGHT_HULL, AT_EFFECT_CE), c.ce) << c.text;
        EXPECT_FLOAT_EQ(type.faceArmour(HIT_FACE_RIGHT_HULL, AT_EFFECT_TANDEM), c.tandem) << c.text;
        EXPECT_EQ(type.armourFaceType[HIT_FACE_RIGHT_HULL], c.faceType) << c.text;
        // The left side mirrors the right one.
        EXPECT_EQ(type.armour[HIT_FACE_LEFT_HULL], type.armour[HIT_FACE_RIGHT_HULL]);
        EXPECT_EQ(type.armourFaceType[HIT_FACE_LEFT_HULL], c.faceType);
    }
    // The turret side text lands on the left turret face with its face type.
    const UnitType& type = loadUnit(*world, vehicleFields().set("turretSideArmor", "30,40,50,ARMOR_FACETYPE_COMPLEX"));
    EXPECT_EQ(type.armour[HIT_FACE_LEFT_TURRET], (std::array<float, 3>{30, 40, 50}));
    EXPECT_EQ(type.armourFaceType[HIT_FACE_LEFT_TURRET], ARMOR_FACETYPE_COMPLEX);
    // The slit face, which no field here sets, stays all zero with face type NONE.
    EXPECT_EQ(type.armour[HIT_FACE_SLIT], (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(type.armourFaceType[HIT_FACE_SLIT], ARMOR_FACETYPE_NONE);

    // Three parts or an empty part is missing data; a fifth part or a part that is not a number is
    // invalid data.
    EXPECT_EQ(loadError(vehicleFields().set("topArmor", "100,200,300")), missingData("1/topArmor", kLabel));
    EXPECT_EQ(loadError(vehicleFields().set("topArmor", "100,,300,ARMOR_FACETYPE_SIMPLE")), missingData("1/topArmor", kLabel));
    EXPECT_EQ(loadError(vehicleFields().set("topArmor", "100,200,300,ARMOR_FACETYPE_SIMPLE,5")),
              invalidData("1/topArmor", kLabel));
    EXPECT_EQ(loadError(vehicleFields().set("topArmor", "40.5,x,60,ARMOR_FACETYPE_SIMPLE")), invalidData("1/topArmor", kLabel));
    // Turret faces are required of a type without a turret too.
    EXPECT_EQ(loadError(vehicleFields().erase("turretRearArmor")), missingData("1/turretRearArmor", kLabel));
}

TEST(UnitType, TurretOffsetIsABearingAndAQuarterDistance)
{
    struct Case {
        const char* x;
        const char* y;
        float bearing, distance;
    };
    // The offset is in sprite pixels with y negative up. The bearing runs clockwise from up, and
    // the distance is a quarter of the length: (30,-40) has length 50, so the distance is 12.5 and
    // the bearing is atan(30/40), about 36.87 degrees.
    const Case cases[] = {{"0", "0", 0, 0}, {"0", "-40", 0, 10}, {"40", "0", 90, 10}, {"0", "40", 180, 10},
                          {"-40", "0", 270, 10}, {"30", "-40", 36.869896f, 12.5f}};
    auto world = worldWithArsenal();
    for (const Case& c : cases) {
        const UnitType& type = loadUnit(*world, vehicleFields().set("turretSpriteX", c.x).set("turretSpriteY", c.y));
        // The bearing comes from a trigonometric computation, so it is compared within a
        // tolerance.
        EXPECT_NEAR(type.turretOffsetBearing, c.bearing, 1e-4f) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(type.turretOffsetDistance, c.distance) << c.x << "," << c.y;
    }
}

TEST(UnitType, StoresTheWordsOfItsFields)
{
    auto world = worldWithArsenal();
    const UnitType& type = loadUnit(*world, vehicleFields()
                                                 .set("survivability", "SURV_GOOD")
                                                 .set("visibility", "VISIB_FAIR")
                                                 .set("defiladeSprite", "DEFILADE_SPRITE_CIR")
                                                 .set("smokeScreens", "7"));
    // The words are stored as the numbers the loader maps them to, not as text.
    EXPECT_EQ(type.survivability, 5);
    EXPECT_EQ(type.visibility, 40);
    EXPECT_EQ(type.defiladeSprite, 1);
    EXPECT_EQ(type.smokeScreens, 7);
    // Kept in 16 bits: a count beyond them is refused, not wrapped.
    EXPECT_EQ(loadError(vehicleFields().set("smokeScreens", "70000")), invalidData("1/smokeScreens", kLabel));
    // An unknown survivability word is invalid.
    EXPECT_EQ(loadError(vehicleFields().set("survivability", "SURV_1")), invalidData("1/survivability", kLabel));
}

TEST(UnitType, CategoryAverageCostByTheFirstFlagSet)
{
    auto world = worldWithArsenal();
    std::string records;
    const auto add = [&](int id, Fields fields) { records += section(std::to_string(id), fields.xml()); };
    add(1, vehicleFields().set("value", "10").set("fortification", "TRUE").set("vehicle", "FALSE"));
    add(2, vehicleFields().set("value", "15").set("fortification", "TRUE"));  // vehicle too: a fortification
    add(3, vehicleFields().set("value", "100"));
    add(4, vehicleFields().set("value", "7").set("vehicle", "FALSE").set("gun", "TRUE").set("mortar", "TRUE"));
    add(5, vehicleFields().set("value", "3").set("vehicle", "FALSE"));
    add(6, vehicleFields().set("value", "6").set("vehicle", "FALSE"));
    world->unitsResources = document(records, kLabel);
    loadUnitTypes(*world);
    // Index 0 is unused, since ids start at 1. Units 1 and 2 are both fortifications, so their
    // average is (10+15)/2 = 12.5, truncated to 12. Unit 3 is a vehicle alone at 100. Unit 4 sits
    // alone at 7. Units 5 and 6 have no flags, so theirs is (3+6)/2 = 4.5, truncated to 4.
    const int expected[] = {0, 12, 12, 100, 7, 4, 4};
    for (int id = 1; id <= 6; ++id)
        EXPECT_EQ(world->unitTypes[static_cast<std::size_t>(id)]->categoryAverageCost, expected[id]) << id;
}

TEST(UnitType, ArmourAndWeaponTexts)
{
    auto world = worldWithArsenal();
    const Fields thickTurret = vehicleFields()
                                   .set("hullFrontArmor", "350.9,600,-1,ARMOR_FACETYPE_COMPLEX")
                                   .set("topArmor", "20,700,-1,ARMOR_FACETYPE_SIMPLE")
                                   .set("turretFrontArmor", "800,900,-1,ARMOR_FACETYPE_COMPLEX");
    const UnitType& open = loadUnit(*world, thickTurret);
    // Without a turret, the turret front's 800 is not counted, so the highest KE is the hull
    // front's 350.9.
    EXPECT_FLOAT_EQ(open.maxArmour(AT_EFFECT_KE), 350.9f);
    EXPECT_FLOAT_EQ(open.maxArmour(AT_EFFECT_CE), 700.0f);  // the top face always counts
    // Values in the text are truncated, so 350.9 shows as 350.
    EXPECT_EQ(open.armourText(), "Armor: 350mm KE, 700mm CE");
    const UnitType& turreted = loadUnit(*world, Fields(thickTurret)
                                                    .set("turret", "TRUE")
                                                    .set("spriteVehicleTurretSummer", "t")
                                                    .set("spriteVehicleTurretWinter", "t")
                                                    .set("spriteVehicleTurretDesert", "t"));
    // With a turret fitted, the turret front's 800/900 becomes the highest.
    EXPECT_EQ(turreted.armourText(), "Armor: 800mm KE, 900mm CE");

    const UnitType& armed = loadUnit(*world, withWeapon(withWeapon(vehicleFields(), 1, "1"), 2, "2"));
    // The weapon index is from 0. A weapon without a night sight leaves a trailing space after its
    // name.
    EXPECT_EQ(armed.weaponText(0, *world), "- Rifle ");
    EXPECT_EQ(armed.weaponText(1, *world), "- Rifle [NV: 1000m]");
}
