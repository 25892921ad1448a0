// The elevation, terrain and line-of-sight images of the map, rendered and written as PNG.
#include "terrain/map_images.h"

#include "platform/exception.h"
#include "platform/file_steps.h"
#include "platform/paths.h"
#include "platform/png_writer.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "simulation/view_arc.h"
#include "terrain/daylight.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_grid.h"
#include "terrain/spotting.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <system_error>
#include <vector>

namespace {

// drawContours steps 2 pixels to reach a neighbouring cell's block and 1 pixel to reach the pixel
// between two blocks, so its offsets match this scale only while it is 2.
constexpr int kTerrainScale = 2;           // pixels per cell, across and down
constexpr float kLosRangeMetres = 4000.0f;  // the LOS image leaves farther cells out without night sight
constexpr int kEyeHeight = 2;               // metres: a man standing, and the target's height

// ---- Writing ---------------------------------------------------------------------

// Fills one row of pixels (3 or 4 bytes each) of the image.
using RowRenderer = std::function<void(int row, std::uint8_t* pixels)>;

// Writes one line naming the file and the reason, and flushes it so the line shows at once.
void reportFailure(const std::string& path, const std::string& reason)
{
    std::fprintf(stderr, "Map image %s not written: %s\n", path.c_str(), reason.c_str());
    std::fflush(stderr);
}

// Closes the writer's file and frees its row buffer; false when the close failed (the
// last buffered bytes could not be written).
bool closeMapImageFile(platform::PngImageWriter& writer)
{
    // A writer with no file counts as closed; fclose returns 0 only when both flushing its
    // buffered bytes and closing succeed.
    const bool closed = writer.file == nullptr || std::fclose(writer.file) == 0;
    writer.file = nullptr;
    // Swapping with an empty vector gives the buffer's memory back, which clear() would keep.
    std::vector<std::uint8_t>().swap(writer.rowBuffer);
    return closed;
}

// Writes the rows into the writer's open file; the reason of a failure, else empty.
std::string writeRows(platform::PngImageWriter& writer, const RowRenderer& render)
{
    // A start failure returns before the row buffer is made; the caller still closes the file.
    const int result = platform::initPngWriter(writer);
    if (result != platform::PNG_WRITER_OK)
        return "the PNG writer could not start (code " + std::to_string(result) + ")";
    try {
        // One row of pixels is the width times the bytes per pixel, so 500 pixels take 1500 bytes
        // at 24 bits and 2000 at 32.
        writer.rowBuffer.assign(static_cast<std::size_t>(writer.width) * (writer.pixelDepth / 8), 0);
    } catch (const std::bad_alloc&) {
        platform::destroyPngWriter(writer);
        return "no memory for a row";
    }
    // Rows go out from top to bottom. Each is rendered into the same buffer and written before the
    // next is rendered, so a renderer may count rows, as exportLosImage does.
    for (int y = 0; y < writer.height; ++y) {
        render(y, writer.rowBuffer.data());
        if (platform::writePngRow(writer) != platform::PNG_WRITER_OK)
            return "writing a row failed";
    }
    if (platform::finishPngWriter(writer) != platform::PNG_WRITER_OK)
        return "writing the end of the image failed";
    return {};
}

// Creates the folder, writes the image into path plus ".tmp" and closes it, then renames it over
// path only when every step succeeded. On any failure the temporary file is removed, the reason is
// reported and the file at path is left as it was.
bool writeMapImage(const std::string& path, int width, int height, int pixelDepth, const RowRenderer& render)
{
    const std::filesystem::path target(path);
    if (target.has_parent_path() && !platform::ensureDirectory(target.parent_path().string())) {
        reportFailure(path, "its folder cannot be created");
        return false;
    }
    // The temporary file lies in the same folder as the target, so the last step is a rename
    // within one folder.
    const std::string temporary = path + ".tmp";
    platform::PngImageWriter writer;
    writer.width = width;
    writer.height = height;
    writer.pixelDepth = pixelDepth;
    // A folder, a device or a pipe in the temporary file's place is refused, never waited on.
    std::string openFailure;
    // On failure the call returns null and puts its reason in openFailure.
    writer.file = platform::openFileForWriting(temporary, openFailure);
    if (writer.file == nullptr) {
        reportFailure(path, openFailure);
        return false;
    }
    std::string failure = writeRows(writer, render);
    // The file is closed whether or not the rows were written, so it is never left open; a row
    // failure's reason is kept over a close failure's.
    if (!closeMapImageFile(writer) && failure.empty())
        failure = "closing the file failed";
    std::error_code error;
    if (failure.empty()) {
        // std::filesystem::rename replaces an existing file at path; the error_code overload
        // reports a failure instead of throwing.
        std::filesystem::rename(temporary, path, error);
        if (error)
            failure = error.message();
    }
    if (failure.empty())
        return true;
    // This is also the error_code form, so a failed removal does not throw, and its error is not
    // reported.
    std::filesystem::remove(temporary, error);
    reportFailure(path, failure);
    return false;
}

// Clamps before narrowing, so 300 becomes 255 and -20 becomes 0, rather than wrapping to 44 and
// 236.
std::uint8_t clampedChannel(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// ---- Terrain image ---------------------------------------------------------------------

class TerrainImage {
public:
    // The pixels start zeroed, contour flags included, since PixelRGBA's members default to 0.
    TerrainImage(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height)
    {
    }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // No bounds check: callers pass only pixels inside the image, or test them with inside first.
    PixelRGBA& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // A pixel off the image counts as unflagged, so cells in the first row or column find no
    // earlier neighbour on that side.
    bool flagged(int x, int y) { return inside(x, y) && at(x, y).contour != 0; }

    // Darkens by d (a negative step) and marks the pixel as a contour pixel.
    void darken(int x, int y, int d)
    {
        PixelRGBA& pixel = at(x, y);
        pixel.r = clampedChannel(pixel.r + d);
        pixel.g = clampedChannel(pixel.g + d);
        pixel.b = clampedChannel(pixel.b + d);
        pixel.contour = 1;
    }

    void copyRow(int y, std::uint8_t* out)
    {
        // Writes R, G, B in that order, three bytes a pixel to match the 24-bit depth; the contour
        // flag is not written.
        for (int x = 0; x < width_; ++x) {
            const PixelRGBA& pixel = at(x, y);
            *out++ = pixel.r;
            *out++ = pixel.g;
            *out++ = pixel.b;
        }
    }

private:
    int width_;
    int height_;
    std::vector<PixelRGBA> pixels_;
};

std::uint8_t shadedChannel(std::uint32_t colour, int shift, float shading)
{
    // Takes the byte at shift bits and scales it by the cell's shading; a shading above 1
    // brightens, and the result is capped at 255.
    const int channel = static_cast<int>((colour >> shift) & 0xFFu);
    return clampedChannel(static_cast<int>(static_cast<float>(channel) * shading));
}

void paintTerrainColours(const World& world, TerrainImage& image, int columns, int rows)
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const MapCell& cell = world.cells[r][c];
            const std::uint32_t colour = world.terrainTypes.mapColour[cell.terrain];
            // PixelRGBA's fields run b, g, r, so the colour's low byte becomes blue and the byte
            // at 16 becomes red: 0x336699 at shading 0.5 gives red 25, green 51 and blue 76.
            const PixelRGBA pixel{shadedChannel(colour, 0, cell.mapShading), shadedChannel(colour, 8, cell.mapShading),
                                  shadedChannel(colour, 16, cell.mapShading), 0};
            // Each cell fills its 2 x 2 block, so cell (c, r) owns the pixels from (2c, 2r) to (2c
            // + 1, 2r + 1).
            for (int dy = 0; dy < kTerrainScale; ++dy)
                for (int dx = 0; dx < kTerrainScale; ++dx)
                    image.at(c * kTerrainScale + dx, r * kTerrainScale + dy) = pixel;
        }
    }
}

