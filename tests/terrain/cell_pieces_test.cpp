// Tests of the cells' piece bytes: edges and corners, the spilling order, ground and objects, roads, streams and the map's edge.
#include "terrain/cell_pieces.h"

#include "shell/world.h"
#include "map_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Pieces = std::array<std::uint8_t, 14>;

// The transition bytes that are set, in order.
std::vector<int> transitions(const MapCell& cell)
{
    // Zero bytes are skipped, so the vector lists only the pieces set, in slot order.
    std::vector<int> pieces;
    for (int k = PIECE_TRANSITION_FIRST; k <= PIECE_TRANSITION_LAST; ++k) {
        if (cell.pieces[k] != 0)
            pieces.push_back(cell.pieces[k]);
    }
    return pieces;
}

// One World per test. Each build repaints the map and rebuilds every cell's pieces.
class CellPieces : public testing::Test {
protected:
    const MapCell& build(const std::vector<std::string>& rows, int column, int row)
    {
        map_picture::paint(world, rows);
        buildCellPieces(world);
        // cells is indexed row first, then column.
        return world.cells[row][column];
    }

    // A 5 x 5 map of `around` with `centre` in the middle and `symbol` on the named
    // neighbours ("N", "E", "S", "W", "NW", "NE", "SE", "SW", joined by '+').
    const MapCell& centreOf(char centre, char around, const std::string& neighbours, char symbol)
    {
        std::vector<std::string> rows(5, std::string(5, around));
        rows[2][2] = centre;
        std::size_t start = 0;
        while (start < neighbours.size()) {
            // When no '+' is left, find gives npos and the name runs to the end: "N+E" yields "N",
            // then "E".
            const std::size_t end = std::min(neighbours.find('+', start), neighbours.size());
            const std::string name = neighbours.substr(start, end - start);
            // North and west move up and left: "NW" marks rows[1][1] and "SE" marks rows[3][3]. An
            // empty list marks nothing.
            const int dr = name.find('N') != std::string::npos ? -1 : name.find('S') != std::string::npos ? 1 : 0;
            const int dc = name.find('W') != std::string::npos ? -1 : name.find('E') != std::string::npos ? 1 : 0;
            rows[2 + dr][2 + dc] = symbol;
            start = end + 1;
        }
        return build(rows, 2, 2);
    }

    World world;
};

TEST_F(CellPieces, EdgesByTheSidesTheNeighbouringKindLiesOn)
{
    const std::pair<const char*, int> edges[] = {
        {"N", 1},       {"E", 2},       {"S", 3},       {"W", 4},       {"N+E", 5},
        {"E+S", 6},     {"S+W", 7},     {"N+W", 8},     {"N+E+S", 9},   {"E+S+W", 10},
        {"N+S+W", 11},  {"N+E+W", 12},  {"N+E+S+W", 13}, {"N+S", 14},   {"E+W", 15},
    };
    // Sand edges run from 181: "N+E", index 5, expects 185.
    for (const auto& [sides, index] : edges)
        EXPECT_EQ(transitions(centreOf('.', '.', sides, 'S')), std::vector<int>{180 + index}) << sides;
}

TEST_F(CellPieces, CornersWhereNoEdgeOfTheSameKindReaches)
{
    const std::pair<const char*, int> corners[] = {
        {"NW", 16},        {"NE", 17},        {"SE", 18},        {"SW", 19},        {"NW+NE", 20},
        {"NE+SE", 21},     {"SE+SW", 22},     {"NW+SW", 23},     {"NW+NE+SE", 24},  {"NE+SE+SW", 25},
        {"NW+SE+SW", 26},  {"NW+NE+SW", 27},  {"NW+SE", 28},     {"NE+SW", 29},     {"NW+NE+SE+SW", 30},
    };
    // Field corners are the index plus 60: "NW" expects 76.
    for (const auto& [diagonals, index] : corners)
        EXPECT_EQ(transitions(centreOf('.', '.', diagonals, 'f')), std::vector<int>{60 + index}) << diagonals;

    // Sand corners continue the sand series. The S edge is 183 and the NE corner is 180 + 17 =
    // 197, with the edge listed first.
    EXPECT_EQ(transitions(centreOf('.', '.', "S+NE", 'S')), (std::vector<int>{183, 197})) << "edge, then corner";
    EXPECT_EQ(transitions(centreOf('.', '.', "S+SE", 'S')), std::vector<int>{183}) << "the edge covers the corner";
}

