// Tests of the battle's sound events and the wind: files by type, 3-D impacts, distant battle, real-time ends, shared sounds and the wind's wander.
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/wav_fixtures.h"
#include "screen/sound_event.h"
#include "shell/game_modes.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A World with its sound system and every sound file (short tones); headless, so it
// plays nothing but keeps time as if it did.
class SoundEvents : public ::testing::Test {
protected:
    // Plays a sound of the given type at (100, 200, z) and returns the event that world.playSound
    // appended to the end of world.sounds, so each test can inspect the event it just started.
    SoundEvent& play(int type, float z = -3.2f)
    {
        world.playSound(100.0f, 200.0f, z, type);
        return *world.sounds.back();
    }

    float volumeOf(const FMOD::Channel& channel)
    {
        // Starts at -1 so that a getVolume call that leaves the value unset shows as -1, outside
        // every range the tests accept.
        float volume = -1.0f;
        channel.getVolume(&volume);
        return volume;
    }

    // Declared before world, which binds to the world headless holds; members are built in
    // declaration order, so swapping these two lines would bind the reference before headless
    // exists.
    HeadlessWorld headless;
    World& world = *headless.world;
};

}  // namespace

TEST(SoundEventFiles, EveryTypeChoosesFromItsFiles)
{
    // Indexed by type 0 to 16, each entry the number of files that type chooses from; types 0 and
    // 4 have none.
    const std::size_t counts[] = {0, 1, 3, 4, 0, 1, 2, 7, 1, 1, 3, 1, 2, 1, 1, 2, 3};
    for (int type = 0; type <= 16; ++type)
        EXPECT_EQ(soundEventFiles(type).size(), counts[type]) << type;
    // Types outside 0 to 16, such as 17 and -1, get an empty list rather than an error.
    EXPECT_TRUE(soundEventFiles(17).empty());
    EXPECT_TRUE(soundEventFiles(-1).empty());
    EXPECT_EQ(soundEventFiles(SOUND_EVENT_INCOMING).back(), "./data/sound/incoming7.wav");
    EXPECT_EQ(soundEventFiles(SOUND_EVENT_DISTANT_ARTILLERY).front(), "./data/sound/ambient/distantarty1x.wav");
}

TEST_F(SoundEvents, AnImpactPlaysItsFileInThreeDimensionsForItsLength)
{
    // A 300 ms tone replaces the first HE file, so the event's length is known; this assumes the
    // HE type picks he1.wav.
    headless.dir.write("data/sound/he1.wav", toneFile(300));
    SoundEvent& impact = play(SOUND_EVENT_HE);
    ASSERT_TRUE(impact.sound);
    EXPECT_EQ(impact.result, FMOD_OK);
    EXPECT_EQ(impact.length, 300u);
    FMOD_MODE mode = 0;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    impact.sound.getMode(&mode);
    impact.sound.get3DMinMaxDistance(&minDistance, &maxDistance);
    EXPECT_TRUE(mode & FMOD_3D);
    EXPECT_TRUE(mode & FMOD_LOOP_OFF);
    EXPECT_EQ(minDistance, 64.0f);
    EXPECT_EQ(maxDistance, 10000.0f);
    bool playing = false;
    bool paused = true;
    impact.channel.isPlaying(&playing);
    impact.channel.getPaused(&paused);
    EXPECT_TRUE(playing);
    EXPECT_FALSE(paused);

    // isPlaying adds each elapsed time it is given: 0.1 s, then 0.25 s, are inside the 300 ms
    // length, but a further 0.1 s brings the total to 0.35 s and ends the event.
    EXPECT_TRUE(impact.isPlaying(0.1f));
    EXPECT_TRUE(impact.isPlaying(0.15f));
    EXPECT_FALSE(impact.isPlaying(0.1f));
}

TEST_F(SoundEvents, ASilentTypeOrAMissingFileEndsAtTheFirstUpdate)
{
    // With icm2.wav gone, the ICM2 type fails to load while the other three types have no file at
    // all.
    std::filesystem::remove("data/sound/icm2.wav");
    for (int type : {static_cast<int>(SOUND_EVENT_NONE), 0, 17, static_cast<int>(SOUND_EVENT_ICM2)}) {
        SoundEvent& event = play(type);
        EXPECT_FALSE(event.sound) << type;
        EXPECT_EQ(event.length, 0u);
        EXPECT_FALSE(event.isPlaying(0.016f)) << type;
    }
    // Only the last event, ICM2, tried to open a file, so it alone carries a failed FMOD result.
    EXPECT_NE(world.sounds.back()->result, FMOD_OK);
}

