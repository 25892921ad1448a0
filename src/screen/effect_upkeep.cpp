#include "screen/cell_effect.h"
#include "screen/flare.h"
#include "screen/map_ping.h"
#include "screen/particle.h"
#include "screen/smoke_plume.h"
#include "screen/sound_event.h"
#include "screen/sprite_effect.h"
#include "shell/world.h"
#include "terrain/map_grid.h"

namespace {

// A finished cell effect first leaves its cell's slot.
void updateCellEffects(World& world, BattleList<CellEffect>& effects, CellEffect* MapCell::*slot)
{
    updateBattleObjects(
        effects, [&](CellEffect& effect) { return effect.update(world, world.dtGame); },
        [&](CellEffect& effect) {
            if (isOnMap(world, effect.cellX, effect.cellY))
                world.cells[effect.cellY][effect.cellX].*slot = nullptr;
        });
}

}  // namespace

void World::updateEffectLists()
{
    updateBattleObjects(particles, [this](Particle& particle) { return particle.update(dtGame, *this); });
    updateRecycledObjects(spriteEffects, spareSpriteEffects, [this](SpriteEffect& effect) { return effect.update(dtGame); });
    updateBattleObjects(smokePlumes, [this](SmokePlume& plume) { return plume.update(dtGame); });
    updateBattleObjects(flares, [this](Flare& flare) { return flare.update(dtGame, *this); });
    updateCellEffects(*this, fireCells, &MapCell::fire);
    updateCellEffects(*this, smokeCells, &MapCell::smoke);
    updateCellEffects(*this, contaminationCells, &MapCell::contamination);
}

void World::ageMapPings()
{
    updateBattleObjects(mapPings, [this](MapPing& ping) { return ping.update(dtReal); });
}

void World::updateSoundEvents()
{
    updateBattleObjects(sounds, [this](SoundEvent& sound) { return sound.isPlaying(dtReal); });
}
