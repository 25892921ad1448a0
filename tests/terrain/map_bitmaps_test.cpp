// Tests of the map loaded from its images: heights, rows at any width, terrain colours, steep cells, buildings, paving and refused images.
#include "terrain/map_bitmaps.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "shell/world.h"
#include "support/bmp_writer.h"
#include "support/temp_dir.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <vector>

using bmp_writer::bmp24;
using bmp_writer::bmp8;
using bmp_writer::heightColour;

namespace {

constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb FIELD{255, 255, 0};
constexpr Rgb FOREST{0, 195, 0};
constexpr Rgb WATER{0, 0, 255};
constexpr Rgb ROAD{64, 64, 64};
constexpr Rgb TOWN_SPARSE{220, 0, 0};   // density class 2, 50 %
constexpr Rgb TOWN_CENTRE{150, 0, 0};   // density class 4, 50 %

std::string flatHeights(int width, int height)
{
    return bmp8(width, height, [](int, int) { return std::uint8_t{0}; });
}

class MapBitmaps : public testing::Test {
protected:
    // Writes the two images and loads an area of width x height cells at (col, row).
    std::string load(const std::string& heightBmp, const std::string& terrainBmp, int width, int height,
                     int column = 0, int row = 0)
    {
        dir.write("height.bmp", heightBmp);
        dir.write("terrain.bmp", terrainBmp);
        allocateMapGrid(world, width, height);
        return loadMapBitmaps(world, {dir.file("height.bmp"), dir.file("terrain.bmp"), column, row});
    }

    // Loads a terrain picture over flat ground and returns every cell's code, row by row.
    std::vector<int> terrainOf(int width, int height, const std::function<Rgb(int, int)>& colourAt)
    {
        const std::string error = load(flatHeights(width, height), bmp24(width, height, colourAt), width, height);
        EXPECT_EQ(error, "");
        std::vector<int> codes;
        for (const MapCell& cell : world.cells.elements())
            codes.push_back(cell.terrain);
        return codes;
    }

    int terrainAt(int column, int row) { return world.cells[row][column].terrain; }
    int heightAt(int column, int row) { return world.cells[row][column].height; }

    World world;
    TempDir dir;
};

}  // namespace

TEST_F(MapBitmaps, EqualHeightsGiveAFlatMap)
{
    ASSERT_EQ(load(bmp8(6, 4, [](int, int) { return std::uint8_t{100}; }), bmp24(6, 4, [](int, int) { return WHITE; }),
                   6, 4),
              "");
    for (const MapCell& cell : world.cells.elements()) {
        EXPECT_EQ(cell.height, 0);
        EXPECT_EQ(cell.terrain, TERRAIN_PLAIN);
    }
    EXPECT_EQ(world.minHeight, 0);
    EXPECT_EQ(world.maxHeight, 0);
    EXPECT_EQ(world.elevationTop, 64.0f);
    EXPECT_EQ(world.elevationSensitivityMin, 2.0f);
    EXPECT_EQ(world.elevationSensitivity, 16.0f);
}

TEST_F(MapBitmaps, TwentyFourBitHeightsAreGreenTimes256PlusRed)
{
    const auto colourAt = [](int column, int) -> Rgb {
        switch (column) {
        case 0: return {0, 0, 0};
        case 1: return {44, 1, 9};      // B, G, R = 9, 1, 44: 300 m
        default: return {255, 200, 7};  // 51455 m does not fit: clamped to 32767
        }
    };
    ASSERT_EQ(load(bmp24(3, 1, colourAt), bmp24(3, 1, [](int, int) { return WHITE; }), 3, 1), "");
    EXPECT_EQ(heightAt(0, 0), 0);
    EXPECT_EQ(heightAt(1, 0), 300);
    EXPECT_EQ(heightAt(2, 0), 32767);
    EXPECT_EQ(world.maxHeight, 32767);
    EXPECT_EQ(world.elevationTop, 32767.0f);
}

