// Tests of the short-lived effects (sprite effects, plumes, flares, particles, craters): their lives, battle-file records and drawing.
#include "platform/binary_io.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/flare.h"
#include "screen/map_ping.h"
#include "screen/message_log.h"
#include "screen/particle.h"
#include "screen/screen_view.h"
#include "screen/smoke_plume.h"
#include "screen/sprite_effect.h"
#include "support/headless_world.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A calm battle on 10 x 8 cells (480 x 384 world units), in daylight.
class EffectRecords : public ::testing::Test {
protected:
    // Wind strength 0 keeps effects from drifting unless a test sets it, and the fixed seed makes
    // random puffs and particles repeat from run to run.
    void SetUp() override
    {
        allocateMapGrid(world, 10, 8);
        world.windDirection = 1;
        world.windStrength = 0;
        world.daylightGroundRange = 4000.0f;
        platform::srand(3);
    }

    World world;
};

template <class Record>
std::vector<std::uint8_t> bytesOf(Record& record)
{
    // fields() is the one member that both writes, given a BinaryWriter, and reads, given a
    // BinaryReader, so a single list of fields serves both directions.
    platform::BinaryWriter out;
    record.fields(out);
    return out.bytes();
}

// Written, read back into a fresh record and written again, the bytes stay the same.
template <class Record>
void expectRoundTrip(Record& record, std::size_t size)
{
    const std::vector<std::uint8_t> written = bytesOf(record);
    EXPECT_EQ(written.size(), size);
    // Value-initialized, so every field the reader leaves unset would show up as a difference when
    // written again.
    Record loaded{};
    platform::BinaryReader in(written);
    loaded.fields(in);
    // ok() and atEnd() together mean the reader consumed exactly the bytes that were written, no
    // more and no fewer.
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(bytesOf(loaded), written);
}

// Counts calls until update returns false, the final false call included, so an effect done on its
// first call gives 1; the limit keeps a never-ending effect from hanging the test.
int updatesUntilDone(auto&& update, int limit = 100000)
{
    int frames = 1;
    while (update() && frames < limit)
        ++frames;
    return frames;
}

}  // namespace

TEST_F(EffectRecords, SpriteEffectsStartFromTheirTypeAndFactors)
{
    struct Case {
        int type;
        float opacityFactor, sizeFactor;
        int spriteIndex;
        bool unlit;
        float scale, maxAlpha, maxScale, ringSpeed;
    };
    // Ring types fill ringAngles[0..7] in 45-degree steps, so the eighth is 315, and keep [8] at
    // -1; types without a ring keep -1 there. Type 15 grows to scale 3.0 with size factor 3, yet
    // its cap stays 2.0.
    const Case cases[] = {
        {1, 1.0f, 1.0f, 5, false, 0.1f, 0.8f, 0.0f, 0.0f},
        {9, 0.5f, 2.0f, 6, true, 0.5f, 0.2f, 0.0f, 0.0f},
        {12, 1.0f, 1.0f, 8, true, 0.3f, 0.8f, 0.6f, 0.0f},
        {15, 1.0f, 3.0f, 10, true, 3.0f, 0.8f, 2.0f, 0.0f},  // the cap is not scaled
        {17, 1.0f, 2.0f, 10, true, 1.5f, 0.8f, 1.5f, 20.0f},
        {18, 1.0f, 1.0f, 9, true, 1.0f, 0.8f, 2.0f, 15.0f},
        {19, 0.5f, 1.0f, 11, false, 0.5f, 0.4f, 1.0f, 10.0f},
        {20, 1.0f, 1.0f, 2, false, 0.8f, 0.6f, 0.0f, 0.0f},
        {23, 1.0f, 1.0f, 13, true, 0.5f, 0.8f, 1.0f, 0.0f},
        {2, 1.0f, 1.0f, -1, false, 0.0f, 0.0f, 0.0f, 0.0f},  // no effect of its own
    };
    for (const Case& c : cases) {
        const SpriteEffect effect(c.type, 50.0f, 60.0f, c.opacityFactor, c.sizeFactor);
        EXPECT_EQ(effect.spriteIndex, c.spriteIndex) << c.type;
        EXPECT_EQ(effect.unlit != 0, c.unlit) << c.type;
        EXPECT_FLOAT_EQ(effect.scale, c.scale) << c.type;
        EXPECT_FLOAT_EQ(effect.maxAlpha, c.maxAlpha) << c.type;
        EXPECT_FLOAT_EQ(effect.maxScale, c.maxScale) << c.type;
        EXPECT_FLOAT_EQ(effect.ringSpeed, c.ringSpeed) << c.type;
        EXPECT_EQ(effect.ring != 0, c.ringSpeed != 0.0f) << c.type;
        // Every type starts at alpha 0.1, whatever its factors.
        EXPECT_FLOAT_EQ(effect.alpha, 0.1f);
        const float lastAngle = c.ringSpeed != 0.0f ? 315.0f : -1.0f;
        EXPECT_EQ(effect.ringAngles[7], lastAngle) << c.type;
        EXPECT_EQ(effect.ringAngles[8], -1.0f) << c.type;
    }
}

