// The one-shot sounds of battle events: each type's files, the sounds the World keeps of them, and the event that plays one.
#include "screen/sound_event.h"

#include "platform/random.h"
#include "screen/fmod_check.h"
#include "shell/world.h"

#include <array>
#include <cstdio>
#include <initializer_list>

namespace {

// The near and far distances every 3D event sound gets.
constexpr float kMinDistance = 64.0f;
constexpr float kMaxDistance = 10000.0f;

struct SoundEventFiles {
    std::initializer_list<const char*> files;  // under ./data/sound/
    // Two-dimensional sounds play without a position.
    bool twoD;
};

// Indexed by event type; types with no files play nothing.
const std::array<SoundEventFiles, 17> kFiles = {{
    {{}, false},
    {{"icm1.wav"}, false},
    {{"metal1.wav", "metal2.wav", "metal3.wav"}, false},
    {{"expl11.wav", "expl12.wav", "expl13.wav", "expl14.wav"}, false},
    {{}, false},
    {{"expl9.wav"}, false},
    {{"expl15.wav", "expl16.wav"}, false},
    {{"incoming1.wav", "incoming2.wav", "incoming3.wav", "incoming4.wav", "incoming5.wav", "incoming6.wav",
      "incoming7.wav"},
     false},
    {{"icm2.wav"}, false},
    {{"expl10.wav"}, false},
    {{"expl4.wav", "expl5.wav", "expl6.wav"}, false},
    {{"illumination.wav"}, false},
    {{"ambient/distantarty1x.wav", "ambient/distantarty2x.wav"}, true},
    {{"expl15_c.wav"}, false},
    {{"he1.wav"}, false},
    {{"ap1.wav", "ap2.wav"}, false},
    {{"ambient/distant3.wav", "ambient/distant4.wav", "ambient/distant5.wav"}, true},
}};

// Null for a type outside the table or one with no files.
const SoundEventFiles* filesOf(int type)
{
    if (type < 0 || type >= static_cast<int>(kFiles.size()) || kFiles[static_cast<std::size_t>(type)].files.size() == 0)
        return nullptr;
    return &kFiles[static_cast<std::size_t>(type)];
}

std::string soundPath(const char* file) { return std::string("./data/sound/") + file; }

// Where a type's files start in the list of every file.
std::size_t firstFileOf(int type)
{
    std::size_t first = 0;
    for (int earlier = 0; earlier < type; ++earlier)
        first += kFiles[static_cast<std::size_t>(earlier)].files.size();
    return first;
}

// The path of every file, made once, in the order of the list of every file.
const std::vector<std::string>& allPaths()
{
    // Built on the first call only; later calls return the same list.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> list;
        for (const SoundEventFiles& entry : kFiles) {
            for (const char* file : entry.files)
                list.push_back(soundPath(file));
        }
        return list;
    }();
    return paths;
}

}  // namespace

std::vector<std::string> soundEventFiles(int type)
{
    std::vector<std::string> paths;
    if (const SoundEventFiles* entry = filesOf(type)) {
        for (const char* file : entry->files)
            paths.push_back(soundPath(file));
    }
    return paths;
}

// Hands out the World's shared sound for one file of a type, creating it on first use in the slot
// at firstFileOf(type) + choice. The output is cleared first, so every failure leaves it empty.
FMOD_RESULT World::soundEventSound(int type, int choice, FMOD::Sound& sound)
{
    const SoundEventFiles* entry = filesOf(type);
    const std::size_t file = firstFileOf(type) + static_cast<std::size_t>(choice);
    sound = FMOD::Sound{};
    // The World's slot list must hold at least as many entries as the full file list for every
    // type to be served.
    if (!entry || file >= soundEventSounds.size())
        return FMOD_ERR_INVALID_PARAM;
    FMOD::Sound& kept = soundEventSounds[file];
    if (!kept) {
        const FMOD_MODE mode = FMOD_SOFTWARE | (entry->twoD ? FMOD_2D : FMOD_3D);
        if (const FMOD_RESULT created = fmodSystem.createSound(allPaths()[file], mode, &kept); created != FMOD_OK) {
            // A failed creation leaves the slot empty, so a later call tries again.
            kept = FMOD::Sound{};
            return created;
        }
    }
    sound = kept;
    return FMOD_OK;
}

// Creates every file's sound up front; each failure is reported on stderr and the rest still load.
void World::loadSoundEventSounds()
{
    if (!fmodSystem)
        return;
    for (int type = 0; type < static_cast<int>(kFiles.size()); ++type) {
        FMOD::Sound sound;
        for (int choice = 0; choice < static_cast<int>(kFiles[static_cast<std::size_t>(type)].files.size()); ++choice) {
            if (const FMOD_RESULT result = soundEventSound(type, choice, sound); result != FMOD_OK) {
                checkFmodResult(result);
                std::fputc('\n', stderr);
            }
        }
    }
}

// Picks one of the type's files at random, plays it once from the shared sound, and starts the
// channel paused so position, volume and pan are set before any of it is heard.
SoundEvent::SoundEvent(World& world, float x, float y, float z, int type) : x(x), y(y), z(z), type(type)
{
    const SoundEventFiles* entry = filesOf(type);
    // A World that never started its sound system (the data-only World of tests) stays silent.
    if (!entry || !world.fmodSystem)
        return;
    const int count = static_cast<int>(entry->files.size());
    const int choice = count > 1 ? platform::rand() % count : 0;

    check(world.soundEventSound(type, choice, sound));
    // Only a failure to get the sound stops here; later failed calls are reported and the event
    // goes on.
    if (result != FMOD_OK)
        return;
    if (!entry->twoD)
        check(sound.set3DMinMaxDistance(kMinDistance, kMaxDistance));
    check(sound.setMode(FMOD_LOOP_OFF));
    // isPlaying reads this length as milliseconds.
    check(sound.getLength(&length));
    check(world.fmodSystem.playSound(sound, true, &channel));
    if (!entry->twoD) {
        const FMOD_VECTOR position{x, y, z};
        const FMOD_VECTOR velocity{};
        check(channel.set3DAttributes(&position, &velocity));
        world.attachToChannelGroup(channel);
    } else if (type == SOUND_EVENT_DISTANT) {
        // Faint and somewhere to either side.
        check(channel.setVolume(static_cast<float>(platform::rand() % 10 + 1) / 100.0f));
        check(channel.setPan(static_cast<float>(platform::rand() % 201) / 100.0f - 1.0f));
    }
    check(channel.setPaused(false));
}

void SoundEvent::check(FMOD_RESULT callResult)
{
    result = callResult;
    if (result == FMOD_OK)
        return;
    checkFmodResult(result);
    std::fputc('\n', stderr);
}

// Judged by game time, not by the channel: with a length of 2500, 2.4 s in is still playing and
// 2.6 s is not. Elapsed time past a million seconds starts again from 0.
bool SoundEvent::isPlaying(float dt)
{
    elapsed += dt;
    if (elapsed > 1000000.0f)
        elapsed = 0.0f;
    return elapsed * 1000.0f < static_cast<float>(length);
}