TEST_F(SoundEvents, DistantBattleIsFaintAndToOneSide)
{
    // Twenty seeds vary the random choices, and every outcome must stay 2-D with a volume between
    // 0.01 and 0.1.
    for (int seed = 1; seed <= 20; ++seed) {
        platform::srand(static_cast<std::uint32_t>(seed));
        SoundEvent& distant = play(SOUND_EVENT_DISTANT, 0.0f);
        ASSERT_TRUE(distant.sound);
        FMOD_MODE mode = 0;
        distant.sound.getMode(&mode);
        EXPECT_TRUE(mode & FMOD_2D);
        const float volume = volumeOf(distant.channel);
        EXPECT_GE(volume, 0.01f);
        EXPECT_LE(volume, 0.1f);
    }
    // Distant artillery plays at full volume, unlike the faint distant battle.
    SoundEvent& artillery = play(SOUND_EVENT_DISTANT_ARTILLERY, 0.0f);
    EXPECT_EQ(volumeOf(artillery.channel), 1.0f);
}

// Sound events run out on real time: also while the game is paused, and they are
// deleted with the battle.
TEST_F(SoundEvents, FinishOnRealTimeEvenWhilePaused)
{
    // Both AP files are 300 ms tones, so the event lasts 300 ms whichever file is chosen.
    headless.dir.write("data/sound/ap1.wav", toneFile(300));
    headless.dir.write("data/sound/ap2.wav", toneFile(300));
    world.mode = GAMEMODE_BATTLE;
    world.paused = 1;
    std::uint64_t now = world.lastFrameMs;
    // The clock returns now, so each update's real time step is exactly what the test adds to now.
    platform::ScopedClockSource clock([&] { return now; });
    play(SOUND_EVENT_AP);
    // After 200 ms the 300 ms event is still listed; after 400 ms it is gone, although
    // world.paused is set.
    now += 200;
    world.update();
    EXPECT_EQ(world.sounds.size(), 1u);
    now += 200;
    world.update();
    EXPECT_TRUE(world.sounds.empty());

    play(SOUND_EVENT_AP);
    // Clearing the battle's entities also drops any sound events still playing.
    world.clearBattleEntities();
    EXPECT_TRUE(world.sounds.empty());
}

// Every event of a file plays the one sound the World keeps of it: an event that has
// played out leaves the later ones playing.
TEST_F(SoundEvents, EventsOfAFileShareItsSoundAndEachPlaysItsLength)
{
    headless.dir.write("data/sound/he1.wav", toneFile(300));
    SoundEvent& first = play(SOUND_EVENT_HE);
    std::uint64_t now = world.lastFrameMs;
    platform::ScopedClockSource clock([&] { return now; });
    now += 200;
    SoundEvent& second = play(SOUND_EVENT_HE);
    ASSERT_TRUE(second.sound);
    // The first event has 0.2 s counted, then 0.35 s, past its 300 ms length.
    EXPECT_TRUE(first.isPlaying(0.2f));
    EXPECT_FALSE(first.isPlaying(0.15f));
    // dtReal is zeroed so updateSoundEvents adds no time of its own and only removes the event
    // already over.
    world.dtReal = 0.0f;
    world.updateSoundEvents();
    EXPECT_EQ(world.sounds.size(), 1u) << "the first has played out";
    bool playing = false;
    second.channel.isPlaying(&playing);
    EXPECT_TRUE(playing);
    // The second event keeps its own full 300 ms length even though it plays the same sound as the
    // first.
    EXPECT_EQ(second.length, 300u);
}

TEST_F(SoundEvents, AnEventJoinsTheChannelGroupWhenOneIsInUse)
{
    // A muted channel group is created and switched on; playing into it must still succeed and
    // leave world.fmodResult at FMOD_OK.
    ASSERT_EQ(world.fmodSystem.createChannelGroup(&world.channelGroup), FMOD_OK);
    world.channelGroup.setVolume(0.0f);
    world.useChannelGroup = 1;
    SoundEvent& event = play(SOUND_EVENT_METAL);
    EXPECT_EQ(event.result, FMOD_OK);
    EXPECT_EQ(world.fmodResult, FMOD_OK);
}

namespace {

// For a wind strength, the highest frequency and volume the wind may reach.
struct WindLimits {
    int strength;
    float topFrequency;
    float topVolume;
};

}  // namespace