// Roads, bridges, water, buildings and railroads carry no contour line.
bool carriesContour(const TerrainTypeTable& types, std::uint8_t terrain)
{
    return !types.isRoad[terrain] && !types.isBridge[terrain] && !types.isWater[terrain] &&
           !types.isBuilding[terrain] && terrain != TERRAIN_RAILROAD;
}

// Levels count from height 0, not from the map's lowest height: with an interval of 100, height
// 250 is level 2 and any negative height is level 0.
int contourLevel(int height, int interval) { return height < 0 ? 0 : height / interval; }

// A cell lies on the contour of its level when an orthogonal neighbour is lower than it.
bool onContour(const World& world, int column, int row, int columns, int rows, int level)
{
    // Only the four orthogonal neighbours count, and off-map ones are skipped, so a map edge never
    // makes a contour.
    constexpr int kSteps[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (const auto& step : kSteps) {
        const int c = column + step[0];
        const int r = row + step[1];
        // level is the floor of the cell's band (level index times interval), so with interval 100
        // a cell at 250 is on the contour when a neighbour lies below 200.
        if (c >= 0 && r >= 0 && c < columns && r < rows && world.cells[r][c].height < level)
            return true;
    }
    return false;
}

// A contour cell darkens the top-left pixel of its block, and the pixel between it and an
// earlier contour pixel of the same level above, to the left or diagonally above, so
// lines run unbroken.
void drawContours(const World& world, TerrainImage& image, int columns, int rows)
{
    // An eighth of the map's height range, by integer division: heights 100 to 900 give 100. A
    // range below 16 gives at most 1, and then no contours are drawn.
    const int interval = (world.maxHeight - world.minHeight) / 8;
    if (interval <= 1)
        return;
    // Called only after flagged has found the neighbour's pixel on the image, which keeps the cell
    // index on the grid.
    const auto levelAt = [&](int c, int r) { return contourLevel(world.cells[r][c].height, interval); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const MapCell& cell = world.cells[r][c];
            if (!carriesContour(world.terrainTypes, cell.terrain))
                continue;
            const int k = contourLevel(cell.height, interval);
            if (!onContour(world, c, r, columns, rows, k * interval))
                continue;
            // Higher levels draw darker lines: level 0 darkens by 3 and level 2 by 13.
            const int d = -3 - 5 * k;
            // Cells are visited row by row, left to right, so the cells above, to the left and
            // diagonally above on both sides are finished before this one.
            const int px = c * kTerrainScale;
            const int py = r * kTerrainScale;
            image.darken(px, py, d);
            // Only a contour cell flags a block's top-left pixel, because the linking pixels lie
            // at odd offsets. A flag two pixels away therefore marks a contour neighbour, and the
            // pixel darkened is the one between the two.
            if (image.flagged(px, py - 2) && levelAt(c, r - 1) == k)
                image.darken(px, py - 1, d);
            if (image.flagged(px - 2, py) && levelAt(c - 1, r) == k)
                image.darken(px - 1, py, d);
            if (image.flagged(px - 2, py - 2) && levelAt(c - 1, r - 1) == k)
                image.darken(px - 1, py - 1, d);
            if (image.flagged(px + 2, py - 2) && levelAt(c + 1, r - 1) == k)
                image.darken(px + 1, py - 1, d);
        }
    }
}

