// The sound table: its ids, modes and distances, the entry record, and the loading of every sound at start-up.
#pragma once

#include "platform/sound.h"

#include <array>
#include <string>

class World;

// The game's sounds are loaded once at start-up into World::soundTable, by sound id:
// 1..22 the weapon sounds (an ammunition's WSOUND_* number), 23 the message click,
// 101..106 the engine loops (100 + a unit or aircraft type's moveSoundID), 151..157 the
// distant battle heard in the background. Every other slot stays empty.
inline constexpr int SOUND_TABLE_SIZE = 200;
inline constexpr int SOUND_ID_MESSAGE_CLICK = 23;
inline constexpr int SOUND_ID_ENGINE_BASE = 100;
inline constexpr int SOUND_ID_DISTANT_FIRST = 151;
inline constexpr int SOUND_ID_DISTANT_LAST = 157;

inline constexpr FMOD_MODE SOUND_MODE_3D = FMOD_SOFTWARE | FMOD_3D;  // 0x50
inline constexpr FMOD_MODE SOUND_MODE_2D = FMOD_SOFTWARE | FMOD_2D;  // 0x48
// The looping wind of a windy battle (World::startWindAmbience), outside the table.
inline constexpr const char* WIND_SOUND_FILE = "./data/sound/ambient/wind03.wav";
// Beyond this distance (world units) a 3-D sound fades no further.
inline constexpr float SOUND_MAX_DISTANCE = 10000.0f;

struct SoundTableEntry {
    int id;
    const char* file;   // under ./data/sound/
    FMOD_MODE mode;     // SOUND_MODE_3D or SOUND_MODE_2D
    float minDistance;  // 3-D sounds: heard at full volume within it (world units)
    FMOD_MODE loop;     // FMOD_LOOP_OFF or FMOD_LOOP_NORMAL
};

inline constexpr int SOUND_TABLE_ENTRY_COUNT = 36;

// Every sound the table loads, in loading order (by id).
const std::array<SoundTableEntry, SOUND_TABLE_ENTRY_COUNT>& soundTableEntries();

// "./data/sound/" and the entry's file.
std::string soundFilePath(const SoundTableEntry& entry);

// Empties the table and loads every entry: the sound decoded into memory, for a 3-D sound
// its distances, then its loop mode. Each call is checked; a failure is printed and
// leaves that sound's slot empty, and loading goes on.
void loadSoundTable(World& world);