TEST_F(MapBitmaps, HeightsAreRelativeToTheLowestCellOfTheArea)
{
    // The image's lowest pixel (5) lies outside the window; the area's lowest is 40.
    const auto heights = bmp8(4, 3, [](int column, int row) { return std::uint8_t(column == 0 ? 5 : 40 + row * 10 + column); });
    ASSERT_EQ(load(heights, bmp24(4, 3, [](int, int) { return WHITE; }), 3, 2, 1, 1), "");
    EXPECT_EQ(heightAt(0, 0), 0);   // image pixel (1, 1): 51 m
    EXPECT_EQ(heightAt(2, 1), 12);  // image pixel (3, 2): 63 m
    EXPECT_EQ(world.minHeight, 0);
    EXPECT_EQ(world.maxHeight, 12);
}

// Rows are padded to 4 bytes: every width must put each pixel in its own cell, for both
// pixel sizes and for the window's offset.
TEST_F(MapBitmaps, EveryPixelReachesItsCellAtAnyWidth)
{
    const Rgb palette[] = {WHITE, FIELD, FOREST, WATER, ROAD};
    const int codes[] = {TERRAIN_PLAIN, TERRAIN_FIELD, TERRAIN_FOREST_CONIFEROUS, TERRAIN_WATER, TERRAIN_PAVED_ROAD};
    const auto terrainColour = [&](int column, int row) { return palette[(column * 3 + row) % 5]; };
    // Gentle slopes, so no Plain turns Rough.
    const auto height = [](int column, int row) { return column * 3 + row + 1; };

    for (int bits : {8, 24}) {
        for (int width = 1; width <= 8; ++width) {
            SCOPED_TRACE(testing::Message() << bits << " bits, width " << width);
            const int imageHeight = 3;
            const std::string heights =
                bits == 8 ? bmp8(width, imageHeight, [&](int c, int r) { return std::uint8_t(height(c, r)); })
                          : bmp24(width, imageHeight, [&](int c, int r) { return heightColour(height(c, r) + 2000); });
            const int areaWidth = std::max(1, width - 1);
            const int windowColumn = width - areaWidth;
            ASSERT_EQ(load(heights, bmp24(width, imageHeight, terrainColour), areaWidth, 2, windowColumn, 1), "");
            const int lowest = height(windowColumn, 1);
            for (int row = 0; row < 2; ++row) {
                for (int column = 0; column < areaWidth; ++column) {
                    const int c = windowColumn + column, r = 1 + row;
                    EXPECT_EQ(heightAt(column, row), height(c, r) - lowest) << column << "," << row;
                    EXPECT_EQ(terrainAt(column, row), codes[(c * 3 + r) % 5]) << column << "," << row;
                }
            }
        }
    }
}

TEST_F(MapBitmaps, EightBitTerrainImagesAreReadThroughTheirColourTable)
{
    const std::vector<Rgb> palette = {WHITE, FIELD, WATER};
    const auto terrain = bmp8(3, 2, [](int column, int) { return std::uint8_t(column); }, palette);
    ASSERT_EQ(load(flatHeights(3, 2), terrain, 3, 2), "");
    EXPECT_EQ(terrainAt(0, 1), TERRAIN_PLAIN);
    EXPECT_EQ(terrainAt(1, 1), TERRAIN_FIELD);
    EXPECT_EQ(terrainAt(2, 0), TERRAIN_WATER);
}

TEST_F(MapBitmaps, EffectiveHeightIsGroundPlusWhatStandsOnIt)
{
    const auto heights = bmp8(2, 1, [](int column, int) { return std::uint8_t(column == 0 ? 20 : 25); });
    ASSERT_EQ(load(heights, bmp24(2, 1, [](int column, int) { return column == 0 ? WHITE : FOREST; }), 2, 1), "");
    EXPECT_EQ(world.cells[0][0].effectiveHeight, 0);
    EXPECT_EQ(world.cells[0][1].effectiveHeight, 5 + 8);
}

