// Tests of the map images and their PNG files.
#include "terrain/map_images.h"

#include "shell/world.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "support/pipe_guard.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"
#include "terrain/map_grid.h"
#include "map_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using Rgba = DecodedPng::Rgba;

// A World without a window in its own working folder: the images go to its
// data/graphics/temp/.
class MapImages : public testing::Test {
protected:
    // Each test enters its own temporary folder, so the relative data/graphics/temp paths of the
    // images land there and not in the real data folder.
    MapImages() { dir.enter(); }

    // Flat ground lit evenly; heights as given (one list per row), the relief from them.
    void paint(const std::vector<std::string>& rows, const std::vector<std::vector<int>>& heights = {})
    {
        // Paints terrain from the rows, one character per cell, and raises the cells to the given
        // heights when any are given.
        map_picture::paint(world, rows);
        if (!heights.empty())
            map_picture::raise(world, heights);
        // Full shading on every cell, so unshaded pixels equal the bare terrain colour exactly.
        for (MapCell& cell : world.cells.elements()) {
            cell.shading = 1.0f;
            cell.mapShading = 1.0f;
        }
        // The relief is the highest cell height above 0; for example, heights up to 80 give a
        // relief of 80.
        world.minHeight = 0;
        world.maxHeight = 0;
        for (const MapCell& cell : world.cells.elements())
            world.maxHeight = std::max<int>(world.maxHeight, cell.height);
    }

    DecodedPng exportAndRead(int mode)
    {
        // Exports the whole grid in the given mode to that mode's usual path, expects the export
        // to succeed, and decodes the file that was written.
        EXPECT_TRUE(exportMapImage(mode, world.mapWidth, world.mapHeight, mapImagePath(mode), world));
        return readPng(mapImagePath(mode));
    }

    // Unpacks the 0xRRGGBB map colour of plain ground and scales each channel by the shading,
    // truncating. Alpha is 255 because the decoder gives RGBA even for RGB files.
    Rgba plainColour(float shading = 1.0f) const
    {
        const std::uint32_t colour = world.terrainTypes.mapColour[TERRAIN_PLAIN];
        const auto channel = [&](int shift) { return static_cast<int>(((colour >> shift) & 0xFF) * shading); };
        return {channel(16), channel(8), channel(0), 255};
    }

    // Lowers each channel by the amount and stops at 0.
    static Rgba darker(Rgba colour, int amount)
    {
        return {std::max(colour.r - amount, 0), std::max(colour.g - amount, 0), std::max(colour.b - amount, 0), 255};
    }

    TempDir dir;
    World world;
};

// A 4 x 2 map gives an 8 x 4 image. Cell [1][2] (row 1, column 2) covers pixels x 4 to 5 and y 2
// to 3, and only that block takes its half shading.
TEST_F(MapImages, TerrainImageHasTwoByTwoPixelsPerCellInTheShadedTerrainColour)
{
    paint({"....", "...."});
    world.cells[1][2].mapShading = 0.5f;
    const DecodedPng png = exportAndRead(MAPIMAGE_TERRAIN);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 8);
    EXPECT_EQ(png.height, 4);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png.at(0, 0), plainColour());
    for (const auto& [x, y] : {std::pair{4, 2}, {5, 2}, {4, 3}, {5, 3}})
        EXPECT_EQ(png.at(x, y), plainColour(0.5f)) << x << ", " << y;
    EXPECT_EQ(png.at(6, 2), plainColour());
}

