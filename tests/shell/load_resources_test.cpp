// The start-up's loading of every table from the data folder, how a damaged folder stops it, and each kind of data file with a pipe or a folder in its place read as missing.
#include "database/database_words.h"
#include "database/unit_type.h"
#include "menus/campaign_map.h"
#include "menus/map_choice.h"
#include "platform/display_fixtures.h"
#include "platform/exception.h"
#include "platform/font.h"
#include "platform/resource_document.h"
#include "platform/text.h"
#include "screen/fatal_error.h"
#include "screen/sound_table.h"
#include "simulation/obstacle.h"
#include "support/bmp_writer.h"
#include "support/headless_world.h"
#include "support/pipe_guard.h"
#include "terrain/bmp_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>

namespace {

template <class Record, std::size_t N>
int recordCount(const std::array<std::unique_ptr<Record>, N>& table)
{
    int count = 0;
    for (const auto& record : table)
        count += record ? 1 : 0;
    return count;
}

// Every table that the start-up fills, filled: the path-search constants, the view, the
// labels, the terrain and shell tables, the campaign map, every database and the sounds.
void expectEveryTableFilled(const World& world)
{
    EXPECT_EQ(world.quitProgram, 0);
    EXPECT_EQ(world.pathGridDivisor, 1);
    EXPECT_EQ(world.pathSlotCount, 700);
    EXPECT_EQ(world.pathSearchMark, 10);
    EXPECT_EQ(world.obstaclePathCost[OBSTACLE_MINES], 666);
    EXPECT_EQ(world.obstaclePathCost[OBSTACLE_AT], 333);
    EXPECT_EQ(world.obstaclePathCost[OBSTACLE_WIRE], 111);
    EXPECT_FALSE(world.fontLarge.isNull());
    EXPECT_FALSE(world.font.isNull());
    EXPECT_FALSE(world.fontSmall.isNull());

    EXPECT_EQ(world.zoomSizes, (std::array<int, 10>{2, 3, 6, 12, 24, 48, 96, 192, 384, 768}));
    EXPECT_EQ(world.cellCentreOffset, 24);
    EXPECT_EQ(world.scrollMinCol, -32);
    EXPECT_EQ(world.scrollMinRow, -32);

    EXPECT_EQ(world.compassNames[8], "SW");
    EXPECT_EQ(world.formationLetters[25], "Z");
    EXPECT_EQ(world.orderCommands[51].caption, "Pop Smoke");
    EXPECT_EQ(world.temperatureFactors, (std::array<float, 5>{1.75f, 1.35f, 1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(world.colourTable[31].g, 0.75f);
    EXPECT_EQ(world.terrainTypes.name[TERRAIN_PLAIN], "Plain");
    EXPECT_EQ(world.terrainTypes.name[TERRAIN_CODE_AS_PLAIN], "Plain");

    ASSERT_NE(world.campaignMap, nullptr);
    EXPECT_EQ(world.campaignMap->active, 0);
    EXPECT_EQ(world.campaignMap->scrollX, world.windowWidth / 2);
    for (const auto& prototype : world.shellPrototypes)
        EXPECT_NE(prototype, nullptr);

    EXPECT_GT(recordCount(world.ammunition), 0);
    EXPECT_GT(recordCount(world.weaponTypes), 0);
    EXPECT_GT(recordCount(world.unitTypes), 0);
    EXPECT_GT(recordCount(world.aircraftTypes), 0);
    EXPECT_GT(recordCount(world.formationTemplates), 0);
    EXPECT_GT(recordCount(world.flightTemplates), 0);
    EXPECT_GT(recordCount(world.armies), 0);
    EXPECT_TRUE(world.eras[0].inUse());
    EXPECT_EQ(world.groupTypeOrder[0], GROUPTYPE_HQ_INF);
    EXPECT_EQ(world.groupTypeOrderAi[0], GROUPTYPE_INF_FOOT);

    EXPECT_TRUE(world.fmodSystem);
    for (const SoundTableEntry& entry : soundTableEntries())
        EXPECT_TRUE(world.soundTable[static_cast<std::size_t>(entry.id)]) << entry.file;
    EXPECT_EQ(world.useChannelGroup, 0);
    EXPECT_FALSE(world.channelGroup);
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A game folder with every resource in place, whose files a test may damage before the
// World is made in it.
class StartUpErrors : public testing::Test {
protected:
    void SetUp() override { prepareGameFolder(dir, true); }

    void replaceInFile(const std::string& file, const std::string& from, const std::string& to)
    {
        std::string text = fileText(dir.file(file));
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        dir.write(file, text.replace(at, from.size(), to));
    }

    // What the start-up says: the message it ends with, if any, then what it printed on
    // standard error (a sound it could not load, the fatal error's text).
    std::string startUpSays()
    {
        testing::internal::CaptureStderr();
        std::string failure;
        try {
            platform::DisplayWindowDescription description;
            description.size = {800, 600};
            World world(description, true);
            world.loadResources();
        } catch (const platform::Exception& error) {
            failure = error.message() + "\n";
        } catch (const FatalExit& exit) {
            failure = exit.text + "\n";
        }
        return failure + testing::internal::GetCapturedStderr();
    }

    // The message the start-up ends with: an exception's, or the fatal error's text.
    std::string startUpFailure()
    {
        platform::DisplayWindowDescription description;
        description.size = {800, 600};
        World world(description, true);
        try {
            world.loadResources();
        } catch (const platform::Exception& failure) {
            return failure.message();
        } catch (const FatalExit& exit) {
            return exit.text;
        }
        return {};
    }

    TempDir dir;
};

}  // namespace

TEST(LoadResources, FillsEveryTableFromTheDataFolder)
{
    HeadlessWorld headless;
    expectEveryTableFilled(*headless.world);
}

// The game's own data folder, once the build has generated its art and sounds.
TEST(LoadResources, TheSampleDataFolderLoadsCompletely)
{
    const std::string data = sourceDir() + "/data/";
    if (!std::filesystem::exists(data + "graphics/resources.xml") || !std::filesystem::exists(data + "sound"))
        GTEST_SKIP() << "the sample art and sounds are not generated";
    TempDir scratch;  // brings the working folder back at the end
    scratch.enter();
    std::filesystem::current_path(sourceDir());
    platform::DisplayWindowDescription description;
    description.size = {1024, 768};
    World world(description, true);
    testing::internal::CaptureStdout();  // the progress texts
    testing::internal::CaptureStderr();
    world.loadResources();
    const std::string errors = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(errors.find("FMOD error!"), std::string::npos) << errors;
    expectEveryTableFilled(world);
}

TEST(LoadResources, PanelsAndViewFollowTheWindowSize)
{
    // A 1024-pixel window leaves an 880-pixel viewport: panels centre on (440, 384).
    HeadlessWorld headless(1024, 768);
    const World& world = *headless.world;
    EXPECT_EQ(world.viewportWidth, 880);
    EXPECT_EQ(world.fireSupportPanelX, 130);
    EXPECT_EQ(world.fireSupportPanelY, 184);
    EXPECT_EQ(world.orderOfBattlePanelX, 180);
    EXPECT_EQ(world.orderOfBattlePanelY, 149);
    struct Box {
        const char* name;
        platform::Rect actual;
        platform::Rect expected;
    };
    const Box boxes[] = {
        {"fire missions", world.fireMissionListBox, {140, 234, 290, 514}},
        {"flights", world.flightListBox, {440, 234, 690, 514}},
        {"order of battle", world.orderOfBattleListBox, {190, 199, 630, 599}},
        {"scenario list", world.scenarioListBox, {200, 100, 400, 718}},
        {"specification panel", world.specsPanel, {140, 134, 740, 634}},
        {"weapons", world.specsWeaponBox, {425, 189, 600, 279}},
        {"ammunition", world.specsAmmoBox, {620, 189, 725, 279}},
        {"armour button", world.specsArmourButton, {160, 464, 390, 479}},
    };
    for (const Box& box : boxes)
        EXPECT_EQ(box.actual, box.expected) << box.name;
    EXPECT_EQ(world.fireMissionListRows, 18);
    EXPECT_EQ(world.flightListRows, 18);
    EXPECT_EQ(world.orderOfBattleListRows, 26);
    for (int rowHeight : {world.fireMissionRowHeight, world.flightRowHeight, world.orderOfBattleRowHeight,
                          world.scenarioListRowHeight})
        EXPECT_EQ(rowHeight, 15);
}

TEST(LoadResources, LabelTablesHoldTheirTextsByValue)
{
    HeadlessWorld headless;
    const World& world = *headless.world;
    struct Label {
        const std::string& actual;
        const char* expected;
    };
    const Label labels[] = {
        {world.compassNames[0], ""},
        {world.compassNames[1], "W"},
        {world.compassNames[4], "E"},
        {world.compassNames[7], "SE"},
        {world.missionNames[1], "Advance"},
        {world.missionNames[3], "Defend"},
        {world.seasonNames[0], ""},
        {world.seasonNames[6], "Barren"},
        {world.objectiveDensityNames[3], "Very high"},
        {world.dayPhaseNames[3], "Night"},
        {world.visibilityNames[0], "Max"},
        {world.temperatureNames[2], "Temperate"},
        {world.windStrengthNames[3], "Strong"},
        {world.groundConditionNames[1], "Fair"},
        {world.monthNames[1], "January"},
        {world.monthNames[12], "December"},
        {world.forceTypeNames[3], "Dynamic"},
        {world.defenceNames[2], "Dug-in+Fortified"},
        {world.armourFaceNames[HIT_FACE_FRONT_HULL], "Front hull"},
        {world.armourFaceNames[HIT_FACE_LEFT_TURRET], "Left turret"},
        {world.armourFaceNames[HIT_FACE_SLIT], "Slit"},
        {world.damageTypeNames[2], "CE [T]"},
        {world.damageTypeNames[4], "Dual Purpose ICM"},
        {world.damageTypeNames[8], "Chemical"},
        {world.artilleryAmmoShortNames[1], "DPICM"},
        {world.artilleryAmmoShortNames[5], "Chemical"},
        {world.formationLetters[0], "A"},
    };
    for (const Label& label : labels)
        EXPECT_EQ(label.actual, label.expected);
}

TEST(LoadResources, ColourTableFromEntry6)
{
    HeadlessWorld headless;
    const World& world = *headless.world;
    struct Entry {
        int index;
        platform::Colorf colour;
    };
    const Entry entries[] = {
        {6, {1.0f, 1.0f, 1.0f, 1.0f}},     {7, {0.0f, 0.56f, 0.88f, 1.0f}},  {8, {0.86f, 0.17f, 0.1f, 1.0f}},
        {12, {0.86f, 0.47f, 0.4f, 1.0f}},  {17, {0.0f, 0.0f, 1.0f, 1.0f}},   {19, {1.0f, 0.75f, 0.0f, 1.0f}},
        {23, {0.75f, 0.5f, 1.0f, 1.0f}},   {24, {0.25f, 0.7f, 0.9f, 1.0f}},  {27, {0.12f, 0.56f, 1.0f, 1.0f}},
        {30, {1.0f, 0.0f, 1.0f, 1.0f}},    {31, {0.0f, 0.75f, 0.0f, 1.0f}},
    };
    for (const Entry& entry : entries)
        EXPECT_EQ(world.colourTable[static_cast<std::size_t>(entry.index)], entry.colour) << entry.index;
    // The battle screen's own entries are not touched.
    EXPECT_EQ(world.colourTable[5], platform::Colorf());
}

TEST_F(StartUpErrors, AMissingDatabaseFileIsNamed)
{
    std::filesystem::remove(dir.file("data/xml/units.xml"));
    EXPECT_EQ(startUpFailure(), "Resource document data/xml/units.xml could not be opened: data/xml/units.xml "
                                "cannot be read: No such file or directory");
}

TEST_F(StartUpErrors, AMissingSpriteDocumentIsNamed)
{
    std::filesystem::remove(dir.file("data/graphics/resources_custom.xml"));
    EXPECT_EQ(startUpFailure(), "Resource document data/graphics/resources_custom.xml could not be opened: "
                                "data/graphics/resources_custom.xml cannot be read: No such file or directory");
}

// A folder or a device where a database or sprite document belongs stops the start-up as
// a missing document does, before anything is parsed: a parser that took a folder's size
// for its bytes would ask for more memory than there is.
TEST_F(StartUpErrors, ADocumentThatIsNoRegularFileIsTakenAsUnreadable)
{
    for (const std::string document : {"data/xml/units.xml", "data/graphics/resources.xml"}) {
        const std::string path = dir.file(document);
        const std::string text = fileText(path);
        std::filesystem::remove(path);
        const std::string notOpened = "Resource document " + document + " could not be opened: " + document;
        std::filesystem::create_directory(path);
        EXPECT_EQ(startUpFailure(), notOpened + " cannot be read: Is a directory") << "a folder";
        std::filesystem::remove(path);
        std::filesystem::create_symlink("/dev/null", path);
        EXPECT_EQ(startUpFailure(), notOpened + " cannot be read: Not a regular file") << "a device";
        std::filesystem::remove(path);
        dir.write(document, text);
    }
}

// Every kind of file of the data folder, with a pipe or a folder in its place, is taken
// as missing by the code that reads it: the game says what it says of a missing file
// there, or falls back as it does then, and never waits on the pipe for a writer. Where
// its message, or its line on standard error, gives why the file could not be read (%1),
// that is the read's own reason.
// Each is read first as it is, to show that its reader reads that very file.
TEST_F(StartUpErrors, APipeOrAFolderInAFilesPlaceIsAMissingFile)
{
    const std::string sound = std::string("data/sound/") + soundTableEntries()[0].file;
    const std::string font = "data/gui/face.ttf";
    const std::string mapImage = "data/map/height/plain.bmp";
    const std::string mapListXml = R"(<resources><section name="1"><string name="name" value="Plain"/>)"
                                   R"(<string name="heightFile" value="plain.bmp"/></section></resources>)";
    std::filesystem::copy_file(platform::kDejaVuSansCondensedFile, dir.file(font));
    dir.write(mapImage, bmp_writer::bmp24(8, 8, [](int, int) { return Rgb{0, 0, 0}; }));
    dir.write(kMapListFile, mapListXml);
    const auto window = offscreenWindow(64, 64);
    const auto fontSays = [&] {
        try {
            platform::Font(window->getGC(), font, 15);
        } catch (const platform::Exception& error) {
            return error.message();
        }
        return std::string();
    };
    const auto mapListSays = [&] {
        const platform::ResourceDocument list = platform::ResourceDocument::fromText(mapListXml, "maps.xml");
        testing::internal::CaptureStderr();
        const std::size_t listed = readMapList(list, 8, 8).size();
        return std::to_string(listed) + " maps listed\n" + testing::internal::GetCapturedStderr();
    };
    const auto mapListDocumentSays = [&] {
        testing::internal::CaptureStderr();
        const bool opened = openMapList() != nullptr;
        return std::string(opened ? "a map list\n" : "no map list\n") + testing::internal::GetCapturedStderr();
    };
    const auto mapSetUpSays = [&] {
        BmpImage image;
        testing::internal::CaptureStderr();
        const std::string message = readBmpImage(mapImage, image);
        return message + "\n" + testing::internal::GetCapturedStderr();
    };
    const auto fmodError = [](FMOD_RESULT result) {
        return "FMOD error! (" + std::to_string(static_cast<int>(result)) + ") " + FMOD_ErrorString(result) + "\n";
    };
    struct DataFile {
        const char* kind;
        std::string path;
        std::function<std::string()> read;  // what the game makes of the file
        std::string missing;                // ... when it is not there; %1: why it could not be read
    };
    const auto said = [](const DataFile& file, const char* reason) {
        return platform::format(file.missing, file.path + " cannot be read: " + reason);
    };
    const DataFile files[] = {
        {"a sprite image", "data/graphics/marker.png", [&] { return startUpSays(); },
         "Cannot load the image data/graphics/marker.png: %1\n"},
        {"a database", "data/xml/units.xml", [&] { return startUpSays(); },
         "Resource document data/xml/units.xml could not be opened: %1\n"},
        {"a sprite document", "data/graphics/resources.xml", [&] { return startUpSays(); },
         "Resource document data/graphics/resources.xml could not be opened: %1\n"},
        // The first entry's distances and loop mode cannot be set on the empty sound either.
        {"a sound", sound, [&] { return startUpSays(); },
         fmodError(FMOD_ERR_FILE_NOTFOUND) + fmodError(FMOD_ERR_INVALID_HANDLE) + fmodError(FMOD_ERR_INVALID_HANDLE)},
        {"the GUI theme", "data/gui/GUITheme/theme.css", [&] { return startUpSays(); }, "Not themes found: %1\n"},
        {"a font", font, fontSays, "Cannot open the font " + font + " (" + font + "): %1"},
        {"a map's height image in the map list", mapImage, mapListSays,
         "0 maps listed\nThe map list stops at map 1, \"Plain\": %1\n"},
        {"the map list", kMapListFile, mapListDocumentSays,
         "no map list\nThe map list is empty: Resource document " + std::string(kMapListFile) +
             " could not be opened: %1\n"},
        {"a map's height image at a battle's set-up", mapImage, mapSetUpSays,
         "The map image \"" + mapImage + "\" cannot be opened.\nThe battle's map is not loaded: %1\n"},
    };
    for (const DataFile& file : files) {
        const std::string content = fileText(dir.file(file.path));
        EXPECT_NE(file.read(), said(file, "No such file or directory")) << file.kind << " as it is";
        std::filesystem::remove(file.path);
        EXPECT_EQ(file.read(), said(file, "No such file or directory")) << file.kind << " missing";

        ASSERT_EQ(::mkfifo(file.path.c_str(), 0644), 0) << file.kind;
        std::string read;
        EXPECT_TRUE(finishesWithoutWaitingOn(file.path, [&] { read = file.read(); })) << file.kind << ": a pipe";
        EXPECT_EQ(read, said(file, "Not a regular file")) << file.kind << ": a pipe";
        std::filesystem::remove(file.path);

        std::filesystem::create_directory(file.path);
        EXPECT_EQ(file.read(), said(file, "Is a directory")) << file.kind << ": a folder";
        std::filesystem::remove(file.path);
        dir.write(file.path, content);
    }
}

// A database that does not parse stops the start-up naming the file, the line and column
// where its reading stopped (counted here from the edit) and the parser's reason.
TEST_F(StartUpErrors, AMalformedDatabaseFileIsNamedWithWhereItsReadingStopped)
{
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        int column;  // how many characters past the edit's first the parser stops
        const char* reason;
    };
    const Case cases[] = {
        {"data/xml/eras.xml", "</resources>", "</section>", 2,
         "Start-end tags mismatch; </section> does not close the <resources> opened at line 3"},
        {"data/xml/units.xml", "name=\"maxSpeed\" value=", "name=\"maxSpeed\" value", 22,
         "Error parsing element attribute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = fileText(dir.file(c.file));
        replaceInFile(c.file, c.from, c.to);
        const std::size_t at = text.find(c.from);
        const std::size_t lineStart = text.rfind('\n', at) + 1;
        const auto line = std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1;
        EXPECT_EQ(startUpFailure(),
                  platform::format("Resource document %1 could not be read past line %2, column %3: %4", c.file,
                                   static_cast<int>(line), static_cast<int>(at - lineStart) + 1 + c.column, c.reason));
        dir.write(c.file, text);
    }
}

// A unit type that lost its end tag or its start tag, or a comment that lost its "-->", stops
// the start-up where the parser finds the nesting broken, often far below; the message names
// the line where the player mends the file: the unit type left open and the line where it
// opened, the end tag that has no start tag, or the comment and the line where it opened.
TEST_F(StartUpErrors, ADamagedDatabaseIsNamedWhereItIsMended)
{
    const std::string file = "data/xml/units.xml";
    const std::string text = fileText(dir.file(file));
    const auto lineOf = [&](std::size_t at) {
        return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1);
    };
    const std::size_t opened2 = text.find("  <section name=\"2\">\n");
    const std::size_t closed2 = text.find("  </section>\n", opened2);
    const std::size_t opened63 = text.find("  <section name=\"63\">\n");
    const std::size_t comment63 = text.rfind("  <!--", opened63);
    const std::size_t closed63 = text.find("  </section>\n", opened63);
    const std::size_t lastCommentEnd = text.rfind(" -->");
    const std::size_t rootEnd = text.rfind("</resources>");
    for (const std::size_t at : {opened2, closed2, opened63, comment63, closed63, lastCommentEnd, rootEnd})
        ASSERT_NE(at, std::string::npos);
    const auto eraseLine = [](std::string& damaged, std::size_t at) {
        damaged.erase(at, damaged.find('\n', at) + 1 - at);
    };
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        std::string said;
    };
    const Case cases[] = {
        {"a unit type's end tag lost", [&](std::string& damaged) { eraseLine(damaged, closed2); },
         platform::format("line %1, column 3: Start-end tags mismatch; the <section name=\"2\"> opened at line %2 is "
                          "not closed",
                          lineOf(rootEnd) - 1, lineOf(opened2))},
        {"a unit type's end tag misspelt", [&](std::string& damaged) { damaged.replace(closed2 + 4, 7, "sectoin"); },
         platform::format("line %1, column 5: Start-end tags mismatch; </sectoin> does not close the <section "
                          "name=\"2\"> opened at line %2",
                          lineOf(closed2), lineOf(opened2))},
        {"a unit type's start tag lost", [&](std::string& damaged) { eraseLine(damaged, opened63); },
         platform::format("line %1, column 5: Start-end tags mismatch; the </section> at line %1 has no start tag",
                          lineOf(closed63) - 1)},
        {"the \"-->\" of the comment before a unit type lost",
         [&](std::string& damaged) { damaged.erase(damaged.find(" -->", comment63), 4); },
         platform::format("line %1, column 5: Start-end tags mismatch; the comment opened at line %2 is not closed",
                          lineOf(closed63), lineOf(comment63))},
        {"the last comment open to the end", [&](std::string& damaged) { damaged.erase(lastCommentEnd, 4); },
         platform::format("line %1, column 13: Error parsing comment; the comment opened at line %2 is not closed",
                          lineOf(rootEnd), lineOf(text.rfind("<!--")))},
    };
    for (const Case& c : cases) {
        std::string damaged = text;
        c.damage(damaged);
        dir.write(file, damaged);
        EXPECT_EQ(startUpFailure(), "Resource document " + file + " could not be read past " + c.said) << c.what;
    }
}

TEST_F(StartUpErrors, ABrokenRecordEndsWithTheDatabaseError)
{
    replaceInFile("data/xml/weapons.xml", R"(name="aimDelay")", R"(name="aimingDelay")");
    EXPECT_EQ(startUpFailure(), "DATABASE ERROR: Resource 1/aimDelay in weapons.xml, missing data!");
}

// A number beyond its range, which would leave every battle's save unresumable or
// overflow a cost sum, stops the start-up where it enters, named by record and key.
TEST_F(StartUpErrors, ANumberOutOfRangeIsNamedWhereItEnters)
{
    struct Case {
        const char* file;
        const char* key;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"eras.xml", "infantryVulnerability", "-1", "1/infantryVulnerability in eras.xml"},
        {"eras.xml", "artilleryAdjustRadius", "1e30", "1/artilleryAdjustRadius in eras.xml"},
        {"eras.xml", "unknownArmorCE", "99999999999", "1/unknownArmorCE in eras.xml"},
        {"units.xml", "maxSpeedReverse", "1e30", "1/maxSpeedReverse in units.xml"},
        {"aircraft.xml", "maxSpeed", "1e300", "1/maxSpeed in aircraft.xml"},
        {"ammunition.xml", "maxRange", "1e300", "1/maxRange in ammunition.xml"},
        {"units.xml", "weapon1Ammo1NumPerWeapon", "99999999999", "1/weapon1Ammo1NumPerWeapon in units.xml"},
    };
    for (const Case& c : cases) {
        const std::string file = std::string("data/xml/") + c.file;
        const std::string text = fileText(dir.file(file));
        const std::string field = std::string("name=\"") + c.key + "\" value=\"";
        const std::size_t at = text.find(field);
        ASSERT_NE(at, std::string::npos) << c.key;
        const std::size_t value = at + field.size();
        std::string damaged = text;
        dir.write(file, damaged.replace(value, text.find('"', value) - value, c.value));
        EXPECT_EQ(startUpFailure(), std::string("DATABASE ERROR: Resource ") + c.message + ", invalid data!");
        dir.write(file, text);
    }
}

TEST_F(StartUpErrors, AMissingMuzzleFlashSpriteIsNamed)
{
    replaceInFile("data/graphics/resources.xml", R"(name="muzzle_small")", R"(name="muzzle_tiny")");
    EXPECT_EQ(startUpFailure(), "Resource not found: muzzle_small (in data/graphics/resources.xml)");
}