TEST_F(EffectRecords, ASpriteEffectFadesInWhileGrowingThenFadesOut)
{
    SpriteEffect effect(17, 100.0f, 100.0f, 1.0f, 1.0f);  // fades 2/s both ways, grows 5/s up to 1.5
    // Worked: alpha 0.1 + 2 x 0.2 = 0.5; scale would pass 1.5 and is held there.
    EXPECT_TRUE(effect.update(0.2f));
    EXPECT_FLOAT_EQ(effect.alpha, 0.5f);
    EXPECT_FLOAT_EQ(effect.scale, 1.5f);  // capped
    EXPECT_FLOAT_EQ(effect.ringRadius, 2.0f);
    EXPECT_FALSE(effect.fading);
    // 0.5 + 0.4 would be 0.9, so alpha stops at the 0.8 peak and fading starts.
    EXPECT_TRUE(effect.update(0.2f));
    EXPECT_FLOAT_EQ(effect.alpha, 0.8f);  // held at the peak
    EXPECT_TRUE(effect.fading);
    // 0.8 - 2 x 0.3 = 0.2; the next 0.15 s at 2/s takes alpha below zero, and update returns
    // false.
    EXPECT_TRUE(effect.update(0.3f));
    EXPECT_FLOAT_EQ(effect.alpha, 0.2f);
    EXPECT_FALSE(effect.update(0.15f));
}

TEST_F(EffectRecords, AWreckBurnsLongerTheWeakerItStarts)
{
    struct Case {
        float intensity;
        float life;
        float glow;  // seconds of the static flare, 0 for none
    };
    // Life is 1800 - 750 x intensity: 1800, 1425, 1050 and 900. The glow gets the 900 s beyond
    // that base, namely 900, 525 and 150, and none at intensity 1.2, where nothing is left.
    const Case cases[] = {
        {0.0f, 1800.0f, 900.0f}, {0.5f, 1425.0f, 525.0f}, {1.0f, 1050.0f, 150.0f}, {1.2f, 900.0f, 0.0f}};
    for (const Case& c : cases) {
        // Each plume adds its glow to world.flares, so the list is emptied before each row is
        // counted.
        world.flares.clear();
        const SmokePlume plume(world, 100.0f, 100.0f, c.intensity, 0.0f);
        EXPECT_FLOAT_EQ(plume.life, c.life) << c.intensity;
        EXPECT_FALSE(plume.fixedLifetime);
        ASSERT_EQ(world.flares.size(), c.glow > 0.0f ? 1u : 0u) << c.intensity;
        if (c.glow > 0.0f) {
            const Flare& flare = *world.flares.front();
            EXPECT_FALSE(flare.drifting);
            EXPECT_FLOAT_EQ(flare.remaining, c.glow);
            EXPECT_FLOAT_EQ(flare.duration, 900.0f);
        }
    }
    // A given lifetime of 120 s replaces the intensity-based life and marks it fixed.
    const SmokePlume screen(world, 100.0f, 100.0f, 1.0f, 120.0f);
    EXPECT_FLOAT_EQ(screen.life, 120.0f);
    EXPECT_TRUE(screen.fixedLifetime);
}

