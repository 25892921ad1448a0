#include "simulation/hazard_detection.h"

#include "platform/random.h"
#include "screen/cell_effect.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <cstdlib>

namespace {

constexpr float kMetresPerWorldUnit = 0.625f;

float cellCentre(int cell)
{
    return static_cast<float>(cell * 48 + 24);
}

void reportContamination(CellEffect& effect, const Unit& unit)
{
    if (!unit.standsOnMap())
        return;
    if (std::abs(unit.cellX - effect.cellX) > 1 || std::abs(unit.cellY - effect.cellY) > 1)
        return;
    if (unit.side == SIDE_B)
        effect.knownToSideB = 1;
    else if (50 > platform::rand() % 100)
        effect.knownToSideA = 1;
}

void obstacleDetectionTest(const Unit& unit, Obstacle& obstacle)
{
    if (!unit.standsOnMap())
        return;
    const float reach = obstacle.type == OBSTACLE_MINES ? 50.0f : 150.0f;
    const float metres =
        distance(unit.posX, unit.posY, cellCentre(obstacle.cellX), cellCentre(obstacle.cellY)) * kMetresPerWorldUnit;
    if (metres > reach)
        return;
    if (unit.side == SIDE_A)
        obstacle.knownToA = 1;
    else
        obstacle.knownToB = 1;
}

}  // namespace

void detectContaminationAt(World& world, CellEffect& effect)
{
    if (effect.kind != CELLEFFECT_CONTAMINATION)
        return;
    for (const auto& unit : world.units)
        reportContamination(effect, *unit);
}

void detectObstacleAt(World& world, Obstacle& obstacle)
{
    for (const auto& unit : world.units)
        obstacleDetectionTest(*unit, obstacle);
}

void detectContaminationBy(World& world, const Unit& unit)
{
    for (int row = unit.cellY - 1; row <= unit.cellY + 1; ++row) {
        for (int column = unit.cellX - 1; column <= unit.cellX + 1; ++column) {
            if (isOnMap(world, column, row) && world.cells[row][column].contamination)
                reportContamination(*world.cells[row][column].contamination, unit);
        }
    }
}

void detectObstaclesBy(World& world, const Unit& unit)
{
    for (const auto& obstacle : world.obstacles)
        obstacleDetectionTest(unit, *obstacle);
}
