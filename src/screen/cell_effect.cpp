// Smoke, fire and contamination on a cell: construction, decay, puffs, glow, and drawing.
#include "screen/cell_effect.h"

#include "platform/random.h"
#include "screen/battle_sprites.h"
#include "screen/darkness.h"
#include "screen/puff_drawing.h"
#include "screen/screen_view.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "terrain/weather.h"

#include <algorithm>

namespace {

// The square root of 2. Splitting a speed over both axes by it keeps a diagonal drift as long as a
// straight one: base 10 gives about 7.07 per axis, and the combined length is still about 10.
constexpr float kDiagonal = 1.41421f;

// The cell step (-1, 0 or 1 on each axis) toward where the wind blows, and the drift a puff gains
// per unit of dt.
struct CellWind {
    int stepX = 0;
    int stepY = 0;
    float driftX = 0.0f;
    float driftY = 0.0f;
};

// The wind as a cell step and a puff drift of the given base speed.
CellWind cellWind(int windDirection, float base)
{
    const float d = base / kDiagonal;
    switch (windDirection) {
    // The signs follow where the wind goes: wind from the west moves puffs toward +x. Any other
    // direction value gives no step and no drift.
    case WIND_FROM_WEST: return {1, 0, base, 0.0f};
    case WIND_FROM_NORTH: return {0, 1, 0.0f, base};
    case WIND_FROM_SOUTH: return {0, -1, 0.0f, -base};
    case WIND_FROM_EAST: return {-1, 0, -base, 0.0f};
    case WIND_FROM_NORTH_WEST: return {1, 1, d, d};
    case WIND_FROM_NORTH_EAST: return {-1, 1, -d, d};
    case WIND_FROM_SOUTH_EAST: return {-1, -1, -d, -d};
    case WIND_FROM_SOUTH_WEST: return {1, -1, d, -d};
    default: return {};
    }
}

struct WindStrengthEffect {
    float driftFactor;
    float spread;
    float decay;
};

// Strengths 1 to 3 raise drift, spread and decay together. Any other value, 0 included, leaves
// drift at the base speed, spread at zero and decay at ×1; strength 2 smoke, for example, loses
// 1.66 × 0.0017 intensity per unit of dt.
WindStrengthEffect windStrengthEffect(int windStrength)
{
    switch (windStrength) {
    case 1: return {2.0f, 0.33f, 1.33f};
    case 2: return {4.0f, 0.66f, 1.66f};
    case 3: return {kStrongestWindDriftFactor, 1.0f, 2.0f};
    default: return {1.0f, 0.0f, 1.0f};
    }
}

}  // namespace

CellEffect::CellEffect(World& world, int column, int row, float intensity, int kind, int side)
    : kind(kind), cellX(column), cellY(row)
{
    float driftBase = kSmokeDriftBase;
    if (kind == CELLEFFECT_SMOKE || kind == CELLEFFECT_FIRE) {
        puffSize = kind == CELLEFFECT_SMOKE ? 2.0f : 1.0f;
        puffInterval = 0.5f;
        puffTimer = 0.5f;  // the first update sends up a puff
    }
    if (kind == CELLEFFECT_FIRE) {
        driftBase = kFireDriftBase;
        burning = 1.0f;
        // The glow's starting angle, 0..359, costs one rand() call per fire.
        glowAngle = static_cast<float>(platform::rand() % 360);
        glowColourR = 1.0f;
        glowColourG = 0.5f;
        flickerTimer = 0.05f;
        glowFadeOutRate = 0.2f;
        glowFadeInRate = 0.2f;
        glowAlpha = 0.1f;
        glowMaxAlpha = 0.4f;
    }
    // Both calls branch on kind, which the initialiser list has already set. setIntensity clamps
    // the given value to 0..1 and, for fire, needs the flare sprite for glowScale.
    restoreSprites(world);
    setIntensity(intensity, world);
    x = cellCentre(column);
    y = cellCentre(row);

    const CellWind wind = cellWind(world.windDirection, driftBase);
    const WindStrengthEffect strength = windStrengthEffect(world.windStrength);
    windStepX = wind.stepX;
    windStepY = wind.stepY;
    driftX = wind.driftX * strength.driftFactor;
    driftY = wind.driftY * strength.driftFactor;
    windSpread = strength.spread;
    // The diagonal directions are the values from WIND_FROM_NORTH_WEST to WIND_FROM_SOUTH_WEST, so
    // only they divide the spread: strength 3 gives 1.0 straight and about 0.707 diagonal.
    if (world.windDirection >= WIND_FROM_NORTH_WEST && world.windDirection <= WIND_FROM_SOUTH_WEST)
        windSpread /= kDiagonal;
    decayFactor = strength.decay;

    // SIDE_NONE makes the effect known to both sides; any other side knows only its own. draw
    // shows only effects known to side A.
    knownToSideA = side == SIDE_NONE || side == SIDE_A ? 1 : 0;
    knownToSideB = side == SIDE_NONE || side == SIDE_B ? 1 : 0;
}