// Plain beside a step of more than 10 m (12 m diagonally) becomes Rough; any terrain
// there is marked steep.
TEST_F(MapBitmaps, RoughSlopesAndSteepCells)
{
    struct Case {
        int dc, dr, step;
        Rgb centre;
        int terrain, steep;
    };
    const Case cases[] = {
        {1, 0, 11, WHITE, TERRAIN_ROUGH, 1},   {0, -1, -11, WHITE, TERRAIN_ROUGH, 1},
        {-1, 0, 10, WHITE, TERRAIN_PLAIN, 0},  {0, 1, -10, WHITE, TERRAIN_PLAIN, 0},
        {1, 1, 12, WHITE, TERRAIN_PLAIN, 0},   {-1, -1, -12, WHITE, TERRAIN_PLAIN, 0},
        {1, -1, 13, WHITE, TERRAIN_ROUGH, 1},  {-1, 1, -13, WHITE, TERRAIN_ROUGH, 1},
        {1, 0, 11, FIELD, TERRAIN_FIELD, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dc << "," << c.dr << " step " << c.step);
        const auto heights = bmp8(3, 3, [&](int column, int row) {
            return std::uint8_t(column == 1 + c.dc && row == 1 + c.dr ? 100 + c.step : 100);
        });
        const auto terrain = bmp24(3, 3, [&](int column, int row) { return column == 1 && row == 1 ? c.centre : WHITE; });
        ASSERT_EQ(load(heights, terrain, 3, 3), "");
        markSteepCells(world);
        EXPECT_EQ(terrainAt(1, 1), c.terrain);
        EXPECT_EQ(world.cells[1][1].steep, c.steep);
    }
}

TEST_F(MapBitmaps, SteepnessIsJudgedInsideTheBattleAreaOnly)
{
    // A cliff beside the window's edge, outside the area, makes nothing steep.
    const auto heights = bmp8(3, 1, [](int column, int) { return std::uint8_t(column == 0 ? 200 : 50); });
    ASSERT_EQ(load(heights, bmp24(3, 1, [](int, int) { return WHITE; }), 2, 1, 1, 0), "");
    markSteepCells(world);
    EXPECT_EQ(terrainAt(0, 0), TERRAIN_PLAIN);
    EXPECT_EQ(world.cells[0][0].steep, 0);
}

namespace {

// A small town: every density class and chance, roads through it.
Rgb townColour(int column, int row)
{
    static const Rgb colours[] = {{255, 0, 0}, {255, 100, 100}, {220, 0, 0}, {220, 100, 100}, {185, 0, 0},
                                  {185, 100, 100}, {150, 0, 0}, {150, 100, 100}, WHITE};
    if (row == 7 || column == 9)
        return ROAD;
    return colours[(column / 3 + row / 2) % 9];
}

}  // namespace

TEST_F(MapBitmaps, TheSameMapAlwaysGetsTheSameBuildings)
{
    const std::vector<int> first = terrainOf(24, 16, townColour);
    platform::srand(777);  // whatever the generator held before
    const std::vector<int> second = terrainOf(24, 16, townColour);
    EXPECT_EQ(first, second);

    const TerrainTypeTable table;
    int buildings = 0;
    for (int code : first)
        buildings += table.isBuilding[code] ? 1 : 0;
    EXPECT_GT(buildings, 20);
}

TEST_F(MapBitmaps, TheGeneratorIsSeededFromTheClockAfterLoading)
{
    for (std::uint64_t now : {4242u, 90210u}) {
        platform::ScopedClockSource clock([now] { return now; });
        terrainOf(12, 8, townColour);
        const int afterLoading = platform::rand();
        platform::srand(static_cast<std::uint32_t>(now));
        EXPECT_EQ(afterLoading, platform::rand()) << now;
    }
}

// A class-2 pixel in every other row of the last column draws the same numbers as in a
// picture with room to the east: where that one got a building of size 3 (53 with 54 east
// of it), the last column gets none; everything else is the same.
TEST_F(MapBitmaps, BuildingsThatWouldReachPastTheLastColumnAreNotPlaced)
{
    const int rows = 60;
    const auto town = [](int column, int row) { return column == 1 && row % 2 == 0 ? TOWN_SPARSE : WHITE; };
    const std::vector<int> roomy = terrainOf(3, rows, town);
    const std::vector<int> edge = terrainOf(2, rows, town);

    int cutOff = 0;
    for (int row = 0; row < rows; row += 2) {
        SCOPED_TRACE(row);
        const int withRoom = roomy[row * 3 + 1];
        const int atEdge = edge[row * 2 + 1];
        if (withRoom == 53) {
            EXPECT_EQ(roomy[row * 3 + 2], 54);
            EXPECT_EQ(atEdge, TERRAIN_PLAIN);
            ++cutOff;
        } else {
            EXPECT_EQ(atEdge, withRoom);
            EXPECT_EQ(edge[(row + 1) * 2 + 1], roomy[(row + 1) * 3 + 1]) << "the south part";
        }
    }
    EXPECT_GT(cutOff, 0);
    EXPECT_NE(std::count(edge.begin(), edge.end(), 51) + std::count(edge.begin(), edge.end(), 52), 0)
        << "single-cell buildings still fit";
}