TEST_F(EffectRecords, APlumeEmitsDriftingPuffsAndEndsWithItsLastPuff)
{
    world.windStrength = 2;  // drift 0.8 x 4 to the east
    SmokePlume plume(world, 100.0f, 100.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(plume.driftX, 3.2f);
    EXPECT_FLOAT_EQ(plume.driftY, 0.0f);
    EXPECT_TRUE(plume.update(0.25f));
    const SmokePlume::Puff& first = plume.puffs[0];
    ASSERT_TRUE(first.alive);
    EXPECT_FLOAT_EQ(first.alpha, 0.25f);
    EXPECT_FLOAT_EQ(first.size, 0.2f);
    EXPECT_FLOAT_EQ(first.heat, 1.0f);
    EXPECT_EQ(plume.nextPuff, 1);
    EXPECT_TRUE(plume.update(0.5f));
    // Over 0.5 s the first puff loses 0.04 x 0.5 of alpha, drifts 3.2 x 0.5 = 1.6 east and grows
    // from 0.2 to 0.28.
    EXPECT_FLOAT_EQ(first.alpha, 0.25f - 0.04f * 0.5f);
    EXPECT_FLOAT_EQ(first.offsetX, 1.6f);
    EXPECT_FLOAT_EQ(first.size, 0.28f);
    EXPECT_FLOAT_EQ(plume.intensity, 1.0f);  // a plume of given lifetime does not grow

    // Emission ended: the plume lives on until its newest puff (alpha 0.25 at 0.04/s) fades.
    EXPECT_TRUE(plume.update(0.25f));
    EXPECT_EQ(plume.life, 0.0f);
    const int frames = updatesUntilDone([&] { return plume.update(0.1f); });
    // 0.25 of alpha at 0.04/s lasts 6.25 s, about 62 updates of 0.1 s, hence 64 within 2.
    EXPECT_NEAR(frames, 64, 2);
}

TEST_F(EffectRecords, AWreckSmokesHarderUntilTwice)
{
    SmokePlume plume(world, 100.0f, 100.0f, 1.5f, 0.0f);
    // Starting at 1.5, a wreck's intensity reaches 2.0 after 450 s and stays there over the next
    // 450 s.
    plume.update(450.0f);
    EXPECT_NEAR(plume.intensity, 2.0f, 1e-4f);
    EXPECT_NEAR(plume.fadeRate, 0.05f, 1e-6f);
    plume.update(450.0f);
    EXPECT_EQ(plume.intensity, 2.0f);
}

TEST_F(EffectRecords, FlaresLightFartherInTheDark)
{
    struct Case {
        bool drifting;
        float daylight;
        float remaining;  // static flares
        float radius;
    };
    // Drifting flares light 75 by day (4000) and 500 in the dark (600); 2300 lies halfway, giving
    // 287.5. Static ones light 2 by day, and in the dark 33 x remaining / 900 + 2, which is 35 at
    // 900 s and 18.5 at 450 s.
    const Case cases[] = {
        {true, 4000.0f, 0.0f, 75.0f},   {true, 600.0f, 0.0f, 500.0f},  {true, 2300.0f, 0.0f, 287.5f},
        {false, 4000.0f, 450.0f, 2.0f}, {false, 600.0f, 900.0f, 35.0f}, {false, 600.0f, 450.0f, 18.5f},
    };
    for (const Case& c : cases) {
        world.daylightGroundRange = c.daylight;
        const Flare flare(world, c.drifting, 0.0f, 0.0f, c.remaining);
        EXPECT_FLOAT_EQ(flare.lightRadius, c.radius) << c.drifting << " at " << c.daylight;
        // The world radius is always 1.6 times the light radius.
        EXPECT_FLOAT_EQ(flare.lightRadiusWorld, c.radius * 1.6f);
        EXPECT_EQ(flare.scale, 0.0f);  // no sprite to draw it with
    }
}

TEST_F(EffectRecords, AStaticGlowShrinksAndKeepsItsLastRadiusWhileFading)
{
    world.daylightGroundRange = 600.0f;
    Flare glow(world, false, 100.0f, 100.0f, 10.0f);
    // The same formula for 10 s left: 33 x 10 / 900 + 2, then 33 x 5 / 900 + 2 after 5 s.
    EXPECT_FLOAT_EQ(glow.lightRadius, 33.0f * 10.0f / 900.0f + 2.0f);
    EXPECT_TRUE(glow.update(5.0f, world));
    EXPECT_FLOAT_EQ(glow.lightRadius, 33.0f * 5.0f / 900.0f + 2.0f);
    EXPECT_TRUE(glow.update(5.0f, world));
    const float last = glow.lightRadius;
    EXPECT_TRUE(glow.update(1.0f, world));  // burnt out: fades at 0.2/s from 0.4
    EXPECT_TRUE(glow.burntOut);
    EXPECT_FLOAT_EQ(glow.lightRadius, last);
    const int frames = updatesUntilDone([&] { return glow.update(0.1f, world); });
    // The first faded second leaves 0.2 at 0.2/s, so about ten more updates of 0.1 s.
    EXPECT_NEAR(frames, 10, 1);
}

TEST_F(EffectRecords, AnIlluminationFlareDriftsDownwindAndBurnsAMinute)
{
    world.windDirection = 2;  // towards +y
    world.windStrength = 1;
    Flare flare(world, true, 100.0f, 100.0f, 0.0f);
    // Wind direction 2 gives a heading of 180 and strength 1 a speed of 8; after one second x has
    // not moved and y has grown by 5.
    EXPECT_FLOAT_EQ(flare.heading, 180.0f);
    EXPECT_FLOAT_EQ(flare.speed, 8.0f);
    EXPECT_TRUE(flare.update(1.0f, world));
    EXPECT_NEAR(flare.x, 100.0f, 1e-4f);
    EXPECT_FLOAT_EQ(flare.y, 105.0f);
    EXPECT_FLOAT_EQ(flare.alpha, 0.3f);
    for (int second = 1; second < 60; ++second)
        flare.update(1.0f, world);
    // After 60 one-second updates alpha has climbed to 0.8 and the flare still burns; the 61st
    // update burns it out.
    EXPECT_FLOAT_EQ(flare.alpha, 0.8f);
    EXPECT_FALSE(flare.burntOut);
    EXPECT_TRUE(flare.update(1.0f, world));
    EXPECT_TRUE(flare.burntOut);
    // From 0.6 at 0.2/s: three more seconds.
    EXPECT_NEAR(updatesUntilDone([&] { return flare.update(1.0f, world); }), 3, 1);
}

TEST_F(EffectRecords, ParticlesLeaveTrailsUntilTheyDecay)
{
    platform::srand(11);
    // The fixed seed 11 pins the random part of the particle's flight and trail.
    Particle dust(2, 240.0f, 200.0f, 90.0f, 10.0f);  // loses size only
    const float startAlpha = dust.alphaFactor;
    const int frames = updatesUntilDone([&] { return dust.update(0.05f, world); });
    EXPECT_LE(frames, 41);
    // A type-2 particle keeps its alphaFactor to the end; its trail effects are all of type 21,
    // and heading 90 moves it east.
    EXPECT_EQ(dust.alphaFactor, startAlpha);
    EXPECT_FALSE(world.spriteEffects.empty());
    for (const auto& effect : world.spriteEffects)
        EXPECT_EQ(effect->type, 21);
    EXPECT_GT(dust.x, 240.0f);

    world.spriteEffects.clear();
    // Off the map, at x -100, a type-1 particle still lives but leaves no trail; its trail type is
    // 22 and its kindFlag is set.
    Particle offMap(1, -100.0f, 200.0f, 270.0f, 10.0f);  // an explosion trail, off the map
    EXPECT_TRUE(offMap.update(0.01f, world));
    EXPECT_TRUE(world.spriteEffects.empty());
    EXPECT_EQ(offMap.effectType, 22);
    EXPECT_TRUE(offMap.kindFlag);
}

TEST_F(EffectRecords, BattleFileRecordsHaveTheirSizesAndReadBackUnchanged)
{
    world.windStrength = 3;
    world.windDirection = 5;
    Crater crater{2, 3, 120.0f, 150.0f, 0.5f};
    // Crater: its five values make 20 bytes.
    expectRoundTrip(crater, 20u);

    SmokePlume plume(world, 100.0f, 100.0f, 0.5f, 0.0f);
    // Twelve 0.2-s updates give the plume puffs and drift, so the record is written with live data
    // rather than defaults.
    for (int i = 0; i < 12; ++i)
        plume.update(0.2f);
    expectRoundTrip(plume, 789u);

    Flare flare(world, true, 100.0f, 100.0f, 0.0f);
    flare.update(0.3f, world);
    expectRoundTrip(flare, 94u);

    SpriteEffect effect(18, 100.0f, 100.0f, 1.0f, 1.0f);
    effect.update(0.1f);
    expectRoundTrip(effect, 99u);

    Particle particle(4, 100.0f, 100.0f, 45.0f, 20.0f);
    particle.update(0.1f, world);
    expectRoundTrip(particle, 49u);

    MapPing ping(255, 255, 0, 3.0f, 4.0f);
    ping.update(0.5f);
    expectRoundTrip(ping, 28u);

    // All three cell-effect kinds write the same 364 bytes.
    for (int kind : {CELLEFFECT_SMOKE, CELLEFFECT_FIRE, CELLEFFECT_CONTAMINATION}) {
        CellEffect cellEffect(world, 2, 2, 0.7f, kind, 0);
        cellEffect.concentration = 30.0f;
        cellEffect.update(world, 1.0f);
        expectRoundTrip(cellEffect, 364u);
    }

    LogLine line{"[01:05] Minefield emplaced", MESSAGE_COLOR_YELLOW, 4, 5};
    // The log line's size grows with its text: 4 + text length + 12 bytes.
    expectRoundTrip(line, 4u + line.text.size() + 12u);
}

// Where the records' first fields lie in their battle-file records.
TEST_F(EffectRecords, RecordsBeginWithTheirKeyFields)
{
    SpriteEffect effect(9, 100.0f, 200.0f, 1.0f, 1.0f);
    platform::BinaryReader effectBytes(bytesOf(effect));
    // Type 9 uses sprite index 6, written first, then x 100; the default -7 makes a failed read
    // stand out.
    EXPECT_EQ(effectBytes.readOr<std::int32_t>(-7), 6);  // the sprite index
    EXPECT_EQ(effectBytes.readOr<float>(0.0f), 100.0f);

    CellEffect fire(world, 3, 4, 0.5f, CELLEFFECT_FIRE, 0);
    platform::BinaryReader fireBytes(bytesOf(fire));
    EXPECT_EQ(fireBytes.readOr<std::int32_t>(0), CELLEFFECT_FIRE);
    // The second int is skipped unchecked; the cell (3, 4) follows.
    fireBytes.readOr<std::int32_t>(0);
    EXPECT_EQ(fireBytes.readOr<std::int32_t>(0), 3);
    EXPECT_EQ(fireBytes.readOr<std::int32_t>(0), 4);
    // Cell centres in world units: 3 x 48 + 24 = 168 and 4 x 48 + 24 = 216, at 48 units per cell.
    EXPECT_EQ(fireBytes.readOr<float>(0.0f), 168.0f);
    EXPECT_EQ(fireBytes.readOr<float>(0.0f), 216.0f);
}

namespace {

// Effects drawn on the off-screen surface with the test folder's 8 x 8 white sprites.
class EffectDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.loadBattleSprites();
        world.gc.clear(platform::Colorf::black());
        allocateMapGrid(world, 10, 8);
    }

    // Any channel above 100 counts, since the effects here are drawn in white, green or orange.
    bool lit(int x, int y) const
    {
        const platform::Pixel pixel = world.gc.readPixel(x, y);
        return pixel.r > 100 || pixel.g > 100 || pixel.b > 100;
    }

    HeadlessWorld headless;
    World& world = *headless.world;
    // With this view world units map one to one onto pixels, so an effect at (100, 100) lands on
    // pixel (100, 100).
    const ScreenView view{0, 0, 0.0f, 0.0f, 1.0f};
};

}  // namespace

