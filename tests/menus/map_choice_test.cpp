// Tests of the map choice screen: the map list (one that cannot be had, or a map image it cannot read, named on standard error), placing the battle area, Done, paging, a missing thumbnail and the drawn picture.
#include "menus/map_choice.h"

#include "menus/default_scenario.h"
#include "menus/force_mix.h"
#include "platform/display_fixtures.h"
#include "platform/input.h"
#include "platform/push_button.h"
#include "platform/resource_document.h"
#include "shell/game_modes.h"
#include "support/bmp_writer.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// One section of a test map list; an empty file name leaves its key out, a thumbnail
// size of 0 the sprite.
struct MapSection {
    int number;
    std::string name;
    std::string heightFile;
    std::string terrainFile;
    platform::Size thumbnail{};
};

std::string mapListXml(const std::vector<MapSection>& sections)
{
    std::string xml = "<resources>\n";
    for (const MapSection& s : sections) {
        xml += "<section name=\"" + std::to_string(s.number) + "\">\n";
        if (!s.name.empty())
            xml += "  <string name=\"name\" value=\"" + s.name + "\"/>\n";
        if (!s.heightFile.empty())
            xml += "  <string name=\"heightFile\" value=\"" + s.heightFile + "\"/>\n";
        if (!s.terrainFile.empty())
            xml += "  <string name=\"terrainFile\" value=\"" + s.terrainFile + "\"/>\n";
        if (s.thumbnail.width > 0)
            xml += "  <sprite name=\"thumbnailSprite\" value=\"t" + std::to_string(s.number) +
                   "\" file=\"../graphics/thumbnails/t" + std::to_string(s.number) + ".png\" origin=\"center\"/>\n";
        xml += "</section>\n";
    }
    return xml + "</resources>\n";
}

// The map choice of a 1024 x 768 window (thumbnail point (637, 359)) with a battle area
// of 64 x 32 cells, over map images and a list the test writes.
class MapChoice : public testing::Test {
protected:
    static World& prepared(HeadlessWorld& headless)
    {
        World& world = *headless.world;
        world.prepareMainLoop();
        world.mapWidth = 64;
        world.mapHeight = 32;
        return world;
    }

    // A BMP header of the size under data/map/height or data/map/terrain.
    void image(const std::string& folder, const std::string& file, int width, int height, int bits = 24)
    {
        headless.dir.write("data/map/" + folder + "/" + file, bmp_writer::header(width, height, bits, 0));
    }

    void writeList(const std::vector<MapSection>& sections)
    {
        headless.dir.write("data/map/maps.xml", mapListXml(sections));
        for (const MapSection& s : sections) {
            if (s.thumbnail.width > 0)
                writePng(headless.dir.file("data/graphics/thumbnails/t" + std::to_string(s.number) + ".png"),
                         s.thumbnail, kThumbnailColour);
        }
    }

    std::vector<MapInfo> readList() const
    {
        const platform::ResourceDocument list(headless.dir.file("data/map/maps.xml"));
        return readMapList(list, world.mapWidth, world.mapHeight);
    }

    void releaseAt(int x, int y, int button = platform::MOUSE_LEFT)
    {
        world.mouseX = x;
        world.mouseY = y;
        platform::InputEvent event;
        event.id = button;
        map.onMouseUp(event);
    }

    // Map 1: 128 x 64 cells with a thumbnail of 256 x 128 (box 509..765 x 295..423).
    void oneMap()
    {
        image("height", "valley.bmp", 128, 64);
        image("terrain", "valley.bmp", 128, 64, 8);
        writeList({{1, "Valley", "valley.bmp", "valley.bmp", {256, 128}}});
        map.loadMapList();
    }

    static constexpr platform::Colorf kThumbnailColour{0.0f, 0.8f, 0.0f, 1.0f};

    HeadlessWorld headless{1024, 768};
    World& world = prepared(headless);
    MenuMap& map = *world.menuMap;
};

