// Tests of the sound system with and without a device: one-shots, loops, pause, stop, frequency, volume and pan, handles, channels and errors.
#include "platform/sound.h"

#include "platform/clock.h"
#include "support/temp_dir.h"
#include "wav_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Channels of mode3D sounds accept positions through set3DAttributes, while mode2D channels refuse
// them with FMOD_ERR_NEEDS3D, as VolumePanAndDimensionRules checks.
constexpr FMOD_MODE mode3D = FMOD_SOFTWARE | FMOD_3D;  // as the game's sound table passes them
constexpr FMOD_MODE mode2D = FMOD_SOFTWARE | FMOD_2D;

// Every test runs once without a device and once on OpenAL Soft's null backend (the
// test program sets ALSOFT_DRIVERS=null): channels must behave the same with both.
class SoundSystem : public testing::TestWithParam<FMOD_OUTPUTTYPE> {
protected:
    void SetUp() override
    {
        // The relative paths under data/sound, in create and in the std::filesystem::remove call,
        // are meant to land in the temporary folder.
        dir.enter();
        // The shot lasts 500 ms and the engine 200 ms; every timing below counts from these two
        // lengths.
        dir.write("data/sound/shot.wav", toneFile(500));
        dir.write("data/sound/engine.wav", toneFile(200));
        dir.write("data/sound/stereo.wav", toneFile(1000, 44100, 2));
        ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
        // The output is chosen before init, because once initialised setOutput returns
        // FMOD_ERR_INITIALIZED, as HeadlessRunsPlayWithoutADevice shows.
        ASSERT_EQ(system.setOutput(GetParam()), FMOD_OK);
    }
    void TearDown() override
    {
        // The check skips release when a test has already released the system, which leaves the
        // handle empty.
        if (system) {
            EXPECT_EQ(system.release(), FMOD_OK);
        }
    }

