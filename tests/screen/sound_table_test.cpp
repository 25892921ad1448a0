// Tests of the sound table: every sound's file, mode, distance and loop, a sound that cannot load, and a silent game.
#include "screen/sound_frame.h"
#include "screen/sound_table.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Shorthands for the table; a row's expected mode is its mode ORed with its loop flag.
constexpr FMOD_MODE k3D = FMOD_SOFTWARE | FMOD_3D;
constexpr FMOD_MODE k2D = FMOD_SOFTWARE | FMOD_2D;
constexpr FMOD_MODE kOff = FMOD_LOOP_OFF;
constexpr FMOD_MODE kLoop = FMOD_LOOP_NORMAL;

// One sound of the table: its id, its file under ./data/sound/, its mode, the smaller 3-D distance
// and its loop flag.
struct Row {
    int id;
    const char* file;
    FMOD_MODE mode;
    float minDistance;  // 0: a 2-D sound
    FMOD_MODE loop;
};

// Listed in the order soundTableEntries returns: ids 1 to 23 play once, 101 to 106 loop, and 151
// to 157 are distant sounds, three of which share distant5.wav; id 23 alone is 2-D.
const Row kSoundTable[] = {
    {1, "rifle3shots2.wav", k3D, 64, kOff},        {2, "missile2.wav", k3D, 64, kOff},
    {3, "tankgun3.wav", k3D, 64, kOff},            {4, "ac_slow2.wav", k3D, 64, kOff},
    {5, "gatling1.wav", k3D, 64, kOff},            {6, "mg1.wav", k3D, 64, kOff},
    {7, "mg2.wav", k3D, 64, kOff},                 {8, "gatling2.wav", k3D, 64, kOff},
    {9, "ac_fast2.wav", k3D, 64, kOff},            {10, "missile2x3.wav", k3D, 64, kOff},
    {11, "mg3.wav", k3D, 64, kOff},                {12, "smg1.wav", k3D, 64, kOff},
    {13, "cannon20rps.wav", k3D, 64, kOff},        {14, "recoilless.wav", k3D, 64, kOff},
    {15, "mgaa.wav", k3D, 64, kOff},               {16, "mortar.wav", k3D, 64, kOff},
    {17, "agl.wav", k3D, 64, kOff},                {18, "gl.wav", k3D, 64, kOff},
    {19, "rifle1shot.wav", k3D, 64, kOff},         {20, "76mm.wav", k3D, 64, kOff},
    {21, "57x8.wav", k3D, 64, kOff},               {22, "mgaa2.wav", k3D, 64, kOff},
    {23, "bling1.wav", k2D, 0, kOff},              {101, "engine7x.wav", k3D, 32, kLoop},
    {102, "plane1.wav", k3D, 320, kLoop},          {103, "heloloop2.wav", k3D, 96, kLoop},
    {104, "engine4b.wav", k3D, 32, kLoop},         {105, "engine5.wav", k3D, 32, kLoop},
    {106, "engine6b.wav", k3D, 32, kLoop},         {151, "ambient/distantarty1.wav", k3D, 32, kOff},
    {152, "ambient/distantarty2.wav", k3D, 32, kOff}, {153, "ambient/distant3.wav", k3D, 32, kOff},
    {154, "ambient/distant4.wav", k3D, 32, kOff},  {155, "ambient/distant5.wav", k3D, 32, kOff},
    {156, "ambient/distant5.wav", k3D, 32, kOff},  {157, "ambient/distant5.wav", k3D, 32, kOff},
};

// Counts every slot of world.soundTable that holds a sound, not only the listed ids.
int loadedSounds(const World& world)
{
    int count = 0;
    for (const FMOD::Sound& sound : world.soundTable)
        count += sound ? 1 : 0;
    return count;
}

}  // namespace