TEST_F(MapChoice, TheListEndsAtTheFirstGapOrMissingHeightImage)
{
    image("height", "a.bmp", 100, 100);
    writeList({{1, "One", "a.bmp", ""}, {2, "Two", "a.bmp", ""}, {4, "Four", "a.bmp", ""}});
    std::vector<MapInfo> maps = readList();
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[1].name, "Two");

    writeList({{1, "One", "a.bmp", ""}, {2, "Gone", "missing.bmp", ""}, {3, "Three", "a.bmp", ""}});
    EXPECT_EQ(readList().size(), 1u);
    writeList({{1, "One", "a.bmp", ""}, {2, "", "a.bmp", ""}, {3, "Three", "a.bmp", ""}});
    EXPECT_EQ(readList().size(), 1u);

    // A height image too short for its header counts as one that does not open.
    headless.dir.write("data/map/height/short.bmp", bmp_writer::header(100, 100, 24, 0).substr(0, 29));
    writeList({{1, "One", "a.bmp", ""}, {2, "Short", "short.bmp", ""}, {3, "Three", "a.bmp", ""}});
    EXPECT_EQ(readList().size(), 1u);
}

// A height image that ends the list is named on standard error with why, in one line; the
// list's own end (a gap in the numbers, a section without a name) says nothing.
TEST_F(MapChoice, AHeightImageThatEndsTheListIsNamedWithTheReason)
{
    image("height", "a.bmp", 100, 100);
    headless.dir.write("data/map/height/short.bmp", bmp_writer::header(100, 100, 24, 0).substr(0, 29));
    std::filesystem::create_directories(headless.dir.file("data/map/height/folder.bmp"));
    struct Case {
        MapSection second;
        std::string said;
    };
    const Case cases[] = {
        {{3, "Three", "a.bmp", ""}, ""},
        {{2, "", "a.bmp", ""}, ""},
        {{2, "Folder", "folder.bmp", ""},
         "The map list stops at map 2, \"Folder\": data/map/height/folder.bmp cannot be read: Is a directory\n"},
        {{2, "Gone", "gone.bmp", ""},
         "The map list stops at map 2, \"Gone\": data/map/height/gone.bmp cannot be read: No such file or "
         "directory\n"},
        {{2, "Short", "short.bmp", ""},
         "The map list stops at map 2, \"Short\": data/map/height/short.bmp is too short for a BMP header\n"},
    };
    for (const Case& c : cases) {
        writeList({{1, "One", "a.bmp", ""}, c.second, {c.second.number + 1, "After", "a.bmp", ""}});
        testing::internal::CaptureStderr();
        const std::vector<MapInfo> maps = readList();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.second.name;
        EXPECT_EQ(maps.size(), 1u) << c.second.name;
    }
}

