#include "screen/sound_frame.h"

#include "screen/fmod_check.h"
#include "shell/world.h"

namespace {

constexpr int kMaxChannels = 1000;
constexpr float kDopplerScale = 1.0f;
constexpr float kDistanceFactor = 0.625f;  // world units are 0.625 m
constexpr float kRolloffScale = 1.0f;
constexpr float kCellSize = 48.0f;

void checked(World& world, FMOD_RESULT result)
{
    world.fmodResult = result;
    checkFmodResult(result);
}

}  // namespace

void startSoundSystem(World& world)
{
    checked(world, FMOD_System_Create(&world.fmodSystem));
    checked(world, world.fmodSystem.init(kMaxChannels, FMOD_INIT_NORMAL, nullptr));
    checked(world, world.fmodSystem.set3DSettings(kDopplerScale, kDistanceFactor, kRolloffScale));
    world.windChannel = FMOD::Channel{};
    FMOD::ChannelGroup master;
    checked(world, world.fmodSystem.getMasterChannelGroup(&master));
    if (world.fmodResult == FMOD_OK)
        master.setVolume(world.soundOn ? 1.0f : 0.0f);
}

void updateSoundSystem(World& world) { world.fmodSystem.update(); }

void updateSoundListener(World& world)
{
    const FMOD_VECTOR position{
        static_cast<float>(world.viewCentreCol()) * kCellSize,
        static_cast<float>(world.viewCentreRow()) * kCellSize,
        -static_cast<float>(world.listenerHeight()),
    };
    world.fmodSystem.set3DListenerAttributes(0, &position, nullptr, nullptr, nullptr);
}

void closeSoundSystem(World& world)
{
    checked(world, world.fmodSystem.close());
    checked(world, world.fmodSystem.release());
}
