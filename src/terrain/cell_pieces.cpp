// The cells' piece bytes: ground and its variants, transitions where neighbouring kinds spill over, linear features joined to their neighbours, buildings and trees.
#include "terrain/cell_pieces.h"

#include "shell/world.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <array>

namespace {

// Orthogonal neighbours as bits of a mask, and the diagonals likewise.
enum Side : unsigned { NORTH = 1, EAST = 2, SOUTH = 4, WEST = 8 };
enum Corner : unsigned { NORTH_WEST = 1, NORTH_EAST = 2, SOUTH_EAST = 4, SOUTH_WEST = 8 };

using MaskTable = std::array<std::uint8_t, 16>;

// By the mask of sides of the spilling kind: N 1, E 2, S 3, W 4, N+E 5, E+S 6, S+W 7,
// N+W 8, N+E+S 9, E+S+W 10, N+S+W 11, N+E+W 12, all 13, N+S 14, E+W 15.
constexpr MaskTable edgeIndex{0, 1, 2, 5, 3, 14, 6, 9, 4, 8, 15, 12, 7, 11, 10, 13};

// By the mask of corners: NW 16, NE 17, SE 18, SW 19, NW+NE 20, NE+SE 21, SE+SW 22,
// NW+SW 23, NW+NE+SE 24, NE+SE+SW 25, NW+SE+SW 26, NW+NE+SW 27, NW+SE 28, NE+SW 29, all 30.
constexpr MaskTable cornerIndex{0, 16, 17, 20, 18, 28, 21, 24, 19, 23, 29, 27, 22, 26, 25, 30};

// Frame of a road, railroad or bridge by its connecting sides: straight east-west 3
// (also with no or one connection that way), north-south 7, the bends, tees and crossing
// in between.
constexpr MaskTable roadShape{3, 7, 3, 8, 7, 7, 0, 4, 3, 10, 3, 9, 2, 6, 1, 5};

// Frame of a stream: like a road, but its ends have their own frames (N 11, E 12, S 3,
// W 14) and a stream connected nowhere, or only east and west, is 13.
constexpr MaskTable streamShape{13, 11, 12, 8, 3, 7, 0, 4, 14, 10, 13, 9, 2, 6, 1, 5};

enum class Frame { None, Variant5, Variant10 };

// The kinds that spill over their neighbours, in the order their pieces are laid: a
// cell of the kind takes its own ground and drops the pieces laid before it.
struct SpillingKind {
    std::uint8_t firstCode;
    std::uint8_t lastCode;
    std::uint8_t ground;
    Frame frame;
    int transitionBase;  // 0: spills nothing (paved ground)
};

constexpr std::array<SpillingKind, 8> spillingKinds{{
    {TERRAIN_SOFT_SAND, TERRAIN_SOFT_SAND, GROUND_SOFT_SAND, Frame::Variant5, TRANSITION_SOFT_SAND},
    {TERRAIN_PAVED, TERRAIN_PAVED, GROUND_ASPHALT, Frame::None, 0},
    {TERRAIN_FIELD, TERRAIN_FIELD, GROUND_FIELD, Frame::Variant10, TRANSITION_FIELD},
    {TERRAIN_TALL_GRASS, TERRAIN_TALL_GRASS, GROUND_TALL_GRASS, Frame::None, TRANSITION_TALL_GRASS},
    {TERRAIN_BOG, TERRAIN_BOG, GROUND_MARSH, Frame::Variant5, TRANSITION_TALL_GRASS},
    {TERRAIN_FOREST_CONIFEROUS, TERRAIN_FOREST_JUNGLE, GROUND_FOREST_FLOOR, Frame::Variant5, TRANSITION_FOREST},
    {TERRAIN_WATER, TERRAIN_WATER, GROUND_WATER, Frame::Variant5, TRANSITION_SHORE},
    {TERRAIN_WATER_FROZEN, TERRAIN_WATER_FROZEN, GROUND_FROZEN_WATER, Frame::Variant5, TRANSITION_FROZEN_SHORE},
}};

std::uint8_t variant5(int column, int row)
{
    return static_cast<std::uint8_t>(5 * (row % 5) + column % 5);
}

std::uint8_t variant10(int column, int row)
{
    return static_cast<std::uint8_t>(10 * (row % 10) + column % 10);
}

std::uint8_t frameOf(Frame frame, int column, int row)
{
    switch (frame) {
    case Frame::Variant5: return variant5(column, row);
    case Frame::Variant10: return variant10(column, row);
    default: return 0;
    }
}

bool isBuildingCode(std::uint8_t code)
{
    return code >= TERRAIN_BUILDING_FIRST && code <= TERRAIN_BUILDING_LAST;
}

// Cells drawn on plain ground: open ground, roads, railroads, bridges, streams, trees
// and buildings.
bool isOnPlainGround(std::uint8_t code)
{
    switch (code) {
    case TERRAIN_PLAIN:
    case TERRAIN_ROUGH:
    case TERRAIN_BRUSH:
    case TERRAIN_DIRT_ROAD:
    case TERRAIN_PAVED_ROAD:
    case TERRAIN_RAILROAD:
    case TERRAIN_BRIDGE:
    case TERRAIN_STREAM:
    case TERRAIN_STREAM_FROZEN:
        return true;
    default:
        return (code >= TERRAIN_TREES_CONIFEROUS && code <= TERRAIN_TREES_BURNT) || isBuildingCode(code);
    }
}

// Large buildings stand on asphalt.
bool standsOnAsphalt(std::uint8_t code)
{
    return (code >= 57 && code <= 60) || (code >= 63 && code <= 70);
}

void placeGround(MapCell& cell, std::uint8_t code, int column, int row)
{
    if (!isOnPlainGround(code))
        return;
    auto& pieces = cell.pieces;
    pieces[PIECE_GROUND] = GROUND_PLAIN;
    pieces[PIECE_GROUND_FRAME] = static_cast<std::uint8_t>(variant5(column, row) + (cell.steep ? 100 : 0));
    if (code == TERRAIN_ROUGH || code == TERRAIN_BRUSH) {
        pieces[PIECE_FEATURE] = code == TERRAIN_ROUGH ? FEATURE_ROUGH : FEATURE_BRUSH;
        pieces[PIECE_FEATURE_FRAME] = variant5(column, row);
    } else if (isBuildingCode(code)) {
        const auto [sprite, part] = buildingSpritePart(code);
        pieces[PIECE_OBJECT] = static_cast<std::uint8_t>(sprite);
        pieces[PIECE_OBJECT_FRAME] = static_cast<std::uint8_t>(part);
        if (standsOnAsphalt(code)) {
            pieces[PIECE_GROUND] = GROUND_ASPHALT;
            pieces[PIECE_GROUND_FRAME] = 0;
        }
    } else if (code >= TERRAIN_TREES_CONIFEROUS && code <= TERRAIN_TREES_BURNT) {
        pieces[PIECE_OBJECT] = static_cast<std::uint8_t>(OBJECT_FIRST_TREE_GROUP + code - TERRAIN_TREES_CONIFEROUS);
        pieces[PIECE_OBJECT_FRAME] = variant5(column, row);
    }
}

void takeOwnGround(MapCell& cell, const SpillingKind& kind, std::uint8_t code, int column, int row)
{
    auto& pieces = cell.pieces;
    std::fill(pieces.begin() + PIECE_GROUND_FRAME, pieces.begin() + PIECE_TRANSITION_LAST + 1, 0);
    pieces[PIECE_GROUND] = kind.ground;
    pieces[PIECE_GROUND_FRAME] = frameOf(kind.frame, column, row);
    if (kind.ground == GROUND_FOREST_FLOOR) {
        pieces[PIECE_OBJECT] = static_cast<std::uint8_t>(OBJECT_FIRST_TREE_GROUP + code - TERRAIN_FOREST_CONIFEROUS);
        pieces[PIECE_OBJECT_FRAME] = variant5(column, row);
    }
}

void appendTransition(MapCell& cell, int piece)
{
    auto first = cell.pieces.begin() + PIECE_TRANSITION_FIRST;
    auto end = cell.pieces.begin() + PIECE_TRANSITION_LAST + 1;
    auto slot = std::find(first, end, 0);
    if (slot != end)
        *slot = static_cast<std::uint8_t>(piece);
}

// Which neighbouring codes a linear feature joins up with.
bool connects(const TerrainTypeTable& types, std::uint8_t feature, std::uint8_t neighbour)
{
    switch (feature) {
    case TERRAIN_DIRT_ROAD:
    case TERRAIN_PAVED_ROAD:
        return neighbour == TERRAIN_DIRT_ROAD || neighbour == TERRAIN_PAVED_ROAD || neighbour == TERRAIN_BRIDGE;
    case TERRAIN_RAILROAD:
        return neighbour == TERRAIN_RAILROAD || neighbour == TERRAIN_BRIDGE;
    case TERRAIN_BRIDGE:
        return neighbour == TERRAIN_DIRT_ROAD || neighbour == TERRAIN_PAVED_ROAD || neighbour == TERRAIN_RAILROAD ||
               neighbour == TERRAIN_BRIDGE;
    case TERRAIN_STREAM:
    case TERRAIN_STREAM_FROZEN:
        return types.isWater[neighbour];
    default:
        return false;
    }
}

// A feature runs on off the map's edge.
unsigned connectingSides(const World& world, std::uint8_t feature, int column, int row)
{
    struct Neighbour {
        int dc;
        int dr;
        Side side;
    };
    constexpr std::array<Neighbour, 4> neighbours{{{0, -1, NORTH}, {1, 0, EAST}, {0, 1, SOUTH}, {-1, 0, WEST}}};
    unsigned mask = 0;
    for (const Neighbour& n : neighbours) {
        const int c = column + n.dc;
        const int r = row + n.dr;
        if (!isOnMap(world, c, r) || connects(world.terrainTypes, feature, world.cells[r][c].terrain))
            mask |= n.side;
    }
    return mask;
}

void placeLinearFeature(const World& world, MapCell& cell, int column, int row)
{
    std::uint8_t feature = 0;
    switch (cell.terrain) {
    case TERRAIN_PAVED_ROAD: feature = FEATURE_PAVED_ROAD; break;
    case TERRAIN_RAILROAD: feature = FEATURE_RAILROAD; break;
    case TERRAIN_DIRT_ROAD: feature = FEATURE_DIRT_ROAD; break;
    case TERRAIN_BRIDGE: feature = FEATURE_BRIDGE; break;
    case TERRAIN_STREAM: feature = FEATURE_STREAM; break;
    case TERRAIN_STREAM_FROZEN: feature = FEATURE_FROZEN_STREAM; break;
    default: return;
    }
    const unsigned sides = connectingSides(world, cell.terrain, column, row);
    const bool stream = feature == FEATURE_STREAM || feature == FEATURE_FROZEN_STREAM;
    cell.pieces[PIECE_FEATURE] = feature;
    cell.pieces[PIECE_FEATURE_FRAME] = stream ? streamShape[sides] : roadShape[sides];
}

}  // namespace