bool exportTerrainImage(int columns, int rows, const std::string& path, const World& world)
{
    // Colours are painted before contours because darken works on the painted colour.
    TerrainImage image(columns * kTerrainScale, rows * kTerrainScale);
    paintTerrainColours(world, image, columns, rows);
    drawContours(world, image, columns, rows);
    return writeMapImage(path, columns * kTerrainScale, rows * kTerrainScale, 24,
                         [&](int y, std::uint8_t* out) { image.copyRow(y, out); });
}

// ---- Elevation image -----------------------------------------------------------------

bool exportElevationImage(int columns, int rows, const std::string& path, const World& world)
{
    // Reads each cell's stored elevation colour, so computeElevationColours must have run first,
    // as renderElevationMap makes sure.
    return writeMapImage(path, columns, rows, 24, [&](int y, std::uint8_t* out) {
        for (int x = 0; x < columns; ++x) {
            const auto& colour = world.cells[y][x].elevationColour;
            out = std::copy(colour.begin(), colour.end(), out);
        }
    });
}

// ---- Line-of-sight image -------------------------------------------------------------

// Eye or target height on a cell: a man's, or the top of the building he is in.
int standingHeight(const World& world, int column, int row)
{
    if (!isOnMap(world, column, row))
        return kEyeHeight;
    const std::uint8_t terrain = world.cells[row][column].terrain;
    return world.terrainTypes.isBuilding[terrain] ? world.terrainTypes.objectHeight[terrain] : kEyeHeight;
}