// A map list that cannot be read or parsed leaves the map choice empty with its notice and
// the ready-made scenario without a map; either way standard error names the file and
// why, in one line.
TEST_F(MapChoice, AMapListThatCannotBeHadIsNamedWithTheReason)
{
    const std::string list = headless.dir.file(kMapListFile);
    const std::string empty = std::string("The map list is empty: Resource document ") + kMapListFile;
    const std::string unread = empty + " could not be opened: " + kMapListFile + " cannot be read: ";
    struct Case {
        const char* what;
        std::function<void()> putInPlace;
        std::string said;  // the line's start
    };
    const Case cases[] = {
        {"no list", [] {}, unread + "No such file or directory\n"},
        {"a folder", [&] { std::filesystem::create_directories(list); }, unread + "Is a directory\n"},
        {"a broken list", [&] { headless.dir.write(kMapListFile, "<resources><section name=\"1\">"); },
         empty + " could not be read past line 1, column 29: Start-end tags mismatch; the <section name=\"1\"> "
                 "opened at line 1 is not closed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(list);
        c.putInPlace();
        testing::internal::CaptureStderr();
        map.loadMapList();
        const std::string screenSaid = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(map.maps.empty());
        EXPECT_EQ(map.notice, kNoMapList);
        testing::internal::CaptureStderr();
        EXPECT_EQ(prepareDefaultScenario(world), kNoMapList);
        const std::string scenarioSaid = testing::internal::GetCapturedStderr();
        for (const std::string& said : {screenSaid, scenarioSaid}) {
            EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
    }
}

// A terrain image the list cannot read leaves the map without terrain, as one of another
// size does, and is named on standard error with why in one line; a map without a
// terrain image in the list, or with one of another size, says nothing.
TEST_F(MapChoice, ATerrainImageThatCannotBeReadIsNamedWithTheReason)
{
    image("height", "h.bmp", 128, 64);
    image("terrain", "same.bmp", 128, 64);
    image("terrain", "other.bmp", 128, 65);
    headless.dir.write("data/map/terrain/short.bmp", bmp_writer::header(128, 64, 24, 0).substr(0, 29));
    std::filesystem::create_directories(headless.dir.file("data/map/terrain/folder.bmp"));
    struct Case {
        std::string terrainFile;
        std::string listed;  // the map's terrain image as listed
        std::string said;
    };
    const std::string leftOut = "The map list leaves out the terrain image of map 1, \"Plain\": data/map/terrain/";
    const Case cases[] = {
        {"same.bmp", "data/map/terrain/same.bmp", ""},
        {"other.bmp", "", ""},
        {"", "", ""},
        {"folder.bmp", "", leftOut + "folder.bmp cannot be read: Is a directory\n"},
        {"gone.bmp", "", leftOut + "gone.bmp cannot be read: No such file or directory\n"},
        {"short.bmp", "", leftOut + "short.bmp is too short for a BMP header\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terrainFile);
        writeList({{1, "Plain", "h.bmp", c.terrainFile}});
        testing::internal::CaptureStderr();
        const std::vector<MapInfo> maps = readList();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        ASSERT_EQ(maps.size(), 1u);
        EXPECT_EQ(maps[0].terrainFile, c.listed);
    }
}

TEST_F(MapChoice, EachMapHasItsNameItsImagesAndWhetherTheAreaFits)
{
    image("height", "h.bmp", 128, 64, 24);
    image("terrain", "same.bmp", 128, 64, 8);
    image("terrain", "other.bmp", 128, 65, 24);
    image("height", "exact.bmp", 64, 32, 8);
    image("height", "narrow.bmp", 63, 200);
    image("height", "topdown.bmp", 200, -200);
    writeList({{1, "databaseerror", "h.bmp", "same.bmp"},
               {2, "Other terrain", "h.bmp", "other.bmp"},
               {3, "No terrain", "h.bmp", "none.bmp"},
               {4, "Exact", "exact.bmp", ""},
               {5, "Narrow", "narrow.bmp", ""},
               {6, "Top down", "topdown.bmp", ""}});
    const std::vector<MapInfo> maps = readList();
    ASSERT_EQ(maps.size(), 6u);
    EXPECT_EQ(maps[0].name, "");
    EXPECT_EQ(maps[0].heightFile, "data/map/height/h.bmp");
    EXPECT_EQ(maps[0].terrainFile, "data/map/terrain/same.bmp");
    EXPECT_EQ(maps[0].heightBits, 24);
    EXPECT_EQ(maps[0].terrainBits, 8);
    EXPECT_EQ(maps[0].width, 128);
    EXPECT_EQ(maps[0].height, 64);
    for (std::size_t i : {1u, 2u, 3u}) {
        EXPECT_EQ(maps[i].terrainFile, "") << maps[i].name;
        EXPECT_EQ(maps[i].terrainBits, 0) << maps[i].name;
    }
    const bool bigEnough[] = {true, true, true, true, false, false};
    for (std::size_t i = 0; i < maps.size(); ++i)
        EXPECT_EQ(maps[i].bigEnough != 0, bigEnough[i]) << maps[i].name;
    EXPECT_EQ(maps[5].height, -200);
}

TEST_F(MapChoice, AClickOnTheThumbnailPlacesTheBattleAreaInsideTheMap)
{
    oneMap();
    ASSERT_EQ(map.maps.size(), 1u);
    releaseAt(700, 359);  // the thumbnail before a map is selected: nothing
    EXPECT_EQ(map.locationCol, -1);
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 3);
    ASSERT_EQ(map.selectedMap, 0);
    ASSERT_FALSE(map.thumbnail.isNull());
    EXPECT_EQ(map.thumbnailBox(), (platform::Rect{509, 295, 765, 423}));

    const struct {
        int x;
        int y;
        int col;
        int row;
    } clicks[] = {
        {637, 359, 32, 16},  // the middle
        {509, 295, 0, 0},    // the top-left corner: flush with the image's edges
        {520, 300, 0, 0},
        {765, 423, 64, 32},  // the bottom-right corner: never past width - 64, height - 32
        {700, 420, 63, 32},
        {600, 330, 13, 1},
    };
    for (const auto& c : clicks) {
        releaseAt(c.x, c.y);
        EXPECT_EQ(map.locationCol, c.col) << c.x << "," << c.y;
        EXPECT_EQ(map.locationRow, c.row) << c.x << "," << c.y;
    }
    EXPECT_EQ(map.chosenWidth, 128);
    EXPECT_EQ(map.chosenHeight, 64);
    EXPECT_EQ(map.chosenHeightFile, "data/map/height/valley.bmp");
    EXPECT_EQ(map.chosenTerrainFile, "data/map/terrain/valley.bmp");
    EXPECT_EQ(map.chosenHeightBits, 24);
    EXPECT_EQ(map.chosenTerrainBits, 8);

    releaseAt(400, 600);  // outside the list and the thumbnail
    EXPECT_EQ(map.locationCol, 13);
    releaseAt(10, 10, platform::MOUSE_RIGHT);
    EXPECT_EQ(map.locationCol, -1);
    EXPECT_EQ(map.locationRow, -1);
}

TEST_F(MapChoice, DoneNeedsALocationAndOpensTheForceMix)
{
    oneMap();
    map.onDone();
    EXPECT_EQ(world.nextScreen, 0);
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 3);
    releaseAt(637, 359);
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 3);  // the same map again: the area goes
    map.onDone();
    EXPECT_EQ(world.nextScreen, 0);

    releaseAt(637, 359);
    map.onDone();
    EXPECT_EQ(world.nextScreen, SCREEN_FORCE_MIX);
    EXPECT_EQ(world.chosenMap.heightFilePath, "data/map/height/valley.bmp");
    EXPECT_EQ(world.chosenMap.terrainFilePath, "data/map/terrain/valley.bmp");
    EXPECT_EQ(world.chosenMap.windowColumn, 32);
    EXPECT_EQ(world.chosenMap.windowRow, 16);
    EXPECT_TRUE(map.maps.empty());
    EXPECT_TRUE(map.thumbnail.isNull());
    EXPECT_FALSE(map.doneButton->isVisible());
    EXPECT_TRUE(world.menuDifficulty->doneButton->isVisible());
}