TEST(SoundTable, EverySoundHasItsFileModeDistanceAndLoop)
{
    HeadlessWorld headless;
    const World& world = *headless.world;
    // Entries are compared by position, so both the count and the order must match kSoundTable.
    ASSERT_EQ(soundTableEntries().size(), std::size(kSoundTable));
    for (std::size_t i = 0; i < std::size(kSoundTable); ++i) {
        const Row& row = kSoundTable[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(soundTableEntries()[i].id, row.id);
        EXPECT_EQ(soundFilePath(soundTableEntries()[i]), std::string("./data/sound/") + row.file);

        // world.soundTable is indexed by the sound's id, not by its row; row 23 reads slot 101.
        const FMOD::Sound& sound = world.soundTable[static_cast<std::size_t>(row.id)];
        FMOD_MODE mode = 0;
        ASSERT_EQ(sound.getMode(&mode), FMOD_OK);
        EXPECT_EQ(mode, row.mode | row.loop);
        // Only 3-D sounds are checked for distances; the larger one is 10000 for all of them.
        if (row.mode & FMOD_3D) {
            float minDistance = 0.0f;
            float maxDistance = 0.0f;
            ASSERT_EQ(sound.get3DMinMaxDistance(&minDistance, &maxDistance), FMOD_OK);
            EXPECT_EQ(minDistance, row.minDistance);
            EXPECT_EQ(maxDistance, 10000.0f);
        }
    }
    // A count equal to the table's size means no slot outside the listed ids holds a sound.
    EXPECT_EQ(loadedSounds(world), static_cast<int>(std::size(kSoundTable)));  // every other slot empty
}

TEST(SoundTable, ASoundThatCannotLoadLeavesItsSlotEmptyAndLoadingGoesOn)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    // mg1.wav is the file of id 6; the system is restarted so the table is loaded from the files
    // again.
    std::filesystem::remove("data/sound/mg1.wav");
    world.fmodSystem.release();  // a new system reads the files again
    startSoundSystem(world);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    loadSoundTable(world);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // errors never go to standard output
    // Slot 6 stays empty while slot 7, loaded next, still holds its sound.
    EXPECT_FALSE(world.soundTable[6]);
    EXPECT_TRUE(world.soundTable[7]);
    EXPECT_EQ(loadedSounds(world), static_cast<int>(std::size(kSoundTable)) - 1);
    // The failed creation, then the distance and the loop mode on the empty handle.
    EXPECT_EQ(printed, std::string("FMOD error! (5) ") + FMOD_ErrorString(FMOD_ERR_FILE_NOTFOUND) + "\n" +
                           "FMOD error! (1) " + FMOD_ErrorString(FMOD_ERR_INVALID_HANDLE) + "\n" +
                           "FMOD error! (1) " + FMOD_ErrorString(FMOD_ERR_INVALID_HANDLE) + "\n");
}

TEST(SoundTable, ASystemThatCannotStartLeavesTheGameSilent)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    // Releasing the system lets startSoundSystem run again with an output type that cannot start.
    world.fmodSystem.release();
    testing::internal::CaptureStderr();
    // A mix into a file without a file name cannot be opened.
    startSoundSystem(world, FMOD_OUTPUTTYPE_WAVWRITER_NRT);
    const std::string failure = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failure, std::string("FMOD error! (2) ") + FMOD_ErrorString(FMOD_ERR_INVALID_PARAM) + "\n");

    // Every later call succeeds and nothing is heard.
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_AUTODETECT;
    ASSERT_EQ(world.fmodSystem.getOutput(&output), FMOD_OK);
    // After the failure the system runs with no sound output instead of staying unusable.
    EXPECT_EQ(output, FMOD_OUTPUTTYPE_NOSOUND);
    testing::internal::CaptureStderr();
    loadSoundTable(world);
    // Loading the table into the silent system prints no errors.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    FMOD::Channel channel;
    // Playing, placing, updating and closing all return FMOD_OK with nothing heard.
    EXPECT_EQ(world.fmodSystem.playSound(world.soundTable[101], false, &channel), FMOD_OK);
    const FMOD_VECTOR position{100.0f, 100.0f, -3.2f};
    EXPECT_EQ(channel.set3DAttributes(&position, nullptr), FMOD_OK);
    EXPECT_EQ(world.fmodSystem.update(), FMOD_OK);
    EXPECT_EQ(world.fmodSystem.close(), FMOD_OK);
}