TEST_F(CellPieces, KindsSpillInTheirOrderAndNeverFromOffTheMap)
{
    // On a 2 x 2 map, the cell at column 1, row 0 has sand only to the west: 180 + 4.
    EXPECT_EQ(transitions(build({"S.", ".."}, 1, 0)), std::vector<int>{184}) << "sand to the west";
    // Sand in the north-west corner gives 180 + 16 = 196, and field in the north-east gives 60 +
    // 17 = 77. Sand comes first.
    EXPECT_EQ(transitions(build({"S.f", "...", "..."}, 1, 1)), (std::vector<int>{196, 77})) << "sand, then field";
    // The whole piece array is checked, not just the transitions. A corner cell with plain all
    // round gets nothing from beyond the edge.
    EXPECT_EQ(build({"...", "...", "..."}, 0, 0).pieces, (Pieces{1, 0})) << "plain all round";
    EXPECT_EQ(transitions(centreOf('f', 'S', "", 'S')), std::vector<int>{}) << "a field takes no sand";
    // Field on all four edges: 60 + 13.
    EXPECT_EQ(transitions(centreOf('S', 'f', "", 'f')), std::vector<int>{73}) << "sand ringed by field";
    // Water's series starts at 120, so four sides give 133.
    EXPECT_EQ(transitions(centreOf('.', '.', "N+E+S+W", 'W')), std::vector<int>{133}) << "a shore";
    // Edge index 1 on the series from 30. Bog gives the same byte.
    EXPECT_EQ(transitions(centreOf('.', '.', "N", 'g')), std::vector<int>{31}) << "tall grass";
    EXPECT_EQ(transitions(centreOf('.', '.', "N", 'm')), std::vector<int>{31}) << "bog, the same series";
    EXPECT_EQ(transitions(centreOf('.', '.', "N", 'I')), std::vector<int>{151}) << "a frozen shore";
    EXPECT_EQ(transitions(centreOf('.', '.', "W", 'J')), std::vector<int>{94}) << "jungle";
}

TEST_F(CellPieces, AForestDropsThePiecesOfTheForestsBeforeItsOwn)
{
    // Coniferous (44) forest west of a jungle (50) cell, deciduous (45) to the north: the
    // jungle cell keeps nothing of 44 or 45, a plain cell collects 44 then 45 then 50.
    map_picture::paint(world, {".....", ".....", ".FJ..", "....."});
    // Painted plain first, then turned deciduous directly, before the pieces are built.
    world.cells[1][2].terrain = TERRAIN_FOREST_DECIDUOUS;
    world.cells[1][3].terrain = TERRAIN_FOREST_DECIDUOUS;
    buildCellPieces(world);
    // All three forests share the series from 90: a north edge is 91, a west edge 94, and a
    // north-west corner 90 + 16 = 106.
    const MapCell& jungle = world.cells[2][2];
    EXPECT_EQ(jungle.pieces[PIECE_GROUND], GROUND_FOREST_FLOOR);
    EXPECT_EQ(jungle.pieces[PIECE_OBJECT], 57);
    EXPECT_EQ(transitions(jungle), std::vector<int>{});
    // South of the deciduous cell (3, 1), east of the jungle: 45 to the north, 50 to the west.
    EXPECT_EQ(transitions(world.cells[2][3]), (std::vector<int>{91, 94}));
    // Below the jungle cell: 44 in the north-west corner, 50 to the north.
    EXPECT_EQ(transitions(world.cells[3][2]), (std::vector<int>{106, 91}));
}

TEST_F(CellPieces, GroundAndObjectsOfEachKind)
{
    struct Case {
        char symbol;
        Pieces pieces;  // at (row 2, column 2): V5 = 12, V10 = 22
    };
    const Case cases[] = {
        {'.', {GROUND_PLAIN, 12}},
        {'h', {GROUND_PLAIN, 12, 0, 0, 0, 0, 0, 0, 0, 0, FEATURE_ROUGH, 12}},
        {'w', {GROUND_PLAIN, 12, 0, 0, 0, 0, 0, 0, 0, 0, FEATURE_BRUSH, 12}},
        {'T', {GROUND_PLAIN, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 51, 12}},
        {'f', {GROUND_FIELD, 22}},
        {'g', {GROUND_TALL_GRASS, 0}},
        {'m', {GROUND_MARSH, 12}},
        {'S', {GROUND_SOFT_SAND, 12}},
        {'P', {GROUND_ASPHALT, 0}},
        {'W', {GROUND_WATER, 12}},
        {'I', {GROUND_FROZEN_WATER, 12}},
        {'F', {GROUND_FOREST_FLOOR, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 51, 12}},
        {'b', {GROUND_PLAIN, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 0}},
    };
    // The whole map is one kind, so nothing spills, and only the ground, feature and object bytes
    // are set.
    for (const Case& c : cases)
        EXPECT_EQ(centreOf(c.symbol, c.symbol, "", c.symbol).pieces, c.pieces) << c.symbol;

    map_picture::paint(world, {".....", ".....", "....."});
    world.cells[1][1].terrain = 58;  // large buildings stand on asphalt
    // Steepness is set after painting, and buildCellPieces reads it.
    world.cells[1][1].steep = 1;
    world.cells[1][2].steep = 1;
    world.cells[0][4].terrain = TERRAIN_FIELD;
    world.cells[0][4].steep = 1;
    buildCellPieces(world);
    EXPECT_EQ(world.cells[1][1].pieces, (Pieces{GROUND_ASPHALT, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 1}));
    EXPECT_EQ(world.cells[1][2].pieces[PIECE_GROUND_FRAME], 107) << "steep plain ground";
    EXPECT_EQ(world.cells[0][4].pieces[PIECE_GROUND_FRAME], 4) << "only plain ground shows steepness";
}

