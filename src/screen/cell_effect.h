#pragma once

#include <cstdint>

class World;

enum CellEffectKind : int {
    CELLEFFECT_SMOKE = 1,
    CELLEFFECT_FIRE = 2,
    CELLEFFECT_CONTAMINATION = 3,
};

// Smoke, a terrain fire or chemical contamination lying on one cell, owned by one of the
// World's cell-effect lists and linked from its cell. For now it carries what the map's
// cell queries read and how its strength runs down; the battle screen adds its puffs,
// glow and drawing.
class CellEffect {
public:
    // Side A or B knows of its own effect; side code 0 (no side) makes it known to both.
    CellEffect(int column, int row, float intensity, int kind, int side);
    // As above; the wind of the battle sets how fast the effect runs down.
    CellEffect(World& world, int column, int row, float intensity, int kind, int side);
    CellEffect() = default;

    // Clamps to 0..1 and keeps the percent in step.
    void setIntensity(float value);

    // One frame of game time; false once the effect is gone.
    bool update(World& world, float dt);

    int kind = 0;                     // CellEffectKind
    int cellX = 0;
    int cellY = 0;
    float intensity = 0.0f;           // 0..1
    int percent = 0;                  // the intensity in percent
    std::uint8_t knownToSideA = 0;
    std::uint8_t knownToSideB = 0;
    float concentration = 0.0f;       // contamination only
    float decayFactor = 1.0f;         // 1.0 .. 2.0 with the wind strength
    float spreadTimer = 0.0f;         // fire: time to its next smoke pulse
    float glowRadius = 0.0f;          // fire: world units its light reaches
    // A fire lights more ground the stronger it burns and the darker it is.
    void updateGlowRadius(const World& world);

    template <class A>
    void fields(A& a)
    {
        a.field(kind);
        a.field(cellX);
        a.field(cellY);
        a.field(intensity);
        a.field(percent);
        a.field(knownToSideA);
        a.field(knownToSideB);
        a.field(concentration);
        a.field(decayFactor);
        a.field(spreadTimer);
        a.field(glowRadius);
    }
};
