// The frame's upkeep of the short-lived effects, map pings and sound events: each updated, and deleted once finished.
#include "screen/cell_effect.h"
#include "screen/flare.h"
#include "screen/map_ping.h"
#include "screen/particle.h"
#include "screen/smoke_plume.h"
#include "screen/sound_event.h"
#include "screen/sprite_effect.h"
#include "shell/world.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_layers.h"

namespace {

// A finished cell effect first leaves its cell's slot. Lines of sight read a smoke's
// strength from the cell's compact copy, which follows the smoke as it thins and ends.
void updateCellEffects(World& world, BattleList<CellEffect>& effects, CellEffect* MapCell::*slot)
{
    const bool smoke = slot == &MapCell::smoke;
    updateRecycledObjects(
        effects, world.spareCellEffects,
        [&](CellEffect& effect) {
            const bool alive = effect.update(world, world.dtGame);
            if (smoke && alive)
                noteCellSmoke(world, effect.cellX, effect.cellY);
            return alive;
        },
        [&](CellEffect& effect) {
            if (!isOnMap(world, effect.cellX, effect.cellY))
                return;
            world.cells[effect.cellY][effect.cellX].*slot = nullptr;
            if (smoke)
                noteCellSmoke(world, effect.cellX, effect.cellY);
        });
}

}  // namespace

void World::updateEffectLists()
{
    updateRecycledObjects(particles, spareParticles, [this](Particle& particle) { return particle.update(dtGame, *this); });
    updateRecycledObjects(spriteEffects, spareSpriteEffects, [this](SpriteEffect& effect) { return effect.update(dtGame); });
    updateBattleObjects(smokePlumes, [this](SmokePlume& plume) { return plume.update(dtGame); });
    updateBattleObjects(flares, [this](Flare& flare) { return flare.update(dtGame, *this); });
    updateCellEffects(*this, fireCells, &MapCell::fire);
    updateCellEffects(*this, smokeCells, &MapCell::smoke);
    updateCellEffects(*this, contaminationCells, &MapCell::contamination);
}

void World::ageMapPings()
{
    updateRecycledObjects(mapPings, spareMapPings, [this](MapPing& ping) { return ping.update(dtReal); });
}

void World::updateSoundEvents()
{
    updateRecycledObjects(sounds, spareSounds, [this](SoundEvent& sound) { return sound.isPlaying(dtReal); });
}