// Town-centre pixels with a road south-east of them: a four-cell building there would
// cover the road, so none is placed and the pixel is paved instead; the road stays.
TEST_F(MapBitmaps, AFootprintOverARoadLeavesEveryCellUnchanged)
{
    const int blocks = 60;
    const auto town = [](Rgb southEast) {
        return [southEast](int column, int row) {
            if (column % 3 == 0 && row == 0)
                return TOWN_CENTRE;
            return column % 3 == 1 && row == 1 ? southEast : WHITE;
        };
    };
    const std::vector<int> open = terrainOf(blocks * 3, 2, town(WHITE));
    const std::vector<int> road = terrainOf(blocks * 3, 2, town(ROAD));
    const int width = blocks * 3;

    int blocked = 0;
    for (int block = 0; block < blocks; ++block) {
        SCOPED_TRACE(block);
        const int c = block * 3;
        EXPECT_EQ(road[width + c + 1], TERRAIN_PAVED_ROAD);
        const bool fourCells = open[c] == 57 || open[c] == 67;
        if (fourCells) {
            EXPECT_EQ(road[c], TERRAIN_PAVED) << "unbuilt town centre is paved";
            EXPECT_EQ(road[c + 1], TERRAIN_PLAIN);
            EXPECT_EQ(road[width + c], TERRAIN_PLAIN);
            ++blocked;
        } else {
            EXPECT_EQ(road[c], open[c]);
            EXPECT_EQ(road[c + 1], open[c + 1]);
            EXPECT_EQ(road[width + c], open[width + c]);
        }
    }
    EXPECT_GT(blocked, 0);
}

TEST_F(MapBitmaps, OnlyTownCentresWithoutBuildingsArePaved)
{
    // Lone pixels in a one-pixel image: classes 3 and 4 only have buildings that need an
    // east or south part, so they never get one.
    EXPECT_EQ(terrainOf(1, 1, [](int, int) { return Rgb{150, 100, 100}; }), std::vector<int>{TERRAIN_PAVED});
    EXPECT_EQ(terrainOf(1, 1, [](int, int) { return Rgb{185, 0, 0}; }), std::vector<int>{TERRAIN_PLAIN});
}

namespace {

struct BrokenImage {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* message;
};

}  // namespace

TEST_F(MapBitmaps, DamagedOrUnsupportedImagesAreRefused)
{
    using bmp_writer::putLittleEndian;
    const BrokenImage cases[] = {
        {"signature", [](std::string& b) { b[0] = 'X'; }, "is not a BMP image"},
        {"cut in the header", [](std::string& b) { b.resize(30); }, "is not a BMP image"},
        {"empty file", [](std::string& b) { b.clear(); }, "is not a BMP image"},
        {"compressed", [](std::string& b) { putLittleEndian(b, bmp_writer::COMPRESSION_FIELD, 1, 4); }, "is compressed"},
        {"16 bits", [](std::string& b) { putLittleEndian(b, bmp_writer::BITS_PER_PIXEL_FIELD, 16, 2); }, "16 bits per pixel"},
        {"32 bits", [](std::string& b) { putLittleEndian(b, bmp_writer::BITS_PER_PIXEL_FIELD, 32, 2); }, "32 bits per pixel"},
        {"zero width", [](std::string& b) { putLittleEndian(b, bmp_writer::WIDTH_FIELD, 0, 4); }, "unsupported size"},
        {"top-down rows", [](std::string& b) { putLittleEndian(b, bmp_writer::HEIGHT_FIELD, std::uint32_t(-4), 4); },
         "unsupported size"},
        {"huge", [](std::string& b) { putLittleEndian(b, bmp_writer::WIDTH_FIELD, 100000, 4); }, "unsupported size"},
        {"offset past the end", [](std::string& b) { putLittleEndian(b, bmp_writer::PIXEL_OFFSET_FIELD, 5000, 4); },
         "outside the file"},
        {"offset into the header", [](std::string& b) { putLittleEndian(b, bmp_writer::PIXEL_OFFSET_FIELD, 20, 4); },
         "overlap"},
        {"cut in the pixels", [](std::string& b) { b.resize(b.size() - 13); }, "outside the file"},
    };
    for (const BrokenImage& c : cases) {
        SCOPED_TRACE(c.what);
        std::string broken = bmp24(5, 4, [](int, int) { return WHITE; });
        c.damage(broken);
        for (bool asHeight : {true, false}) {
            const std::string good = asHeight ? flatHeights(5, 4) : bmp24(5, 4, [](int, int) { return WHITE; });
            const std::string error = asHeight ? load(broken, good, 5, 4) : load(good, broken, 5, 4);
            const std::string file = asHeight ? "height.bmp" : "terrain.bmp";
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            EXPECT_NE(error.find(file), std::string::npos) << error;
        }
    }
}

