// The wind's sound loop through a battle: its start, its pitch and volume wandering by wind strength, and the channel group.
#include "platform/random.h"
#include "screen/fmod_check.h"
#include "screen/sound_table.h"
#include "shell/world.h"

#include <utility>

namespace {

constexpr float kStartFrequency = 33000.0f;  // Hz
constexpr float kStartVolume = 0.05f;
constexpr float kLowestFrequency = 22000.0f;
constexpr float kLowestVolume = 0.05f;

// Pitch and loudness rise with the wind strength (1..3; anything else counts as 3).
std::pair<float, float> windTops(int windStrength)
{
    switch (windStrength) {
    case 1: return {33000.0f, 0.2f};
    case 2: return {38500.0f, 0.3f};
    default: return {44000.0f, 0.4f};
    }
}

// One wandering step within [low, top]: the value turns round at either limit.
float wander(float value, float step, float low, float top, std::uint8_t& rising)
{
    value += rising ? step : -step;
    if (value < low) {
        rising = 1;
        return low;
    }
    if (value > top) {
        rising = 0;
        return top;
    }
    return value;
}

}  // namespace

// The wind's loop plays for the whole battle; a failed step is printed and leaves the
// battle without wind. A World that never started its sound system stays silent.
void World::startWindAmbience()
{
    if (!fmodSystem)
        return;
    checkFmodResult(*this, fmodSystem.createSound(WIND_SOUND_FILE, FMOD_SOFTWARE | FMOD_2D, &windSound));
    if (fmodResult != FMOD_OK) {
        windSound = FMOD::Sound{};
        return;
    }
    checkFmodResult(*this, windSound.setMode(FMOD_LOOP_NORMAL));
    checkFmodResult(*this, fmodSystem.playSound(windSound, true, &windChannel));
    if (fmodResult != FMOD_OK) {
        windChannel = FMOD::Channel{};
        return;
    }
    checkFmodResult(*this, windChannel.setFrequency(kStartFrequency));
    checkFmodResult(*this, windChannel.setVolume(kStartVolume));
    checkFmodResult(*this, windChannel.setPaused(false));
}

void World::updateWindAmbience(float dt)
{
    if (!windChannel)
        return;
    // Once a second the drift of each may turn round.
    bool mayTurn = false;
    if (windFlipTimer != 0.0f) {
        windFlipTimer -= dt;
        if (windFlipTimer <= 0.0f) {
            windFlipTimer = 1.0f;
            mayTurn = true;
        }
    }
    const auto [topFrequency, topVolume] = windTops(windStrength);

    if (mayTurn && platform::rand() % 2 == 0)
        windFrequencyDrift = windFrequencyDrift ? 0 : 1;
    float frequency = 0.0f;
    checkFmodResult(*this, windChannel.getFrequency(&frequency));
    const float frequencyStep = dt * static_cast<float>(platform::rand() % 2000);
    frequency = wander(frequency, frequencyStep, kLowestFrequency, topFrequency, windFrequencyDrift);
    checkFmodResult(*this, windChannel.setFrequency(frequency));

    if (mayTurn && platform::rand() % 2 == 0)
        windVolumeDrift = windVolumeDrift ? 0 : 1;
    float volume = 0.0f;
    checkFmodResult(*this, windChannel.getVolume(&volume));
    const float volumeStep = dt * static_cast<float>(platform::rand() % 100) / 1000.0f;
    volume = wander(volume, volumeStep, kLowestVolume, topVolume, windVolumeDrift);
    checkFmodResult(*this, windChannel.setVolume(volume));
}

void World::attachToChannelGroup(FMOD::Channel& channel)
{
    if (useChannelGroup)
        checkFmodResult(*this, channel.setChannelGroup(channelGroup));
}