TEST_F(EffectDrawing, ASpriteEffectDrawsOnceOrAroundItsRing)
{
    SpriteEffect flash(16, 100.0f, 100.0f, 1.0f, 1.0f);
    flash.alpha = 1.0f;
    flash.draw(world, view, platform::Colorf::white());
    EXPECT_TRUE(lit(100, 100));
    EXPECT_FALSE(lit(100, 130));

    world.gc.clear(platform::Colorf::black());
    SpriteEffect ring(18, 200.0f, 200.0f, 1.0f, 1.0f);
    ring.alpha = 1.0f;
    ring.ringRadius = 40.0f;
    ring.draw(world, view, platform::Colorf::white());
    // A ring of radius 40 leaves its centre dark; its south-west sprite lies at 40 x cos 45 ≈ 28
    // from the centre, hence (172, 228).
    EXPECT_FALSE(lit(200, 200));
    EXPECT_TRUE(lit(200, 160));  // north
    EXPECT_TRUE(lit(240, 200));  // east
    EXPECT_TRUE(lit(172, 228));  // south-west

    // Type 2 has sprite index -1 and so draws nothing.
    SpriteEffect none(2, 300.0f, 300.0f, 1.0f, 1.0f);
    none.alpha = 1.0f;
    none.draw(world, view, platform::Colorf::white());
    EXPECT_FALSE(lit(300, 300));
}