TEST_F(MapBitmaps, ImagesThatDoNotFitTheBattleAreaAreRefused)
{
    const std::string heights = flatHeights(6, 5);
    const std::string terrain = bmp24(6, 5, [](int, int) { return FOREST; });
    EXPECT_NE(load(heights, terrain, 4, 4, 3, 0).find("does not fit"), std::string::npos);
    EXPECT_NE(load(heights, terrain, 4, 4, 0, 2).find("does not fit"), std::string::npos);
    EXPECT_NE(load(heights, terrain, 4, 4, -1, 0).find("does not fit"), std::string::npos);
    EXPECT_NE(load(heights, terrain, 7, 1).find("does not fit"), std::string::npos);
    EXPECT_EQ(load(heights, terrain, 4, 4, 2, 1), "");

    EXPECT_NE(load(heights, bmp24(5, 5, [](int, int) { return FOREST; }), 4, 4).find("same size"), std::string::npos);
    const auto indexed = bmp8(6, 5, [](int column, int) { return std::uint8_t(column); }, {WHITE, FIELD});
    EXPECT_NE(load(heights, indexed, 4, 4).find("colour table"), std::string::npos);
}

// A map that cannot be read is an error for the player, never a silent flat map; the
// grid is left flat Plain and nothing of the failed images is used. Standard error names
// the file with the read's reason, which the player's message leaves out.
TEST_F(MapBitmaps, MissingImagesAreReportedByName)
{
    allocateMapGrid(world, 3, 3);
    dir.write("height.bmp", flatHeights(3, 3));
    dir.write("terrain.bmp", bmp24(3, 3, [](int, int) { return FOREST; }));
    const auto notLoaded = [](const std::string& file) {
        return "The battle's map is not loaded: " + file + " cannot be read: No such file or directory\n";
    };

    testing::internal::CaptureStderr();
    std::string error = loadMapBitmaps(world, {dir.file("nothing.bmp"), dir.file("terrain.bmp"), 0, 0});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), notLoaded(dir.file("nothing.bmp")));
    EXPECT_NE(error.find("nothing.bmp\" cannot be opened."), std::string::npos) << error;
    testing::internal::CaptureStderr();
    error = loadMapBitmaps(world, {dir.file("height.bmp"), dir.file("missing.bmp"), 0, 0});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), notLoaded(dir.file("missing.bmp")));
    EXPECT_NE(error.find("missing.bmp\" cannot be opened."), std::string::npos) << error;
    // A terrain image the map list left out has no file to name; the list named it.
    testing::internal::CaptureStderr();
    error = loadMapBitmaps(world, {dir.file("height.bmp"), "", 0, 0});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(error, "The map's terrain image cannot be read or is not the size of its height image.");
    for (const MapCell& cell : world.cells.elements()) {
        EXPECT_EQ(cell.terrain, TERRAIN_PLAIN);
        EXPECT_EQ(cell.height, 0);
    }
}
