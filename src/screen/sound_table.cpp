// The sound table's entries (id, file, mode, distance, loop) and their loading.
#include "screen/sound_table.h"

#include "screen/fmod_check.h"
#include "shell/world.h"

namespace {

// The loop word each entry passes to setMode once its sound exists, kept apart from the create
// mode (SOUND_MODE_3D or SOUND_MODE_2D); engine entries (101..106) loop and every other entry
// plays once.
constexpr FMOD_MODE kOnce = FMOD_LOOP_OFF;
constexpr FMOD_MODE kLoop = FMOD_LOOP_NORMAL;
// World units within which a 3-D sound plays at full volume: 64 for weapons, 32 for engines and
// the distant battle. The aircraft entries give their own figures, and 2-D entries give 0, which
// is never applied.
constexpr float kWeaponDistance = 64.0f;
constexpr float kEngineDistance = 32.0f;
constexpr float kDistantDistance = 32.0f;

// One entry per id, in id order, and each id indexes World::soundTable directly, so an id must
// stay below SOUND_TABLE_SIZE. The list must fill all 36 places: a shorter list still compiles and
// leaves zeroed entries with a null file.
constexpr std::array<SoundTableEntry, SOUND_TABLE_ENTRY_COUNT> kEntries = {{
    {1, "rifle3shots2.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {2, "missile2.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {3, "tankgun3.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {4, "ac_slow2.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {5, "gatling1.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {6, "mg1.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {7, "mg2.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {8, "gatling2.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {9, "ac_fast2.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {10, "missile2x3.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {11, "mg3.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {12, "smg1.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {13, "cannon20rps.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {14, "recoilless.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {15, "mgaa.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {16, "mortar.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {17, "agl.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {18, "gl.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {19, "rifle1shot.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {20, "76mm.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {21, "57x8.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {22, "mgaa2.wav", SOUND_MODE_3D, kWeaponDistance, kOnce},
    {SOUND_ID_MESSAGE_CLICK, "bling1.wav", SOUND_MODE_2D, 0.0f, kOnce},
    {101, "engine7x.wav", SOUND_MODE_3D, kEngineDistance, kLoop},
    {102, "plane1.wav", SOUND_MODE_3D, 320.0f, kLoop},
    {103, "heloloop2.wav", SOUND_MODE_3D, 96.0f, kLoop},
    {104, "engine4b.wav", SOUND_MODE_3D, kEngineDistance, kLoop},
    {105, "engine5.wav", SOUND_MODE_3D, kEngineDistance, kLoop},
    {106, "engine6b.wav", SOUND_MODE_3D, kEngineDistance, kLoop},
    {151, "ambient/distantarty1.wav", SOUND_MODE_3D, kDistantDistance, kOnce},
    {152, "ambient/distantarty2.wav", SOUND_MODE_3D, kDistantDistance, kOnce},
    {153, "ambient/distant3.wav", SOUND_MODE_3D, kDistantDistance, kOnce},
    {154, "ambient/distant4.wav", SOUND_MODE_3D, kDistantDistance, kOnce},
    // The last three ids are one recording, loaded once for each.
    {155, "ambient/distant5.wav", SOUND_MODE_3D, kDistantDistance, kOnce},
    {156, "ambient/distant5.wav", SOUND_MODE_3D, kDistantDistance, kOnce},
    {157, "ambient/distant5.wav", SOUND_MODE_3D, kDistantDistance, kOnce},
}};

// Works on the table slot by reference, so createSound writes the new sound straight into the slot
// for this id. The slot was emptied by loadSoundTable beforehand.
void loadSound(World& world, const SoundTableEntry& entry)
{
    FMOD::Sound& sound = world.soundTable[static_cast<std::size_t>(entry.id)];
    checkFmodResult(world, world.fmodSystem.createSound(soundFilePath(entry), entry.mode, &sound));
    // Only 3-D sounds take distances: the entry's minimum and the fixed SOUND_MAX_DISTANCE as the
    // maximum. A 2-D entry's minDistance is ignored.
    if (entry.mode & FMOD_3D)
        checkFmodResult(world, sound.set3DMinMaxDistance(entry.minDistance, SOUND_MAX_DISTANCE));
    // The loop mode is set last, as its own call, after the sound was created with its 3-D or 2-D
    // mode.
    checkFmodResult(world, sound.setMode(entry.loop));
}

}  // namespace

// Hands out the constant table itself, so callers read the same entries that loadSoundTable loads.
const std::array<SoundTableEntry, SOUND_TABLE_ENTRY_COUNT>& soundTableEntries() { return kEntries; }

// For example, "ambient/distant5.wav" gives "./data/sound/ambient/distant5.wav".
std::string soundFilePath(const SoundTableEntry& entry) { return std::string("./data/sound/") + entry.file; }

void loadSoundTable(World& world)
{
    // Empties every slot first, so ids the table does not name (24..100, 107..150 and the rest)
    // stay empty and a second load starts afresh.
    world.soundTable.fill(FMOD::Sound{});
    // Every entry is loaded even when an earlier one failed. Ids 155..157 load the same file into
    // three separate slots.
    for (const SoundTableEntry& entry : kEntries)
        loadSound(world, entry);
}
