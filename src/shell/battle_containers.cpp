// The World's containers of battle objects: adding to them, finding objects by id, and the cover and order-of-battle lists.
#include "shell/world.h"

#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/fire_mission.h"
#include "formations/formation.h"
#include "menus/replay_recorder.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/map_ping.h"
#include "screen/particle.h"
#include "screen/sound_event.h"
#include "screen/smoke_plume.h"
#include "screen/sprite_effect.h"
#include "simulation/objective.h"
#include "simulation/obstacle.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <algorithm>

void World::addSpriteEffectToList(std::unique_ptr<SpriteEffect> effect)
{
    spriteEffects.push_back(std::move(effect));
}

void World::addParticleToList(std::unique_ptr<Particle> particle)
{
    particles.push_back(std::move(particle));
}

void World::addSmokePlumeToList(std::unique_ptr<SmokePlume> plume)
{
    smokePlumes.push_back(std::move(plume));
}

void World::addAiFireMission(std::unique_ptr<FireMission> mission)
{
    aiFireMissions.push_back(std::move(mission));
}

void World::addObjective(std::unique_ptr<Objective> objective)
{
    objectives.push_back(std::move(objective));
}

void World::addProjectile(std::unique_ptr<Projectile> projectile)
{
    projectiles.push_back(std::move(projectile));
}

void World::addSmokeCell(std::unique_ptr<CellEffect> effect)
{
    smokeCells.push_back(std::move(effect));
}

// hazardAdditions goes up by one for each fire or contamination cell and each obstacle added,
// whichever route adds it. Nothing in this file lowers it, and smoke cells leave it alone.
void World::addContaminationCell(std::unique_ptr<CellEffect> effect)
{
    ++hazardAdditions;
    contaminationCells.push_back(std::move(effect));
}

void World::addFireCell(std::unique_ptr<CellEffect> effect)
{
    ++hazardAdditions;
    fireCells.push_back(std::move(effect));
}

// The effect is built in a spare when one is available, from this World plus the cell, intensity,
// kind and side. The returned reference is to the object now last in the list.
CellEffect& World::addCellEffect(BattleList<CellEffect>& list, int column, int row, float intensity, int kind,
                                 int side)
{
    if (kind == CELLEFFECT_FIRE || kind == CELLEFFECT_CONTAMINATION)
        ++hazardAdditions;
    return addRecycledObject(list, spareCellEffects, *this, column, row, intensity, kind, side);
}

namespace {

// Spares made before a battle's first frame: enough for the peaks of the largest battle.
constexpr std::size_t kSpareSpriteEffectsPerUnit = 3;  // dust, flashes and puffs
constexpr std::size_t kSpareParticles = 32;
constexpr std::size_t kSpareCellEffects = 128;
constexpr std::size_t kSpareSounds = 128;
constexpr std::size_t kSpareProjectiles = 64;
constexpr std::size_t kSpareMapPings = 32;

}  // namespace

void World::prepareBattleStorage()
{
    // Sprite spares scale with the forces: 200 units give 600. The units must therefore exist
    // before this runs. fillSpares only tops up, so spares left from an earlier fill count toward
    // each number.
    fillSpares(spareSpriteEffects, kSpareSpriteEffectsPerUnit * units.size());
    fillSpares(spareParticles, kSpareParticles);
    fillSpares(spareCellEffects, kSpareCellEffects);
    fillSpares(spareSounds, kSpareSounds);
    fillSpares(spareProjectiles, kSpareProjectiles);
    fillSpares(spareMapPings, kSpareMapPings);
    reserveReplayHistories(*this);
    loadSoundEventSounds();
}

void World::addCraterToList(std::unique_ptr<Crater> crater)
{
    craters.push_back(std::move(crater));
}

void World::addObstacle(std::unique_ptr<Obstacle> obstacle)
{
    ++hazardAdditions;
    obstacles.push_back(std::move(obstacle));
}

void World::addArtilleryShell(std::unique_ptr<ArtilleryShell> shell)
{
    artilleryShells.push_back(std::move(shell));
}

void World::addCoverUnit(Unit* unit)
{
    // Duplicates are judged by id, not by pointer. A unit already listed is not added again, and
    // the check walks the whole list.
    const bool listed = std::any_of(coverUnits.begin(), coverUnits.end(),
                                    [unit](const Unit* listedUnit) { return listedUnit->id == unit->id; });
    if (!listed)
        coverUnits.push_back(unit);
}

void World::removeObstacleAt(int col, int row)
{
    // Only the first obstacle found on the cell is removed. The cell's link is cleared only when
    // the cell is on the map.
    const auto found = std::find_if(obstacles.begin(), obstacles.end(), [col, row](const auto& obstacle) {
        return obstacle->cellX == col && obstacle->cellY == row;
    });
    if (found == obstacles.end())
        return;
    obstacles.erase(found);
    if (isOnMap(*this, col, row))
        cells[row][col].obstacle = nullptr;
}

void World::collectOrderOfBattleB()
{
    // Side B's units are added in the order groupTypeOrder gives, stopping at its first 0. A group
    // type not named before that 0 contributes none of its units. Units without a formation come
    // last. The list is appended to and never cleared here.
    for (const int groupType : groupTypeOrder) {
        if (groupType == 0)
            break;
        for (const auto& unit : units) {
            if (!unit->ownerIsSideA && unit->formation && unit->formation->groupType == groupType)
                orderOfBattleB.push_back(unit.get());
        }
    }
    for (const auto& unit : units) {
        if (!unit->ownerIsSideA && !unit->formation)
            orderOfBattleB.push_back(unit.get());
    }
}

namespace {

// The entry at the expected index first (ids are given in order), then a search.
template <class Container, class Matches>
auto findById(const Container& objects, long guess, Matches&& matches) -> decltype(objects.front().get())
{
    // A guess outside the container is skipped. A guess that holds another id falls back to the
    // full scan. The result is null when no object matches.
    if (guess >= 0 && guess < static_cast<long>(objects.size()) && matches(*objects[static_cast<std::size_t>(guess)]))
        return objects[static_cast<std::size_t>(guess)].get();
    for (const auto& object : objects) {
        if (matches(*object))
            return object.get();
    }
    return nullptr;
}

}  // namespace

Unit* World::unitAt(int id) const
{
    if (id <= 0)
        return nullptr;
    // Unit ids begin at 1, so id 5 is tried at units[4] first. Ids of 0 or below give null.
    return findById(units, static_cast<long>(id) - 1, [id](const Unit& unit) { return unit.id == id; });
}

Aircraft* World::aircraftAt(int id) const
{
    if (id <= 0)
        return nullptr;
    // Aircraft ids follow the unit ids. With 100 units, id 103 is tried at aircraft[2] first.
    const long guess = static_cast<long>(id) - static_cast<long>(units.size()) - 1;
    return findById(aircraft, guess, [id](const Aircraft& plane) { return plane.id == id; });
}

// Both sides number their formations from 0; side B's follow side A's in the container.
Formation* World::formationAt(int id, int side) const
{
    // The match needs both id and side, because the two sides' numbers overlap. With
    // nextFormationIdA at 12, side B's formation 3 is tried at index 15.
    const long guess = side == SIDE_B ? static_cast<long>(id) + nextFormationIdA : id;
    return findById(formations, guess,
                    [id, side](const Formation& formation) { return formation.id == id && formation.side == side; });
}
