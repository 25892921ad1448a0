#include "screen/cell_effect.h"

#include "shell/scenario_codes.h"

CellEffect::CellEffect(int column, int row, float intensity, int kind, int side)
    : kind(kind),
      cellX(column),
      cellY(row),
      intensity(intensity),
      percent(static_cast<int>(intensity * 100.0f)),
      knownToSideA(side == SIDE_A || side == SIDE_NONE ? 1 : 0),
      knownToSideB(side == SIDE_B || side == SIDE_NONE ? 1 : 0)
{
}