void pickTransitionPieces(World& world, int column, int row, std::uint8_t code, int base)
{
    if (!isOnMap(world, column, row))
        return;
    MapCell& cell = world.cells[row][column];
    if (cell.terrain == code)
        return;
    const auto counts = [&](int dc, int dr) {
        const int c = column + dc;
        const int r = row + dr;
        return isOnMap(world, c, r) && world.cells[r][c].terrain == code;
    };
    const bool north = counts(0, -1);
    const bool east = counts(1, 0);
    const bool south = counts(0, 1);
    const bool west = counts(-1, 0);
    const unsigned sides = (north ? NORTH : 0u) | (east ? EAST : 0u) | (south ? SOUTH : 0u) | (west ? WEST : 0u);
    // A corner counts only where no edge of the same kind already reaches it.
    unsigned corners = 0;
    if (!north && !west && counts(-1, -1))
        corners |= NORTH_WEST;
    if (!north && !east && counts(1, -1))
        corners |= NORTH_EAST;
    if (!south && !east && counts(1, 1))
        corners |= SOUTH_EAST;
    if (!south && !west && counts(-1, 1))
        corners |= SOUTH_WEST;
    if (sides != 0)
        appendTransition(cell, base + edgeIndex[sides]);
    if (corners != 0)
        appendTransition(cell, base + cornerIndex[corners]);
}

void buildCellPieces(World& world)
{
    // Every step of a cell reads only its own pieces and its neighbours' terrain, so each
    // cell can take all its steps in turn.
    const int width = world.cells.innerCount();
    const int height = world.cells.outerCount();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            MapCell& cell = world.cells[row][column];
            const std::uint8_t code = cell.terrain;
            cell.pieces.fill(0);
            placeGround(cell, code, column, row);
            for (const SpillingKind& kind : spillingKinds) {
                for (int spilling = kind.firstCode; spilling <= kind.lastCode; ++spilling) {
                    if (code == spilling)
                        takeOwnGround(cell, kind, code, column, row);
                    else if (kind.transitionBase != 0)
                        pickTransitionPieces(world, column, row, static_cast<std::uint8_t>(spilling),
                                             kind.transitionBase);
                }
            }
            placeLinearFeature(world, cell, column, row);
        }
    }
}
