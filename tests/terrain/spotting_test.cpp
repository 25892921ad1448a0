// Tests of spotting: daylight, night sights, lit targets, carried units, weapon sights, smoke, aircraft, and the light of fires and flares.
#include "terrain/spotting.h"

#include "database/database_fixtures.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft.h"
#include "screen/cell_effect.h"
#include "screen/flare.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/daylight.h"
#include "map_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Puts the thing at the centre of its cell, with 48 world units per cell. For example, column 100
// gives posX 100 × 48 + 24 = 4824.
template <class Thing>
void placeAt(Thing& thing, int column, int row)
{
    thing.cellX = column;
    thing.cellY = row;
    thing.posX = static_cast<float>(column * 48 + 24);
    thing.posY = static_cast<float>(row * 48 + 24);
}

// Cells of the flat map are 30 m: column 100 lies 3000 m from column 0.
class Spotting : public testing::Test {
protected:
    // The map is two rows of 180 Plain cells, with the viewer at column 0.
    void SetUp() override
    {
        map_picture::paint(*world, {std::string(180, '.'), std::string(180, '.')});
        setPhase(DAYPHASE_DAY);
        viewer.side = SIDE_A;
        target.side = SIDE_B;
        placeAt(viewer, 0, 0);
    }

    // Visibility is recomputed after every phase change, because spotting reads the updated values
    // rather than dayPhase alone.
    void setPhase(int phase)
    {
        world->dayPhase = phase;
        updateDaylightAndVisibility(*world);
    }

    // The sight factor is points lost per metre. A 5000 m sight gives 100 / 5000 = 0.02, so a
    // target 4110 m away scores 100 - 82.2 = 17.8.
    void giveNightSight(Unit& unit, float metres)
    {
        unit.sightRange = metres;
        unit.sightFactor = 100.0f / metres;
    }

    std::unique_ptr<World> world = makeWorld();
    Unit viewer;
    Unit target;
};

// 100 cells is 3000 m. At a quarter point per ten metres, that costs 3000 × 0.025 = 75 points,
// leaving 25. At 4000 m the cost reaches the full 100.
TEST_F(Spotting, DaylightLosesAQuarterPointPerTenMetres)
{
    placeAt(target, 100, 0);
    EXPECT_NEAR(canSpotUnit(viewer, *world, target, -1), 25.0f, 1e-3);
    placeAt(target, 137, 0);  // 4110 m
    EXPECT_EQ(canSpotUnit(viewer, *world, target, -1), 0.0f) << "beyond 4000 m without a night sight";
}

TEST_F(Spotting, ANightSightReachesAsFarAsItsRange)
{
    giveNightSight(viewer, 5000.0f);
    placeAt(target, 137, 0);
    EXPECT_NEAR(canSpotUnit(viewer, *world, target, -1), 100.0f - 0.02f * 4110.0f, 1e-2);
    placeAt(target, 170, 0);  // 5100 m
    EXPECT_EQ(canSpotUnit(viewer, *world, target, -1), 0.0f);

    // At night the light alone reaches 600 m. The night sight still sees 990 m away: 100 - 0.02 ×
    // 990 = 80.2.
    setPhase(DAYPHASE_NIGHT);  // 600 m by the light alone
    placeAt(target, 33, 0);    // 990 m
    EXPECT_NEAR(canSpotUnit(viewer, *world, target, -1), 100.0f - 0.02f * 990.0f, 1e-2);
    EXPECT_EQ(canSpotUnit(target, *world, viewer, -1), 0.0f) << "the target has no night sight";
}

// A lit target is seen at the daylight rate: 100 - 0.025 × 990 = 75.25.
TEST_F(Spotting, ALitTargetIsSeenAtNight)
{
    setPhase(DAYPHASE_NIGHT);
    placeAt(target, 33, 0);  // 990 m
    EXPECT_EQ(canSpotUnit(viewer, *world, target, -1), 0.0f);
    target.illuminated = true;
    EXPECT_NEAR(canSpotUnit(viewer, *world, target, -1), 100.0f - 0.025f * 990.0f, 1e-2);
}

TEST_F(Spotting, CarriedAndRemovedUnitsNeitherSeeNorAreSeen)
{
    placeAt(target, 10, 0);
    for (int side : {SIDE_NONE, SIDE_A_PASSENGER, SIDE_B_PASSENGER}) {
        target.side = side;
        EXPECT_EQ(canSpotUnit(viewer, *world, target, -1), 0.0f) << "target side " << side;
        EXPECT_EQ(canSpotUnit(target, *world, viewer, -1), 0.0f) << "viewer side " << side;
    }
}

// The weapon in slot 1 sees at 0.01 points per metre, so 3000 m costs 30 and leaves 70. Slots
// without a weapon, and -1, fall back to the unit's daylight 25.
TEST_F(Spotting, AWeaponSlotSeesWithItsOwnSight)
{
    world->weaponsResources = document(section("1", weaponFields().xml()), "weapons.xml");
    viewer.weapons[1] = std::make_unique<WeaponType>(*world, "1");
    viewer.slotSightFactor = {0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f};
    placeAt(target, 100, 0);
    EXPECT_NEAR(canSpotUnit(viewer, *world, target, 1), 70.0f, 1e-3) << "the slot's thermal sight";
    EXPECT_NEAR(canSpotUnit(viewer, *world, target, 2), 25.0f, 1e-3) << "an empty slot: the unit's own";
    EXPECT_NEAR(canSpotUnit(viewer, *world, target, -1), 25.0f, 1e-3);
    EXPECT_NEAR(canSpotUnit(viewer, *world, target, 9), 25.0f, 1e-3) << "no such slot";
}

