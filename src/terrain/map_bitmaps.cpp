// The map images read into the cells: heights and terrain from the two bitmaps, buildings by density, steep ground and effective heights.
#include "terrain/map_bitmaps.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "shell/world.h"
#include "terrain/bmp_image.h"
#include "terrain/map_grid.h"
#include "terrain/map_legend.h"
#include "terrain/terrain_layers.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

constexpr int MAX_CELL_HEIGHT = 32767;  // what MapCell::height holds; higher images are clamped
// A neighbour whose height differs by more than this many metres makes a cell steep. Diagonal
// neighbours lie farther off, so they are allowed the larger step.
constexpr int STEEP_ORTHOGONAL_STEP = 10;
constexpr int STEEP_DIAGONAL_STEP = 12;
// RememberedLookup starts from this colour.
constexpr Rgb WHITE{255, 255, 255};

// Terrain codes of the whole terrain image, one byte per pixel, top row first.
struct TerrainCodeImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> codes;

    // The index is computed in std::size_t so that width times row cannot overflow int. Nothing
    // checks the bounds, so callers must stay inside the image.
    std::uint8_t& at(int column, int row) { return codes[static_cast<std::size_t>(row) * width + column]; }
    std::uint8_t at(int column, int row) const { return codes[static_cast<std::size_t>(row) * width + column]; }
};

// Puts every cell back to flat Plain at height 0. The links are cleared without touching their
// targets. loadMapBitmaps calls this first, so any failure leaves this state behind.
void resetCells(World& world)
{
    const std::int16_t plainTop = static_cast<std::int16_t>(world.terrainTypes.objectHeight[TERRAIN_PLAIN]);
    for (MapCell& cell : world.cells.elements()) {
        cell.terrain = TERRAIN_PLAIN;
        cell.height = 0;
        cell.effectiveHeight = plainTop;
        cell.steep = 0;
        cell.occupant = nullptr;
        cell.smoke = nullptr;
        cell.fire = nullptr;
        cell.contamination = nullptr;
        cell.obstacle = nullptr;
    }
    markTerrainChanged(world);
}

Rgb terrainColour(const BmpImage& image, int column, int row)
{
    const std::uint8_t* p = image.pixel(column, row);
    // An 8-bit pixel is an index into the palette; mapImagesProblem has already checked that the
    // index is in range. A 24-bit pixel's three bytes are returned in reverse order.
    if (image.bitsPerPixel == 8)
        return image.palette[p[0]];
    return {p[2], p[1], p[0]};
}

// 8 bits: the byte; 24 bits (blue, green, red): green x 256 + red.
int heightValue(const BmpImage& image, int column, int row)
{
    const std::uint8_t* p = image.pixel(column, row);
    // A 24-bit pixel with green 1 and red 44 gives 1 x 256 + 44 = 300 m. Green 200 would give
    // 51200, which is clamped to 32767.
    const int value = image.bitsPerPixel == 8 ? p[0] : p[1] * 256 + p[2];
    return std::min(value, MAX_CELL_HEIGHT);
}

// Pixels in file order, bottom row first: the building draws depend on this order.
template <typename Visit>
void forEachPixelBottomUp(const BmpImage& image, Visit visit)
{
    for (int row = image.height - 1; row >= 0; --row) {
        for (int column = 0; column < image.width; ++column)
            visit(column, row);
    }
}

