// The defending computer's obstacles: minefield lines across the ground in front of its zone, and lines of anti-tank obstacles and wire inside its front.

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "formations/ai_support.h"
#include "platform/random.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kMineLineHalf = 2;  // a minefield line is 5 cells across the attack axis

// A score per cell of the map, [row * width + column].
class CellScores {
public:
    explicit CellScores(const World& world)
        : width_(world.mapWidth), values_(static_cast<std::size_t>(world.mapWidth * world.mapHeight), 0)
    {
    }
    int& at(int column, int row) { return values_[static_cast<std::size_t>(row * width_ + column)]; }

private:
    int width_;
    std::vector<int> values_;
};

// A cell side B may build on: on the map, no obstacle, neither building nor water, and
// not closed for side B.
bool buildable(const World& world, int column, int row)
{
    if (!isOnMap(world, column, row))
        return false;
    const MapCell& cell = world.cells[row][column];
    return !cell.obstacle && !world.terrainTypes.isBuilding[cell.terrain] && !world.terrainTypes.isWater[cell.terrain] &&
           world.blockedB[column][row] == 0;
}

float vehicleSpeed(const World& world, int column, int row)
{
    return world.terrainTypes.effectiveSpeedFactor[world.cells[row][column].terrain][1];
}

// Random scores on a band half of zone B's depth in front of it, kept clear of side B's
// own units, favouring slow and low ground.
void scoreMineBand(World& world, CellScores& scores)
{
    const CellRect& zone = world.zoneB;
    const int half = rectDepth(world.playerStartEdge, zone) / 2;
    const auto [shiftColumn, shiftRow] = cellTowardA(world.playerStartEdge, 0, 0, half);
    for (int row = zone[1]; row < zone[3]; ++row) {
        for (int column = zone[0]; column < zone[2]; ++column) {
            const int score = platform::rand() % 100 + 1;
            const int c = column + shiftColumn;
            const int r = row + shiftRow;
            if (buildable(world, c, r))
                scores.at(c, r) = score;
        }
    }
    const int t = rectBreadth(world.playerStartEdge, zone) / 32;
    for (const auto& unit : world.units) {
        if (unit->side != SIDE_B)
            continue;
        for (int r = unit->cellY - t; r <= unit->cellY + t; ++r) {
            for (int c = unit->cellX - t; c <= unit->cellX + t; ++c) {
                if (isOnMap(world, c, r))
                    scores.at(c, r) = 0;
            }
        }
    }
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column) {
            int& score = scores.at(column, row);
            if (score == 0)
                continue;
            const std::uint8_t code = world.cells[row][column].terrain;
            if (!world.terrainTypes.isRoad[code])
                score -= static_cast<int>(100.0f - 100.0f * vehicleSpeed(world, column, row));
            score += world.maxHeight - world.cells[row][column].height;
            score = std::max(score, 0);
        }
    }
}

// The first best cell of zone B in a random scan direction; zone B's corner when no cell
// scores above 0.
std::pair<int, int> bestMineCentre(World& world, CellScores& scores)
{
    const CellRect& zone = world.zoneB;
    const bool fromBottomRight = platform::rand() % 2 == 0;
    std::pair<int, int> centre{zone[0], zone[1]};
    int best = 0;
    const int width = zone[2] - zone[0];
    const int height = zone[3] - zone[1];
    for (int i = 0; i < height; ++i) {
        const int row = fromBottomRight ? zone[3] - 1 - i : zone[1] + i;
        for (int j = 0; j < width; ++j) {
            const int column = fromBottomRight ? zone[2] - 1 - j : zone[0] + j;
            if (isOnMap(world, column, row) && scores.at(column, row) > best) {
                best = scores.at(column, row);
                centre = {column, row};
            }
        }
    }
    return centre;
}

