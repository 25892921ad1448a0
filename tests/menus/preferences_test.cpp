// Tests of the preferences file: first-run values, every field written and read back, its offsets, short files and values out of range.
#include "menus/preferences.h"

#include "shell/world.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

// Reads the whole preferences file as raw bytes. If the file cannot be opened, the iterators meet
// at once and the result is empty.
std::string fileBytes()
{
    std::ifstream in(kPreferencesFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites sizeof(T) bytes at offset in host byte order. memcpy is used because several fields
// sit at odd offsets such as 1, 15 and 19.
template <class T>
void patch(std::string& bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Every preference off its first-run value.
void changeEverything(World& w)
{
    w.showMapInfo = 0;
    w.waypointDisplay = 4;
    w.spottingRangeDisplay = 3;
    w.engagementRangeDisplay = 1;
    w.showFps = 1;
    w.showGrid = 0;
    w.unitIconMode = 0;
    w.unitScale = 0.75f;
    w.showTargetLines = 0;
    w.mapModeDistance = 0.8f;
    w.mapModeDistance2 = 0.9f;
    w.mapModeDistance3 = 1.0f;
    w.soundOn = 0;
    w.elevationColorMode = 1;
    w.fastLevel = 3;
    w.missionHintSeen = {0, 0, 1};
}

void expectFirstRunValues(const World& w)
{
    EXPECT_EQ(w.showMapInfo, 1);
    EXPECT_EQ(w.waypointDisplay, 1);
    EXPECT_EQ(w.spottingRangeDisplay, 1);
    EXPECT_EQ(w.engagementRangeDisplay, 2);
    EXPECT_EQ(w.showFps, 0);
    EXPECT_EQ(w.showGrid, 1);
    EXPECT_EQ(w.unitIconMode, 2);
    EXPECT_EQ(w.unitScale, 0.0f);
    EXPECT_EQ(w.showTargetLines, 1);
    EXPECT_EQ(w.mapModeDistance, 0.3f);
    EXPECT_EQ(w.mapModeDistance2, 0.4f);
    EXPECT_EQ(w.mapModeDistance3, 0.5f);
    EXPECT_EQ(w.soundOn, 1);
    EXPECT_EQ(w.elevationColorMode, 2);
    EXPECT_EQ(w.fastLevel, 2);
    EXPECT_EQ(w.missionHintSeen, (std::array<std::uint8_t, 3>{0, 0, 0}));
}

// gtest builds a new fixture for every test, so each test gets a fresh TempDir, entered and given
// an empty data/cfg folder before the test body runs.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.enter();
        std::filesystem::create_directories("data/cfg");
    }

    TempDir dir;
};

// A missing file changes nothing: the first read keeps what setPreferenceDefaults set, and the
// second read keeps the changed values.
TEST_F(PreferencesTest, AMissingFileKeepsTheFirstRunValues)
{
    World world;
    setPreferenceDefaults(world);
    readPreferences(world);
    expectFirstRunValues(world);

    changeEverything(world);
    readPreferences(world);
    EXPECT_EQ(world.fastLevel, 3) << "a missing file leaves the members as they are";
}

TEST_F(PreferencesTest, WritingAndReadingGiveEveryFieldBackBitForBit)
{
    World written;
    changeEverything(written);
    // The sum is compared with EXPECT_EQ after the round trip, so the float's exact bits must be
    // stored, not a rounded value.
    written.mapModeDistance = 0.3f + 0.1f + 0.1f;  // stepped values are not round
    writePreferences(written);

    const std::string bytes = fileBytes();
    // 48 bytes with the fields packed back to back. One-byte flags such as the grid at 14 and
    // sound at 36 sit among 4-byte values at unaligned offsets such as 15, 19 and 41, and the
    // three mission-hint bytes end the file.
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(bytes[14], 0) << "grid";
    EXPECT_EQ(bytes[36], 0) << "sound";
    EXPECT_EQ(bytes[47], 1) << "the defence's hint";

    World read;
    setPreferenceDefaults(read);
    readPreferences(read);
    // Writing the read values again and comparing whole files checks every field at once,
    // including those not compared one by one.
    writePreferences(read);
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_EQ(read.mapModeDistance, written.mapModeDistance);
    EXPECT_EQ(read.unitScale, 0.75f);
    EXPECT_EQ(read.fastLevel, 3);
    EXPECT_EQ(read.missionHintSeen, written.missionHintSeen);
}

TEST_F(PreferencesTest, TheFirstRunFileHasItsFieldsAtTheirOffsets)
{
    World world;
    setPreferenceDefaults(world);
    writePreferences(world);
    const std::string bytes = fileBytes();
    ASSERT_EQ(bytes.size(), 48u);
    std::int32_t fastLevel = 0;
    float mapModeDistance = 0.0f;
    // Copied out with memcpy because offset 41 is not 4-byte aligned.
    std::memcpy(&fastLevel, bytes.data() + 41, 4);
    std::memcpy(&mapModeDistance, bytes.data() + 24, 4);
    EXPECT_EQ(fastLevel, 2);
    EXPECT_EQ(mapModeDistance, 0.3f);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[15], 2) << "unit icon mode";
}

TEST_F(PreferencesTest, AShortFileGivesTheFirstRunValues)
{
    World world;
    changeEverything(world);
    writePreferences(world);
    std::string bytes = fileBytes();
    // One byte short of 48: the reader rejects the whole file and sets every field to its
    // first-run value. A missing file, by contrast, leaves the fields as they are.
    bytes.resize(47);
    dir.write(kPreferencesFile, bytes);

    readPreferences(world);
    expectFirstRunValues(world);
}

TEST_F(PreferencesTest, AValueOutOfRangeTakesItsFirstRunValue)
{
    World world;
    changeEverything(world);
    writePreferences(world);
    std::string bytes = fileBytes();
    // Each patched value is outside its field's range: waypoint mode 9, icon mode -7, a NaN scale,
    // a distance of 12 and a fast level of 0.
    patch<std::int32_t>(bytes, 1, 9);          // waypoints
    patch<std::int32_t>(bytes, 15, -7);        // unit icons
    patch<float>(bytes, 19, std::numeric_limits<float>::quiet_NaN());  // unit scale
    patch<float>(bytes, 24, 12.0f);            // map-mode distance
    patch<std::int32_t>(bytes, 41, 0);         // fast level
    // Extra bytes after the 48 are not an error; the file is still read.
    bytes += "trailing bytes are ignored";
    dir.write(kPreferencesFile, bytes);

    // The out-of-range fields come back as their first-run values and every other field as stored,
    // so a bad value resets only its own field.
    World read;
    readPreferences(read);
    EXPECT_EQ(read.waypointDisplay, 1);
    EXPECT_EQ(read.unitIconMode, 2);
    EXPECT_EQ(read.unitScale, 0.0f);
    EXPECT_EQ(read.mapModeDistance, 0.3f);
    EXPECT_EQ(read.fastLevel, 2);
    // The fields in range are read as stored.
    EXPECT_EQ(read.spottingRangeDisplay, 3);
    EXPECT_EQ(read.mapModeDistance2, 0.9f);
    EXPECT_EQ(read.elevationColorMode, 1);
    EXPECT_EQ(read.showGrid, 0);
}

}  // namespace