TEST_F(MapImages, ALoneContourCellDarkensOnlyTheTopLeftPixelOfItsBlock)
{
    // Relief 80 m: contour interval 10 m; 25 m is level 2, darkened by 3 + 5 x 2.
    paint({".....", ".....", "....."}, {{0, 0, 0, 0, 0}, {0, 0, 25, 0, 80}, {0, 0, 0, 0, 0}});
    const DecodedPng png = exportAndRead(MAPIMAGE_TERRAIN);
    ASSERT_TRUE(png.ok);
    // (4, 2) is the top-left pixel of the 25 m cell at column 2, row 1.
    EXPECT_EQ(png.at(4, 2), darker(plainColour(), 13));
    EXPECT_EQ(png.at(5, 2), plainColour());
    EXPECT_EQ(png.at(4, 3), plainColour());
    EXPECT_EQ(png.at(5, 3), plainColour());
    // Cells at 0 m never carry a line, also next to higher ground.
    EXPECT_EQ(png.at(2, 2), plainColour());
    // 80 m is level 8: 3 + 5 x 8.
    EXPECT_EQ(png.at(8, 2), darker(plainColour(), 43));
}

TEST_F(MapImages, ContourLinesOfOneLevelAreJoinedAcrossTheirBlocks)
{
    // Three 25 m cells in an L: (1, 0), (2, 0) and (2, 1), with (2, 1) diagonal to (1, 0). The 80
    // m cell keeps the relief, and so the interval, as in the previous test.
    paint({".....", ".....", "....."}, {{0, 25, 25, 0, 80}, {0, 0, 25, 0, 0}, {0, 0, 0, 0, 0}});
    const DecodedPng png = exportAndRead(MAPIMAGE_TERRAIN);
    ASSERT_TRUE(png.ok);
    const Rgba line = darker(plainColour(), 13);
    // (3, 0) is the right pixel of block (1, 0), next to (2, 0).
    EXPECT_EQ(png.at(3, 0), line);  // between the two cells of the top row
    EXPECT_EQ(png.at(4, 1), line);  // between (2, 0) and (2, 1) below it
    EXPECT_EQ(png.at(3, 1), line);  // diagonally between (1, 0) and (2, 1)
    // (5, 1) lies in block (2, 0) but toward column 3, where there is no line at this level.
    EXPECT_EQ(png.at(5, 1), plainColour());
}

TEST_F(MapImages, SmallReliefRoadsAndWaterCarryNoContours)
{
    paint({"....", "...."}, {{0, 15, 0, 0}, {0, 0, 0, 0}});
    DecodedPng png = exportAndRead(MAPIMAGE_TERRAIN);
    EXPECT_EQ(png.at(2, 0), plainColour());  // relief 15 m: interval 1, no lines

    // Painting again reuses the same world. The first three cells, of the terrains these
    // characters give, stand at 25 m under an 80 m relief, yet their top-left pixels keep the bare
    // terrain colour.
    paint({"RWr.", "...."}, {{25, 25, 25, 80}, {0, 0, 0, 0}});
    png = exportAndRead(MAPIMAGE_TERRAIN);
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t colour = world.terrainTypes.mapColour[world.cells[0][c].terrain];
        EXPECT_EQ(png.at(2 * c, 0),
                  (Rgba{int(colour >> 16 & 0xFF), int(colour >> 8 & 0xFF), int(colour & 0xFF), 255}))
            << "cell " << c;
    }
}

// A height in metres, an elevation colour mode and the RGB colour expected for them.
struct ElevationCase {
    int height;
    int mode;
    std::array<int, 3> colour;
};

TEST(ElevationColour, FollowsTheBandsOfTheSensitivity)
{
    // Sensitivity 16: bands of 15 m from 0, 15, 31 and 47; 63 m and above are the top.
    const ElevationCase cases[] = {
        {0, 2, {0, 0, 255}},     {7, 2, {0, 118, 255}},   {15, 2, {0, 255, 255}},  {16, 2, {0, 255, 239}},
        {31, 2, {0, 255, 0}},    {47, 2, {255, 255, 0}},  {62, 2, {255, 1, 0}},   {63, 2, {255, 0, 0}},
        {500, 2, {255, 0, 0}},   {0, 1, {120, 160, 115}}, {15, 1, {155, 170, 115}}, {40, 1, {202, 192, 150}},
        {63, 1, {250, 240, 185}}, {0, 7, {120, 160, 115}},
    };
    for (const ElevationCase& c : cases)
        EXPECT_EQ(elevationColour(c.height, c.mode, 16.0f), c.colour) << c.height << " m, mode " << c.mode;
}

