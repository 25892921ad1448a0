#include "simulation/hazard_detection.h"

#include "platform/random.h"
#include "screen/cell_effect.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"

#include <cstdlib>

namespace {

constexpr float kMetresPerWorldUnit = 0.625f;

float cellCentre(int cell)
{
    return static_cast<float>(cell * 48 + 24);
}

}  // namespace

void detectContaminationAt(World& world, CellEffect& effect)
{
    if (effect.kind != CELLEFFECT_CONTAMINATION)
        return;
    for (const auto& unit : world.units) {
        if (unit->side != SIDE_A && unit->side != SIDE_B)
            continue;
        if (std::abs(unit->cellX - effect.cellX) > 1 || std::abs(unit->cellY - effect.cellY) > 1)
            continue;
        if (unit->side == SIDE_B)
            effect.knownToSideB = 1;
        else if (50 > platform::rand() % 100)
            effect.knownToSideA = 1;
    }
}

void detectObstacleAt(World& world, Obstacle& obstacle)
{
    const float reach = obstacle.type == OBSTACLE_MINES ? 50.0f : 150.0f;
    for (const auto& unit : world.units) {
        if (unit->side != SIDE_A && unit->side != SIDE_B)
            continue;
        const float metres =
            distance(unit->posX, unit->posY, cellCentre(obstacle.cellX), cellCentre(obstacle.cellY)) * kMetresPerWorldUnit;
        if (metres > reach)
            continue;
        if (unit->side == SIDE_A)
            obstacle.knownToA = 1;
        else
            obstacle.knownToB = 1;
    }
}