struct LosViewer {
    int column = -1;
    int row = -1;
    int eyeHeight = kEyeHeight;
    const Unit* unit = nullptr;  // seen through this unit's eyes and sights, when one
};

// A unit under the pointer becomes the viewer and its cell is stored as the viewpoint, so a later
// render with no unit under the pointer looks from where that unit stood; losMapFromUnit records
// which case was taken.
LosViewer chooseLosViewer(World& world)
{
    if (const Unit* unit = world.playerUnitUnderCursor()) {
        world.losMapViewX = unit->cellX;
        world.losMapViewY = unit->cellY;
        world.losMapFromUnit = 1;
        return {unit->cellX, unit->cellY, unit->sightHeight, unit};
    }
    world.losMapFromUnit = 0;
    // Without a unit the eye is at standing height on the stored cell.
    return {world.losMapViewX, world.losMapViewY, standingHeight(world, world.losMapViewX, world.losMapViewY),
            nullptr};
}

float losVisibility(World& world, const LosViewer& viewer, int column, int row)
{
    // The distance in cells times kMetresPerCell; the viewer and the target are cell indices, not
    // world coordinates.
    const float metres = distance(static_cast<float>(viewer.column), static_cast<float>(viewer.row),
                                  static_cast<float>(column), static_cast<float>(row)) *
                         kMetresPerCell;
    // A unit with a sight range of 6000 keeps 6000, while one with 3000 is raised to the 4000 of
    // kLosRangeMetres.
    const float sightRange = viewer.unit != nullptr ? std::max(kLosRangeMetres, viewer.unit->sightRange)
                                                    : kLosRangeMetres;
    if (metres > sightRange)
        return 0.0f;
    // A zero, or any value when there is no viewer unit, is used as it stands.
    const float value = lineOfSight(world, viewer.column, viewer.row, viewer.eyeHeight, column, row,
                                    standingHeight(world, column, row), true);
    if (value == 0.0f || viewer.unit == nullptr)
        return value;
    const Unit& unit = *viewer.unit;
    // The cell's centre in world units, used for both the arc test and the light test.
    const int centreX = column * kCellSize + kHalfCell;
    const int centreY = row * kCellSize + kHalfCell;
    // A fortification sees only what lies in its arc.
    if (unit.isFortification &&
        !isInViewArc(unit, static_cast<float>(centreX), static_cast<float>(centreY)))
        return 0.0f;
    // Otherwise visibilityAfterRange adjusts the value with the unit's sight and thermal factors,
    // the distance and whether the cell's centre is lit.
    return visibilityAfterRange(world, unit.sightFactor, unit.thermalFactor, value, metres,
                                isPointIlluminated(world, centreX, centreY, false), false);
}

bool exportLosImage(int columns, int rows, const std::string& path, World& world)
{
    // The viewer is chosen once, before any row, so every pixel is seen from the same place.
    const LosViewer viewer = chooseLosViewer(world);
    world.drawProgressBox(0.0f);
    int shownStep = 0;  // the progress box moves on in steps of 5 % of the rows
    // 32 bits, since losColour gives four channels including alpha.
    return writeMapImage(path, columns, rows, 32, [&](int y, std::uint8_t* out) {
        for (int x = 0; x < columns; ++x) {
            const auto colour = losColour(losVisibility(world, viewer, x, y));
            out = std::copy(colour.begin(), colour.end(), out);
        }
        // The box is redrawn only when another twentieth of the rows is done: with 300 rows, row
        // index 14 makes step 1 and shows 5 %, so the box is drawn at most 20 times after the
        // first.
        const int step = (y + 1) * 20 / rows;
        if (step > shownStep) {
            shownStep = step;
            world.drawProgressBox(static_cast<float>(y + 1) / static_cast<float>(rows));
        }
    });
}

