// The end of a round's flight: its hit or miss, the impact's effects and sounds, and the round kept for the next.
#include "screen/particle.h"
#include "shell/world.h"

#include "platform/random.h"
#include "screen/cell_effect.h"
#include "screen/sound_event.h"
#include "shell/world_geometry.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace {

// Turns a random whole number of degrees into radians for the sin and cos calls that scatter a
// miss.
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Dust thrown up where the round struck near its target, unless the cell has smoke enough.
void raiseImpactDust(World& world, const Projectile& projectile)
{
    // No dust rises when the round carries no smoke amount or had a hit chance of exactly zero.
    if (projectile.impactSmoke == 0 || projectile.hitChance == 0.0f)
        return;
    const int column = cellIndexOf(projectile.x);
    const int row = cellIndexOf(projectile.y);
    if (!isOnMap(world, column, row))
        return;
    const MapCell& cell = world.cells[row][column];
    if (world.terrainTypes.isWater[cell.terrain])
        return;
    // The amount doubles only when dustFactor is exactly 2.0; any other factor leaves it
    // unchanged. For example, impactSmoke 3 with dustFactor 2 gives 6.
    const int amount = projectile.impactSmoke * (world.dustFactor == 2.0f ? 2 : 1);
    const int smoke = cell.smoke ? cell.smoke->percent : 0;
    // A cell without smoke counts as 0 percent. Smoke is added only while the cell stays under
    // five times the amount: with amount 6, a cell at 29 percent gets more and a cell at 30 does
    // not.
    if (smoke < 5 * amount)
        world.setCellEffect(CELLEFFECT_SMOKE, true, column, row, amount, 0, 0.0f);
}

void playImpactSound(World& world, const Projectile& projectile, ProjectileResult result, float x, float y)
{
    // Aircraft targets get the sound at height -80; everything else gets -3.2.
    const float z = projectile.targetAircraft ? -80.0f : -3.2f;
    // Both misses and no-effect results play only the miss sound.
    if (result != PROJECTILE_HIT) {
        if (projectile.missSound != 0)
            world.playSound(x, y, z, projectile.missSound);
        return;
    }
    // A hit on a non-vehicle unit plays only the soft sound. A hit on a vehicle, or one with no
    // target unit, plays the hard sound, plus the metal sound when metalImpact is set.
    if (projectile.targetUnit && !projectile.targetUnit->isVehicle) {
        if (projectile.softHitSound != 0)
            world.playSound(x, y, z, projectile.softHitSound);
        return;
    }
    if (projectile.hardHitSound != 0)
        world.playSound(x, y, z, projectile.hardHitSound);
    if (projectile.metalImpact)
        world.playSound(x, y, z, SOUND_EVENT_METAL);
}

// The end of a flight: the hit is rolled, the target reacts and takes the impact, and the
// impact is seen and heard where the round came down.
void endFlight(World& world, Projectile& projectile)
{
    // Everything below depends on this roll, so it must come first.
    const ProjectileResult result = projectile.rollHit(world);
    // Against the computer opponent, hold-fire is released whatever the result was.
    if (world.computerOpponent)
        projectile.releaseHoldFire();
    // Only a result other than NO_EFFECT touches the target, in this order: note the firer, alert
    // the target, then apply the damage.
    if (result != PROJECTILE_NO_EFFECT) {
        projectile.noteFirer();
        projectile.alertTarget(world);
        projectile.resolveImpact(result, world);
    }
    float x = projectile.x;
    float y = projectile.y;
    // A non-hit lands 12 to 23 units away in a random direction. At 90 degrees, x grows by the
    // spread and y is unchanged; at 0 degrees, y shrinks by the spread.
    if (result != PROJECTILE_HIT) {
        const float radians = static_cast<float>(platform::rand() % 360) * kDegreesToRadians;
        const float spread = static_cast<float>(12 + platform::rand() % 12);
        x += std::sin(radians) * spread;
        y -= std::cos(radians) * spread;
    }
    if (projectile.impactEffect != 0)
        world.spawnSpriteEffect(projectile.impactEffect, x, y, 1.0f, 1.0f);
    playImpactSound(world, projectile, result, x, y);
    // Dust and the unit effect appear only for rounds aimed at a unit. With no target unit, a
    // guided round instead throws 10 debris particles at speeds 5 to 14 and random headings.
    if (projectile.targetUnit) {
        raiseImpactDust(world, projectile);
        if (projectile.impactUnitEffect != 0)
            world.spawnSpriteEffect(projectile.impactUnitEffect, x, y, 1.0f, 1.0f);
    } else if (projectile.guided) {
        for (int i = 0; i < 10; ++i) {
            const float speed = static_cast<float>(5 + platform::rand() % 10);
            const float heading = static_cast<float>(platform::rand() % 360);
            world.spawnParticle(x, y, heading, speed, PARTICLE_DEBRIS);
        }
    }
}

}  // namespace

void World::updateProjectiles()
{
    // The iterator advances by hand because a finished projectile leaves this list.
    for (auto it = projectiles.begin(); it != projectiles.end();) {
        Projectile& projectile = **it;
        // update returns true while the round is still in flight.
        if (projectile.update(dtGame, *this)) {
            ++it;
            continue;
        }
        endFlight(*this, projectile);
        // The successor must be taken before the splice, because afterwards it points into
        // spareProjectiles.
        const auto next = std::next(it);
        // The node moves to the spare list without being destroyed, so the projectile object is
        // kept for reuse.
        spareProjectiles.splice(spareProjectiles.end(), projectiles, it);
        it = next;
    }
}
