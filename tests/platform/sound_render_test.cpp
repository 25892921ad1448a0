// Tests of what is heard, on the rendered mix: left and right by world x, loudness by distance, master volume, pause and pan.
#include "platform/sound.h"

#include "platform/clock.h"
#include "support/temp_dir.h"
#include "wav_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// What is heard, checked on the mix that the non-real-time writer renders on the
// scripted clock: one segment of time per case, compared by loudness per speaker.
class RenderedSound : public testing::Test {
protected:
    void SetUp() override
    {
        dir.write("tone.wav", toneFile(1000));
        dir.write("stereo.wav", toneFile(1000, 22050, 2));
        ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
        ASSERT_EQ(system.setOutput(FMOD_OUTPUTTYPE_WAVWRITER_NRT), FMOD_OK);
        ASSERT_EQ(system.init(64, FMOD_INIT_NORMAL, mixFile.c_str()), FMOD_OK);
        FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_AUTODETECT;
        ASSERT_EQ(system.getOutput(&output), FMOD_OK);
        ASSERT_EQ(output, FMOD_OUTPUTTYPE_WAVWRITER_NRT);
        ASSERT_EQ(system.set3DSettings(1.0f, 0.625f, 1.0f), FMOD_OK);
        ASSERT_EQ(system.set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr), FMOD_OK);
    }
    void TearDown() override { system.release(); }

    FMOD::Channel playLoop(const char* file, FMOD_MODE mode, float minDistance = 64.0f, float maxDistance = 10000.0f)
    {
        FMOD::Sound sound;
        EXPECT_EQ(system.createSound(dir.file(file), mode | FMOD_LOOP_NORMAL, &sound), FMOD_OK);
        EXPECT_EQ(sound.set3DMinMaxDistance(minDistance, maxDistance), FMOD_OK);
        FMOD::Channel channel;
        EXPECT_EQ(system.playSound(sound, true, &channel), FMOD_OK);
        return channel;
    }

    // Renders one more segment of 200 ms and returns its number.
    int segment()
    {
        now += segmentMs;
        EXPECT_EQ(system.update(), FMOD_OK);
        return segments++;
    }

    // Loudness of each speaker per segment, read back from the written mix. The first
    // 50 ms of a segment are left out: OpenAL Soft glides gains over a few milliseconds.
    struct Loudness {
        double left = 0.0;
        double right = 0.0;
    };
    std::vector<Loudness> finish()
    {
        EXPECT_EQ(system.close(), FMOD_OK);
        platform::WavSound mix;
        EXPECT_EQ(platform::loadWav(mixFile, mix), platform::WavError::none);
        EXPECT_EQ(mix.channels, 2);
        std::vector<Loudness> result;
        const std::size_t framesPerMs = static_cast<std::size_t>(mix.sampleRate) / 1000;
        for (int s = 0; s < segments; ++s) {
            Loudness loudness;
            const std::size_t first = (s * segmentMs + 50) * framesPerMs;
            const std::size_t last = std::min((s + 1) * segmentMs * framesPerMs, mix.frames());
            for (std::size_t f = first; f < last; ++f) {
                loudness.left += std::pow(mix.samples[2 * f], 2.0);
                loudness.right += std::pow(mix.samples[2 * f + 1], 2.0);
            }
            loudness.left = std::sqrt(loudness.left / static_cast<double>(last - first));
            loudness.right = std::sqrt(loudness.right / static_cast<double>(last - first));
            result.push_back(loudness);
        }
        return result;
    }

    static constexpr std::size_t segmentMs = 200;
    TempDir dir;
    std::string mixFile = dir.file("mix.wav");
    std::uint64_t now = 0;
    platform::ScopedClockSource clock{[this] { return now; }};
    FMOD::System system;
    const FMOD_VECTOR listener{1000.0f, 1000.0f, -323.0f};  // over the map, as at a middle zoom
    int segments = 0;
};

