// Tests of a unit made from its roster entry and type: weapons and loads, armour, pictures, morale and training, damage, symbols and ploughs.
#include "simulation/unit_battle.h"

#include "database/army.h"
#include "database/database_words.h"
#include "database/formation_template.h"
#include "formations/formation.h"
#include "formations/roster_formation.h"
#include "platform/exception.h"
#include "platform/random.h"
#include "screen/battle_sprites.h"
#include "terrainsets/season.h"

#include <cmath>
#include <string>

namespace {

// Indexes the type table by the id itself, so only ids the sample database fills may be passed.
const UnitType& typeOf(const World& world, int id)
{
    return *world.unitTypes[static_cast<std::size_t>(id)];
}

// A resource document over the test folder's marker image that holds only the ids given.
platform::ResourceDocument spritesOnly(const std::vector<std::string>& ids)
{
    // The ids go into the attributes as they are, so they must hold no quote or angle bracket.
    std::string xml = "<resources>";
    for (const std::string& id : ids)
        xml += "<sprite name=\"" + id + "\" file=\"marker.png\"/>";
    return platform::ResourceDocument::fromText(xml + "</resources>", "data/graphics/only.xml");
}

using UnitConstruction = UnitBattle;

TEST_F(UnitConstruction, ATankTakesItsTypeWeaponsAndRosterLoads)
{
    const Unit& tank = addUnit(kTank, SIDE_A, 3, 4);
    const UnitType& type = typeOf(world, kTank);

    EXPECT_EQ(tank.name, "M48A3 Patton");
    EXPECT_EQ(tank.unitTypeId, kTank);
    EXPECT_EQ(tank.side, SIDE_A);
    EXPECT_EQ(tank.hasRadio, 1);
    EXPECT_EQ(tank.isVehicle, 1);
    EXPECT_EQ(tank.isTracked, 1);
    EXPECT_EQ(tank.hasTurret, 1);
    EXPECT_EQ(tank.isTransport, 0);
    EXPECT_EQ(tank.maxDamagePoints, SURV_GOOD);
    EXPECT_EQ(tank.visibilityClass, VISIB_FAIR);
    EXPECT_FLOAT_EQ(tank.maxSpeed, 13.4f);
    // Speeds in pixels are the type's figures times 1.6: forward 21.44, reverse 6.4, acceleration
    // 2.4.
    EXPECT_FLOAT_EQ(tank.maxSpeedPx, 13.4f * 1.6f);
    EXPECT_FLOAT_EQ(tank.maxSpeedReversePx, 4.0f * 1.6f);
    EXPECT_FLOAT_EQ(tank.accelerationPx, 1.5f * 1.6f);
    EXPECT_FLOAT_EQ(tank.turnRate, 32.0f);
    EXPECT_FLOAT_EQ(tank.scanTurnRate, 5.0f);  // the turret turns 24 degrees a second
    EXPECT_FLOAT_EQ(tank.hullLength, 6.9f);
    EXPECT_FLOAT_EQ(tank.turretHeight, 1.0f);
    // pointValue takes the type's own cost, and apparentValue takes the category average.
    EXPECT_EQ(tank.pointValue, type.cost);
    EXPECT_EQ(tank.apparentValue, type.categoryAverageCost);
    EXPECT_EQ(tank.moveSoundId, 1);
    EXPECT_FLOAT_EQ(tank.unknownArmourKE, world.unknownArmorKE);
    EXPECT_FLOAT_EQ(tank.shadowOffset, 1.0f);
    EXPECT_FLOAT_EQ(tank.tossHeight, 0.5f);
    EXPECT_FLOAT_EQ(tank.suppressionMax, 50.0f);
    EXPECT_FLOAT_EQ(tank.viewArc, 45.0f);
    EXPECT_FLOAT_EQ(tank.scanArc, 45.0f);
    EXPECT_EQ(tank.damageState, DAMAGE_NONE);
    EXPECT_EQ(tank.moraleState, MORALE_STEADY);
    EXPECT_EQ(tank.areaTargetX, -2);
    EXPECT_EQ(tank.groupNumber, -1);
    EXPECT_EQ(tank.waypointEnabled[19], 1);

    // Three weapon slots, each with its own weapon, muzzle flash and ammunition copies.
    for (std::size_t slot = 0; slot < 3; ++slot) {
        // Each slot holds its own copy: the pointer differs from the database weapon type's, so
        // changing a unit's weapon leaves the shared table alone.
        ASSERT_NE(tank.weapons[slot], nullptr) << slot;
        EXPECT_NE(tank.weapons[slot].get(), world.weaponTypes[static_cast<std::size_t>(type.weaponIds[slot])].get());
        EXPECT_NE(tank.muzzleFlashSprites[slot], nullptr) << slot;
    }
    // A type with three weapons leaves the fourth slot empty.
    EXPECT_EQ(tank.weapons[3], nullptr);
    EXPECT_EQ(tank.weaponNameAt(0), "90mm M41 gun");
    EXPECT_EQ(tank.weaponCount[0], 1);
    // Counts come from the roster load per weapon and ammunition index; index 3 of the gun has no
    // record at all.
    EXPECT_EQ(tank.ammoCountAt(0, 0), 30);
    EXPECT_EQ(tank.ammoCountAt(0, 1), 20);
    EXPECT_EQ(tank.ammoCountAt(0, 2), 12);
    EXPECT_EQ(tank.ammoRecord(0, 3), nullptr);
    EXPECT_EQ(tank.ammoCountAt(1, 0), 5900);
    EXPECT_EQ(tank.fireWhileButtoned[2], 0);
    EXPECT_EQ(tank.inTurret[2], 1);
    // Its sights: the gun's 500 m night sight, no thermal imager.
    EXPECT_FLOAT_EQ(tank.sightRange, 500.0f);
    // sightFactor works out to 0.2 and thermalFactor to 12.5.
    EXPECT_FLOAT_EQ(tank.sightFactor, 100.0f / 500.0f);
    EXPECT_FLOAT_EQ(tank.thermalFactor, 500.0f / 40.0f);
}

TEST_F(UnitConstruction, TheTanksArmourFacesAndSizeComeFromItsType)
{
    const Unit& tank = addUnit(kTank, SIDE_A, 3, 4);
    // Face 0 is left all zero; each face holds three figures, here equal, with the weak point at a
    // fifth of the 200 mm front.
    EXPECT_EQ(tank.armourFaces[0], (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(tank.armourFaces[HIT_FACE_FRONT_HULL], (std::array<float, 3>{200.0f, 200.0f, 200.0f}));
    EXPECT_EQ(tank.weakPointArmour[HIT_FACE_FRONT_HULL], (std::array<float, 3>{40.0f, 40.0f, 40.0f}));
    EXPECT_EQ(tank.armourFaces[HIT_FACE_LEFT_HULL], tank.armourFaces[HIT_FACE_RIGHT_HULL]);
    EXPECT_EQ(tank.faceType[HIT_FACE_FRONT_TURRET], ARMOR_FACETYPE_SIMPLE);
    EXPECT_EQ(tank.armourFaces[HIT_FACE_SLIT][0], 0.0f);
    // Hull 6.9 x 3.6 x 1.6 and turret 3.1 x 2.7 x 1.
    EXPECT_FLOAT_EQ(tank.exposureOpen, (((6.9f + 1.6f) + (3.6f + 1.6f)) / 2.0f + 3.9f) / 10.0f);
    EXPECT_FLOAT_EQ(tank.exposureCover, 0.39f);
    const float expectedTurretShare =
        100.0f * (3.1f / (3.1f + 6.9f * 1.6f) + 2.7f / (2.7f + 3.6f * 1.6f)) / 2.0f;
    EXPECT_NEAR(tank.turretHitChance, expectedTurretShare, 1e-3f);
}

TEST_F(UnitConstruction, PicturesAreThoseOfTheMapsSeason)
{
    const UnitType& tank = typeOf(world, kTank);
    const UnitType& squad = typeOf(world, kMachineGunTeam);
    // The season must be set before addUnit, since it picks the keys the unit asks for.
    world.terrain = SEASON_WINTER;
    std::vector<std::string> ids{tank.spriteVehicleHullWinter, tank.spriteVehicleTurretWinter,
                                 tank.spriteIconNatoFriend, "unidentified1", squad.spriteIconNatoFriend,
                                 "unidentified5_still", "unidentified5_moving", "muzzle_small", "muzzle_medium",
                                 "muzzle_large"};
    // Men are numbered from 1, so the loop asks for pictures 1 to menMax, matching the troop
    // sprite slots checked below.
    for (int man = 1; man <= squad.menMax; ++man) {
        ids.push_back(squad.getTroopSpriteWinter(man));
        ids.push_back(squad.getTroopMovingSpriteWinter(man));
    }
    // Only the winter pictures exist: a summer or desert key would not be found.
    world.resources = spritesOnly(ids);
    const Unit& winterTank = addUnit(kTank, SIDE_A, 1, 1);
    EXPECT_NE(winterTank.hullSprite, nullptr);
    EXPECT_NE(winterTank.turretSprite, nullptr);
    // bodySprite and topSprite are plain pointers to sprites the unit owns, hence the comparison
    // with get().
    EXPECT_EQ(winterTank.bodySprite, winterTank.hullSprite.get());
    EXPECT_EQ(winterTank.topSprite, winterTank.turretSprite.get());
    const Unit& winterTeam = addUnit(kMachineGunTeam, SIDE_A, 2, 1);
    EXPECT_NE(winterTeam.troopStillSprites[3], nullptr);
    EXPECT_EQ(winterTeam.troopStillSprites[4], nullptr);  // a team of three has no picture of four
    // Slot 0 is never filled, as men count from 1.
    EXPECT_EQ(winterTeam.troopStillSprites[0], nullptr);

    world.terrain = SEASON_DESERT;
    // In the desert the unit asks for desert keys, which this document lacks, so construction
    // throws.
    EXPECT_THROW(addUnit(kTank, SIDE_A, 3, 1), platform::Exception);
    world.terrain = SEASON_AUTUMN;  // every other season shows the summer pictures
    EXPECT_THROW(addUnit(kTank, SIDE_A, 3, 1), platform::Exception);
}

TEST_F(UnitConstruction, EachSideKnowsOnlyItsOwnUnits)
{
    const Unit& own = addUnit(kMachineGunTeam, SIDE_A, 1, 1);
    const Unit& enemy = addUnit(kMachineGunTeam, SIDE_B, 5, 5);
    // 2 for the own side and 0 for the other: each side fully knows its own units and nothing of
    // the enemy's.
    EXPECT_EQ(own.identifiedBySideA, 2);
    EXPECT_EQ(own.identifiedBySideB, 0);
    EXPECT_EQ(own.ownerIsSideA, 1);
    EXPECT_EQ(enemy.identifiedBySideA, 0);
    EXPECT_EQ(enemy.identifiedBySideB, 2);
    EXPECT_EQ(enemy.ownerIsSideA, 0);
    // Icons take the side's colour from sideColour, with true for side A.
    EXPECT_EQ(own.iconSprite->getColor(), sideColour(world, true));
    EXPECT_EQ(enemy.iconSprite->getColor(), sideColour(world, false));
    EXPECT_EQ(own.symbolSprite, own.iconSprite.get());
    // The player sees his own team of three, and only a contact of the enemy's.
    EXPECT_EQ(own.bodySprite, own.troopStillSprites[3].get());
    // The own team shows the still picture of its three men, and the enemy team its still contact
    // picture.
    EXPECT_EQ(enemy.bodySprite, enemy.contactStillSprite.get());
}

TEST_F(UnitConstruction, TheComputersStandingOrdersForItsTransports)
{
    struct Case {
        int computer, side, forceTypeB, mission, dismount, remount;
    };
    const Case cases[] = {
        {1, SIDE_B, 1, MISSION_MEETING, 1, 1}, {1, SIDE_B, 1, MISSION_DEFEND, 1, 1},
        {1, SIDE_B, 1, MISSION_ADVANCE, 1, 0}, {1, SIDE_B, 2, MISSION_MEETING, 1, 0},
        {1, SIDE_A, 1, MISSION_MEETING, 0, 0}, {0, SIDE_B, 1, MISSION_MEETING, 0, 0},
    };
    for (const Case& c : cases) {
        // These settings are read as each unit is built, so they must change before addUnit.
        world.computerOpponent = static_cast<std::uint8_t>(c.computer);
        world.forceTypeB = c.forceTypeB;
        world.mission = c.mission;
        // Each unit goes one column further on, by the number already placed, so no two share a
        // cell.
        const Unit& unit = addUnit(kCarrier, c.side, 1 + static_cast<int>(world.units.size()), 1);
        // Only side B under the computer dismounts on contact; remounting also needs force type 1
        // and a meeting or defend mission.
        EXPECT_EQ(unit.dismountOnContact, c.dismount) << c.computer << c.side << c.forceTypeB << c.mission;
        EXPECT_EQ(unit.aiRemount, c.remount) << c.computer << c.side << c.forceTypeB << c.mission;
    }
}

// The army's morale of the date plus the template's, clamped, then a draw of -4..4.
TEST_F(UnitConstruction, MoraleAndTrainingComeFromTheArmyTheTemplateAndADraw)
{
    // Army index 1 is side A's, as the battle sets armyA to 1; every period is set so whichever
    // matches the date gives these values.
    Army& army = *world.armies[1];
    for (ArmyPeriod& period : army.periods) {
        period.morale = 95.0f;
        period.training = 40.0f;
    }
    // Morale 95 + 20 = 115 is clamped to 100, and training 40 - 10 gives 30, before the draws.
    world.formationTemplates[1]->moraleMod = 20.0f;
    world.formationTemplates[1]->trainingMod = -10.0f;
    Formation platoon(world, 1, SIDE_A, 0);
    const RosterUnit roster(world, kTank, SIDE_A, true);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        platform::srand(seed);
        platform::rand();  // the look direction
        // The draws follow in this order: training step and sign, then morale step and sign; each
        // step is 0 to 4.
        const int trainingStep = platform::rand() % 5;
        const int trainingSign = platform::rand() % 2;
        const int moraleStep = platform::rand() % 5;
        const int moraleSign = platform::rand() % 2;
        const float expectedTraining = 30.0f + static_cast<float>(trainingSign ? -trainingStep : trainingStep);
        // The draw only ever lowers morale, to between 96 and 100, while training moves either
        // way, from 26 to 34.
        const float expectedMorale = std::min(100.0f - static_cast<float>(moraleSign ? moraleStep : 0), 100.0f);
        // Reseeding hands the constructor the same draws just read.
        platform::srand(seed);
        // Built with a formation, it comes out as that formation's leader.
        const Unit unit(world, 1, roster, SIDE_A, true, false, &platoon);
        EXPECT_FLOAT_EQ(unit.training, expectedTraining) << seed;
        EXPECT_FLOAT_EQ(unit.morale, expectedMorale) << seed;
        EXPECT_GE(unit.morale, 96.0f);
        EXPECT_EQ(unit.moraleCeiling, unit.morale);
        EXPECT_EQ(unit.moraleInitial, unit.morale);
        EXPECT_EQ(unit.isLeader, 1);
    }
}

TEST_F(UnitConstruction, DamageBroughtIntoBattleSlowsTheUnit)
{
    RosterUnit roster(world, kTank, SIDE_A, false);
    struct Case {
        float damagePoints;
        int state;
        float factor;
    };
    // Survivability 5 (SURV_GOOD): its integer half is 2.
    for (const Case& c : {Case{0.0f, DAMAGE_NONE, 1.0f}, Case{2.0f, DAMAGE_LIGHT, 0.75f},
                          Case{2.5f, DAMAGE_HEAVY, 0.5f}}) {
        // 2 points, at the half, give light damage and 2.5, above it, heavy: forward speed falls
        // to 13.4 x 0.75 x 1.6 = 16.08 or 13.4 x 0.5 x 1.6 = 10.72 pixels.
        roster.damagePoints = c.damagePoints;
        const Unit unit(world, 1, roster, SIDE_A, false, false, nullptr);
        EXPECT_EQ(unit.damageState, c.state) << c.damagePoints;
        EXPECT_FLOAT_EQ(unit.maxSpeedPx, 13.4f * c.factor * 1.6f) << c.damagePoints;
        // reverseSpeedLimit is checked without the 1.6 factor: 3 when light, 2 when heavy.
        EXPECT_FLOAT_EQ(unit.reverseSpeedLimit(), 4.0f * c.factor) << c.damagePoints;
    }
}

// The class of a unit chooses its map symbols, its contact pictures and its arcs.
TEST_F(UnitConstruction, ClassSymbolsContactPicturesAndArcs)
{
    struct Case {
        int type;
        int symbol, detailed;
        bool contactSprite, contactTeamSprites;
        float viewArc, scanArc;
    };
    // Vehicle classes, pillbox included, get one contact picture and a 45-degree view; infantry,
    // guns and mortars get still and moving ones and an 88-degree view; only the pillbox has no
    // scan arc.
    const Case cases[] = {
        {kTank, UNIT_CLASS_SPRITE_VEHICLE, UNIT_CLASS_SPRITE_TRACKED, true, false, 45.0f, 45.0f},
        {kTruck, UNIT_CLASS_SPRITE_VEHICLE, UNIT_CLASS_SPRITE_WHEELED, true, false, 45.0f, 45.0f},
        // A mortar on a vehicle is a vehicle first.
        {kMortarCarrier, UNIT_CLASS_SPRITE_VEHICLE, UNIT_CLASS_SPRITE_TRACKED, true, false, 45.0f, 45.0f},
        {kRifleSquad, UNIT_CLASS_SPRITE_INFANTRY, UNIT_CLASS_SPRITE_INFANTRY, false, true, 88.0f, 45.0f},
        {kFieldGun, UNIT_CLASS_SPRITE_GUN, UNIT_CLASS_SPRITE_GUN, false, true, 88.0f, 45.0f},
        {kTowedMortar, UNIT_CLASS_SPRITE_MORTAR, UNIT_CLASS_SPRITE_MORTAR, false, true, 88.0f, 45.0f},
        {kPillbox, UNIT_CLASS_SPRITE_VEHICLE, UNIT_CLASS_SPRITE_VEHICLE, true, false, 45.0f, 0.0f},
    };
    int column = 0;
    for (const Case& c : cases) {
        // Units go in columns 0 to 6 on row 2, in the order of the cases.
        const Unit& unit = addUnit(c.type, SIDE_A, column++, 2);
        EXPECT_EQ(unit.classSymbol, c.symbol) << unit.name;
        EXPECT_EQ(unit.classSymbolDetailed, c.detailed) << unit.name;
        EXPECT_EQ(unit.contactSprite != nullptr, c.contactSprite) << unit.name;
        EXPECT_EQ(unit.contactStillSprite != nullptr && unit.contactMovingSprite != nullptr, c.contactTeamSprites)
            << unit.name;
        EXPECT_FLOAT_EQ(unit.viewArc, c.viewArc) << unit.name;
        EXPECT_FLOAT_EQ(unit.scanArc, c.scanArc) << unit.name;
    }
    // Index 3 is the rifle squad, the fourth unit the cases add.
    const Unit& squad = *world.units[3];
    EXPECT_FLOAT_EQ(squad.shadowOffset, 0.5f);
    EXPECT_FLOAT_EQ(squad.suppressionMax, 100.0f);
    EXPECT_EQ(squad.men, 10);
    EXPECT_EQ(squad.menStart, 10);
    // 0.025 per man plus 0.1, so 10 men give 0.35.
    EXPECT_FLOAT_EQ(squad.exposureOpen, 10 * 0.025f + 0.1f);
}

TEST_F(UnitConstruction, APloughIsFittedOnlyWhenAsked)
{
    // Type 68 of the sample database has a plough sprite to fit.
    constexpr int kPloughTank = 68;
    const RosterUnit roster(world, kPloughTank, SIDE_B, false);
    const Unit plain(world, 1, roster, SIDE_B, false, false, nullptr);
    // The sixth argument fits the plough; both units are made straight from the roster and are not
    // placed on the map.
    const Unit fitted(world, 2, roster, SIDE_B, false, true, nullptr);
    EXPECT_EQ(plain.plowSprite, nullptr);
    EXPECT_NE(fitted.plowSprite, nullptr);
    EXPECT_EQ(plain.ignoresObstacles, 1);  // an engineer vehicle passes obstacles anyway
    EXPECT_EQ(addUnit(kTank, SIDE_A, 1, 1).ignoresObstacles, 0);
}

TEST_F(UnitConstruction, PercentRollPassesBelowTheChance)
{
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        platform::srand(seed);
        // Reading the first draw and then reseeding tells the test what percentRoll will see: 50.5
        // passes draws 0 to 50, the 51 values below it.
        const int draw = platform::rand() % 100;
        platform::srand(seed);
        EXPECT_EQ(percentRoll(50.5f), draw <= 50) << draw;
        // These hold whatever the next draw is, since a draw of 0 to 99 is never below 0 and
        // always below 100.
        EXPECT_FALSE(percentRoll(0.0f));
        EXPECT_TRUE(percentRoll(100.0f));
    }
}

}  // namespace