TEST_F(EffectDrawing, PlumePuffsDriftDownwind)
{
    world.windDirection = 1;  // east
    SmokePlume plume(world, 200.0f, 200.0f, 0.0f, 10.0f);
    SmokePlume::Puff& puff = plume.puffs[0];
    puff = SmokePlume::Puff{1.0f, 4.0f, 6.0f, 0.0f, 0.0f, 0.0f, 1};  // 32 pixels, 24 downwind
    plume.draw(view, platform::Colorf::white());
    // The puff's centre lies at x 224, so its 32 pixels span about 208 to 240: 235 is lit, while
    // 170 and (200, 230) lie outside.
    EXPECT_TRUE(lit(235, 200));
    EXPECT_FALSE(lit(170, 200));
    EXPECT_FALSE(lit(200, 230));
}

TEST_F(EffectDrawing, ACraterTakesTheLightOfItsCellAndTheView)
{
    Crater crater{2, 2, 120.0f, 120.0f, 1.0f};
    crater.draw(world, {0, 0, 10.0f, 0.0f, 2.0f}, platform::Colorf(0.0f, 1.0f, 0.0f, 1.0f));  // at (250, 240), 16 px
    // 120 x 2 + 10 = 250 and 120 x 2 = 240; 256 lies inside the 16-pixel crater and 266 outside
    // it.
    const platform::Pixel pixel = world.gc.readPixel(256, 240);
    EXPECT_GT(pixel.g, 200);
    EXPECT_LT(pixel.r, 50);
    EXPECT_FALSE(lit(266, 240));
}