TEST_F(RenderedSound, WorldXRunsFromTheLeftSpeakerToTheRight)
{
    FMOD::Channel engine = playLoop("tone.wav", FMOD_SOFTWARE | FMOD_3D);
    const FMOD_VECTOR west{700.0f, 1000.0f, -3.2f}, below{1000.0f, 1000.0f, -3.2f}, east{1300.0f, 1000.0f, -3.2f};
    const FMOD_VECTOR northEast{1300.0f, 700.0f, -3.2f}, southEast{1300.0f, 1300.0f, -3.2f};
    EXPECT_EQ(engine.set3DAttributes(&west, nullptr), FMOD_OK);
    EXPECT_EQ(engine.setPaused(false), FMOD_OK);
    const int atWest = segment();
    engine.set3DAttributes(&below, nullptr);
    const int atCentre = segment();
    engine.set3DAttributes(&east, nullptr);
    const int atEast = segment();
    engine.set3DAttributes(&northEast, nullptr);
    const int atNorthEast = segment();
    engine.set3DAttributes(&southEast, nullptr);
    const int atSouthEast = segment();

    const std::vector<Loudness> heard = finish();
    EXPECT_GT(heard[atWest].left, 4.0 * heard[atWest].right);
    EXPECT_GT(heard[atEast].right, 4.0 * heard[atEast].left);
    EXPECT_NEAR(heard[atCentre].left / heard[atCentre].right, 1.0, 0.1);
    EXPECT_GT(heard[atCentre].left, 0.0);
    // North or south of the listener does not move a sound between the speakers.
    EXPECT_GT(heard[atNorthEast].right, 4.0 * heard[atNorthEast].left);
    EXPECT_NEAR(heard[atNorthEast].right / heard[atSouthEast].right, 1.0, 0.1);
}

TEST_F(RenderedSound, InverseDistanceFromMinimumToMaximum)
{
    FMOD::Channel channel = playLoop("tone.wav", FMOD_SOFTWARE | FMOD_3D, 64.0f, 512.0f);
    EXPECT_EQ(channel.setPaused(false), FMOD_OK);
    const auto at = [&](float distance) {
        const FMOD_VECTOR position{listener.x + distance, listener.y, listener.z};
        channel.set3DAttributes(&position, nullptr);
        return segment();
    };
    const int near = at(32.0f), atMin = at(64.0f), fourTimes = at(256.0f), atMax = at(512.0f), beyond = at(2048.0f);

    const std::vector<Loudness> heard = finish();
    EXPECT_NEAR(heard[near].right / heard[atMin].right, 1.0, 0.02);  // full volume within the minimum
    EXPECT_NEAR(heard[fourTimes].right / heard[atMin].right, 0.25, 0.02);
    EXPECT_NEAR(heard[atMax].right / heard[atMin].right, 0.125, 0.02);
    EXPECT_NEAR(heard[beyond].right / heard[atMax].right, 1.0, 0.02);  // no fading beyond the maximum
}

TEST_F(RenderedSound, MasterVolumePauseAndPan)
{
    FMOD::ChannelGroup master;
    ASSERT_EQ(system.getMasterChannelGroup(&master), FMOD_OK);
    FMOD::Channel mono = playLoop("tone.wav", FMOD_SOFTWARE | FMOD_2D);
    const int pausedStart = segment();
    EXPECT_EQ(mono.setPaused(false), FMOD_OK);
    const int centred = segment();
    EXPECT_EQ(master.setVolume(0.0f), FMOD_OK);
    const int muted = segment();
    EXPECT_EQ(master.setVolume(1.0f), FMOD_OK);
    EXPECT_EQ(mono.setPan(-1.0f), FMOD_OK);
    const int monoLeft = segment();
    EXPECT_EQ(mono.stop(), FMOD_OK);

    FMOD::Channel stereo = playLoop("stereo.wav", FMOD_SOFTWARE | FMOD_2D);
    EXPECT_EQ(stereo.setPan(1.0f), FMOD_OK);
    EXPECT_EQ(stereo.setVolume(0.5f), FMOD_OK);
    EXPECT_EQ(stereo.setPaused(false), FMOD_OK);
    const int stereoRight = segment();

    const std::vector<Loudness> heard = finish();
    const double dither = 4.0;  // OpenAL Soft dithers its 16-bit mix: silence is not all zeros
    EXPECT_LT(heard[pausedStart].left + heard[pausedStart].right, dither);
    EXPECT_LT(heard[muted].left + heard[muted].right, dither);
    EXPECT_GT(heard[centred].left, 100.0 * dither);
    EXPECT_NEAR(heard[centred].left / heard[centred].right, 1.0, 0.05);
    EXPECT_GT(heard[monoLeft].left, 10.0 * heard[monoLeft].right);
    EXPECT_GT(heard[stereoRight].right, 10.0 * heard[stereoRight].left);
}

}  // namespace