// The smoke is laid on the viewer's own cell. With no thermal factor the smoke takes the 25 points
// that remain, leaving 0. A thermal factor of 30 exceeds the smoke's 25, so the smoke costs
// nothing.
TEST_F(Spotting, SmokeOnTheLineCountsBeyondThePenetration)
{
    placeAt(target, 100, 0);
    world->setCellEffect(CELLEFFECT_SMOKE, false, 0, 0, 50, 0, 0.0f);  // 25 over the two directions
    EXPECT_NEAR(canSpotUnit(viewer, *world, target, -1), 0.0f, 1e-3);
    viewer.thermalFactor = 30.0f;
    EXPECT_NEAR(canSpotUnit(viewer, *world, target, -1), 25.0f, 1e-3);
}

// Column 160 lies 4800 m away. At 0.0125 points per metre that costs 60 points, leaving 40. The
// aircraft flies 300 m up, over the 30 m ridge at column 80.
TEST_F(Spotting, AircraftSeeFartherAndOverTheGround)
{
    Aircraft aircraft(*world, 1, 1, SIDE_B, nullptr);
    aircraft.heightAboveGround = 300;
    placeAt(aircraft, 160, 0);  // 4800 m
    world->cells[0][80].height = 30;  // a ridge between the unit and the aircraft's ground
    world->cells[1][80].height = 30;
    world->cells[0][80].effectiveHeight = 30;
    world->cells[1][80].effectiveHeight = 30;

    EXPECT_EQ(canAircraftSpotUnit(aircraft, *world, viewer, -1), 0.0f) << "not on its mission yet";
    aircraft.onMission = true;
    EXPECT_NEAR(canAircraftSpotUnit(aircraft, *world, viewer, -1), 40.0f, 1e-2) << "0.0125 points per metre";
    EXPECT_NEAR(canUnitSpotAircraft(viewer, *world, aircraft, -1), 40.0f, 1e-2);

    Aircraft wingman(*world, 2, 1, SIDE_B, nullptr);
    wingman.heightAboveGround = 300;
    wingman.onMission = true;
    placeAt(wingman, 0, 0);
    // The wingman sits over column 0, 4800 m from the aircraft, and gets the same 40 points.
    EXPECT_NEAR(canAircraftSpotAircraft(aircraft, *world, wingman, -1), 40.0f, 1e-2);

    placeAt(target, 160, 1);
    EXPECT_EQ(canSpotUnit(viewer, *world, target, -1), 0.0f) << "the ridge hides the ground units";
}

// A 10 × 3 Plain map at night, so only fires and flares light points.
class Illumination : public testing::Test {
protected:
    void SetUp() override
    {
        map_picture::paint(world, {"..........", "..........", ".........."});
        world.dayPhase = DAYPHASE_NIGHT;
        updateDaylightAndVisibility(world);
    }

    // The light radius is set directly, so each test controls the reach of the flare's light.
    void addFlare(bool drifting, float x, float y, float radius)
    {
        auto flare = std::make_unique<Flare>(world, drifting, x, y, 100.0f);
        flare->lightRadiusWorld = radius;
        world.flares.push_back(std::move(flare));
    }

    World world;
};

// Cell (5, 1) has its centre at 5 × 48 + 24 = 264 and 1 × 48 + 24 = 72. The glow edge is
// inclusive: 120 units out is lit, 121 is not.
TEST_F(Illumination, AFireLightsItsSurroundingsAtNight)
{
    world.setCellEffect(CELLEFFECT_FIRE, false, 5, 1, 100, 0, 0.0f);  // centre (264, 72)
    ASSERT_FLOAT_EQ(world.fireCells.front()->glowRadius, 120.0f) << "(60 + 15) x 1.6 at night";
    EXPECT_TRUE(isPointIlluminated(world, 264 + 120, 72, false)) << "the edge of the glow counts";
    EXPECT_FALSE(isPointIlluminated(world, 264 + 121, 72, false));
    EXPECT_FALSE(isPointIlluminated(world, 264, 72, true)) << "fires do not light aircraft";
}

// The static flare at (100, 100) lights (130, 140), exactly 50 units away, on the ground only. The
// drifting flare lights aircraft too, up to its 50-unit radius and no further.
TEST_F(Illumination, DriftingFlaresLightEverythingStaticOnesOnlyTheGround)
{
    addFlare(false, 100.0f, 100.0f, 50.0f);
    EXPECT_TRUE(isPointIlluminated(world, 130, 140, false));
    EXPECT_FALSE(isPointIlluminated(world, 130, 140, true));
    addFlare(true, 400.0f, 100.0f, 50.0f);
    EXPECT_TRUE(isPointIlluminated(world, 400, 150, true));
    EXPECT_FALSE(isPointIlluminated(world, 400, 151, true));
}

}  // namespace