    // The default of 1000 channels is enough for most tests; LoopsAreNeverTakenForANewSound passes
    // 4 so that channels run out.
    void init(int channels = 1000)
    {
        ASSERT_EQ(system.init(channels, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
        ASSERT_EQ(system.set3DSettings(1.0f, 0.625f, 1.0f), FMOD_OK);
        FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_AUTODETECT;
        ASSERT_EQ(system.getOutput(&output), FMOD_OK);
        // If the OpenAL output silently fell back to no sound, this fails, instead of the run
        // passing twice on the same output.
        ASSERT_EQ(output, GetParam()) << "the null backend should open";
    }

    // The sound is created without a loop flag and setMode then sets only the loop.
    // LoopingSoundWrapsAndNeverEnds shows that the creation flags survive beside FMOD_LOOP_NORMAL.
    FMOD::Sound create(const std::string& file, FMOD_MODE mode, FMOD_MODE loop = FMOD_LOOP_OFF)
    {
        FMOD::Sound sound;
        EXPECT_EQ(system.createSound("./data/sound/" + file, mode, &sound), FMOD_OK) << file;
        EXPECT_EQ(sound.setMode(loop), FMOD_OK);
        return sound;
    }

    // Channels start paused by default, so a test can set position or attributes before time
    // counts; a paused channel still reports playing.
    FMOD::Channel play(const FMOD::Sound& sound, bool paused = true)
    {
        FMOD::Channel channel;
        EXPECT_EQ(system.playSound(sound, paused, &channel), FMOD_OK);
        return channel;
    }

    bool playing(const FMOD::Channel& channel)
    {
        bool result = false;
        EXPECT_EQ(channel.isPlaying(&result), FMOD_OK);
        return result;
    }

    unsigned int position(const FMOD::Channel& channel)
    {
        unsigned int ms = 0;
        EXPECT_EQ(channel.getPosition(&ms), FMOD_OK);
        return ms;
    }

    TempDir dir;
    // Playback time comes from this field through the scoped clock source, so tests move time by
    // adding milliseconds to now instead of waiting.
    std::uint64_t now = 10000;
    platform::ScopedClockSource clock{[this] { return now; }};
    FMOD::System system;
};

// The lambda names each instance NoSound or OpenAL, so a failure shows which output it ran on.
INSTANTIATE_TEST_SUITE_P(Outputs, SoundSystem,
                         testing::Values(FMOD_OUTPUTTYPE_NOSOUND, FMOD_OUTPUTTYPE_OPENAL),
                         [](const auto& info) { return info.param == FMOD_OUTPUTTYPE_NOSOUND ? "NoSound" : "OpenAL"; });

// Worked timing for the 500 ms shot: 5000 ms pass while paused and count nothing. Then 499 ms give
// position 499. One more millisecond reaches the length, and the channel has ended without another
// update.
TEST_P(SoundSystem, PositionedOneShotPlaysUntilItsLengthHasPassed)
{
    init();
    FMOD::Sound shot = create("shot.wav", mode3D);
    ASSERT_EQ(shot.set3DMinMaxDistance(64.0f, 10000.0f), FMOD_OK);
    unsigned int length = 0;
    ASSERT_EQ(shot.getLength(&length), FMOD_OK);
    EXPECT_EQ(length, 500u);

    FMOD::Channel channel = play(shot);
    const FMOD_VECTOR where{480.0f, 960.0f, -3.2f};
    const FMOD_VECTOR velocity{};
    EXPECT_EQ(channel.set3DAttributes(&where, &velocity), FMOD_OK);
    now += 5000;  // started paused: time does not count yet
    EXPECT_TRUE(playing(channel));
    EXPECT_EQ(position(channel), 0u);

    EXPECT_EQ(channel.setPaused(false), FMOD_OK);
    const FMOD_VECTOR listener{480.0f, 960.0f, -323.0f};
    EXPECT_EQ(system.set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr), FMOD_OK);
    now += 499;
    EXPECT_EQ(system.update(), FMOD_OK);
    EXPECT_TRUE(playing(channel));
    EXPECT_EQ(position(channel), 499u);

    now += 1;
    // An ended channel still answers isPlaying with FMOD_OK and false. Its setters report
    // FMOD_ERR_INVALID_HANDLE, and it no longer counts in getChannelsPlaying.
    EXPECT_FALSE(playing(channel));  // ended: not an error to ask
    EXPECT_EQ(channel.setVolume(0.5f), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(channel.set3DAttributes(&where, nullptr), FMOD_ERR_INVALID_HANDLE);
    int count = -1;
    EXPECT_EQ(system.getChannelsPlaying(&count), FMOD_OK);
    EXPECT_EQ(count, 0);
}

TEST_P(SoundSystem, LoopingSoundWrapsAndNeverEnds)
{
    init();
    FMOD::Sound engine = create("engine.wav", mode3D, FMOD_LOOP_NORMAL);
    FMOD_MODE mode = 0;
    EXPECT_EQ(engine.getMode(&mode), FMOD_OK);
    EXPECT_EQ(mode, FMOD_SOFTWARE | FMOD_3D | FMOD_LOOP_NORMAL);

    FMOD::Channel channel = play(engine);
    EXPECT_EQ(channel.setPosition(150), FMOD_OK);  // a random start point, as engines use
    EXPECT_EQ(channel.setPaused(false), FMOD_OK);
    // Worked wrap: from 150 in the 200 ms loop, 2100 ms pass. 150 + 2100 = 2250, and 2250 mod 200
    // = 50.
    now += 10 * 200 + 100;
    EXPECT_TRUE(playing(channel));
    EXPECT_EQ(position(channel), 50u);
    // A position equal to the length is out of range, so 200 is refused and the position stays at
    // 50.
    EXPECT_EQ(channel.setPosition(200), FMOD_ERR_INVALID_POSITION);
    EXPECT_EQ(position(channel), 50u);
}

TEST_P(SoundSystem, PauseHoldsThePositionAndTheEnd)
{
    init();
    FMOD::Channel channel = play(create("shot.wav", mode3D), false);
    // 100 ms are played and the 60 s paused count nothing. The shot's remaining 400 ms then end it
    // exactly at 399 + 1.
    now += 100;
    EXPECT_EQ(channel.setPaused(true), FMOD_OK);
    now += 60000;
    bool paused = false;
    EXPECT_EQ(channel.getPaused(&paused), FMOD_OK);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(playing(channel));
    EXPECT_EQ(position(channel), 100u);

    EXPECT_EQ(channel.setPaused(false), FMOD_OK);
    now += 399;
    EXPECT_TRUE(playing(channel));
    now += 1;
    EXPECT_FALSE(playing(channel));
}

TEST_P(SoundSystem, StopFreesTheChannel)
{
    init();
    FMOD::Channel wind = play(create("engine.wav", mode2D, FMOD_LOOP_NORMAL), false);
    // Stop ends even a looping channel at once. A second stop and any later setter then report an
    // invalid handle.
    EXPECT_EQ(wind.stop(), FMOD_OK);
    EXPECT_FALSE(playing(wind));
    EXPECT_EQ(wind.stop(), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(wind.setPaused(false), FMOD_ERR_INVALID_HANDLE);
    int count = -1;
    EXPECT_EQ(system.getChannelsPlaying(&count), FMOD_OK);
    EXPECT_EQ(count, 0);
}

TEST_P(SoundSystem, FrequencyRoundTripsAndSetsThePace)
{
    init();
    FMOD::Channel wind = play(create("shot.wav", mode2D));
    float frequency = 0.0f;
    EXPECT_EQ(wind.getFrequency(&frequency), FMOD_OK);
    // Zero or negative frequencies are refused below and leave the previous value in place.
    EXPECT_EQ(frequency, 22050.0f);  // the file's own rate

    EXPECT_EQ(wind.setFrequency(33000.0f), FMOD_OK);
    EXPECT_EQ(wind.getFrequency(&frequency), FMOD_OK);
    EXPECT_EQ(frequency, 33000.0f);
    EXPECT_EQ(wind.setFrequency(0.0f), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(wind.setFrequency(-22050.0f), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(wind.getFrequency(&frequency), FMOD_OK);
    EXPECT_EQ(frequency, 33000.0f);

    EXPECT_EQ(wind.setFrequency(44100.0f), FMOD_OK);  // twice the rate: 500 ms play in 250
    EXPECT_EQ(wind.setPaused(false), FMOD_OK);
    // At twice its rate the sound ends after 250 ms, so at 249 ms it still plays and at 250 ms it
    // has ended.
    now += 249;
    EXPECT_TRUE(playing(wind));
    now += 1;
    EXPECT_FALSE(playing(wind));
}

TEST_P(SoundSystem, VolumePanAndDimensionRules)
{
    init();
    FMOD::Channel click = play(create("stereo.wav", mode2D));
    EXPECT_EQ(click.setVolume(0.05f), FMOD_OK);
    float volume = 0.0f;
    EXPECT_EQ(click.getVolume(&volume), FMOD_OK);
    EXPECT_EQ(volume, 0.05f);
    // Volume above 1 is clamped, so 3.0 reads back as 1.0.
    EXPECT_EQ(click.setVolume(3.0f), FMOD_OK);
    EXPECT_EQ(click.getVolume(&volume), FMOD_OK);
    EXPECT_EQ(volume, 1.0f);
    // Pan is accepted on a 2D channel here, and on a 3D channel playing a stereo file below;
    // positions are accepted only on 3D channels.
    EXPECT_EQ(click.setPan(-1.0f), FMOD_OK);
    EXPECT_EQ(click.setPan(0.37f), FMOD_OK);
    const FMOD_VECTOR somewhere{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(click.set3DAttributes(&somewhere, nullptr), FMOD_ERR_NEEDS3D);
    EXPECT_EQ(click.setPaused(false), FMOD_OK);

    FMOD::Channel shot = play(create("stereo.wav", mode3D), false);  // a stereo file placed in 3-D
    EXPECT_EQ(shot.set3DAttributes(&somewhere, &somewhere), FMOD_OK);
    EXPECT_EQ(shot.setPan(1.0f), FMOD_OK);
}

TEST_P(SoundSystem, HandlesStaySafeAfterReleaseAndClose)
{
    init();
    FMOD::Sound shot = create("shot.wav", mode3D);
    FMOD::Channel channel = play(shot, false);
    // Getters on a dead handle both fail and zero their output, volume 0.0 and length 0, so a
    // caller never reads a leftover value.
    EXPECT_EQ(shot.release(), FMOD_OK);  // stops its channels too

    EXPECT_FALSE(playing(channel));
    float value = 1.0f;
    EXPECT_EQ(channel.getVolume(&value), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(channel.setFrequency(11025.0f), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(channel.setPosition(0), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(shot.release(), FMOD_ERR_INVALID_HANDLE);
    unsigned int length = 1;
    EXPECT_EQ(shot.getLength(&length), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(length, 0u);
    FMOD::Channel none;
    // A failed playSound leaves the channel handle empty, not pointing at some other channel.
    EXPECT_EQ(system.playSound(shot, false, &none), FMOD_ERR_INVALID_HANDLE);
    EXPECT_FALSE(none);

    // Default-constructed handles behave like released ones: each call tried fails with
    // FMOD_ERR_INVALID_HANDLE, and isPlaying writes false.
    FMOD::Sound empty;
    FMOD::Channel emptyChannel;
    FMOD::ChannelGroup emptyGroup;
    EXPECT_EQ(empty.set3DMinMaxDistance(64.0f, 10000.0f), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(emptyChannel.setPaused(false), FMOD_ERR_INVALID_HANDLE);
    bool isPlaying = true;
    EXPECT_EQ(emptyChannel.isPlaying(&isPlaying), FMOD_ERR_INVALID_HANDLE);
    EXPECT_FALSE(isPlaying);
    EXPECT_EQ(emptyGroup.setVolume(1.0f), FMOD_ERR_INVALID_HANDLE);

    // Closing invalidates everything made before; a released system refuses every call.
    FMOD::Sound engine = create("engine.wav", mode3D, FMOD_LOOP_NORMAL);
    FMOD::Channel loop = play(engine, false);
    FMOD::ChannelGroup master;
    EXPECT_EQ(system.getMasterChannelGroup(&master), FMOD_OK);
    EXPECT_EQ(system.close(), FMOD_OK);
    EXPECT_EQ(loop.isPlaying(&isPlaying), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(engine.setMode(FMOD_LOOP_OFF), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(master.setVolume(0.0f), FMOD_ERR_INVALID_HANDLE);
    // Initialising again after close gives a fresh system; the old loop channel stays invalid and
    // is not revived.
    init();
    EXPECT_FALSE(playing(loop));
    EXPECT_EQ(loop.stop(), FMOD_ERR_INVALID_HANDLE);

    // The copy refers to the same system: after release through system, that handle is empty and
    // the copy's calls fail with FMOD_ERR_INVALID_HANDLE.
    FMOD::System copy = system;
    EXPECT_EQ(system.release(), FMOD_OK);
    EXPECT_FALSE(system);
    EXPECT_EQ(copy.update(), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(loop.isPlaying(&isPlaying), FMOD_ERR_INVALID_HANDLE);
}

TEST_P(SoundSystem, MasterVolumeSwitchesAndClamps)
{
    init();
    FMOD::ChannelGroup master;
    ASSERT_EQ(system.getMasterChannelGroup(&master), FMOD_OK);
    float volume = -1.0f;
    EXPECT_EQ(master.getVolume(&volume), FMOD_OK);
    EXPECT_EQ(volume, 1.0f);
    for (const float wanted : {0.0f, 1.0f}) {
        EXPECT_EQ(master.setVolume(wanted), FMOD_OK);
        EXPECT_EQ(master.getVolume(&volume), FMOD_OK);
        EXPECT_EQ(volume, wanted);
    }
    // Master volume starts at 1.0 and is clamped below at 0, so -2.0 reads back as 0.0.
    EXPECT_EQ(master.setVolume(-2.0f), FMOD_OK);
    EXPECT_EQ(master.getVolume(&volume), FMOD_OK);
    EXPECT_EQ(volume, 0.0f);

    // A group of its own: channels move into it and keep their own volume.
    FMOD::ChannelGroup group;
    ASSERT_EQ(system.createChannelGroup(&group), FMOD_OK);
    FMOD::Channel channel = play(create("engine.wav", mode3D, FMOD_LOOP_NORMAL));
    EXPECT_EQ(channel.setChannelGroup(group), FMOD_OK);
    EXPECT_EQ(group.setVolume(0.5f), FMOD_OK);
    // The group's volume of 0.5 leaves the channel's own volume at 1.0, so getVolume reports the
    // channel's setting alone.
    EXPECT_EQ(channel.getVolume(&volume), FMOD_OK);
    EXPECT_EQ(volume, 1.0f);
    // An empty group handle is refused as a destination.
    EXPECT_EQ(channel.setChannelGroup(FMOD::ChannelGroup{}), FMOD_ERR_INVALID_HANDLE);
}

TEST_P(SoundSystem, ManyMorePlaysThanChannelsTakeTheOldestOneShots)
{
    init();
    FMOD::Sound shot = create("shot.wav", mode3D);
    std::vector<FMOD::Channel> channels;
    // Worked stealing: 2500 plays share 1000 channels. Each play past 1000 takes the oldest
    // one-shot, so plays 0 to 1499 are stopped and 1500 to 2499 remain. Every returned handle is
    // still non-empty.
    for (int i = 0; i < 2500; ++i) {
        channels.push_back(play(shot, false));
        ASSERT_TRUE(channels.back());
    }
    int count = 0;
    EXPECT_EQ(system.getChannelsPlaying(&count), FMOD_OK);
    EXPECT_EQ(count, 1000);
    EXPECT_FALSE(playing(channels[0]));
    EXPECT_FALSE(playing(channels[1499]));
    EXPECT_TRUE(playing(channels[1500]));
    EXPECT_TRUE(playing(channels[2499]));

    // Ended channels are free again.
    now += 500;
    EXPECT_EQ(system.update(), FMOD_OK);
    EXPECT_EQ(system.getChannelsPlaying(&count), FMOD_OK);
    EXPECT_EQ(count, 0);
}

TEST_P(SoundSystem, LoopsAreNeverTakenForANewSound)
{
    // With 4 channels and 3 looping engines, one channel is left for one-shots, so the second shot
    // takes it from the first.
    init(4);
    FMOD::Sound engine = create("engine.wav", mode3D, FMOD_LOOP_NORMAL);
    FMOD::Sound shot = create("shot.wav", mode3D);
    std::vector<FMOD::Channel> engines;
    for (int i = 0; i < 3; ++i)
        engines.push_back(play(engine, false));
    FMOD::Channel first = play(shot, false);
    FMOD::Channel second = play(shot, false);  // takes the one-shot's channel
    EXPECT_FALSE(playing(first));
    EXPECT_TRUE(playing(second));
    for (const FMOD::Channel& channel : engines)
        EXPECT_TRUE(playing(channel));

    EXPECT_EQ(second.stop(), FMOD_OK);
    // Once a paused loop fills the fourth channel, no one-shot is left to take. playSound then
    // fails with FMOD_ERR_CHANNEL_ALLOC and an empty handle.
    engines.push_back(play(engine, true));  // paused loops count as busy too
    FMOD::Channel refused;
    EXPECT_EQ(system.playSound(shot, false, &refused), FMOD_ERR_CHANNEL_ALLOC);
    EXPECT_FALSE(refused);
}

TEST_P(SoundSystem, CreationErrorsLeaveAnEmptyHandle)
{
    FMOD::Sound sound;
    // createSound before init gives FMOD_ERR_UNINITIALIZED, and a second init gives
    // FMOD_ERR_INITIALIZED.
    EXPECT_EQ(system.createSound("./data/sound/shot.wav", mode3D, &sound), FMOD_ERR_UNINITIALIZED);
    init();
    EXPECT_EQ(system.init(1000, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_INITIALIZED);

    // Cut to 60 bytes, the tone file is refused as FMOD_ERR_FILE_BAD, as is plain text. The
    // changed tag gives FMOD_ERR_FORMAT. Asking for 2D and 3D together gives
    // FMOD_ERR_INVALID_PARAM.
    dir.write("data/sound/short.wav", toneFile(100).substr(0, 60));
    dir.write("data/sound/text.wav", "not a sound");
    std::string adpcm = toneFile(100);
    adpcm[20] = 2;  // format tag
    dir.write("data/sound/adpcm.wav", adpcm);
    const struct {
        const char* file;
        FMOD_MODE mode;
        FMOD_RESULT expected;
    } cases[] = {
        {"missing.wav", mode3D, FMOD_ERR_FILE_NOTFOUND}, {"short.wav", mode3D, FMOD_ERR_FILE_BAD},
        {"text.wav", mode2D, FMOD_ERR_FILE_BAD},         {"adpcm.wav", mode2D, FMOD_ERR_FORMAT},
        {"shot.wav", FMOD_2D | FMOD_3D, FMOD_ERR_INVALID_PARAM},
    };
    for (const auto& c : cases) {
        // The handle is made valid before each failing call, so EXPECT_FALSE proves that a failure
        // empties an existing handle.
        sound = create("shot.wav", mode3D);
        EXPECT_EQ(system.createSound(std::string("./data/sound/") + c.file, c.mode, &sound), c.expected) << c.file;
        EXPECT_FALSE(sound) << c.file;
        // Each tested error has its own text, distinct from the text for FMOD_OK.
        EXPECT_NE(std::string(FMOD_ErrorString(c.expected)), FMOD_ErrorString(FMOD_OK));
    }
    FMOD::Sound shot = create("shot.wav", mode3D);
    // A minimum above the maximum, or a zero minimum, is refused. So are listener index 1 and a
    // zero distance factor.
    EXPECT_EQ(shot.set3DMinMaxDistance(64.0f, 32.0f), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(shot.set3DMinMaxDistance(0.0f, 32.0f), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(system.set3DListenerAttributes(1, nullptr, nullptr, nullptr, nullptr), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(system.set3DSettings(1.0f, 0.0f, 1.0f), FMOD_ERR_INVALID_PARAM);
}

TEST_P(SoundSystem, DecodedFilesAreKeptUntilClose)
{
    init();
    // Decoded data is kept by path. After release and deletion, createSound still succeeds, and
    // the length is still 500.
    FMOD::Sound first = create("shot.wav", mode3D);
    EXPECT_EQ(first.release(), FMOD_OK);
    std::filesystem::remove("data/sound/shot.wav");

    FMOD::Sound again;
    EXPECT_EQ(system.createSound("./data/sound/shot.wav", mode3D, &again), FMOD_OK);  // not read again
    unsigned int length = 0;
    EXPECT_EQ(again.getLength(&length), FMOD_OK);
    EXPECT_EQ(length, 500u);

    // Close drops what was kept, so after init the missing file reports FMOD_ERR_FILE_NOTFOUND.
    EXPECT_EQ(system.close(), FMOD_OK);
    init();
    EXPECT_EQ(system.createSound("./data/sound/shot.wav", mode3D, &again), FMOD_ERR_FILE_NOTFOUND);
}

TEST(SoundOutput, HeadlessRunsPlayWithoutADevice)
{
    // The test program runs headless, as CI does.
    FMOD::System system;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    // Without setOutput, init picks FMOD_OUTPUTTYPE_NOSOUND here and still succeeds, and a later
    // setOutput is refused.
    ASSERT_EQ(system.init(1000, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_AUTODETECT;
    EXPECT_EQ(system.getOutput(&output), FMOD_OK);
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_NOSOUND);
    EXPECT_EQ(system.setOutput(FMOD_OUTPUTTYPE_OPENAL), FMOD_ERR_INITIALIZED);
    EXPECT_EQ(system.release(), FMOD_OK);
}

}  // namespace
