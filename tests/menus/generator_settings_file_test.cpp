// Tests of the generator settings file: save and load, the record's byte layout, short or damaged files, and a failed save.
#include "menus/generator_settings_file.h"

#include "menus/battle_generator.h"
#include "platform/binary_io.h"
#include "shell/scenario_codes.h"
#include "support/headless_world.h"
#include "terrainsets/season.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// Each test gets a fresh 1024 x 768 headless world whose generator has applied its settings, so it
// starts from the start values. The fields are set up in the order they are declared: headless,
// then world, then generator, whose setup uses world. Moving generator above the others would bind
// it before the world exists.
class GeneratorSettingsFile : public testing::Test {
protected:

    // Every field away from its start value, all in range.
    void changeEverything()
    {
        world.armyA = 3;
        world.armyB = 1;
        generator.combatPowerA = 4500;
        // The four file-only settings take bytes 12 to 27 of the record; the layout test reads the
        // first at 12 and the last at 24.
        generator.fileOnlySettings = {7, 8, 9, 10};
        generator.objectiveDensity = OBJECTIVES_LOW;
        generator.terrain = SEASON_DESERT;
        generator.mission = MISSION_DEFEND;
        generator.defence = DEFENCE_FORTIFIED;
        generator.playerStartEdge = EDGE_SOUTH;
        generator.mapWidth = 320;
        generator.mapHeight = 128;
        generator.year = 1979;
        generator.month = 11;
        generator.forceTypeA = FORCETYPE_DYNAMIC;
        generator.forceTypeB = FORCETYPE_INFANTRY;
        generator.victoryPoints = 12345.0f;
        generator.groundCondition = 3;
        generator.visibility = 2;
        generator.temperature = TEMPERATURE_HOT;
        generator.timeOfDay = 40000.0f;
        generator.dawnTime = 0.0f;
        generator.sunriseTime = 9000.0f;
        generator.sunsetTime = 45000.0f;
        generator.nightTime = 54000.0f;
        generator.selectionA = SELECTION_AUTO;
        generator.selectionB = SELECTION_MANUAL;
        generator.airSuperiority = AIRSUP_NONE;
    }

    // Serialises the generator with the same writer a save uses, so a test gets the expected
    // record without touching the disk. Tests compare it byte for byte, or patch a copy before
    // writing it out.
    std::vector<std::uint8_t> recordBytes()
    {
        platform::BinaryWriter out;
        writeGeneratorSettings(generator, out);
        return out.bytes();
    }