TEST_F(MapChoice, AMapOfExactlyTheAreaIsPlacedAtItsCornerAndASmallerOneNowhere)
{
    image("height", "exact.bmp", 64, 32);
    image("height", "small.bmp", 64, 31);
    writeList({{1, "Exact", "exact.bmp", "", {512, 256}}, {2, "Small", "small.bmp", "", {128, 62}}});
    map.loadMapList();
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 3);
    for (const platform::Point p : {platform::Point{637, 359}, platform::Point{381, 231}, platform::Point{893, 487}}) {
        releaseAt(p.x, p.y);
        EXPECT_EQ(map.locationCol, 0);
        EXPECT_EQ(map.locationRow, 0);
    }
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 18);
    ASSERT_EQ(map.selectedMap, 1);
    releaseAt(637, 359);
    EXPECT_EQ(map.locationCol, -1);
    map.onDone();
    EXPECT_EQ(world.nextScreen, 0);
}

TEST_F(MapChoice, FortyMapsArePagedThirtyFourRowsAtATime)
{
    image("height", "a.bmp", 100, 100);
    std::vector<MapSection> sections;
    for (int n = 1; n <= 40; ++n)
        sections.push_back({n, "Map " + std::to_string(n), "a.bmp", ""});
    writeList(sections);
    map.loadMapList();
    ASSERT_EQ(map.visibleRows, 34);
    EXPECT_TRUE(map.downButton->isVisible());
    EXPECT_FALSE(map.upButton->isVisible());

    // The list's bottom edge lies in row 35 of 34.
    releaseAt(map.listBox[0] + 20, map.listBox[3]);
    EXPECT_EQ(map.selectedMap, -1);
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 500);
    EXPECT_EQ(map.selectedMap, 33);

    map.onDown();
    EXPECT_EQ(map.firstRow, 34);
    EXPECT_TRUE(map.upButton->isVisible());
    EXPECT_FALSE(map.downButton->isVisible());
    map.onDown();
    EXPECT_EQ(map.firstRow, 34);
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 5 * 15 + 3);
    EXPECT_EQ(map.selectedMap, 39);
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 6 * 15 + 3);  // below the last map
    EXPECT_EQ(map.selectedMap, 39);
    map.onUp();
    EXPECT_EQ(map.firstRow, 0);
    EXPECT_FALSE(map.upButton->isVisible());
}

