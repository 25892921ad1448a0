// Tests of smoke, fire and contamination on cells: start values, wind, who knows of them, puffs, burning, spent effects, and their drawing.
#include "platform/clock.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "screen/screen_view.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A calm night battle on 10 x 8 cells.
class CellEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 10 × 8 grid with an east wind of strength 0; seeding the random source with 9 makes
        // the puffs repeat run after run.
        allocateMapGrid(world, 10, 8);
        world.mode = GAMEMODE_BATTLE;
        world.windDirection = 1;
        world.windStrength = 0;
        world.daylightGroundRange = 600.0f;
        platform::srand(9);
    }

    // Cells are indexed row first, then column.
    CellEffect& smokeAt(int col, int row) { return *world.cells[row][col].smoke; }

    // Seconds of updates of dt until the effect's update returns false.
    static float lifetime(CellEffect& effect, World& world, float dt)
    {
        // The count stops at 100000 seconds in case an effect never ends.
        float seconds = 0.0f;
        while (effect.update(world, dt) && seconds < 100000.0f)
            seconds += dt;
        // The final update that returned false is counted too: if the third call of dt = 1 returns
        // false, the result is 2 + 1 = 3.
        return seconds + dt;
    }

    World world;
};

}  // namespace

TEST_F(CellEffects, EachKindStartsWithItsOwnValues)
{
    struct Case {
        int kind;
        float puffSize, puffInterval, puffTimer, burning, glowMaxAlpha, glowAlpha;
    };
    const Case cases[] = {
        {CELLEFFECT_SMOKE, 2.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f},
        {CELLEFFECT_FIRE, 1.0f, 0.5f, 0.5f, 1.0f, 0.4f, 0.1f},
        {CELLEFFECT_CONTAMINATION, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Cell (3, 2) has its centre at (3·48 + 24, 2·48 + 24) = (168, 120); an intensity of 0.456
        // gives 45.6 percent, cut to 45.
        const CellEffect effect(world, 3, 2, 0.456f, c.kind, SIDE_NONE);
        EXPECT_EQ(effect.puffSize, c.puffSize) << c.kind;
        EXPECT_EQ(effect.puffInterval, c.puffInterval) << c.kind;
        EXPECT_EQ(effect.puffTimer, c.puffTimer) << c.kind;
        EXPECT_EQ(effect.burning, c.burning) << c.kind;
        EXPECT_EQ(effect.glowMaxAlpha, c.glowMaxAlpha) << c.kind;
        EXPECT_EQ(effect.glowAlpha, c.glowAlpha) << c.kind;
        EXPECT_EQ(effect.x, 168.0f);
        EXPECT_EQ(effect.y, 120.0f);
        EXPECT_FLOAT_EQ(effect.intensityPercent, 45.6f);
        EXPECT_EQ(effect.percent, 45);
        // Only fire gets a glow radius.
        EXPECT_EQ(effect.glowRadius > 0.0f, c.kind == CELLEFFECT_FIRE) << c.kind;
    }
}

TEST_F(CellEffects, TheWindSetsDriftSpreadAndDecay)
{
    struct Case {
        int direction, strength, kind;
        int stepX, stepY;
        float driftX, driftY, spread, decay;
    };
    // Diagonal winds scale drift and spread by d, about 0.7071; decay is not scaled.
    const float d = 1.0f / 1.41421f;
    // Spread grows by 0.33 per strength step and decay is 1 plus that, so strength 3 gives a
    // spread of 1.0 and a decay of 2.0.
    const Case cases[] = {
        {1, 0, CELLEFFECT_SMOKE, 1, 0, 1.0f, 0.0f, 0.0f, 1.0f},
        {3, 1, CELLEFFECT_SMOKE, 0, -1, 0.0f, -2.0f, 0.33f, 1.33f},
        {4, 2, CELLEFFECT_FIRE, -1, 0, -8.0f, 0.0f, 0.66f, 1.66f},
        {6, 3, CELLEFFECT_SMOKE, -1, 1, -6.0f * d, 6.0f * d, 1.0f * d, 2.0f},
        {8, 1, CELLEFFECT_FIRE, 1, -1, 4.0f * d, -4.0f * d, 0.33f * d, 1.33f},
        {2, 3, CELLEFFECT_CONTAMINATION, 0, 1, 0.0f, 6.0f, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        world.windDirection = c.direction;
        world.windStrength = c.strength;
        const CellEffect effect(world, 1, 1, 1.0f, c.kind, SIDE_NONE);
        EXPECT_EQ(effect.windStepX, c.stepX) << c.direction;
        EXPECT_EQ(effect.windStepY, c.stepY) << c.direction;
        EXPECT_FLOAT_EQ(effect.driftX, c.driftX) << c.direction;
        EXPECT_FLOAT_EQ(effect.driftY, c.driftY) << c.direction;
        EXPECT_FLOAT_EQ(effect.windSpread, c.spread) << c.direction;
        EXPECT_FLOAT_EQ(effect.decayFactor, c.decay) << c.direction;
    }
}

TEST_F(CellEffects, WhoKnowsOfAnEffectBySideCode)
{
    struct Case {
        int side;
        bool a, b;
    };
    // SIDE_NONE is known to both sides, A and B each only to themselves, and the passenger code to
    // neither.
    for (const Case& c : {Case{SIDE_NONE, true, true}, Case{SIDE_A, true, false}, Case{SIDE_B, false, true},
                          Case{SIDE_A_PASSENGER, false, false}}) {
        const CellEffect effect(world, 1, 1, 1.0f, CELLEFFECT_SMOKE, c.side);
        EXPECT_EQ(effect.knownToSideA != 0, c.a) << c.side;
        EXPECT_EQ(effect.knownToSideB != 0, c.b) << c.side;
    }
}

TEST_F(CellEffects, SmokeThinsOutFasterInWind)
{
    CellEffect calm(world, 1, 1, 1.0f, CELLEFFECT_SMOKE, SIDE_NONE);
    // In a calm, 100 seconds cut the intensity by 0.17 to 0.83; at decay 2.0, as in the windy case
    // below, the cut is 0.34, leaving 0.66.
    calm.update(world, 100.0f);
    EXPECT_NEAR(calm.intensity, 0.83f, 1e-5f);
    EXPECT_EQ(calm.percent, 83);
    int seconds = 100;
    while (calm.intensity > 0.0f && seconds < 1000) {
        calm.update(world, 1.0f);
        ++seconds;
    }
    // The remaining 0.83 runs out at 0.0017 per second, taking about 488 seconds more, so about
    // 588 in all.
    EXPECT_NEAR(seconds, 588, 1);
    EXPECT_LT(lifetime(calm, world, 1.0f), 5.0f);  // its last puffs fade

    world.windStrength = 3;
    CellEffect windy(world, 1, 1, 1.0f, CELLEFFECT_SMOKE, SIDE_NONE);
    windy.update(world, 100.0f);
    EXPECT_NEAR(windy.intensity, 0.66f, 1e-5f);
}

TEST_F(CellEffects, PuffsRiseToACapThatFollowsTheIntensityThenFade)
{
    CellEffect smoke(world, 1, 1, 0.5f, CELLEFFECT_SMOKE, SIDE_NONE);
    // The first update sends a puff of size 2 into slot 0, and the next free slot becomes 1.
    EXPECT_TRUE(smoke.update(world, 0.01f));  // the first update sends up a puff
    const CellEffect::Puff& puff = smoke.puffs[0];
    ASSERT_TRUE(puff.alive);
    EXPECT_EQ(puff.size, 2.0f);
    EXPECT_EQ(smoke.nextPuff, 1);
    // The cap follows the intensity as 0.3 × intensity + 0.2, which is 0.35 at 0.5; in calm air
    // the puff also drifts 1.4 to the east.
    smoke.update(world, 1.4f);  // +0.35, over the cap of 0.35
    EXPECT_TRUE(puff.fading);
    EXPECT_NEAR(puff.alpha, 0.5f * 0.3f + 0.2f, 0.01f);
    EXPECT_NEAR(puff.offsetX, 1.4f, 1e-5f);

    // Without intensity the cap is 0.2, no puff is sent up, and the effect ends with its
    // last puff.
    CellEffect fading(world, 1, 1, 0.0f, CELLEFFECT_SMOKE, SIDE_NONE);
    fading.puffs[3] = CellEffect::Puff{0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 1, 0};
    // The effect lives on while its last puff fades.
    EXPECT_TRUE(fading.update(world, 1.0f));
    EXPECT_FLOAT_EQ(fading.puffs[3].alpha, 0.2f);
    EXPECT_TRUE(fading.puffs[3].fading);
    EXPECT_FALSE(fading.puffs[0].alive);
    // That puff fades out within about 0.6 seconds, and then the effect ends.
    EXPECT_NEAR(lifetime(fading, world, 0.1f), 0.6f, 0.11f);
}

TEST_F(CellEffects, AFireBurnsAThousandSecondsAndGlowsByTheDark)
{
    CellEffect fire(world, 4, 4, 1.0f, CELLEFFECT_FIRE, SIDE_NONE);
    // The glow radius depends on the daylight ground range: 120 at 600 and 24 at 4000, once
    // setIntensity recomputes it.
    EXPECT_FLOAT_EQ(fire.glowRadius, 120.0f);
    world.daylightGroundRange = 4000.0f;
    fire.setIntensity(1.0f, world);
    EXPECT_FLOAT_EQ(fire.glowRadius, 24.0f);
    // A fire loses 0.001 of intensity each second, so 500 seconds halve it; the glow stays at its
    // maximum alpha of 0.4.
    fire.update(world, 500.0f);
    EXPECT_NEAR(fire.intensity, 0.5f, 1e-5f);
    EXPECT_EQ(fire.glowAlpha, 0.4f);
    EXPECT_TRUE(fire.update(world, 499.0f));
    // The effect was built directly, not through setCellEffect, so the cell has no link to it.
    EXPECT_FALSE(world.cells[4][4].fire);  // the World links it, not the effect
    // After 1001 seconds the fire is out, but the update still returns true while its puffs fade
    // and its glow dims.
    EXPECT_TRUE(fire.update(world, 2.0f));  // out, with its last puffs still up
    EXPECT_EQ(fire.intensity, 0.0f);
    EXPECT_LT(fire.glowAlpha, 0.4f);
}

TEST_F(CellEffects, AFireFeedsSmokeAndSuppressesInPulses)
{
    auto unit = std::make_unique<Unit>();
    // A vehicle with a maximum suppression of 50 lets the suppression be checked at its cap.
    unit->isVehicle = 1;
    unit->suppressionMax = 50.0f;
    unit->morale = 50.0f;
    unit->placeOnCell(world, 5, 5);
    Unit& tank = *unit;
    world.units.push_back(std::move(unit));

    world.setCellEffect(CELLEFFECT_FIRE, false, 5, 5, 50, SIDE_A, 0.0f);
    CellEffect& fire = *world.cells[5][5].fire;
    // The first pulse makes 10 percent smoke known to both sides, even though the fire belongs to
    // side A; it suppresses the tank up to its cap and buttons it up, and the next pulse is about
    // 6 seconds away.
    fire.update(world, 0.1f);  // the first pulse comes at once
    ASSERT_TRUE(world.cells[5][5].smoke);
    EXPECT_EQ(smokeAt(5, 5).percent, 10);
    EXPECT_TRUE(smokeAt(5, 5).knownToSideA && smokeAt(5, 5).knownToSideB);
    EXPECT_FLOAT_EQ(tank.suppression, 50.0f);  // 50 suppression, the vehicle's maximum
    EXPECT_TRUE(tank.buttonedUp);
    EXPECT_FLOAT_EQ(tank.viewArc, 22.5f);
    EXPECT_FLOAT_EQ(tank.unbuttonTimer, 315.0f);
    EXPECT_NEAR(fire.spreadTimer, 6.0f, 0.01f);

    // 5.1 seconds in, no pulse has come yet; at 6.6 seconds the second one raises the smoke to 20
    // percent.
    fire.update(world, 5.0f);
    EXPECT_EQ(smokeAt(5, 5).percent, 10);
    fire.update(world, 1.5f);
    EXPECT_EQ(smokeAt(5, 5).percent, 20);
}

TEST_F(CellEffects, ContaminationRunsDownByItsConcentration)
{
    world.windStrength = 2;
    // At wind strength 2 the decay is 1.66 per second, so the concentration goes 5 → 3.34 → 0.02 →
    // 0, and the effect ends when it reaches zero.
    world.setCellEffect(CELLEFFECT_CONTAMINATION, false, 2, 3, 0, SIDE_B, 5.0f);
    CellEffect& gas = *world.cells[3][2].contamination;
    EXPECT_TRUE(gas.update(world, 1.0f));
    EXPECT_FLOAT_EQ(gas.concentration, 5.0f - 1.66f);
    EXPECT_TRUE(gas.update(world, 2.0f));
    EXPECT_FALSE(gas.update(world, 1.0f));
    EXPECT_EQ(gas.concentration, 0.0f);

    // Kind 9 is not a known kind, so its first update ends it.
    CellEffect unknownKind(world, 1, 1, 1.0f, 9, SIDE_NONE);
    EXPECT_FALSE(unknownKind.update(world, 0.1f));
}

// The World's update ends spent effects and clears their cells' links.
TEST_F(CellEffects, SpentEffectsLeaveTheirCells)
{
    world.setCellEffect(CELLEFFECT_SMOKE, false, 1, 1, 1, SIDE_NONE, 0.0f);
    world.setCellEffect(CELLEFFECT_CONTAMINATION, false, 2, 2, 0, SIDE_NONE, 0.3f);
    world.setCellEffect(CELLEFFECT_SMOKE, false, 3, 3, 100, SIDE_NONE, 0.0f);
    std::uint64_t now = world.lastFrameMs;
    // Each read of the clock moves it 400 ms on, so the updates see time passing without waiting.
    platform::ScopedClockSource clock([&] { return now += 400; });
    for (int frame = 0; frame < 40; ++frame)
        world.update();
    EXPECT_EQ(world.cells[1][1].smoke, nullptr);
    EXPECT_EQ(world.cells[2][2].contamination, nullptr);
    // Only the 100 percent smoke outlasts the frames, and the effect lists hold just that one
    // cell.
    ASSERT_NE(world.cells[3][3].smoke, nullptr);
    EXPECT_EQ(world.smokeCells.size(), 1u);
    EXPECT_TRUE(world.contaminationCells.empty());

    // Frozen while time is stopped, while deploying, and on the report screen.
    const float intensity = world.cells[3][3].smoke->intensity;
    // Time stopped, deployment and the summary screen each leave the intensity unchanged through
    // an update.
    world.timeStopped = 1;
    world.update();
    world.timeStopped = 0;
    world.mode = GAMEMODE_DEPLOYMENT;
    world.update();
    world.mode = GAMEMODE_SUMMARY;
    world.update();
    EXPECT_EQ(world.cells[3][3].smoke->intensity, intensity);
}

// A spent effect is kept for the next one, which starts as a new one would: nothing of
// the fire it was stays with the smoke it becomes.
TEST_F(CellEffects, ANewEffectInASpentOnesPlaceStartsAfresh)
{
    world.setCellEffect(CELLEFFECT_FIRE, false, 1, 1, 100, SIDE_A, 0.0f);
    // The fire burns out first, feeding smoke into its cell, then that smoke runs out; each loop
    // stops after 100 updates at most.
    world.dtGame = 100.0f;
    for (int update = 0; update < 100 && !world.fireCells.empty(); ++update)
        world.updateEffectLists();
    for (int update = 0; update < 100 && !world.smokeCells.empty(); ++update)
        world.updateEffectLists();
    ASSERT_TRUE(world.fireCells.empty());
    ASSERT_TRUE(world.smokeCells.empty());
    // A spent effect is kept in the spare list for reuse, and the fire's cell link is cleared.
    ASSERT_FALSE(world.spareCellEffects.empty());
    EXPECT_EQ(world.cells[1][1].fire, nullptr);

    world.setCellEffect(CELLEFFECT_SMOKE, false, 6, 4, 40, SIDE_B, 0.0f);
    const CellEffect& smoke = smokeAt(6, 4);
    // A freshly built smoke with the same arguments is the yardstick for what the reused one must
    // match.
    const CellEffect fresh(world, 6, 4, 0.4f, CELLEFFECT_SMOKE, SIDE_B);
    EXPECT_EQ(smoke.kind, CELLEFFECT_SMOKE);
    EXPECT_EQ(smoke.percent, 40);
    EXPECT_EQ(smoke.burning, fresh.burning);
    EXPECT_EQ(smoke.glowAlpha, fresh.glowAlpha);
    EXPECT_EQ(smoke.glowMaxAlpha, fresh.glowMaxAlpha);
    EXPECT_EQ(smoke.puffSize, fresh.puffSize);
    EXPECT_EQ(smoke.knownToSideA, 0);
    // Known only to side B, as a new side B effect is.
    EXPECT_EQ(smoke.knownToSideB, 1);
    for (const CellEffect::Puff& puff : smoke.puffs)
        EXPECT_EQ(puff.alive, 0);
}

namespace {

class CellEffectDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sprites are loaded and the screen is cleared to black, so any lit pixel comes from the
        // effect drawn.
        world.loadBattleSprites();
        world.gc.clear(platform::Colorf::black());
        allocateMapGrid(world, 10, 8);
        world.windStrength = 0;
    }

    platform::Pixel at(int x, int y) const { return world.gc.readPixel(x, y); }
    // A pixel counts as lit when any channel is above 60.
    bool lit(int x, int y) const { return at(x, y).r > 60 || at(x, y).g > 60 || at(x, y).b > 60; }

    HeadlessWorld headless;
    World& world = *headless.world;
    const ScreenView view{0, 0, 0.0f, 0.0f, 1.0f};
};

}  // namespace