// Returns an empty text when the images can be used. Otherwise it returns the first problem as a
// message for the player.
std::string mapImagesProblem(const World& world, const MapChoice& map, const BmpImage& heights,
                             const BmpImage& terrain)
{
    if (terrain.width != heights.width || terrain.height != heights.height)
        return platform::format("The terrain image \"%1\" is %2 x %3 pixels but the height image \"%4\" is "
                                "%5 x %6; both must be the same size.",
                                map.terrainFilePath, terrain.width, terrain.height, map.heightFilePath,
                                heights.width, heights.height);
    const int columns = world.cells.innerCount();
    const int rows = world.cells.outerCount();
    // The test is written as columns > width - windowColumn, not windowColumn + columns > width,
    // so the sum cannot overflow. A 100-column grid at window column 20 needs an image at least
    // 120 pixels wide.
    if (map.windowColumn < 0 || map.windowRow < 0 || columns > heights.width - map.windowColumn ||
        rows > heights.height - map.windowRow)
        return platform::format("The battle area of %1 x %2 cells at column %3, row %4 does not fit the map "
                                "images of %5 x %6 pixels (\"%7\").",
                                columns, rows, map.windowColumn, map.windowRow, heights.width, heights.height,
                                map.heightFilePath);
    if (terrain.bitsPerPixel == 8) {
        const auto highest = std::max_element(terrain.pixels.begin(), terrain.pixels.end());
        // Only the largest colour index in use needs checking: once it fits the palette, every
        // smaller index does too.
        if (*highest >= terrain.palette.size())
            return platform::format("The terrain image \"%1\" uses colour %2, which its colour table does not hold.",
                                    map.terrainFilePath, *highest);
    }
    return "";
}

// Cell (column, row) takes its height from pixel (windowColumn + column, windowRow + row).
// heightValue's clamp keeps the value within std::int16_t.
void copyHeights(World& world, const MapChoice& map, const BmpImage& image)
{
    for (int row = 0; row < world.cells.outerCount(); ++row) {
        MapCell* cells = world.cells[row];
        for (int column = 0; column < world.cells.innerCount(); ++column)
            cells[column].height =
                static_cast<std::int16_t>(heightValue(image, map.windowColumn + column, map.windowRow + row));
    }
}

// Heights relative to the lowest cell, so the range starts at 0.
void makeHeightsRelative(World& world)
{
    // The first pass finds minHeight and the second recomputes the range after the shift. Heights
    // of 120..380 become 0..260, with the elevation steps taken from 260.
    computeHeightRange(world);
    for (MapCell& cell : world.cells.elements())
        cell.height = static_cast<std::int16_t>(cell.height - world.minHeight);
    computeHeightRange(world);
}

// Large areas are painted in one colour: a legend is consulted only when a pixel's
// colour differs from the one before. The lookups draw no random numbers.
template <typename Result>
class RememberedLookup {
public:
    using Lookup = Result (*)(std::uint8_t, std::uint8_t, std::uint8_t);
    // The cached result starts as white's lookup, to match colour_. A run of white pixels at the
    // start therefore calls the legend no more.
    explicit RememberedLookup(Lookup lookup) : lookup_(lookup), result_(lookup(WHITE.red, WHITE.green, WHITE.blue)) {}

    const Result& operator()(const Rgb& colour)
    {
        // The legend is asked only when the colour changes. Because the lookups draw no random
        // numbers, skipping calls cannot shift the building draws.
        if (colour != colour_) {
            colour_ = colour;
            result_ = lookup_(colour.red, colour.green, colour.blue);
        }
        return result_;
    }

private:
    Lookup lookup_;
    Rgb colour_ = WHITE;
    Result result_;
};

TerrainCodeImage readTerrainCodes(const BmpImage& image)
{
    TerrainCodeImage result{image.width, image.height,
                            std::vector<std::uint8_t>(static_cast<std::size_t>(image.width) * image.height)};
    // Every pixel of the image gets a code, not just the battle area. This keeps the code image
    // the same size as the density image that placeBuildings walks.
    RememberedLookup<std::uint8_t> legend(terrainCodeFromColour);
    forEachPixelBottomUp(image, [&](int column, int row) {
        result.at(column, row) = legend(terrainColour(image, column, row));
    });
    return result;
}

// Calls visit(column, row, density) for every pixel of density class 1..4, in file order.
template <typename Visit>
void forEachDensityPixel(const BmpImage& image, Visit visit)
{
    RememberedLookup<BuildingDensity> legend(buildingDensityFromColour);
    forEachPixelBottomUp(image, [&](int column, int row) {
        const BuildingDensity& density = legend(terrainColour(image, column, row));
        if (density.densityClass != 0)
            visit(column, row, density);
    });
}

