// The sound system opened on its output (or silent without one), updated each frame, its listener over the view, and closed.
#include "screen/sound_frame.h"

#include "screen/fmod_check.h"
#include "shell/world.h"
#include "shell/world_geometry.h"

namespace {

constexpr int kMaxChannels = 1000;
constexpr float kDopplerScale = 1.0f;
constexpr float kDistanceFactor = kMetresPerWorldUnit;  // metres per world unit
constexpr float kRolloffScale = 1.0f;

// Creates the system and opens it on the output; false when either step failed.
bool openSoundSystem(World& world, FMOD_OUTPUTTYPE output)
{
    checkFmodResult(world, FMOD_System_Create(&world.fmodSystem));
    if (world.fmodResult != FMOD_OK)
        return false;
    if (output != FMOD_OUTPUTTYPE_AUTODETECT)
        checkFmodResult(world, world.fmodSystem.setOutput(output));
    checkFmodResult(world, world.fmodSystem.init(kMaxChannels, FMOD_INIT_NORMAL, nullptr));
    return world.fmodResult == FMOD_OK;
}

}  // namespace

void startSoundSystem(World& world, FMOD_OUTPUTTYPE output)
{
    if (!openSoundSystem(world, output)) {
        // The game runs silent: a system without output takes every later call as one with
        // a device would, and plays nothing.
        world.fmodSystem.release();
        openSoundSystem(world, FMOD_OUTPUTTYPE_NOSOUND);
    }
    checkFmodResult(world, world.fmodSystem.set3DSettings(kDopplerScale, kDistanceFactor, kRolloffScale));
    world.windChannel = FMOD::Channel{};
    world.clickChannel = FMOD::Channel{};
    FMOD::ChannelGroup master;
    checkFmodResult(world, world.fmodSystem.getMasterChannelGroup(&master));
    if (world.fmodResult == FMOD_OK)
        master.setVolume(world.soundOn ? 1.0f : 0.0f);
}

void updateSoundSystem(World& world) { world.fmodSystem.update(); }

void updateSoundListener(World& world)
{
    const FMOD_VECTOR position{
        static_cast<float>(world.viewCentreCol()) * kCellSizeF,
        static_cast<float>(world.viewCentreRow()) * kCellSizeF,
        -static_cast<float>(world.listenerHeight()),
    };
    world.fmodSystem.set3DListenerAttributes(0, &position, nullptr, nullptr, nullptr);
}

void closeSoundSystem(World& world)
{
    if (!world.fmodSystem)
        return;  // never started: nothing to close
    checkFmodResult(world, world.fmodSystem.close());
    checkFmodResult(world, world.fmodSystem.release());
}