TEST_F(MapImages, ElevationImageWritesEachCellsShadedColour)
{
    paint({"...", "..."}, {{0, 15, 63}, {0, 0, 0}});
    // Sets mode 2 and sensitivity 16 on the world, as in the band cases above.
    world.elevationColorMode = 2;
    world.elevationSensitivity = 16.0f;
    // Cell [1][1] is at 0 m, so blue (0, 0, 255) at half shading truncates to (0, 0, 127).
    world.cells[1][1].shading = 0.5f;
    // Stores each cell's colour in the cell and writes the elevation image at one pixel per cell.
    renderElevationMap(world);
    EXPECT_EQ(world.cells[0][1].elevationColour, (std::array<std::uint8_t, 3>{0, 255, 255}));
    EXPECT_EQ(world.cells[1][1].elevationColour, (std::array<std::uint8_t, 3>{0, 0, 127}));
    const DecodedPng png = readPng(mapImagePath(MAPIMAGE_ELEVATION));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 3);
    EXPECT_EQ(png.height, 2);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png.at(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(png.at(1, 0), (Rgba{0, 255, 255, 255}));
    EXPECT_EQ(png.at(2, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(png.at(1, 1), (Rgba{0, 0, 127, 255}));
    // The image is still written, but a plain World has no sprite to load it into.
    EXPECT_TRUE(world.elevationMapSprite.isNull());  // no sprite document in this World
}

TEST(LosColour, GoesFromRedToBlueInFiveSteps)
{
    using Pixel = std::array<std::uint8_t, 4>;
    // Colours have alpha 127 and step 32 per channel for each 20 units, from blue above 80 to red
    // at 20 and below. Only 0 gives fully transparent black, while 0.5 is still red.
    EXPECT_EQ(losColour(100.0f), (Pixel{127, 127, 255, 127}));
    EXPECT_EQ(losColour(80.5f), (Pixel{127, 127, 255, 127}));
    EXPECT_EQ(losColour(80.0f), (Pixel{159, 127, 223, 127}));
    EXPECT_EQ(losColour(60.0f), (Pixel{191, 127, 191, 127}));
    EXPECT_EQ(losColour(40.0f), (Pixel{223, 127, 159, 127}));
    EXPECT_EQ(losColour(20.0f), (Pixel{255, 127, 127, 127}));
    EXPECT_EQ(losColour(0.5f), (Pixel{255, 127, 127, 127}));
    EXPECT_EQ(losColour(0.0f), (Pixel{0, 0, 0, 0}));
}

TEST_F(MapImages, LosImageReachesFourKilometresFromTheViewpoint)
{
    // One row of 140 cells with the viewpoint in the first cell.
    paint({std::string(140, '.')});
    world.losMapViewX = 0;
    world.losMapViewY = 0;
    world.windAmbienceReady = 1;
    renderLosMap(world);
    // Rendering leaves input unlocked, clears the wind ambience flag, and marks the view as taken
    // from the map point rather than from a unit.
    EXPECT_EQ(world.inputLocked, 0);
    EXPECT_EQ(world.windAmbienceReady, 0);
    EXPECT_EQ(world.losMapFromUnit, 0);
    const DecodedPng png = readPng(mapImagePath(MAPIMAGE_LOS));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 140);
    EXPECT_EQ(png.height, 1);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(png.at(1, 0), (Rgba{127, 127, 255, 127}));
    // Going by the distances noted here, each cell is 30 m, so 4 km ends between cells 133 and
    // 134.
    EXPECT_EQ(png.at(133, 0), (Rgba{127, 127, 255, 127}));  // 3990 m
    EXPECT_EQ(png.at(134, 0), (Rgba{0, 0, 0, 0}));          // 4020 m
}

TEST_F(MapImages, LosImageLooksFromTheTopOfABuildingAndHidesWhatARiseCovers)
{
    // A 5 m rise in column 2 stands between the viewpoint and column 4.
    const std::vector<std::vector<int>> rise{{0, 0, 5, 0, 0}};
    paint({"....."}, rise);
    world.losMapViewX = 0;
    world.losMapViewY = 0;
    EXPECT_EQ(exportAndRead(MAPIMAGE_LOS).at(4, 0), (Rgba{0, 0, 0, 0}));

    paint({"B...."}, rise);
    // With a building painted on the viewpoint's cell, the eye sits on its top and sees over the
    // rise.
    EXPECT_EQ(exportAndRead(MAPIMAGE_LOS).at(4, 0), (Rgba{127, 127, 255, 127}));
}

TEST_F(MapImages, LosImageSeesThroughTheEyesOfTheUnitUnderThePointer)
{
    paint({"....."}, {{0, 0, 5, 0, 0}});
    world.zoom = 1.0f;
    // At zoom 1 with 48-pixel tiles, position (24, 24) is the centre of cell (0, 0), where the
    // mouse points.
    world.tileSize = 48;
    auto unit = std::make_unique<Unit>();
    unit->side = SIDE_A;
    unit->cellX = 0;
    unit->cellY = 0;
    unit->posX = 24.0f;
    unit->posY = 24.0f;
    // An eye 20 m up sees column 4 past the 5 m rise.
    unit->sightHeight = 20;
    world.units.push_back(std::move(unit));
    world.mouseX = 24;  // a unit without a symbol is picked at its very place
    world.mouseY = 24;
    world.losMapViewX = 3;
    world.losMapViewY = 0;
    const DecodedPng png = exportAndRead(MAPIMAGE_LOS);
    // The unit under the pointer replaces the set viewpoint: the view moves from column 3 to the
    // unit's column 0.
    EXPECT_EQ(world.losMapFromUnit, 1);
    EXPECT_EQ(world.losMapViewX, 0);
    EXPECT_EQ(png.at(4, 0), (Rgba{127, 127, 255, 127}));
}

TEST_F(MapImages, AnImageThatCannotBeWrittenIsReportedAndTheGameGoesOn)
{
    paint({"..", ".."});
    std::filesystem::remove_all("data");
    // A file stands where the image folder should be, so no image can be created in it.
    dir.write("data/graphics/temp", "a file where the folder should be");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(exportMapImage(MAPIMAGE_TERRAIN, 2, 2, mapImagePath(MAPIMAGE_TERRAIN), world));
    renderElevationMap(world);
    const std::string log = testing::internal::GetCapturedStderr();
    // The failure goes to stderr with the image's path, and the game carries on.
    EXPECT_NE(log.find("Map image data/graphics/temp/terrainmap.png not written"), std::string::npos) << log;
    EXPECT_NE(log.find("elevationmap.png not written"), std::string::npos) << log;
    // A failed elevation image loads no sprite.
    EXPECT_TRUE(world.elevationMapSprite.isNull());
}

TEST_F(MapImages, TheMissingFolderIsCreatedAndAFailedMoveLeavesNoTemporaryFile)
{
    paint({"..", ".."});
    std::filesystem::remove_all("data");
    // The folder was removed above, and exporting creates it again.
    EXPECT_TRUE(exportMapImage(MAPIMAGE_ELEVATION, 2, 2, mapImagePath(MAPIMAGE_ELEVATION), world));
    EXPECT_TRUE(readPng(mapImagePath(MAPIMAGE_ELEVATION)).ok);

    // A folder in the file's place: the finished image cannot be moved there.
    dir.write("data/graphics/temp/terrainmap.png/keep", "");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(exportMapImage(MAPIMAGE_TERRAIN, 2, 2, mapImagePath(MAPIMAGE_TERRAIN), world));
    testing::internal::GetCapturedStderr();
    // The image is first written to path + ".tmp" and then moved into place, so a failed move must
    // remove the temporary file.
    EXPECT_FALSE(std::filesystem::exists("data/graphics/temp/terrainmap.png.tmp"));
}

// A pipe or a folder where the image is written first: the image is reported as not
// written, with why, and what stands there is left as it is; the pipe is never waited on
// for a reader.
TEST_F(MapImages, APipeOrAFolderInTheTemporaryFilesPlaceIsReportedAndLeft)
{
    paint({"..", ".."});
    const std::string temporary = mapImagePath(MAPIMAGE_TERRAIN) + ".tmp";
    std::filesystem::create_directories(std::filesystem::path(temporary).parent_path());
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<bool()> leftAsItWas;
        const char* reason;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(temporary.c_str(), 0644), 0); },
         [&] { return std::filesystem::is_fifo(temporary); }, "Not a regular file"},
        {"a folder", [&] { std::filesystem::create_directory(temporary); },
         [&] { return std::filesystem::is_directory(temporary); }, "Is a directory"},
    };
    for (const Case& c : cases) {
        c.make();
        testing::internal::CaptureStderr();
        bool written = true;
        // Opening a pipe for writing can block until a reader comes, so the export runs under a
        // guard that fails the test if it waits on the pipe.
        EXPECT_TRUE(finishesWithoutWaitingOn(temporary, [&] {
            written = exportMapImage(MAPIMAGE_TERRAIN, 2, 2, mapImagePath(MAPIMAGE_TERRAIN), world);
        })) << c.name;
        // The message is the whole stderr output: the path, "not written: ", the system's reason
        // and a newline.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("Map image data/graphics/temp/terrainmap.png not written: ") + c.reason + "\n")
            << c.name;
        EXPECT_FALSE(written) << c.name;
        EXPECT_TRUE(c.leftAsItWas()) << c.name;
        // Clears the temporary path so the next case makes its own.
        std::filesystem::remove(temporary);
    }
}