// Fetches the current prototypes: smoke also takes the grid sprite used by drawGrid, and
// contamination takes none.
void CellEffect::restoreSprites(World& world)
{
    if (kind == CELLEFFECT_SMOKE) {
        sprite = world.effectPrototype(EFFECT_PROTOTYPE_SMOKE_CELL);
        gridSprite = world.effectPrototype(EFFECT_PROTOTYPE_SMOKE_GRID);
    } else if (kind == CELLEFFECT_FIRE) {
        sprite = world.effectPrototype(EFFECT_PROTOTYPE_FIRE_CELL);
    }
}

void CellEffect::setIntensity(float value, const World& world)
{
    // The percent is truncated: intensity 0.456 gives intensityPercent 45.6 and percent 45.
    intensity = std::clamp(value, 0.0f, 1.0f);
    intensityPercent = intensity * 100.0f;
    percent = static_cast<int>(intensityPercent);
    if (kind != CELLEFFECT_FIRE)
        return;
    // The glow reaches farther the stronger the fire and the darker the day; spotting
    // reads the radius whether or not there is a sprite to draw it.
    glowRadius = (intensity * darknessFactor(world) * 60.0f + 15.0f) * kWorldUnitsPerMetre;
    // Scales the flare sprite's width to the glow diameter: a radius of 30 with a sprite 64 wide
    // gives 60 / 64, about 0.94. A sprite with width 0 gives scale 0.
    const int width = world.effectSprites[FLARE_SPRITE_INDEX].getWidth();
    glowScale = width > 0 ? glowRadius * 2.0f / static_cast<float>(width) : 0.0f;
}

bool CellEffect::update(World& world, float dt)
{
    switch (kind) {
    case CELLEFFECT_SMOKE: {
        // The effect lives while it still has intensity or any puff, so it outlasts its intensity
        // until the last puff has faded.
        const bool puffing = updatePuffs(dt, 0.25f, 0.4f);
        setIntensity(intensity - decayFactor * dt * 0.0017f, world);
        return intensity > 0.0f || puffing;
    }
    case CELLEFFECT_FIRE: return updateFire(world, dt);
    case CELLEFFECT_CONTAMINATION:
        // Zero concentration ends the effect at once. Otherwise it falls by decayFactor per unit
        // of dt and stops at exactly zero because of the max.
        if (concentration == 0.0f)
            return false;
        concentration = std::max(0.0f, concentration - decayFactor * dt);
        return concentration != 0.0f;
    default: return false;
    }
}

bool CellEffect::updateFire(World& world, float dt)
{
    // A fire feeds smoke into its own cell and suppresses whoever stands in it, in pulses
    // that come faster the stronger it burns.
    spreadTimer -= dt;
    if (spreadTimer < 0.0f) {
        // The pulse period shrinks with strength: intensity 1 gives 1, 0.5 gives 6, and 0 gives
        // 11.
        spreadTimer = 11.0f - intensity * 10.0f;
        world.setCellEffect(CELLEFFECT_SMOKE, true, cellX, cellY, 10, SIDE_NONE, 0.0f);
        world.addSuppressionAt(cellX, cellY, intensity * 100.0f);
    }
    // Flames flare up fast and die away slowly.
    const bool puffing = updatePuffs(dt, 2.0f, 0.1f);
    // The fire burns down by 0.001 per unit of dt, so a fire at full strength takes 1000 units to
    // go out. The glow then eases toward glowMaxAlpha while it burns and back to zero after.
    setIntensity(intensity - dt * 0.001f, world);
    if (intensity > 0.0f)
        glowAlpha = std::min(glowAlpha + glowFadeInRate * dt, glowMaxAlpha);
    else
        glowAlpha = std::max(glowAlpha - glowFadeOutRate * dt, 0.0f);
    flickerTimer -= dt;
    if (flickerTimer <= 0.0f) {
        // Every 0.05 the drawn alpha becomes glowAlpha less a random 0.00..0.09, floored at 0.
        glowColourA = std::max(0.0f, glowAlpha - static_cast<float>(platform::rand() % 10) / 100.0f);
        flickerTimer = 0.05f;
    }
    return puffing || intensity > 0.0f;
}

