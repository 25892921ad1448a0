// How units find obstacles and learn of smoke, fire and chemical contamination.

#include "platform/random.h"
#include "platform/text.h"
#include "screen/cell_effect.h"
#include "screen/map_ping.h"
#include "screen/message_log.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_cell.h"
#include "terrain/map_grid.h"

#include <memory>

namespace {

// The height used at the obstacle's end of both sight lines.
constexpr int kObstacleHeight = 2;  // metres: what a unit looks for at the obstacle's cell

// The distance in cells, times kMetresPerCell.
float metresBetweenCells(int column1, int row1, int column2, int row2)
{
    return distance(static_cast<float>(column1), static_cast<float>(row1), static_cast<float>(column2),
                    static_cast<float>(row2)) *
           kMetresPerCell;
}

// Every side other than SIDE_A reads side B's flag.
bool sideKnows(int side, const Obstacle& obstacle)
{
    return side == SIDE_A ? obstacle.knownToA != 0 : obstacle.knownToB != 0;
}

bool sideKnows(int side, const CellEffect& effect)
{
    return side == SIDE_A ? effect.knownToSideA != 0 : effect.knownToSideB != 0;
}

// Reach in metres and odds (one in n) of finding an obstacle.
struct Finding {
    float reach;
    int odds;
};

// Anything but a minefield is found within 4000 m for certain. Mines are found within 150 m when
// scatterable and 50 m otherwise, with odds of one in two unless the unit stands on the same cell,
// where the distance is 0.
Finding findingOf(const Obstacle& obstacle, float metres)
{
    if (obstacle.type != OBSTACLE_MINES)
        return {4000.0f, 1};
    return {obstacle.scatterable ? 150.0f : 50.0f, metres == 0.0f ? 1 : 2};
}

// The two-way line of sight from the unit's eye to the obstacle's cell, smoke left aside.
float obstacleLineOfSight(World& world, const Unit& unit, const Obstacle& obstacle)
{
    // The two profiles are averaged, so a line clear one way and blocked the other counts as half.
    const float out =
        lineProfile(world, unit.cellX, unit.cellY, unit.sightHeight, obstacle.cellX, obstacle.cellY, kObstacleHeight);
    const float back =
        lineProfile(world, obstacle.cellX, obstacle.cellY, kObstacleHeight, unit.cellX, unit.cellY, unit.sightHeight);
    // The obscurants gathered by the two profiles are cleared from the world before returning.
    world.lineObscurants = 0.0f;
    return (out + back) * 0.5f;
}

}  // namespace

void World::obstacleDetectionTest(const Unit& unit, Obstacle& obstacle)
{
    // The cheap tests run first and the chance draw comes last, so no draw is spent on an obstacle
    // that cannot be seen. A sight value of 0 or a visibility of 0 or less at that range ends the
    // test.
    if (!unit.standsOnMap() || sideKnows(unit.side, obstacle))
        return;
    const float metres = metresBetweenCells(unit.cellX, unit.cellY, obstacle.cellX, obstacle.cellY);
    const Finding finding = findingOf(obstacle, metres);
    if (metres > finding.reach)
        return;
    const float sight = obstacleLineOfSight(*this, unit, obstacle);
    if (sight == 0.0f)
        return;
    if (visibilityAfterRange(*this, unit.sightFactor, unit.thermalFactor, sight, metres, false, false) <= 0.0f)
        return;
    // With odds 1 every draw passes; with odds 2 one draw in two does.
    if (platform::rand() % finding.odds != 0)
        return;
    (unit.side == SIDE_A ? obstacle.knownToA : obstacle.knownToB) = 1;
}

void World::detectObstacleAt(Obstacle& obstacle)
{
    for (const auto& unit : units)
        obstacleDetectionTest(*unit, obstacle);
}

void World::detectObstaclesBy(const Unit& unit)
{
    for (const auto& obstacle : obstacles)
        obstacleDetectionTest(unit, *obstacle);
}

void World::cellEffectSightingTest(const Unit& unit, CellEffect& effect)
{
    if (!unit.standsOnMap() || sideKnows(unit.side, effect))
        return;
    const float metres = metresBetweenCells(unit.cellX, unit.cellY, effect.cellX, effect.cellY);
    // Example: a ground visible range of 2000 m and intensity 0.5 let units within 250 m learn of
    // the effect.
    if (groundVisibleRange * effect.intensity * 0.25f < metres)
        return;
    (unit.side == SIDE_A ? effect.knownToSideA : effect.knownToSideB) = 1;
}

void World::reportContamination(CellEffect& effect, const Unit& unit)
{
    if (!unit.standsOnMap() || sideKnows(unit.side, effect))
        return;
    // Each call gives a 1 in 2 chance, so a unit that stays near the contamination is likely to
    // notice it over several tests.
    if (platform::rand() % 2 != 0)
        return;
    if (unit.side == SIDE_B) {
        effect.knownToSideB = 1;
        return;
    }
    // Every side other than SIDE_B marks side A's flag and posts the message and the yellow ping.
    effect.knownToSideA = 1;
    postMessage(platform::format("Contamination detected at %1 %2", effect.cellX, effect.cellY),
                MESSAGE_COLOR_YELLOW, effect.cellX, effect.cellY);
    pushMapPing(255, 255, 0, static_cast<float>(effect.cellX), static_cast<float>(effect.cellY));
}

void World::detectContaminationAt(CellEffect& effect)
{
    // Smoke and fire are tested against every unit. Contamination is tested only against the
    // occupants of the 3 x 3 cells round it, and cells off the map are skipped. Any other kind is
    // ignored.
    if (effect.kind == CELLEFFECT_SMOKE || effect.kind == CELLEFFECT_FIRE) {
        for (const auto& unit : units)
            cellEffectSightingTest(*unit, effect);
        return;
    }
    if (effect.kind != CELLEFFECT_CONTAMINATION)
        return;
    for (int row = effect.cellY - 1; row <= effect.cellY + 1; ++row) {
        for (int column = effect.cellX - 1; column <= effect.cellX + 1; ++column) {
            if (isOnMap(*this, column, row) && cells[row][column].occupant)
                reportContamination(effect, *cells[row][column].occupant);
        }
    }
}

void World::detectContaminationBy(const Unit& unit)
{
    // Only the smoke cells are sighted here; fires are not.
    for (const auto& smoke : smokeCells)
        cellEffectSightingTest(unit, *smoke);
    for (int row = unit.cellY - 1; row <= unit.cellY + 1; ++row) {
        for (int column = unit.cellX - 1; column <= unit.cellX + 1; ++column) {
            if (isOnMap(*this, column, row) && cells[row][column].contamination)
                reportContamination(*cells[row][column].contamination, unit);
        }
    }
}
