#include "platform/paths.h"
#include "screen/fmod_check.h"
#include "shell/world.h"

namespace {
constexpr float kWindVolume = 0.5f;
}

// The wind's loop plays for the whole battle; without its sound file the battle is
// silent there and nothing else changes.
void World::startWindAmbience()
{
    const std::string path = platform::dataPath(".\\data\\sound\\ambient\\wind03.wav");
    if (!platform::fileExists(path))
        return;
    fmodResult = fmodSystem.createSound(path, FMOD_LOOP_NORMAL | FMOD_2D, &windSound);
    checkFmodResult(fmodResult);
    if (fmodResult != FMOD_OK)
        return;
    fmodResult = fmodSystem.playSound(windSound, false, &windChannel);
    checkFmodResult(fmodResult);
    if (fmodResult == FMOD_OK)
        checkFmodResult(windChannel.setVolume(kWindVolume));
}