TEST_F(MapChoice, AMissingThumbnailLeavesAStandInOfTheMapsShape)
{
    image("height", "wide.bmp", 128, 64);
    writeList({{1, "Wide", "wide.bmp", ""}});
    map.loadMapList();
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 3);
    EXPECT_TRUE(map.thumbnail.isNull());
    EXPECT_EQ(map.thumbnailSize(), (platform::Size{512, 256}));
    releaseAt(637, 359);
    EXPECT_EQ(map.locationCol, 32);
    EXPECT_EQ(map.locationRow, 16);
}

TEST_F(MapChoice, WithoutAMapListOnlyMainMenuLeads)
{
    map.loadMapList();
    EXPECT_TRUE(map.maps.empty());
    EXPECT_EQ(map.notice, "There is no map list (data/map/maps.xml).");
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 3);
    map.onDone();
    EXPECT_EQ(world.nextScreen, 0);
    world.screen = SCREEN_MAP_CHOICE;
    world.drawMenus();
    map.onMainMenu();
    EXPECT_EQ(world.nextScreen, SCREEN_MAIN_MENU);
    EXPECT_FALSE(map.mainMenuButton->isVisible());
    EXPECT_TRUE(world.generateScenarioButton->isVisible());
}

// The off-screen picture: the thumbnail centred on its point, the battle area over it.
TEST_F(MapChoice, TheThumbnailAndTheAreaAreDrawn)
{
    oneMap();
    world.screen = SCREEN_MAP_CHOICE;
    releaseAt(map.listBox[0] + 20, map.listBox[1] + 3);
    world.mouseX = 0;
    world.mouseY = 0;
    world.drawMenus();
    EXPECT_TRUE(pixelNear(world.gc.readPixel(511, 297), 0, 204, 0));
    EXPECT_TRUE(pixelNear(world.gc.readPixel(763, 421), 0, 204, 0));
    EXPECT_TRUE(pixelNear(world.gc.readPixel(507, 297), 0, 0, 0));

    releaseAt(637, 359);
    world.mouseX = 0;
    world.mouseY = 0;
    world.drawMenus();
    // The area (573..701 x 327..391) is filled with a translucent grey.
    const platform::Pixel inside = world.gc.readPixel(640, 360);
    EXPECT_GT(inside.r, 40);
    EXPECT_LT(inside.g, 204);
    EXPECT_TRUE(pixelNear(world.gc.readPixel(520, 360), 0, 204, 0));
}

}  // namespace
