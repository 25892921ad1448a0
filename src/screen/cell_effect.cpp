#include "screen/cell_effect.h"

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <algorithm>

namespace {

float decayFactorFor(int windStrength)
{
    switch (windStrength) {
    case 1: return 1.33f;
    case 2: return 1.66f;
    case 3: return 2.0f;
    default: return 1.0f;
    }
}

}  // namespace

CellEffect::CellEffect(int column, int row, float intensity, int kind, int side)
    : kind(kind),
      cellX(column),
      cellY(row),
      knownToSideA(side == SIDE_A || side == SIDE_NONE ? 1 : 0),
      knownToSideB(side == SIDE_B || side == SIDE_NONE ? 1 : 0)
{
    setIntensity(intensity);
}

CellEffect::CellEffect(World& world, int column, int row, float intensity, int kind, int side)
    : CellEffect(column, row, intensity, kind, side)
{
    decayFactor = decayFactorFor(world.windStrength);
    if (kind == CELLEFFECT_FIRE)
        updateGlowRadius(world);
}

void CellEffect::setIntensity(float value)
{
    intensity = std::clamp(value, 0.0f, 1.0f);
    percent = static_cast<int>(intensity * 100.0f);
}

bool CellEffect::update(World& world, float dt)
{
    switch (kind) {
    case CELLEFFECT_SMOKE:
        setIntensity(intensity - decayFactor * dt * 0.0017f);
        return intensity > 0.0f;
    case CELLEFFECT_FIRE:
        // A fire feeds smoke into its own cell in pulses, faster the stronger it burns.
        spreadTimer -= dt;
        if (spreadTimer < 0.0f) {
            spreadTimer = 11.0f - intensity * 10.0f;
            world.setCellEffect(CELLEFFECT_SMOKE, true, cellX, cellY, 10, SIDE_NONE, 0.0f);
        }
        setIntensity(intensity - dt * 0.001f);
        updateGlowRadius(world);
        return intensity > 0.0f;
    case CELLEFFECT_CONTAMINATION:
        if (concentration == 0.0f)
            return false;
        concentration = std::max(0.0f, concentration - decayFactor * dt);
        return concentration != 0.0f;
    default:
        return false;
    }
}

void CellEffect::updateGlowRadius(const World& world)
{
    // 0 in full daylight, 1 at night.
    const float darkness = 1.0f - (world.daylightGroundRange - 600.0f) / 3400.0f;
    glowRadius = (intensity * darkness * 60.0f + 15.0f) * 1.6f;
}