TEST_F(SoundEvents, TheWindWandersWithinItsStrengthsLimits)
{
    // Each step of strength adds 5500 Hz and 0.1 volume to the limits: 33000 Hz and 0.2 at
    // strength 1, 44000 Hz and 0.4 at strength 3.
    const WindLimits cases[] = {{1, 33000.0f, 0.2f}, {2, 38500.0f, 0.3f}, {3, 44000.0f, 0.4f}};
    for (const WindLimits& c : cases) {
        // Stopping first makes startWindAmbience build a new channel for each case; the timer and
        // both drifts are set to fixed values so every case begins the same.
        world.stopWind();
        world.windStrength = c.strength;
        world.windFlipTimer = 1.0f;
        world.windFrequencyDrift = 1;
        world.windVolumeDrift = 1;
        world.startWindAmbience();
        ASSERT_TRUE(world.windChannel);
        float frequency = 0.0f;
        world.windChannel.getFrequency(&frequency);
        // Every strength starts at 33000 Hz and volume 0.05; only the limits it may wander to
        // differ.
        EXPECT_EQ(frequency, 33000.0f);
        EXPECT_FLOAT_EQ(volumeOf(world.windChannel), 0.05f);

        float lowest = 1e9f;
        float highest = 0.0f;
        float loudest = 0.0f;
        float quietest = 1.0f;
        // A fixed seed makes the 3000 frames of 0.1 s, 300 s in all, repeat exactly on every run.
        platform::srand(5);
        for (int frame = 0; frame < 3000; ++frame) {
            world.updateWindAmbience(0.1f);
            world.windChannel.getFrequency(&frequency);
            const float volume = volumeOf(world.windChannel);
            lowest = std::min(lowest, frequency);
            highest = std::max(highest, frequency);
            quietest = std::min(quietest, volume);
            loudest = std::max(loudest, volume);
        }
        // The pitch never drops under 22000 Hz and the volume never under 0.05; the 1e-6 allows
        // float rounding at the top volume.
        EXPECT_GE(lowest, 22000.0f) << c.strength;
        EXPECT_LE(highest, c.topFrequency) << c.strength;
        EXPECT_GE(quietest, 0.05f) << c.strength;
        EXPECT_LE(loudest, c.topVolume + 1e-6f) << c.strength;
        EXPECT_GT(highest - lowest, 1000.0f) << "the pitch wanders";
        EXPECT_GT(loudest - quietest, 0.05f) << "the loudness wanders";
    }
}

TEST_F(SoundEvents, TheWindStopsWithTheBattle)
{
    world.windStrength = 2;
    world.startWindAmbience();
    ASSERT_TRUE(world.windChannel);
    world.mode = GAMEMODE_BATTLE;
    // Ending a battle releases the wind's channel and sound, and a later updateWindAmbience does
    // not create them again.
    world.endBattle();
    EXPECT_FALSE(world.windChannel);
    EXPECT_FALSE(world.windSound);
    world.updateWindAmbience(0.1f);  // nothing to move
    EXPECT_FALSE(world.windChannel);
}

TEST_F(SoundEvents, ACalmBattleHasNoWind)
{
    // Strength 0 must start no wind channel, strength 2 must start one.
    for (int strength : {0, 2}) {
        world.stopWind();
        world.windStrength = strength;
        world.mode = GAMEMODE_DEPLOYMENT;
        world.resumeBattle = 1;  // posts no mission line
        world.startBattleScreen();
        EXPECT_EQ(static_cast<bool>(world.windChannel), strength != 0) << strength;
    }
}

// A frame after a long stall leaves the wind as it is; the next one moves it again.
TEST_F(SoundEvents, TheWindWaitsOutAStalledFrame)
{
    world.windStrength = 3;
    world.startWindAmbience();
    world.mode = GAMEMODE_BATTLE;
    std::uint64_t now = world.lastFrameMs;
    // Each read of the clock moves it 500 ms on, so every update sees a long frame.
    platform::ScopedClockSource clock([&] { return now += 500; });
    // With windAmbienceReady at 0, the first update leaves the wind at 33000 Hz and only sets the
    // flag to 1; the next five updates move the wind.
    world.windAmbienceReady = 0;
    world.update();
    float frequency = 0.0f;
    world.windChannel.getFrequency(&frequency);
    EXPECT_EQ(frequency, 33000.0f);
    EXPECT_EQ(world.windAmbienceReady, 1);
    for (int frame = 0; frame < 5; ++frame)
        world.update();
    world.windChannel.getFrequency(&frequency);
    EXPECT_NE(frequency, 33000.0f);
}
