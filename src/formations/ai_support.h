// Zones, axes, random cells and group kinds shared by the computer opponent's routines.
#pragma once

#include <array>
#include <utility>

class Formation;
class Objective;
class World;

// The four values of World::aiCellCosts per cell.
enum AiCellValue : int {
    AI_ROUTE_COST = 0,
    AI_SCORE_TOWARD_B = 1,  // a place to watch side B's way: high ground toward side B
    AI_SCORE_TOWARD_A = 2,  // a place to watch side A's way: high ground toward side A
    AI_SCRATCH = 3,
};

// A cell rectangle: x1, y1, x2, y2 with x2 and y2 one past the last column and row.
using CellRect = std::array<int, 4>;

inline constexpr int kAiCellDraws = 10;  // random cells drawn before a water cell is kept

bool isInsideRect(const CellRect& rect, int column, int row);

// n cells along the attack axis, from side A's edge toward side B's.
std::pair<int, int> attackAxisStep(int playerStartEdge, int n);
// The cell n cells from (column, row) toward side A's edge.
std::pair<int, int> cellTowardA(int playerStartEdge, int column, int row, int n);
// Size of a rectangle along the attack axis and across it.
int rectDepth(int playerStartEdge, const CellRect& rect);
int rectBreadth(int playerStartEdge, const CellRect& rect);
// A rectangle with its bound that faces side A moved `cells` toward side B's edge (what
// is left is its rear), or its bound that faces side B's edge moved toward side A (what
// is left is its front).
CellRect rearOf(int playerStartEdge, CellRect rect, int cells);
CellRect frontOf(int playerStartEdge, CellRect rect, int cells);
// The parts of a zone by fractions of its depth.
CellRect rearHalf(int playerStartEdge, const CellRect& rect);
CellRect rearQuarter(int playerStartEdge, const CellRect& rect);
CellRect frontHalf(int playerStartEdge, const CellRect& rect);
CellRect frontQuarter(int playerStartEdge, const CellRect& rect);
// The column (west and east edges) or row (north and south) of zone A's bound that faces side B.
int zoneAFacingLine(const World& world);
// Zone A's centre cell.
std::pair<int, int> zoneACentre(const World& world);

// A random cell of the rectangle, column drawn first; a water cell is drawn again, at
// most ten draws in all, the last kept. An empty rectangle gives its clamped corner and
// draws nothing.
std::pair<int, int> randomCellIn(const World& world, const CellRect& rect);
// A random cell of the rectangle whatever its ground (aircraft and shells do not mind
// water), column drawn first; an empty rectangle gives its clamped corner.
std::pair<int, int> anyCellIn(const World& world, const CellRect& rect);
std::pair<int, int> clampToMap(const World& world, int column, int row);
// A cell on the map whose terrain is water (cells off the map are not).
bool isWaterOnMap(const World& world, int column, int row);

bool isReconGroup(int groupType);
bool isMortarGroup(int groupType);
bool isHqGroup(int groupType);
// The three kinds that lead a battle group: foot and mechanised infantry and tanks.
bool isManoeuvreGroup(int groupType);
// A formation of mechanised or foot recon.
bool isReconFormation(const Formation* formation);

// The objective numbered `number`; null when none is.
Objective* objectiveNumbered(const World& world, int number);

// Side B may fire the kind of artillery at the cell: its army fires anywhere at the date,
// or one of its reference points covers the cell.
bool aiMayFireAt(const World& world, int ammo, int column, int row);

float degreesToRadians(float degrees);
