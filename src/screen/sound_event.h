// The one-shot sounds of battle events: their types, their files and the event that plays one.
#pragma once

#include "platform/sound.h"

#include <string>
#include <vector>

class World;

// The one-shot sounds of battle events, by SOUND_EVENT_* type. The ammunition file's
// impact words use the same numbers.
enum SoundEventType : int {
    SOUND_EVENT_ICM = 1,
    SOUND_EVENT_METAL = 2,
    SOUND_EVENT_EXPLOSION_HEAVY = 3,
    SOUND_EVENT_NONE = 4,  // silent
    SOUND_EVENT_EXPLOSION_9 = 5,
    SOUND_EVENT_EXPLOSION_15 = 6,
    SOUND_EVENT_INCOMING = 7,
    SOUND_EVENT_ICM2 = 8,
    SOUND_EVENT_EXPLOSION_10 = 9,
    SOUND_EVENT_EXPLOSION_LIGHT = 10,
    SOUND_EVENT_ILLUMINATION = 11,
    SOUND_EVENT_DISTANT_ARTILLERY = 12,  // 2-D, full volume
    SOUND_EVENT_EXPLOSION_15C = 13,
    SOUND_EVENT_HE = 14,
    SOUND_EVENT_AP = 15,
    SOUND_EVENT_DISTANT = 16,  // 2-D, faint, panned at random
};

// A one-shot sound of a battle event at a point (world units, z negative above the
// ground). It plays one of its type's files, chosen at random, once and lives, on real
// time, until its length has passed. Each file's sound is made once, when a battle is set
// up or on its first play, and kept by the World (World::soundEventSound) for every later
// event. Owned by
// World::sounds, a finished one kept for the next; not saved with the battle.
class SoundEvent {
public:
    // Every sound call is checked and a failure printed; a type without a file, a file
    // that does not load, or a World without a sound system leaves the event silent with
    // length 0.
    SoundEvent(World& world, float x, float y, float z, int type);
    SoundEvent() = default;

    // Counts real time; false once the sound has played its length.
    bool isPlaying(float dt);

    FMOD_RESULT result = FMOD_OK;  // of the event's last sound call
    FMOD::Sound sound;             // the file's sound; empty when nothing was loaded
    FMOD::Channel channel;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int type = 0;  // SOUND_EVENT_*
    unsigned length = 0;  // milliseconds
    float elapsed = 0.0f;  // seconds

private:
    void check(FMOD_RESULT callResult);
};

// The files a type chooses from ("./data/sound/..."), none for a silent type.
std::vector<std::string> soundEventFiles(int type);

// The files of every type in one list, each once, a type's files one after the other.
inline constexpr int SOUND_EVENT_FILE_COUNT = 33;
