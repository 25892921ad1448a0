// The piece bytes of a map cell, the sprites they name, and their computation from the terrain and its neighbours.
#pragma once

#include <cstdint>

class World;

// The bytes of MapCell::pieces: which sprites of the season's terrain sprite set draw the
// cell. 0 in any byte draws nothing.
enum PieceByte : int {
    PIECE_GROUND = 0,
    PIECE_GROUND_FRAME = 1,         // variant; 100 more on steep plain ground
    PIECE_TRANSITION_FIRST = 2,     // edges and corners of neighbouring kinds, in the order added
    PIECE_TRANSITION_LAST = 9,
    PIECE_FEATURE = 10,             // road, railroad, bridge, stream, rough or brush
    PIECE_FEATURE_FRAME = 11,       // connection shape, or variant of rough and brush
    PIECE_OBJECT = 12,              // building part or tree group
    PIECE_OBJECT_FRAME = 13,
};

// Ground sprites (byte 0).
enum GroundPiece : std::uint8_t {
    GROUND_PLAIN = 1,
    GROUND_MARSH = 2,
    GROUND_TALL_GRASS = 3,
    GROUND_FIELD = 4,
    GROUND_FOREST_FLOOR = 5,
    GROUND_WATER = 6,
    GROUND_ASPHALT = 7,
    GROUND_FROZEN_WATER = 8,
    GROUND_SOFT_SAND = 9,
};

// Linear feature sprites (byte 10).
enum FeaturePiece : std::uint8_t {
    FEATURE_BRUSH = 1,
    FEATURE_PAVED_ROAD = 2,
    FEATURE_DIRT_ROAD = 3,
    FEATURE_BRIDGE = 4,
    FEATURE_RAILROAD = 5,
    FEATURE_ROUGH = 6,
    FEATURE_STREAM = 7,
    FEATURE_FROZEN_STREAM = 8,
};

// Each spilling kind's series of 30 transition sprites starts after its base: piece
// base + 1..15 is an edge, base + 16..30 a corner.
enum TransitionBase : int {
    TRANSITION_TALL_GRASS = 30,  // tall grass and bog
    TRANSITION_FIELD = 60,
    TRANSITION_FOREST = 90,
    TRANSITION_SHORE = 120,
    TRANSITION_FROZEN_SHORE = 150,
    TRANSITION_SOFT_SAND = 180,
};

// Object sprites (byte 12) of the tree groups come after the ten building sprites.
constexpr std::uint8_t OBJECT_FIRST_TREE_GROUP = 51;

// Recomputes the 14 piece bytes of every cell from its terrain, its steep flag and its
// eight neighbours: ground and variant, the edges and corners where neighbouring sand,
// field, tall grass, bog, forest and water spill over it, the linear feature bent to its
// connecting neighbours, and the building part or tree group on it. Needs the steep
// flags (markSteepCells) first.
void buildCellPieces(World& world);

// Appends to the cell the edge piece and the corner piece that the cells of `code`
// around it call for (base + edge index, base + corner index), unless the cell is of that
// code itself. Cells off the map never spill over. A cell holds at most eight transition
// pieces; more are dropped.
void pickTransitionPieces(World& world, int column, int row, std::uint8_t code, int base);
