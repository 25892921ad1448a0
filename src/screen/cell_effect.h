#pragma once

#include <cstdint>

enum CellEffectKind : int {
    CELLEFFECT_SMOKE = 1,
    CELLEFFECT_FIRE = 2,
    CELLEFFECT_CONTAMINATION = 3,
};

// Smoke, a terrain fire or chemical contamination lying on one cell, owned by one of the
// World's cell-effect lists. For now it carries what the map's cell queries read; the
// battle screen adds its drawing and life cycle.
class CellEffect {
public:
    // Side A or B knows of its own effect; side code 0 (no side) makes it known to both.
    CellEffect(int column, int row, float intensity, int kind, int side);

    int kind = 0;                     // CellEffectKind
    int cellX = 0;
    int cellY = 0;
    float intensity = 0.0f;           // 0..1
    int percent = 0;                  // the intensity in percent
    std::uint8_t knownToSideA = 0;
    std::uint8_t knownToSideB = 0;
};
