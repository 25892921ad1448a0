// A demonstration of the sound layer: an engine buzz driving past the listener, played or rendered to a WAV file.
// sound_demo [seconds]
//     Plays an engine buzz on the default audio device that drives past below the
//     listener from its left to its right. OpenAL Soft's wave-file backend records it:
//     ALSOFT_DRIVERS=wave ALSOFT_CONF=<file with "[wave]" and "file = out.wav">.
// sound_demo --render <out.wav> [seconds]
//     The same, mixed ahead of time into a WAV file without any device.
// sound_demo --analyse <file.wav> [parts]
//     Loudness of the left and right speaker in each part of a 16-bit stereo WAV file,
//     and whether the sound moves from left to right.

#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/wav_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int frameMs = 20;
const FMOD_VECTOR listener{2400.0f, 2400.0f, -323.0f};  // over the map at a middle zoom
constexpr float passDistance = 800.0f;                  // from this far left to this far right
constexpr float groundHeight = -3.2f;

bool check(FMOD_RESULT result, const char* what)
{
    if (result != FMOD_OK)
        std::fprintf(stderr, "FMOD error! (%d) %s [%s]\n", result, FMOD_ErrorString(result), what);
    return result == FMOD_OK;
}

// One second of a low engine buzz: a 90 Hz saw with a slow throb, loopable.
std::string writeEngineSound()
{
    platform::WavSound buzz;
    buzz.channels = 1;
    buzz.sampleRate = 22050;
    for (int i = 0; i < buzz.sampleRate; ++i) {
        const double t = static_cast<double>(i) / buzz.sampleRate;
        const double saw = 2.0 * std::fmod(90.0 * t, 1.0) - 1.0;
        const double throb = 0.75 + 0.25 * std::sin(2.0 * std::numbers::pi * 6.0 * t);
        buzz.samples.push_back(static_cast<std::int16_t>(12000.0 * saw * throb));
    }
    const std::string path = (std::filesystem::temp_directory_path() / "korvanth_sound_demo.wav").string();
    const std::vector<std::uint8_t> bytes = platform::encodeWav(buzz);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

int drivePast(FMOD_OUTPUTTYPE output, const char* renderFile, double seconds)
{
    std::uint64_t scriptedMs = 0;
    std::optional<platform::ScopedClockSource> scriptedClock;
    if (output == FMOD_OUTPUTTYPE_WAVWRITER_NRT)
        scriptedClock.emplace([&] { return scriptedMs; });  // mixing ahead: no waiting

    FMOD::System system;
    if (!check(FMOD_System_Create(&system), "create") ||
        !check(system.setOutput(output), "output") ||
        !check(system.init(1000, FMOD_INIT_NORMAL, renderFile), "init") ||
        !check(system.set3DSettings(1.0f, 0.625f, 1.0f), "3-D settings"))
        return 1;
    FMOD_OUTPUTTYPE used = output;
    system.getOutput(&used);
    if (used == FMOD_OUTPUTTYPE_NOSOUND)
        std::fprintf(stderr, "No audio output: nothing will be heard.\n");

    const std::string file = writeEngineSound();
    FMOD::Sound engine;
    FMOD::Channel channel;
    if (!check(system.createSound(file, FMOD_SOFTWARE | FMOD_3D, &engine), "create sound") ||
        !check(engine.set3DMinMaxDistance(64.0f, 10000.0f), "distances") ||
        !check(engine.setMode(FMOD_LOOP_NORMAL), "loop") ||
        !check(system.playSound(engine, true, &channel), "play"))
        return 1;
    check(system.set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr), "listener");

    const int frames = static_cast<int>(seconds * 1000.0 / frameMs);
    const FMOD_VECTOR velocity{2.0f * passDistance / static_cast<float>(seconds), 0.0f, 0.0f};
    std::printf("An engine drives past below the listener, from left to right, in %.1f s.\n", seconds);
    for (int frame = 0; frame <= frames; ++frame) {
        const float along = static_cast<float>(frame) / static_cast<float>(frames);
        const FMOD_VECTOR position{listener.x - passDistance + 2.0f * passDistance * along, listener.y, groundHeight};
        check(channel.set3DAttributes(&position, &velocity), "position");
        if (frame == 0)
            check(channel.setPaused(false), "unpause");
        system.update();
        platform::sleepMs(frameMs);
        scriptedMs += frameMs;
    }
    check(system.release(), "release");
    std::filesystem::remove(file);
    return 0;
}

int analyse(const char* path, int parts)
{
    platform::WavSound mix;
    if (platform::loadWav(path, mix) != platform::WavError::none || mix.channels != 2 || parts < 1) {
        std::fprintf(stderr, "%s: not a 16-bit stereo WAV file\n", path);
        return 1;
    }
    std::printf("%s: %.2f s at %d Hz\n", path, mix.lengthMs() / 1000.0, mix.sampleRate);
    std::vector<double> balances;
    const std::size_t partFrames = mix.frames() / static_cast<std::size_t>(parts);
    for (int part = 0; part < parts && partFrames > 0; ++part) {
        double left = 0.0, right = 0.0;
        for (std::size_t f = part * partFrames; f < (part + 1) * partFrames; ++f) {
            left += std::pow(mix.samples[2 * f], 2.0);
            right += std::pow(mix.samples[2 * f + 1], 2.0);
        }
        left = std::sqrt(left / static_cast<double>(partFrames));
        right = std::sqrt(right / static_cast<double>(partFrames));
        const double balance = (right - left) / std::max(right + left, 1.0);  // -1 all left .. 1 all right
        balances.push_back(balance);
        std::printf("part %2d: left %8.1f  right %8.1f  balance %+.2f\n", part + 1, left, right, balance);
    }
    bool leftToRight = balances.size() >= 2 && balances.front() < -0.3 && balances.back() > 0.3;
    for (std::size_t i = 1; i < balances.size(); ++i)
        leftToRight = leftToRight && balances[i] >= balances[i - 1] - 0.05;
    std::printf("moves from left to right: %s\n", leftToRight ? "yes" : "no");
    return leftToRight ? 0 : 2;
}

double secondsFrom(const char* text)
{
    const double seconds = text ? std::atof(text) : 0.0;
    return seconds > 0.0 ? seconds : 4.0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--analyse" && argc > 2)
        return analyse(argv[2], argc > 3 ? std::atoi(argv[3]) : 8);
    if (command == "--render" && argc > 2)
        return drivePast(FMOD_OUTPUTTYPE_WAVWRITER_NRT, argv[2], secondsFrom(argc > 3 ? argv[3] : nullptr));
    if (command.starts_with("--")) {
        std::fprintf(stderr, "usage: sound_demo [seconds] | --render <out.wav> [seconds] | --analyse <file.wav> [parts]\n");
        return 1;
    }
    return drivePast(FMOD_OUTPUTTYPE_OPENAL, nullptr, secondsFrom(argc > 1 ? argv[1] : nullptr));
}