TEST_F(CellPieces, RoadsBendToTheirConnectingNeighbours)
{
    // Roads with no north or south link lie east-west (3). Those linked only north, south or both
    // lie north-south (7).
    const std::pair<const char*, int> shapes[] = {
        {"", 3},    {"E", 3},     {"W", 3},     {"E+W", 3},   {"N", 7},      {"S", 7},
        {"N+S", 7}, {"E+S", 0},   {"W+E+S", 1}, {"W+S", 2},   {"N+E+S", 4},  {"N+E+S+W", 5},
        {"N+W+S", 6}, {"N+E", 8}, {"N+W+E", 9}, {"N+W", 10},
    };
    for (const auto& [sides, shape] : shapes) {
        const MapCell& road = centreOf('R', '.', sides, 'R');
        EXPECT_EQ(road.pieces[PIECE_FEATURE], FEATURE_PAVED_ROAD) << sides;
        EXPECT_EQ(road.pieces[PIECE_FEATURE_FRAME], shape) << sides;
    }
}

TEST_F(CellPieces, WhatJoinsWhat)
{
    const struct {
        char feature;
        char neighbour;
        bool joins;
    } cases[] = {
        {'R', 'd', true}, {'R', '=', true}, {'d', 'R', true}, {'R', 'P', false}, {'R', 'r', false},
        {'r', 'r', true}, {'r', '=', true}, {'r', 'd', false}, {'=', 'r', true},  {'=', 'd', true},
        {'=', 'R', true}, {'=', '=', true}, {'~', 'W', true}, {'~', 'I', true},  {'~', '*', true},
        {'*', '~', true}, {'~', 'R', false},
    };
    // Each case links only north and south. A joining neighbour gives the straight frame 7, a
    // refused one the lone frame: 3 for a road, 13 for a stream.
    for (const auto& c : cases) {
        const MapCell& cell = centreOf(c.feature, '.', "N+S", c.neighbour);
        const bool stream = c.feature == '~' || c.feature == '*';
        const int joined = 7;
        const int alone = stream ? 13 : 3;
        EXPECT_EQ(cell.pieces[PIECE_FEATURE_FRAME], c.joins ? joined : alone) << c.feature << " by " << c.neighbour;
    }
    // '=' between a railroad and a dirt road is a bridge.
    EXPECT_EQ(build({"..r..", "..=..", "..d.."}, 2, 1).pieces[PIECE_FEATURE], FEATURE_BRIDGE);
    EXPECT_EQ(build({"...", ".d.", "..."}, 1, 1).pieces[PIECE_FEATURE], FEATURE_DIRT_ROAD);
    EXPECT_EQ(build({"...", ".r.", "..."}, 1, 1).pieces[PIECE_FEATURE], FEATURE_RAILROAD);
    EXPECT_EQ(build({"...", ".*.", "..."}, 1, 1).pieces[PIECE_FEATURE], FEATURE_FROZEN_STREAM);
}

TEST_F(CellPieces, StreamsHaveTheirOwnEnds)
{
    const std::pair<const char*, int> shapes[] = {
        {"E+S", 0},   {"W+E+S", 1}, {"W+S", 2},  {"S", 3},   {"N+E+S", 4}, {"N+E+S+W", 5}, {"N+W+S", 6}, {"N+S", 7},
        {"N+E", 8},   {"N+W+E", 9}, {"N+W", 10}, {"N", 11},  {"E", 12},    {"", 13},        {"W+E", 13},  {"W", 14},
    };
    // Streams have one-sided ends: N alone is 11, where a road shows 7.
    for (const auto& [sides, shape] : shapes) {
        const MapCell& stream = centreOf('~', '.', sides, 'W');
        EXPECT_EQ(stream.pieces[PIECE_FEATURE], FEATURE_STREAM) << sides;
        EXPECT_EQ(stream.pieces[PIECE_FEATURE_FRAME], shape) << sides;
    }
}

TEST_F(CellPieces, FeaturesRunOnOffTheMapsEdge)
{
    // The off-map side counts as linked: a top-edge stream gets the north-only end 11, and a
    // corner road gets the N+W bend 10.
    EXPECT_EQ(build({"...~...", "......."}, 3, 0).pieces[PIECE_FEATURE_FRAME], 11) << "a stream on the top edge";
    EXPECT_EQ(build({"R..", "...", "..."}, 0, 0).pieces[PIECE_FEATURE_FRAME], 10) << "a road in the corner";
}

TEST_F(CellPieces, ACellKeepsAtMostEightTransitions)
{
    map_picture::paint(world, {"S.."});
    // Ten calls put the west sand edge, 4, on ten bases from 0 to 90. Only the first eight land.
    for (int base = 0; base < 10; ++base)
        pickTransitionPieces(world, 1, 0, TERRAIN_SOFT_SAND, base * 10);
    EXPECT_EQ(transitions(world.cells[0][1]), (std::vector<int>{4, 14, 24, 34, 44, 54, 64, 74}));
    // Column 5 is outside the three-column map.
    pickTransitionPieces(world, 5, 0, TERRAIN_SOFT_SAND, 0);  // off the map: nothing happens
}

}  // namespace
