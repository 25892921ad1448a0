// Tests of a unit's armour faces and weak points, the armour at an impact angle, and its size as a target.
#include "simulation/unit.h"

#include "database/database_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Each case sets all three effects from one thickness (1, 2 and 3 times) and checks the kinetic
// weak point. 100 gives 20 and 5 gives 1, a fifth; 3 gives 1 rather than 0.6; 0.5 and 0 stay as
// they are, so the value is raised to 1 but never above the plate.
TEST(Armour, WeakPointsAreAFifthButNotASliver)
{
    struct Case {
        float thickness, weak;
    };
    for (const Case c : {Case{100.0f, 20.0f}, Case{5.0f, 1.0f}, Case{3.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}}) {
        Unit unit;
        unit.setArmourFace(HIT_FACE_TOP, ARMOR_FACETYPE_COMPLEX, c.thickness, 2.0f * c.thickness, 3.0f * c.thickness);
        EXPECT_FLOAT_EQ(unit.weakPointArmour[HIT_FACE_TOP][AT_EFFECT_KE], c.weak) << c.thickness;
        EXPECT_EQ(unit.faceType[HIT_FACE_TOP], ARMOR_FACETYPE_COMPLEX);
    }
    Unit unit;
    // A simple face follows the same rule for each effect: 3 gives 1, 10 gives 2 and 0.5 stays
    // 0.5.
    unit.setArmourFace(HIT_FACE_FRONT_HULL, ARMOR_FACETYPE_SIMPLE, 3.0f, 10.0f, 0.5f);
    EXPECT_EQ(unit.weakPointArmour[HIT_FACE_FRONT_HULL], (std::array<float, 3>{1.0f, 2.0f, 0.5f}));
}

// Square on, each effect reads its stored thickness; at 60 degrees the kinetic 10 mm is divided by
// cos 60 = 0.5, giving 20.
TEST(Armour, ThicknessGrowsWithTheImpactAngleUpTo89Degrees)
{
    Unit unit;
    unit.setArmourFace(HIT_FACE_FRONT_HULL, ARMOR_FACETYPE_SIMPLE, 10.0f, 20.0f, 30.0f);
    const auto straight = unit.effectiveArmour(HIT_FACE_FRONT_HULL, 0.0f, false);
    EXPECT_FLOAT_EQ(straight[AT_EFFECT_KE], 10.0f);
    EXPECT_FLOAT_EQ(straight[AT_EFFECT_TANDEM], 30.0f);
    const float at60 = unit.effectiveArmour(HIT_FACE_FRONT_HULL, 60.0f, false)[AT_EFFECT_KE];
    EXPECT_NEAR(at60, 20.0f, 1e-3f);
    const float cos89 = std::cos(89.0f * std::numbers::pi_v<float> / 180.0f);
    // Angles of 89 and beyond, even 135, are held at 89, so the value stays 10 / cos 89, about 573
    // mm.
    for (const float angle : {89.0f, 90.0f, 135.0f}) {
        const auto grazing = unit.effectiveArmour(HIT_FACE_FRONT_HULL, angle, false);
        EXPECT_FLOAT_EQ(grazing[AT_EFFECT_KE], 10.0f / cos89) << angle;
        EXPECT_NEAR(grazing[AT_EFFECT_KE], 573.0f, 0.5f) << angle;
    }
    // With the last argument true the weak-point value is read: a fifth of 10 mm, 2.
    EXPECT_FLOAT_EQ(unit.effectiveArmour(HIT_FACE_FRONT_HULL, 0.0f, true)[AT_EFFECT_KE], 2.0f);
}