TEST_F(CellEffectDrawing, OnlyEffectsKnownToSideAAreDrawnButEveryFireGlows)
{
    CellEffect hidden(world, 2, 2, 1.0f, CELLEFFECT_FIRE, SIDE_B);  // centre (120, 120)
    hidden.puffs[0] = CellEffect::Puff{0.8f, 2.0f, 0.0f, 0.0f, 0.0f, 1, 0};
    // Side A does not know a side B fire, so nothing is drawn.
    hidden.draw(world, view, 1.0f);
    EXPECT_FALSE(lit(120, 120));
    hidden.glowColourA = 1.0f;
    // The glow is drawn whether side A knows the fire or not, once its colour alpha is set.
    hidden.drawGlow(world, view);
    EXPECT_TRUE(lit(120, 120));

    world.gc.clear(platform::Colorf::black());
    hidden.knownToSideA = 1;
    hidden.draw(world, view, 1.0f);
    const platform::Pixel flame = at(120, 120);
    EXPECT_GT(flame.r, 100);
    // Once known, the flame is red with little green.
    EXPECT_LT(flame.g, 30);  // 0.8 - alpha 0.8: no green
}

TEST_F(CellEffectDrawing, SmokeTakesTheLightAndShowsItsGrid)
{
    CellEffect smoke(world, 4, 4, 1.0f, CELLEFFECT_SMOKE, SIDE_A);  // centre (216, 216)
    smoke.puffs[0] = CellEffect::Puff{1.0f, 2.0f, 0.0f, 0.0f, 0.0f, 1, 0};
    // One full smoke puff drawn with 0.5 gives a mid grey of about 128 on black.
    smoke.draw(world, view, 0.5f);
    EXPECT_NEAR(at(216, 216).r, 128, 10);
    world.gc.clear(platform::Colorf::black());
    smoke.drawGrid(view);  // the test folder's grid sprite is 8 x 8: 96 pixels here
    EXPECT_TRUE(lit(216, 216));
    // The grid still shows 40 pixels right of the centre.
    EXPECT_TRUE(lit(216 + 40, 216));
}

TEST_F(CellEffectDrawing, ContaminationShowsOnlyWithTheMapInformation)
{
    CellEffect gas(world, 4, 4, 1.0f, CELLEFFECT_CONTAMINATION, SIDE_A);
    gas.concentration = 20.0f;
    // Without map information the contamination is not drawn.
    world.showMapInfo = 0;
    gas.draw(world, view, 1.0f);
    EXPECT_FALSE(lit(216, 216));
    world.showMapInfo = 1;
    gas.draw(world, view, 1.0f);
    // From a concentration of 10 and above, the sprite's alpha is 0.5, giving about 128 on black.
    EXPECT_NEAR(at(216, 216).r, 128, 10);  // alpha 0.5 at 10 and above
    EXPECT_FLOAT_EQ(world.chemicalSprite.getAlpha(), 0.5f);
    gas.concentration = 4.0f;
    gas.draw(world, view, 1.0f);
    // A lower concentration of 4 gives an alpha of 0.2.
    EXPECT_FLOAT_EQ(world.chemicalSprite.getAlpha(), 0.2f);
}