void layMinefieldLines(World& world, CellScores& scores)
{
    int& minefields = world.obstacleStockB[OBSTACLE_MINES - 1];
    const int lines = minefields;
    const bool acrossRows = sidesFaceEastWest(world.playerStartEdge);
    for (int line = 0; line < lines && minefields > 0; ++line) {
        const auto [column, row] = bestMineCentre(world, scores);
        for (int k = -kMineLineHalf; k <= kMineLineHalf; ++k) {
            const int c = acrossRows ? column : column + k;
            const int r = acrossRows ? row + k : row;
            if (minefields > 0 && isInsideRect(world.zoneB, c, r) && buildable(world, c, r)) {
                world.placeObstacle(OBSTACLE_MINES, SIDE_B, c, r, false);
                --minefields;
            }
            if (isOnMap(world, c, r))
                scores.at(c, r) = 0;
        }
    }
    // Minefields that found no place are not laid.
    minefields = 0;
}

// Open, fast and low ground where side B may build.
void scoreBuildableGround(World& world, CellScores& scores)
{
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column) {
            scores.at(column, row) = buildable(world, column, row)
                                         ? static_cast<int>(100.0f * vehicleSpeed(world, column, row)) +
                                               (world.maxHeight - world.cells[row][column].height)
                                         : 0;
        }
    }
}

// The cells of the line `inside` cells behind zone B's front, in order across the axis.
std::vector<std::pair<int, int>> obstacleLine(const World& world, int inside)
{
    const CellRect& zone = world.zoneB;
    std::vector<std::pair<int, int>> cells;
    switch (world.playerStartEdge) {
    case EDGE_WEST:
    case EDGE_EAST: {
        const int column = world.playerStartEdge == EDGE_WEST ? zone[0] + inside : zone[2] - 1 - inside;
        for (int row = zone[1]; row < zone[3]; ++row)
            cells.emplace_back(column, row);
        break;
    }
    case EDGE_NORTH:
    case EDGE_SOUTH: {
        const int row = world.playerStartEdge == EDGE_NORTH ? zone[1] + inside : zone[3] - 1 - inside;
        for (int column = zone[0]; column < zone[2]; ++column)
            cells.emplace_back(column, row);
        break;
    }
    default: break;
    }
    return cells;
}

void buildObstacleLine(World& world, CellScores& scores, int type, int inside)
{
    scoreBuildableGround(world, scores);
    const std::vector<std::pair<int, int>> line = obstacleLine(world, inside);
    int& stock = obstacleStockOf(world.obstacleStockB, type);
    const int count = stock;
    for (int n = 0; n < count && !line.empty(); ++n) {
        const bool forwards = platform::rand() % 2 == 0;
        int best = 0;
        const std::pair<int, int>* chosen = nullptr;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto& cell = forwards ? line[i] : line[line.size() - 1 - i];
            if (isOnMap(world, cell.first, cell.second) && scores.at(cell.first, cell.second) > best) {
                best = scores.at(cell.first, cell.second);
                chosen = &cell;
            }
        }
        if (!chosen)
            break;
        const auto [column, row] = *chosen;
        if (buildable(world, column, row)) {
            world.placeObstacle(type, SIDE_B, column, row, false);
            --stock;
        }
        scores.at(column, row) = 0;
    }
}

}  // namespace

void World::placeAiObstacles()
{
    const CellRect& zone = zoneB;
    if (zone[2] <= zone[0] || zone[3] <= zone[1] || mapWidth <= 0 || mapHeight <= 0)
        return;
    CellScores scores(*this);
    scoreMineBand(*this, scores);
    layMinefieldLines(*this, scores);
    const int quarter = rectDepth(playerStartEdge, zone) / 4;
    const int inside = (quarter > 0 ? platform::rand() % quarter : 0) + 1;
    buildObstacleLine(*this, scores, OBSTACLE_AT, inside);
    buildObstacleLine(*this, scores, OBSTACLE_WIRE, inside + 1);
}