// ---- Sprites -------------------------------------------------------------------------

// The sprite of a freshly written image: the texture its file shares is read again, so
// every sprite of it shows the new picture. Without the sprite document, or when the
// image was not written, the map has no sprite of it.
void replaceMapSprite(World& world, platform::Sprite& sprite, int mode, bool written, bool linear)
{
    // Indexed by mode, 1 to 3; entry 0 belongs to no mode.
    static constexpr const char* kSpriteIds[] = {"", "terrainmap", "elevationmap", "losmap"};
    // The old sprite is dropped first, so a failed write or reload leaves no sprite rather than
    // one showing the old picture.
    sprite = platform::Sprite();
    if (!written || world.gc.isNull() || world.resources.fileName().empty())
        return;
    try {
        world.gc.reloadTexture(mapImagePath(mode));
        sprite = platform::Sprite(world.gc, kSpriteIds[mode], world.resources);
        sprite.setLinearFilter(linear);
    } catch (const platform::Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::fflush(stderr);
    }
}

void computeElevationColours(World& world)
{
    // A channel of 200 on a cell with shading 1.3 becomes 260 and is clamped to 255.
    for (MapCell& cell : world.cells.elements()) {
        const std::array<int, 3> colour = elevationColour(cell.height, world.elevationColorMode,
                                                          world.elevationSensitivity);
        for (std::size_t k = 0; k < colour.size(); ++k)
            cell.elevationColour[k] = clampedChannel(static_cast<int>(static_cast<float>(colour[k]) * cell.shading));
    }
}

}  // namespace

std::string mapImagePath(int mode)
{
    // Any mode other than terrain or elevation, including an invalid one, gets the line-of-sight
    // path.
    switch (mode) {
    case MAPIMAGE_TERRAIN:
        return platform::dataPath(".\\data\\graphics\\temp\\terrainmap.png");
    case MAPIMAGE_ELEVATION:
        return platform::dataPath(".\\data\\graphics\\temp\\elevationmap.png");
    default:
        return platform::dataPath(".\\data\\graphics\\temp\\losmap.png");
    }
}

bool exportMapImage(int mode, int width, int height, const std::string& path, World& world)
{
    // The width is checked against the inner count and the height against the outer count, since
    // cells are indexed [row][column].
    if (width <= 0 || height <= 0 || width > world.cells.innerCount() || height > world.cells.outerCount()) {
        reportFailure(path, "the map is not that large");
        return false;
    }
    switch (mode) {
    case MAPIMAGE_TERRAIN:
        return exportTerrainImage(width, height, path, world);
    case MAPIMAGE_ELEVATION:
        return exportElevationImage(width, height, path, world);
    case MAPIMAGE_LOS:
        return exportLosImage(width, height, path, world);
    default:
        reportFailure(path, "no such map image");
        return false;
    }
}

void renderTerrainMap(World& world)
{
    // The whole map is exported; the sprite's tint is set separately by tintTerrainMap.
    const bool written =
        exportMapImage(MAPIMAGE_TERRAIN, world.mapWidth, world.mapHeight, mapImagePath(MAPIMAGE_TERRAIN), world);
    replaceMapSprite(world, world.terrainMapSprite, MAPIMAGE_TERRAIN, written, false);
}

void tintTerrainMap(World& world)
{
    const float light = world.ambientLight;
    // With ambient light 0.5 at night the tint is (0.5, 0.5, 0.6); at dusk with 0.95 it is (1.0,
    // 0.95, 0.95), the red capped at 1. Any other phase leaves the tint as it was.
    switch (world.dayPhase) {
    case DAYPHASE_DAY:
        world.terrainMapSprite.setColor({light, light, light, 1.0f});
        break;
    case DAYPHASE_NIGHT:
        world.terrainMapSprite.setColor({light, light, std::min(1.2f * light, 1.0f), 1.0f});
        break;
    case DAYPHASE_DAWN:
    case DAYPHASE_DUSK:
        world.terrainMapSprite.setColor({std::min(1.1f * light, 1.0f), light, light, 1.0f});
        break;
    default:
        break;
    }
}