TEST_F(MapImages, AnImageLargerThanTheGridIsRefused)
{
    paint({"..", ".."});
    testing::internal::CaptureStderr();
    // A width of 3 exceeds the 2-column grid, and a height of 0 is refused too.
    EXPECT_FALSE(exportMapImage(MAPIMAGE_ELEVATION, 3, 2, mapImagePath(MAPIMAGE_ELEVATION), world));
    EXPECT_FALSE(exportMapImage(MAPIMAGE_ELEVATION, 2, 0, mapImagePath(MAPIMAGE_ELEVATION), world));
    testing::internal::GetCapturedStderr();
}

TEST(MapImageSprites, EachImageIsLoadedBackAsItsSpriteAndReloadedWhenRewritten)
{
    // A headless 320 x 240 world has a sprite document, so each rendered image is loaded back as a
    // sprite.
    HeadlessWorld headless(320, 240);
    World& world = *headless.world;
    allocateMapGrid(world, 20, 10);
    world.elevationSensitivity = 16.0f;
    renderElevationMap(world);
    renderTerrainMap(world);
    world.losMapViewX = 0;
    world.losMapViewY = 0;
    renderLosMap(world);
    ASSERT_FALSE(world.elevationMapSprite.isNull());
    EXPECT_EQ(world.elevationMapSprite.getWidth(), 20);
    EXPECT_EQ(world.elevationMapSprite.getHeight(), 10);
    ASSERT_FALSE(world.terrainMapSprite.isNull());
    // The terrain image is two pixels per cell, so a 20-cell width gives 40.
    EXPECT_EQ(world.terrainMapSprite.getWidth(), 40);
    ASSERT_FALSE(world.losMapSprite.isNull());
    EXPECT_EQ(world.losMapSprite.getHeight(), 10);

    // Another sprite of the same file shows the new picture too.
    const platform::Sprite earlier = world.elevationMapSprite;
    allocateMapGrid(world, 30, 12);
    renderElevationMap(world);
    EXPECT_EQ(world.elevationMapSprite.getWidth(), 30);
    EXPECT_EQ(earlier.getWidth(), 30);
}

}  // namespace
