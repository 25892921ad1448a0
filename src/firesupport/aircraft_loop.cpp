// The aircraft loop of a running battle frame and the crash of an aircraft.
#include "firesupport/aircraft_attack.h"

#include "database/database_words.h"
#include "database/unit_type.h"
#include "firesupport/aircraft.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "screen/particle.h"
#include "screen/sound_event.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/damage.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

#include <algorithm>

namespace {

constexpr float kGroundSoundHeight = -3.2f;

bool hullLiesOn(const World& world, int column, int row)
{
    return std::any_of(world.units.begin(), world.units.end(), [column, row](const auto& unit) {
        return unit->isAbandonedHull() && unit->cellX == column && unit->cellY == row;
    });
}

// rand() % n, negated when the next draw is odd.
int signedDraw(int n)
{
    int value = platform::rand() % n;
    if (platform::rand() % 2 == 1)
        value = -value;
    return value;
}

void throwParticles(World& world, float x, float y, int count, int kind, int speedBase, int speedSpread)
{
    for (int i = 0; i < count; ++i) {
        const float heading = static_cast<float>(platform::rand() % 360);
        const float speed = static_cast<float>(platform::rand() % speedSpread + speedBase);
        world.spawnParticle(x, y, heading, speed, kind);
    }
}

// Debris, burning debris, a crater and a smoke plume where part of the aircraft comes down.
void scatterWreckage(World& world, float x, float y, int column, int row)
{
    throwParticles(world, x, y, 10, PARTICLE_DEBRIS, 5, 10);
    throwParticles(world, x, y, 5, PARTICLE_BURNING_DEBRIS, 25, 25);
    world.spawnCrater(column, row, x, y, 2.0f);
    world.spawnSmokePlume(x, y, static_cast<float>(platform::rand() % 20) / 10.0f, 0.0f);
}

// Smoke over the cell and its eight neighbours, thickest on the cell itself.
void smokeAround(World& world, int column, int row, int side)
{
    constexpr std::array<std::array<int, 2>, 9> kOrder{
        {{-1, 0}, {-1, -1}, {-1, 1}, {0, 0}, {0, -1}, {0, 1}, {1, 0}, {1, -1}, {1, 1}}};
    for (const auto& [dx, dy] : kOrder) {
        const int strength = dx == 0 && dy == 0 ? platform::rand() % 80 + 1 : platform::rand() % 20 + 1;
        world.setCellEffect(CELLEFFECT_SMOKE, false, column + dx, row + dy, strength, side, 0.0f);
    }
}

// A falling aircraft that drifts off the map comes down on its edge: it never flies home.
void crashAtEdge(World& world, Aircraft& aircraft)
{
    const float right = static_cast<float>(world.mapWidth * kCellSize) - 1.0f;
    const float bottom = static_cast<float>(world.mapHeight * kCellSize) - 1.0f;
    aircraft.posX = std::clamp(aircraft.posX, 0.0f, right);
    aircraft.posY = std::clamp(aircraft.posY, 0.0f, bottom);
    aircraft.cellX = cellIndexOf(aircraft.posX);
    aircraft.cellY = cellIndexOf(aircraft.posY);
    crashAircraft(world, aircraft);
}

// The aircraft's part of the frame: its flight, the crash test, and while on its mission
// the slow-tick scan and its fire.
void updateOneAircraft(World& world, Aircraft& aircraft, int& slowTickBudget)
{
    aircraft.update(world.dtGame, world.dtReal, world);
    if (aircraft.onMission && !aircraft.crashed) {
        if (isOnMap(world, aircraft.cellX, aircraft.cellY)) {
            aircraft.updateAltitude(world, false, world.dtGame);
            const std::uint8_t terrain = world.cells[aircraft.cellY][aircraft.cellX].terrain;
            if (aircraft.heightAboveGround <= world.terrainTypes.objectHeight[terrain])
                crashAircraft(world, aircraft);
        } else if (aircraft.goingDown) {
            crashAtEdge(world, aircraft);
        } else {
            aircraft.resetMission(world);  // it has left the map and is back with its flight
        }
    }
    const bool due = aircraft.id == world.slowTickId && slowTickBudget >= 1;
    if (!aircraft.inPlay || !aircraft.onMission || aircraft.crashed) {
        if (due)
            world.advanceSlowTickId();  // it only passes its turn on
        return;
    }
    const bool holdFire = holdsFire(aircraft);
    if (due) {
        --slowTickBudget;
        world.advanceSlowTickId();
        scanForTargets(world, aircraft, holdFire);
    }
    fireAircraftWeapons(world, aircraft, holdFire);
}

}  // namespace

void World::updateAircraft(int& slowTickBudget)
{
    for (const auto& entry : aircraft)
        updateOneAircraft(*this, *entry, slowTickBudget);
}

void crashAircraft(World& world, Aircraft& aircraft)
{
    const int column = aircraft.cellX;
    const int row = aircraft.cellY;
    const float x = aircraft.posX;
    const float y = aircraft.posY;
    aircraft.crashed = 1;
    aircraft.wreck();
    aircraft.inPlay = 0;

    // Whatever stands on the cell, or is driving into it, is destroyed.
    for (const auto& entry : world.units) {
        Unit& unit = *entry;
        if (unit.side != SIDE_A && unit.side != SIDE_B)
            continue;
        const bool onCell = unit.cellX == column && unit.cellY == row;
        const bool enteringCell = unit.pathCellX == column && unit.pathCellY == row;
        if (!onCell && !enteringCell)
            continue;
        Hit hit;
        hit.penetration = -1.0f;
        hit.softDamage = -1.0f;
        hit.face = HIT_FACE_TOP;
        hit.effect = AT_EFFECT_KE;
        hit.vulnerability = 100.0f;
        hit.unit = &unit;
        hit.kind = HIT_KIND_NONE;
        resolveHit(world, hit);
    }
    // A hull on the cell keeps it closed to both sides, whether or not they see the wreck.
    updateCellOccupancy(world, column, row, 1, aircraft.side,
                        aircraft.isSpottedByEnemy() || hullLiesOn(world, column, row), true);
    aircraft.heightAboveGround = 2;
    aircraft.altitude = 1.0f;
    world.playSound(x, y, kGroundSoundHeight, SOUND_EVENT_EXPLOSION_LIGHT);

    const std::uint8_t terrain = world.cells[row][column].terrain;
    if (platform::rand() % 10 < world.terrainTypes.flammability[terrain])
        world.setCellEffect(CELLEFFECT_FIRE, false, column, row, platform::rand() % 100 + 1, SIDE_NONE, 0.0f);
    const bool water = terrain == TERRAIN_WATER;
    if (water) {
        throwParticles(world, x, y, 10, PARTICLE_SPLASH, 5, 10);
    } else {
        applyBlast(world, x, y, column, row, 1.0f, 100.0f, false, true);
        smokeAround(world, column, row, SIDE_NONE);
        scatterWreckage(world, x, y, column, row);
    }
    // Two more pieces come down close by.
    for (int piece = 0; piece < 2; ++piece) {
        const int ox = signedDraw(12);
        const int oy = signedDraw(12);
        const float px = x + static_cast<float>(ox);
        const float py = y + static_cast<float>(oy);
        if (water)
            throwParticles(world, px, py, 10, PARTICLE_SPLASH, 5, 10);
        else
            scatterWreckage(world, px, py, cellIndexOf(px), cellIndexOf(py));
    }
}