void renderElevationMap(World& world)
{
    // The colours come first, since the export reads them from the cells.
    computeElevationColours(world);
    const bool written = exportMapImage(MAPIMAGE_ELEVATION, world.mapWidth, world.mapHeight,
                                        mapImagePath(MAPIMAGE_ELEVATION), world);
    replaceMapSprite(world, world.elevationMapSprite, MAPIMAGE_ELEVATION, written, true);
}

void renderLosMap(World& world)
{
    world.inputLocked = 1;
    world.windAmbienceReady = 0;  // the next frame skips the wind's step: this one took long
    const bool written =
        exportMapImage(MAPIMAGE_LOS, world.mapWidth, world.mapHeight, mapImagePath(MAPIMAGE_LOS), world);
    replaceMapSprite(world, world.losMapSprite, MAPIMAGE_LOS, written, false);
    world.inputLocked = 0;
}

std::array<int, 3> elevationColour(int height, int colourMode, float sensitivity)
{
    // The sensitivity is truncated: 50.7 acts as 50, giving band starts 49, 99, 149 and 199 and a
    // ramp length of 49.
    const int s = static_cast<int>(sensitivity);
    const int bandSize = std::max(s - 1, 1);  // a sensitivity below 2 would divide by zero
    const int t1 = s - 1;
    const int t2 = 2 * s - 1;
    const int t3 = 3 * s - 1;
    const int t4 = 4 * s - 1;
    // The position in the band as a fraction, scaled to the channel's span and truncated.
    const auto ramp = [&](int bandStart, int span) {
        const float f = static_cast<float>(height - bandStart) / static_cast<float>(bandSize);
        return static_cast<int>(static_cast<float>(span) * f);
    };
    std::array<int, 3> colour{};
    // In the spectrum, height 74 at sensitivity 50 lies in the second band: 254 x 25 / 49
    // truncates to 129, so the colour is (0, 255, 126).
    if (colourMode == ELEVATION_COLOURS_SPECTRUM) {
        if (height < t1)
            colour = {0, ramp(0, 254), 255};
        else if (height < t2)
            colour = {0, 255, 255 - ramp(t1, 254)};
        else if (height < t3)
            colour = {ramp(t2, 254), 255, 0};
        else if (height < t4)
            colour = {255, 255 - ramp(t3, 254), 0};
        else
            colour = {255, 0, 0};
    } else {
        if (height < t1)
            colour = {120 + ramp(0, 35), 160 + ramp(0, 10), 115};
        else if (height < t2)
            colour = {155 + ramp(t1, 35), 170 + ramp(t1, 10), 115 + ramp(t1, 35)};
        else if (height < t3)
            colour = {190 + ramp(t2, 20), 180 + ramp(t2, 20), 150};
        else if (height < t4)
            colour = {210 + ramp(t3, 40), 200 + ramp(t3, 40), 150 + ramp(t3, 35)};
        else
            colour = {250, 240, 185};
    }
    // Heights below 0 give negative ramps: in the spectrum, height -20 makes green negative, and
    // it is clamped to 0.
    for (int& channel : colour)
        channel = std::clamp(channel, 0, 255);
    return colour;
}

std::array<std::uint8_t, 4> losColour(float visibility)
{
    // The tests are strict, so a visibility of exactly 80 takes the second colour and exactly 0 is
    // transparent; values above 100 take the first.
    if (visibility > 80.0f)
        return {127, 127, 255, 127};
    if (visibility > 60.0f)
        return {159, 127, 223, 127};
    if (visibility > 40.0f)
        return {191, 127, 191, 127};
    if (visibility > 20.0f)
        return {223, 127, 159, 127};
    if (visibility > 0.0f)
        return {255, 127, 127, 127};
    return {0, 0, 0, 0};
}