TEST(Armour, AFaceWithoutKineticArmourHasNone)
{
    Unit unit;
    // With no kinetic armour the 50 mm of the other two effects counts for nothing, at any angle.
    unit.setArmourFace(HIT_FACE_REAR_HULL, ARMOR_FACETYPE_SIMPLE, 0.0f, 50.0f, 50.0f);
    for (const float angle : {0.0f, 45.0f, 89.0f})
        EXPECT_EQ(unit.effectiveArmour(HIT_FACE_REAR_HULL, angle, false), (std::array<float, 3>{}));
    EXPECT_EQ(unit.effectiveArmour(0, 0.0f, false), (std::array<float, 3>{}));
}

TEST(TargetSize, ATeamShrinksWithItsMen)
{
    Unit team;
    // Open exposure is 0.1 plus 0.025 a man, so 4 men give 0.2 and 2 give 0.15; in cover it is
    // half that.
    team.men = 4;
    updateExposure(team);
    EXPECT_FLOAT_EQ(team.exposureOpen, 0.2f);
    EXPECT_FLOAT_EQ(team.exposureCover, 0.1f);
    team.men = 2;
    updateExposure(team);
    EXPECT_FLOAT_EQ(team.exposureOpen, 0.15f);
    EXPECT_FLOAT_EQ(team.exposureCover, 0.075f);
    EXPECT_FLOAT_EQ(team.turretHitChance, 0.0f);
}

TEST(TargetSize, GunsAndVehiclesWithoutSizes)
{
    Unit gun;
    gun.isGun = 1;
    // A gun of 5 men gets 0.2, not the 0.225 the team rule would give.
    gun.men = 5;
    updateExposure(gun);
    EXPECT_FLOAT_EQ(gun.exposureOpen, 0.2f);
    EXPECT_FLOAT_EQ(gun.exposureCover, 0.1f);
    Unit vehicle;
    vehicle.isVehicle = 1;
    vehicle.hullWidth = 3.0f;  // length and height missing
    // With a hull size missing, both exposures stay 0.
    updateExposure(vehicle);
    EXPECT_FLOAT_EQ(vehicle.exposureOpen, 0.0f);
    EXPECT_FLOAT_EQ(vehicle.exposureCover, 0.0f);
}

TEST(TargetSize, HullAndTurret)
{
    Unit carrier;
    carrier.isVehicle = 1;
    carrier.hullLength = 5.0f;
    carrier.hullWidth = 2.5f;
    carrier.hullHeight = 2.0f;
    updateExposure(carrier);
    // The hull averages length plus height and width plus height: (7 + 4.5) / 2 = 5.75, so 0.575
    // in the open and 0.34 of that, 0.1955, in cover.
    const float e = ((5.0f + 2.0f) + (2.5f + 2.0f)) / 2.0f;
    EXPECT_FLOAT_EQ(carrier.exposureOpen, e / 10.0f);
    EXPECT_FLOAT_EQ(carrier.exposureCover, (e - e * 0.66f) / 10.0f);
    EXPECT_FLOAT_EQ(carrier.turretHitChance, 0.0f);

    carrier.hasTurret = 1;
    carrier.turretLength = 2.0f;
    carrier.turretWidth = 2.0f;
    carrier.turretHeight = 1.0f;
    // The turret adds (2 + 1 + 2 + 1) / 2 = 3, making 0.875 in the open, while cover gives 0.3,
    // the turret's 3 alone; its hit chance is the mean of 2/12 and 2/7 as a percentage, about
    // 22.6.
    updateExposure(carrier);
    EXPECT_FLOAT_EQ(carrier.exposureOpen, (e + 3.0f) / 10.0f);
    EXPECT_FLOAT_EQ(carrier.exposureCover, 0.3f);
    EXPECT_FLOAT_EQ(carrier.turretHitChance, 100.0f * (2.0f / 12.0f + 2.0f / 7.0f) / 2.0f);

    // A turret without sizes is never hit: no division by nothing.
    Unit bare;
    bare.hasTurret = 1;
    updateExposure(bare);
    EXPECT_FLOAT_EQ(bare.turretHitChance, 0.0f);
}

}  // namespace
