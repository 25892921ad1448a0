// A smoke plume rising from a wreck: its puffs, drift and drawing.
#include "screen/smoke_plume.h"

#include "platform/random.h"
#include "screen/battle_sprites.h"
#include "screen/puff_drawing.h"
#include "screen/screen_view.h"
#include "screen/wind_drift.h"
#include "shell/world.h"

#include <algorithm>

SmokePlume::SmokePlume(World& world, float x, float y, float intensity, float lifetime)
    : x(x), y(y), intensity(intensity), fadeRate(intensity * 0.01f + 0.03f)
{
    restoreSprites(world);
    const WindDrift drift = windDrift(world.windDirection);
    const float factor = windDriftFactor(world.windStrength);
    driftX = drift.x * factor;
    driftY = drift.y * factor;
    if (lifetime == 0.0f) {
        // Intensity 0.2 burns 0.9 x 1500 + 300 = 1650 s and leaves a 750 s glow; from intensity
        // 1.2 upward the burn is at most 900 s and leaves none.
        life = (1.0f - intensity * 0.5f) * 1500.0f + 300.0f;
        if (life - 900.0f > 0.0f)
            world.spawnFlare(x, y, false, life - 900.0f);
    } else {
        life = lifetime;
        fixedLifetime = 1;
    }
}

void SmokePlume::restoreSprites(World& world)
{
    sprite = world.effectPrototype(EFFECT_PROTOTYPE_SMOKE_PLUME);
}

// Ages each live puff, emits a new one every emitInterval while life remains, and returns true
// while life lasts, then only while some puff was still live at the start of this frame.
bool SmokePlume::update(float dt)
{
    bool anyAlive = false;
    for (Puff& puff : puffs) {
        if (!puff.alive)
            continue;
        puff.alpha -= fadeRate * dt;
        puff.size += 0.16f * dt;
        puff.offsetX += driftX * dt;
        puff.offsetY += driftY * dt;
        puff.heat += 0.2f * dt;
        if (puff.alpha <= 0.0f)
            puff.alive = 0;
        anyAlive = true;
    }
    emitTimer += dt;
    // Life is clamped to exactly 0 once spent, which stops emission for good.
    if (emitTimer >= emitInterval && life != 0.0f) {
        emitTimer = 0.0f;
        // A slot number from a damaged file starts the ring again.
        if (nextPuff < 0 || nextPuff >= static_cast<int>(puffs.size()))
            nextPuff = 0;
        Puff& puff = puffs[static_cast<std::size_t>(nextPuff)];
        // Each new puff starts faint and small at the plume, with the current intensity as its
        // heat and a random whole-degree angle; the ring overwrites its oldest slot.
        puff = Puff{0.25f, 0.2f, 0.0f, 0.0f, intensity, static_cast<float>(platform::rand() % 360), 1};
        nextPuff = static_cast<std::int16_t>((nextPuff + 1) % static_cast<int>(puffs.size()));
    }
    if (!fixedLifetime) {
        // A wreck's intensity climbs by 1/900 each second up to 2, so its puffs fade ever faster.
        intensity = std::min(intensity + dt * 0.0011111111f, 2.0f);
        fadeRate = intensity * 0.01f + 0.03f;
    }
    life -= dt;
    if (life > 0.0f)
        return true;
    life = 0.0f;
    return anyAlive;
}

void SmokePlume::draw(const ScreenView& view, platform::Colorf light)
{
    const platform::Pointf at = view.toScreen(x, y);
    // Walks from the last slot to the first.
    for (auto puff = puffs.rbegin(); puff != puffs.rend(); ++puff) {
        if (!puff->alive)
            continue;
        // Heat 0.5 gives full red and half green, orange; heat 1.5 and above gives black.
        const platform::Colorf colour =
            fixedLifetime ? light
                          : platform::Colorf(std::clamp(1.5f - puff->heat, 0.0f, 1.0f),
                                             std::clamp(1.0f - puff->heat, 0.0f, 1.0f), 0.0f, 1.0f);
        drawPuff(sprite, at, {puff->offsetX, puff->offsetY}, puff->angle, puff->size * view.zoom, colour,
                 puff->alpha);
    }
}