TEST_F(EffectDrawing, AFlareGlowsInItsOwnColour)
{
    Flare flare(world, false, 100.0f, 100.0f, 100.0f);
    // The scale stretches the 8-pixel sprite across the light's world diameter, 2 x
    // lightRadiusWorld.
    EXPECT_FLOAT_EQ(flare.scale, flare.lightRadiusWorld * 2.0f / 8.0f);
    flare.colour = {1.0f, 0.5f, 0.0f, 1.0f};
    flare.draw(world, view);
    const platform::Pixel pixel = world.gc.readPixel(100, 100);
    EXPECT_GT(pixel.r, 200);
    EXPECT_NEAR(pixel.g, 128, 20);
    EXPECT_LT(pixel.b, 50);
}

// Records read from a battle file get their own sprites back; shared ones are looked up
// when drawn.
TEST_F(EffectDrawing, LoadedRecordsMakeTheirOwnSpritesAgain)
{
    SmokePlume plume;
    EXPECT_TRUE(plume.sprite.isNull());
    plume.restoreSprites(world);
    EXPECT_FALSE(plume.sprite.isNull());

    struct Case {
        int kind;
        bool sprite, grid;
    };
    // Smoke gets back both its sprite and its grid sprite, fire only the sprite, and contamination
    // neither.
    for (const Case& c : {Case{CELLEFFECT_SMOKE, true, true}, Case{CELLEFFECT_FIRE, true, false},
                          Case{CELLEFFECT_CONTAMINATION, false, false}}) {
        CellEffect effect;
        effect.kind = c.kind;
        effect.restoreSprites(world);
        EXPECT_EQ(!effect.sprite.isNull(), c.sprite) << c.kind;
        EXPECT_EQ(!effect.gridSprite.isNull(), c.grid) << c.kind;
    }
}