    // The stream truncates, so a shorter record fully replaces a longer file written earlier in
    // the same test.
    void writeFile(const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream file(kGeneratorSettingsFile, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Copies the four in-memory bytes of value over bytes[offset..offset+3]. The offset must leave
    // four bytes inside the vector, because memcpy checks no bounds.
    static void putInt(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value)
    {
        std::memcpy(bytes.data() + offset, &value, 4);
    }

    static void putFloat(std::vector<std::uint8_t>& bytes, std::size_t offset, float value)
    {
        std::memcpy(bytes.data() + offset, &value, 4);
    }

    // This is static because it runs while the fixture's members are still being set up. The main
    // loop is prepared first, then the generator applies its settings.
    static BattleGenerator& enterGenerator(World& world)
    {
        world.prepareMainLoop();
        world.battleGenerator->applySettings();
        return *world.battleGenerator;
    }

    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
    BattleGenerator& generator = enterGenerator(world);
};

TEST_F(GeneratorSettingsFile, SaveThenLoadKeepsEverySettingAndClearsTheHighlights)
{
    changeEverything();
    generator.applySettings();
    const std::vector<std::uint8_t> before = recordBytes();
    onSaveGeneratorSettings(world);
    // A full record is 128 bytes: thirty four-byte fields at offsets 0 to 116, then eight one-byte
    // highlight flags.
    ASSERT_EQ(std::filesystem::file_size(kGeneratorSettingsFile), 128u);
    EXPECT_EQ(generator.notice, "Settings saved.");

    generator.applySettings();  // back to the start values, to see the load bring them back
    setDefaultSettings(generator);
    world.armyA = 1;
    world.armyB = 2;
    // The highlight flags are part of the record, so the byte comparison below also shows whether
    // the load set them back to their saved state.
    generator.highlight.fill(1);
    onLoadGeneratorSettings(world);
    EXPECT_EQ(recordBytes(), before);
    EXPECT_EQ(generator.notice, "Settings loaded.");
    // The loaded settings are in the World too.
    EXPECT_EQ(world.armyA, 3);
    EXPECT_EQ(world.terrain, SEASON_DESERT);
    EXPECT_EQ(world.year, 1979);
    EXPECT_FLOAT_EQ(world.victoryStartA, 12345.0f);
    EXPECT_FLOAT_EQ(world.sunsetTime, 45000.0f);
    EXPECT_EQ(world.forceTypeA, FORCETYPE_DYNAMIC);
}

// The layout of the record: little-endian fields at fixed offsets, without header.
TEST_F(GeneratorSettingsFile, TheRecordKeepsItsByteLayout)
{
    changeEverything();
    // The flags differ at bytes 120 and 127, so the checks below would catch a reversed or shifted
    // flag block.
    generator.highlight = {1, 0, 0, 0, 0, 0, 0, 1};
    const std::vector<std::uint8_t> bytes = recordBytes();
    ASSERT_EQ(bytes.size(), 128u);
    const auto intAt = [&bytes](std::size_t offset) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    const auto floatAt = [&bytes](std::size_t offset) {
        float value = 0.0f;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    EXPECT_EQ(intAt(0), 3);
    EXPECT_EQ(intAt(4), 1);
    EXPECT_EQ(intAt(8), 4500);
    EXPECT_EQ(intAt(12), 7);
    EXPECT_EQ(intAt(24), 10);
    EXPECT_EQ(intAt(28), OBJECTIVES_LOW);
    EXPECT_EQ(intAt(32), SEASON_DESERT);
    EXPECT_EQ(intAt(44), EDGE_SOUTH);
    EXPECT_EQ(intAt(48), 320);
    EXPECT_EQ(intAt(56), 1979);
    EXPECT_EQ(intAt(60), 11);
    EXPECT_EQ(intAt(68), FORCETYPE_INFANTRY);
    EXPECT_FLOAT_EQ(floatAt(72), 12345.0f);
    EXPECT_EQ(intAt(84), TEMPERATURE_HOT);
    EXPECT_FLOAT_EQ(floatAt(88), 40000.0f);
    EXPECT_FLOAT_EQ(floatAt(104), 54000.0f);
    EXPECT_EQ(intAt(108), SELECTION_AUTO);
    EXPECT_EQ(intAt(116), AIRSUP_NONE);
    // Each highlight flag takes one byte, 120 + 8 = 128, which is why the record ends at byte 127.
    EXPECT_EQ(bytes[120], 1);
    EXPECT_EQ(bytes[126], 0);
    EXPECT_EQ(bytes[127], 1);
}

TEST_F(GeneratorSettingsFile, LoadingWithoutAFileChangesNothingButReappliesTheSettings)
{
    changeEverything();
    generator.highlight.fill(1);
    // A map width of 64 sits only in the World.
    world.mapWidth = 64;  // a World value the generator does not hold
    onLoadGeneratorSettings(world);
    EXPECT_EQ(generator.notice, "There are no saved settings.");
    EXPECT_EQ(world.armyA, 3);
    EXPECT_EQ(generator.terrain, SEASON_DESERT);
    // The World's 64 was overwritten with the generator's 320. So a load that finds no file still
    // pushes the generator's settings into the World.
    EXPECT_EQ(world.mapWidth, 320);
    for (const std::uint8_t flag : generator.highlight)
        EXPECT_EQ(flag, 0);
    EXPECT_TRUE(generator.mainMenuButton->isVisible());
}

// Any size but exactly 128 counts as damaged, even one byte too many.
TEST_F(GeneratorSettingsFile, AShortOrLongFileGivesTheStartValues)
{
    changeEverything();
    std::vector<std::uint8_t> bytes = recordBytes();
    for (const std::size_t size : {std::size_t{0}, std::size_t{60}, std::size_t{127}, std::size_t{129}}) {
        // The settings are moved away from the start values before every load, so each size must
        // bring the start values back by itself.
        changeEverything();
        // The same vector is resized in turn. After 60 and 127 bytes, the 129-byte case is the
        // record cut short and padded with zeros, not the full record plus one byte.
        bytes.resize(size, 0);
        writeFile(bytes);
        onLoadGeneratorSettings(world);
        EXPECT_EQ(generator.notice, "The saved settings were damaged: the start values are set.") << size;
        EXPECT_EQ(world.armyA, 1) << size;
        EXPECT_EQ(world.armyB, 2);
        EXPECT_EQ(generator.combatPowerA, 3000);
        EXPECT_EQ(generator.terrain, SEASON_SUMMER);
        EXPECT_EQ(generator.year, 1985);
        EXPECT_EQ(generator.month, 6);
        EXPECT_EQ(generator.fileOnlySettings, (std::array<std::int32_t, 4>{1, 1, 1, 1}));
        EXPECT_FLOAT_EQ(generator.nightTime, 57600.0f);
        EXPECT_EQ(generator.selectionB, SELECTION_AUTO);
        EXPECT_FLOAT_EQ(world.victoryStartA, 10264.32f);  // computed again
    }
}

TEST_F(GeneratorSettingsFile, AFieldOutOfRangeTakesItsStartValueAndTheOthersStay)
{
    changeEverything();
    std::vector<std::uint8_t> bytes = recordBytes();
    putInt(bytes, 0, 60);        // army A: no such army number
    putInt(bytes, 32, 9);        // terrain
    putInt(bytes, 48, 4096);     // map width
    putInt(bytes, 68, FORCETYPE_DYNAMIC);  // side B is never dynamic
    putFloat(bytes, 72, 500.0f); // victory points below the arrows' 900: computed
    putInt(bytes, 112, 0);       // selection B
    putFloat(bytes, 88, std::numeric_limits<float>::quiet_NaN());
    writeFile(bytes);
    onLoadGeneratorSettings(world);
    EXPECT_EQ(generator.notice, "Settings loaded.");
    EXPECT_EQ(world.armyA, 1);
    EXPECT_EQ(generator.terrain, SEASON_SUMMER);
    EXPECT_EQ(generator.mapWidth, 192);
    EXPECT_EQ(generator.forceTypeB, FORCETYPE_MECHANIZED);
    EXPECT_EQ(generator.selectionB, SELECTION_AUTO);
    // A NaN time of day fails the range check and takes the start value of 18000.
    EXPECT_FLOAT_EQ(generator.timeOfDay, 18000.0f);
    // Computed for 192 x 128 cells with a dynamic side A: unscaled.
    EXPECT_FLOAT_EQ(world.victoryStartA, 25920.0f);
    // The rest came through.
    EXPECT_EQ(world.armyB, 1);
    EXPECT_EQ(generator.mapHeight, 128);
    EXPECT_EQ(generator.mission, MISSION_DEFEND);
    EXPECT_EQ(generator.year, 1979);
    EXPECT_EQ(generator.airSuperiority, AIRSUP_NONE);
}

TEST_F(GeneratorSettingsFile, DamagedCombinationsTakeTheirStartValues)
{
    // A date in the gap between the eras, an army not yet in the field (the Bundeswehr
    // in 1955), an empty army slot, a sunset after the night.
    changeEverything();
    std::vector<std::uint8_t> bytes = recordBytes();
    // A year of 1962 resets both the year and the month to their start values, 1985 and 6, even
    // though the month was valid.
    putInt(bytes, 56, 1962);
    writeFile(bytes);
    onLoadGeneratorSettings(world);
    EXPECT_EQ(generator.year, 1985);
    EXPECT_EQ(generator.month, 6);

    // This is taken from the generator as the last load left it, so the year and army fixes of
    // that load are already in it.
    bytes = recordBytes();
    putInt(bytes, 56, 1955);
    // Army A is 3 and army B is 7. Army 3 reverts to 1 because of the 1955 date, and slot 7
    // reverts to 2 because it is empty. The year of 1955 itself is accepted.
    putInt(bytes, 0, 3);
    putInt(bytes, 4, 7);
    writeFile(bytes);
    onLoadGeneratorSettings(world);
    EXPECT_EQ(generator.year, 1955);
    EXPECT_EQ(world.armyA, 1);
    EXPECT_EQ(world.armyB, 2);

    bytes = recordBytes();
    // A sunset of 60000 lies past the night of 54000. Sunrise and night also go back to 7200 and
    // 57600, not just the sunset.
    putFloat(bytes, 100, 60000.0f);
    writeFile(bytes);
    onLoadGeneratorSettings(world);
    EXPECT_FLOAT_EQ(world.sunriseTime, 7200.0f);
    EXPECT_FLOAT_EQ(world.sunsetTime, 50400.0f);
    EXPECT_FLOAT_EQ(world.nightTime, 57600.0f);
}

TEST_F(GeneratorSettingsFile, AZeroVictoryPointsLoadIsComputedFromTheLoadedMapAndForces)
{
    generator.mapWidth = 256;
    generator.mapHeight = 256;
    generator.forceTypeA = FORCETYPE_ARMOR;
    generator.forceTypeB = FORCETYPE_ARMOR;
    // Zero victory points are written into the file, and the generator holds 999 before the load.
    // So the loaded zero, not the held value, is what triggers the computation.
    generator.victoryPoints = 0.0f;
    platform::BinaryWriter out;
    writeGeneratorSettings(generator, out);
    writeFile(out.bytes());
    generator.victoryPoints = 999.0f;
    onLoadGeneratorSettings(world);
    // 256 + 256 = 512 cells, 512 x 30 / 1000 x 2700 = 41472, and x 0.22 = 9123.84.
    EXPECT_FLOAT_EQ(world.victoryStartA, 512 * 30 / 1000.0f * 2700.0f * 0.22f);
}

// The file cannot be written (a folder stands in its place): the player is told, the
// program goes on and nothing else changes.
TEST_F(GeneratorSettingsFile, AFailedSaveIsReportedAndTheProgramGoesOn)
{
    // Making a subfolder inside it means the path is a non-empty directory, which no file can
    // replace. The check below confirms the folder is still there after the failed save.
    std::filesystem::create_directories(std::string(kGeneratorSettingsFile) + "/blocked");
    onSaveGeneratorSettings(world);
    EXPECT_EQ(generator.notice, "Saving the settings failed.");
    EXPECT_TRUE(std::filesystem::is_directory(kGeneratorSettingsFile));
}

}  // namespace