bool CellEffect::updatePuffs(float dt, float riseRate, float fallRate)
{
    // The peak alpha of a puff: intensity 0.5 caps it at 0.35, which smoke reaches in 1.4 units at
    // a rise rate of 0.25.
    const float cap = intensity * 0.3f + 0.2f;
    bool anyAlive = false;
    for (Puff& puff : puffs) {
        if (!puff.alive)
            continue;
        if (puff.fading) {
            puff.alpha = std::max(0.0f, puff.alpha - fallRate * dt);
        } else {
            puff.alpha += riseRate * dt;
            if (puff.alpha >= cap) {
                puff.alpha = cap;
                puff.fading = 1;
            }
        }
        puff.offsetX += driftX * dt;
        puff.offsetY += driftY * dt;
        if (puff.alpha <= 0.0f)
            puff.alive = 0;
        // A puff that died in this update still counts, so the effect gets one more update after
        // its last puff is gone.
        anyAlive = true;
    }
    puffTimer += dt;
    // New puffs appear only while intensity is above zero. They reuse the ring slots in turn,
    // overwriting the oldest puff.
    if (puffTimer >= puffInterval && intensity > 0.0f) {
        puffTimer = 0.0f;
        // A slot number from a damaged file starts the ring again.
        if (nextPuff < 0 || nextPuff >= static_cast<int>(puffs.size()))
            nextPuff = 0;
        puffs[static_cast<std::size_t>(nextPuff)] =
            Puff{0.0f, puffSize, 0.0f, 0.0f, static_cast<float>(platform::rand() % 360), 1, 0};
        nextPuff = static_cast<std::int16_t>((nextPuff + 1) % static_cast<int>(puffs.size()));
        anyAlive = true;
    }
    return anyAlive;
}

void CellEffect::draw(World& world, const ScreenView& view, float light)
{
    if (!knownToSideA)
        return;
    const platform::Pointf at = view.toScreen(x, y);
    if (kind == CELLEFFECT_CONTAMINATION) {
        if (!world.showMapInfo)
            return;
        platform::Sprite& marker = world.chemicalSprite;
        // Contamination alpha grows with concentration: 4 gives 0.2, and 10 or more holds at 0.5.
        marker.setAlpha(concentration < 10.0f ? concentration / 20.0f : 0.5f);
        marker.setScale(view.zoom, view.zoom);
        marker.draw(at.x, at.y);
        return;
    }
    // Walking the ring in reverse draws slot 0 last, so it lies on top.
    for (auto puff = puffs.rbegin(); puff != puffs.rend(); ++puff) {
        if (!puff->alive)
            continue;
        // Fire puffs turn from yellow toward red as their alpha rises, because green is 0.8 minus
        // alpha. Smoke is grey at the given light.
        const platform::Colorf colour = kind == CELLEFFECT_FIRE
                                            ? platform::Colorf(0.8f, std::max(0.0f, 0.8f - puff->alpha), 0.0f, 1.0f)
                                            : platform::Colorf(light, light, light, 1.0f);
        drawPuff(sprite, at, {puff->offsetX, puff->offsetY}, puff->angle, puff->size * view.zoom, colour,
                 puff->alpha);
    }
}

void CellEffect::drawGlow(World& world, const ScreenView& view) const
{
    if (kind != CELLEFFECT_FIRE)
        return;
    // Every flare and fire glow draw with this one sprite, so angle, colour and scale are set anew
    // on each draw.
    platform::Sprite& glow = world.effectSprites[FLARE_SPRITE_INDEX];
    glow.setAngle(glowAngle);
    glow.setColor({glowColourR, glowColourG, glowColourB, glowColourA});
    glow.setScale(glowScale * view.zoom, glowScale * view.zoom);
    const platform::Pointf at = view.toScreen(x, y);
    glow.draw(at.x, at.y);
}

void CellEffect::drawGrid(const ScreenView& view)
{
    if (kind != CELLEFFECT_SMOKE)
        return;
    // The grid's alpha follows the smoke's intensity, and the grid is drawn at 12 × zoom.
    gridSprite.setColor({1.0f, 1.0f, 1.0f, intensity});
    gridSprite.setScale(view.zoom * 12.0f, view.zoom * 12.0f);
    const platform::Pointf at = view.toScreen(x, y);
    gridSprite.draw(at.x, at.y);
}
