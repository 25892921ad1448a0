// The computer opponent's terrain analysis: route costs for its path planning and the placement scores by which it chooses where to stand.

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "formations/ai_support.h"
#include "menus/battle_generator.h"
#include "platform/random.h"
#include "simulation/objective.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kAxisShift = 10;  // cells along the attack axis between a place and what it watches
constexpr int kInt16Max = std::numeric_limits<std::int16_t>::max();

std::int16_t toInt16(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, 0, kInt16Max));
}

void addToScore(World& world, int column, int row, int score, int amount)
{
    if (!isOnMap(world, column, row))
        return;
    std::int16_t& value = world.aiCellCosts[row][column][static_cast<std::size_t>(score)];
    value = toInt16(value + amount);
}

// Every cell P adds its scratch value to scoreTowardA at P + shift and to scoreTowardB at
// P - shift; the scratch is cleared.
void spreadScratch(World& world, int shiftColumn, int shiftRow)
{
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column) {
            const int scratch = world.aiCellCosts[row][column][AI_SCRATCH];
            addToScore(world, column + shiftColumn, row + shiftRow, AI_SCORE_TOWARD_A, scratch);
            addToScore(world, column - shiftColumn, row - shiftRow, AI_SCORE_TOWARD_B, scratch);
        }
    }
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column)
            world.aiCellCosts[row][column][AI_SCRATCH] = 0;
    }
}

void setScratchSquare(World& world, int column, int row, int half, int value)
{
    for (int r = row - half; r <= row + half; ++r) {
        for (int c = column - half; c <= column + half; ++c) {
            if (isOnMap(world, c, r))
                world.aiCellCosts[r][c][AI_SCRATCH] = toInt16(value);
        }
    }
}

// Ground around the objectives side B holds is worth holding: a wide square seen from the
// front and a near square on the objective itself.
void addObjectiveScores(World& world, int shiftColumn, int shiftRow)
{
    const int relief = world.maxHeight - world.minHeight;
    for (const auto& objective : world.objectives) {
        if (objective->owner != SIDE_B)
            continue;
        const int s = objective->radius;
        setScratchSquare(world, objective->x, objective->y, kAxisShift * s, 2 * s * relief + 2);
    }
    spreadScratch(world, -shiftColumn, -shiftRow);
    for (const auto& objective : world.objectives) {
        if (objective->owner != SIDE_B)
            continue;
        const int s = objective->radius;
        setScratchSquare(world, objective->x, objective->y, s, 2 * s * relief + 3);
    }
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column) {
            auto& values = world.aiCellCosts[row][column];
            values[AI_SCORE_TOWARD_B] = toInt16(values[AI_SCORE_TOWARD_B] + values[AI_SCRATCH]);
            values[AI_SCORE_TOWARD_A] = toInt16(values[AI_SCORE_TOWARD_A] + values[AI_SCRATCH]);
            values[AI_SCRATCH] = 0;
        }
    }
}

}  // namespace

// Height above the lowest ground, slow or open ground for the side's kind of force, and
// anything off the roads cost more; the costs are smoothed twice so that routes keep off
// the edges of bad ground.
void World::computeRouteCosts()
{
    const bool infantry = forceTypeB == FORCETYPE_INFANTRY;
    for (int row = 0; row < mapHeight; ++row) {
        for (int column = 0; column < mapWidth; ++column) {
            const MapCell& cell = cells[row][column];
            const std::uint8_t code = cell.terrain;
            int cost = cell.height - minHeight;
            if (infantry)
                cost += static_cast<int>((100.0f - terrainTypes.cover[code]) * 0.6f);
            else
                cost += static_cast<int>((1.0f - terrainTypes.effectiveSpeedFactor[code][1]) * 60.0f);
            if (!terrainTypes.isRoad[code])
                cost += 20;
            aiCellCosts[row][column][AI_ROUTE_COST] = toInt16(cost);
            aiCostScratch[row][column] = aiCellCosts[row][column][AI_ROUTE_COST];
        }
    }
    // In place: the cells already smoothed in a pass feed their neighbours.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < mapHeight; ++row) {
            for (int column = 0; column < mapWidth; ++column)
                aiCostScratch[row][column] = toInt16(routeCostMean3x3(*this, column, row));
        }
    }
    for (int row = 0; row < mapHeight; ++row) {
        for (int column = 0; column < mapWidth; ++column) {
            const std::int16_t cost = aiCostScratch[row][column];
            aiCellCosts[row][column][AI_ROUTE_COST] = cost;
            aiPathCostsA[column][row] = cost;
            aiPathCostsB[column][row] = cost;
        }
    }
}

// A cell's scoreTowardA is twice the height of the cell ten cells toward side A, its
// scoreTowardB twice that of the cell ten cells toward side B; a defender also values the
// ground in front of and on the objectives it holds.
void World::computePlacementScores(int defending)
{
    const auto [shiftColumn, shiftRow] = attackAxisStep(playerStartEdge, kAxisShift);
    for (int row = 0; row < mapHeight; ++row) {
        for (int column = 0; column < mapWidth; ++column) {
            auto& values = aiCellCosts[row][column];
            values[AI_SCORE_TOWARD_B] = 0;
            values[AI_SCORE_TOWARD_A] = 0;
            values[AI_SCRATCH] = toInt16(2 * (cells[row][column].height - minHeight));
        }
    }
    spreadScratch(*this, shiftColumn, shiftRow);
    if (defending)
        addObjectiveScores(*this, shiftColumn, shiftRow);
    for (int row = 0; row < mapHeight; ++row) {
        for (int column = 0; column < mapWidth; ++column) {
            auto& values = aiCellCosts[row][column];
            values[AI_SCORE_TOWARD_B] = std::max<std::int16_t>(values[AI_SCORE_TOWARD_B], 1);
            values[AI_SCORE_TOWARD_A] = std::max<std::int16_t>(values[AI_SCORE_TOWARD_A], 1);
        }
    }
}

bool World::highestScoredCell(const std::array<int, 4>& rect, bool towardA, int& best, int& outColumn, int& outRow)
{
    const bool bottomUp = platform::rand() % 2 == 1;
    const bool rightToLeft = platform::rand() % 2 == 1;
    const int x1 = std::max(rect[0], 0);
    const int y1 = std::max(rect[1], 0);
    const int x2 = std::min(rect[2], mapWidth);
    const int y2 = std::min(rect[3], mapHeight);
    const int score = towardA ? AI_SCORE_TOWARD_A : AI_SCORE_TOWARD_B;
    bool found = false;
    for (int i = 0; i < y2 - y1; ++i) {
        const int row = bottomUp ? y2 - 1 - i : y1 + i;
        for (int j = 0; j < x2 - x1; ++j) {
            const int column = rightToLeft ? x2 - 1 - j : x1 + j;
            const int value = aiCellCosts[row][column][static_cast<std::size_t>(score)];
            if (value >= best && value > 0) {
                best = value;
                outColumn = column;
                outRow = row;
                found = true;
            }
        }
    }
    return found;
}

void World::clearPlacementScores(int column, int row, int halfWidth, int halfHeight)
{
    for (int r = row - halfHeight; r <= row + halfHeight; ++r) {
        for (int c = column - halfWidth; c <= column + halfWidth; ++c) {
            if (!isOnMap(*this, c, r))
                continue;
            aiCellCosts[r][c][AI_SCORE_TOWARD_B] = 0;
            aiCellCosts[r][c][AI_SCORE_TOWARD_A] = 0;
        }
    }
}