bool canTakeBuilding(const TerrainTypeTable& table, std::uint8_t code)
{
    return !table.isBuilding[code] && !table.isBridge[code] && !table.isWater[code] && !table.isRoad[code] &&
           code != TERRAIN_RAILROAD;
}

// Places a building of the size at (column, row) when every part of it lies inside the
// image on ground that can take it; otherwise nothing is placed.
void placeBuilding(TerrainCodeImage& terrain, const TerrainTypeTable& table, int column, int row, int size)
{
    // Part 0 is the named pixel, 1 the pixel east of it, 2 the one south of it and 3 the one
    // south-east. A code of 0 means the size leaves that part out.
    const std::array<std::uint8_t, 4> parts = buildingFootprintCodes(size);
    constexpr int eastOf[4] = {0, 1, 0, 1};
    constexpr int southOf[4] = {0, 0, 1, 1};
    // Every part is checked before any is written, so a building is placed whole or not at all.
    // Parts already turned into buildings refuse any later overlap. The pixel itself comes from
    // the image, so only the far edges need checking.
    for (int part = 0; part < 4; ++part) {
        if (parts[part] == 0)
            continue;
        const int c = column + eastOf[part];
        const int r = row + southOf[part];
        if (c >= terrain.width || r >= terrain.height || !canTakeBuilding(table, terrain.at(c, r)))
            return;
    }
    for (int part = 0; part < 4; ++part) {
        if (parts[part] != 0)
            terrain.at(column + eastOf[part], row + southOf[part]) = parts[part];
    }
}

void placeBuildings(const BmpImage& image, TerrainCodeImage& terrain, const TerrainTypeTable& table)
{
    forEachDensityPixel(image, [&](int column, int row, const BuildingDensity& density) {
        // Each density pixel draws one number from 0..99, and the building is placed when chance
        // exceeds it. A chance of 25 succeeds on draws 0..24, so 25 times in 100. The size is
        // asked for only after a successful draw.
        if (!(density.chance > static_cast<float>(platform::rand() % 100)))
            return;
        placeBuilding(terrain, table, column, row, randomBuildingSize(density.densityClass));
    });
}

// The densest class is a town centre: what got no building is paved.
void paveTownCentres(const BmpImage& image, TerrainCodeImage& terrain, const TerrainTypeTable& table)
{
    // This runs after every building is placed, so a town-centre pixel covered by a building of
    // any density class keeps that building.
    forEachDensityPixel(image, [&](int column, int row, const BuildingDensity& density) {
        std::uint8_t& code = terrain.at(column, row);
        if (density.densityClass == 4 && !table.isBuilding[code])
            code = TERRAIN_PAVED;
    });
}

// Buildings and paving were worked out over the whole image. The draws therefore do not depend on
// where the battle area lies, and only its window is copied.
void copyTerrain(World& world, const MapChoice& map, const TerrainCodeImage& terrain)
{
    for (int row = 0; row < world.cells.outerCount(); ++row) {
        MapCell* cells = world.cells[row];
        for (int column = 0; column < world.cells.innerCount(); ++column)
            cells[column].terrain = terrain.at(map.windowColumn + column, map.windowRow + row);
    }
}

bool hasSteepNeighbour(const World& world, int column, int row)
{
    // A cell at 40 m with an orthogonal neighbour at 51 m is steep, since the difference of 11
    // exceeds 10. A diagonal neighbour at 52 m differs by 12, which does not exceed 12. Neighbours
    // off the map are skipped.
    const int height = world.cells[row][column].height;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            if ((r == row && c == column) || !isOnMap(world, c, r))
                continue;
            const int limit = (r != row && c != column) ? STEEP_DIAGONAL_STEP : STEEP_ORTHOGONAL_STEP;
            if (std::abs(world.cells[r][c].height - height) > limit)
                return true;
        }
    }
    return false;
}

void roughenSteepPlain(World& world)
{
    // Terrain is changed during the scan, but hasSteepNeighbour reads only heights, so the order
    // of the scan does not change the result.
    for (int row = 0; row < world.cells.outerCount(); ++row) {
        for (int column = 0; column < world.cells.innerCount(); ++column) {
            MapCell& cell = world.cells[row][column];
            if (cell.terrain == TERRAIN_PLAIN && hasSteepNeighbour(world, column, row))
                cell.terrain = TERRAIN_ROUGH;
        }
    }
}

// This must follow all terrain changes, because the object height depends on the final code. A
// cell at 30 m whose terrain stands 8 m high gets 38.
void setEffectiveHeights(World& world)
{
    for (MapCell& cell : world.cells.elements())
        cell.effectiveHeight = static_cast<std::int16_t>(cell.height + world.terrainTypes.objectHeight[cell.terrain]);
}

}  // namespace

std::string loadMapBitmaps(World& world, const MapChoice& map)
{
    // The cells are reset before anything can fail, which gives the flat Plain that the header
    // promises for a rejected map.
    resetCells(world);
    if (world.cells.empty())
        return "No map grid is allocated for the battle area.";

    BmpImage heights;
    if (std::string problem = readBmpImage(map.heightFilePath, heights); !problem.empty())
        return problem;
    // The map list leaves out a terrain image it cannot read or that is not the height
    // image's size, and has said why: there is no file left to name.
    if (map.terrainFilePath.empty())
        return kNoTerrainImage;
    BmpImage terrain;
    if (std::string problem = readBmpImage(map.terrainFilePath, terrain); !problem.empty())
        return problem;
    if (std::string problem = mapImagesProblem(world, map, heights, terrain); !problem.empty())
        return problem;

    // The heights are made relative before roughenSteepPlain compares neighbours. The shift is the
    // same for every cell, so the differences between cells are unchanged.
    copyHeights(world, map, heights);
    makeHeightsRelative(world);

    TerrainCodeImage codes = readTerrainCodes(terrain);
    // Every draw between the two seedings places buildings, so the same map always gets
    // the same buildings and play after loading stays unpredictable.
    platform::srand(0);
    placeBuildings(terrain, codes, world.terrainTypes);
    paveTownCentres(terrain, codes, world.terrainTypes);
    copyTerrain(world, map, codes);
    // From here on the generator follows the clock, so draws made after loading differ from run to
    // run.
    platform::srand(static_cast<std::uint32_t>(platform::getTimeMs()));

    roughenSteepPlain(world);
    setEffectiveHeights(world);
    // resetCells marked the flat cells as changed; this marks the loaded heights and terrain.
    markTerrainChanged(world);
    return "";
}

void computeHeightRange(World& world)
{
    const std::vector<MapCell>& cells = world.cells.elements();
    // On an empty grid the range and the elevation steps are left as they were.
    if (cells.empty())
        return;
    world.minHeight = cells.front().height;
    world.maxHeight = cells.front().height;
    for (const MapCell& cell : cells) {
        world.minHeight = std::min<int>(world.minHeight, cell.height);
        world.maxHeight = std::max<int>(world.maxHeight, cell.height);
    }
    // A highest cell of 260 m gives a top of 260, a minimum sensitivity of 8.125 and a sensitivity
    // of 65. A 40 m map is raised to 64, giving 2 and 16.
    world.elevationTop = static_cast<float>(std::max(world.maxHeight, 64));
    world.elevationSensitivityMin = world.elevationTop / 32.0f;
    world.elevationSensitivity = world.elevationTop / 4.0f;
}

void markSteepCells(World& world)
{
    for (int row = 0; row < world.cells.outerCount(); ++row) {
        for (int column = 0; column < world.cells.innerCount(); ++column)
            world.cells[row][column].steep = hasSteepNeighbour(world, column, row) ? 1 : 0;
    }
}
