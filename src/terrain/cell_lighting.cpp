#include "terrain/cell_lighting.h"

#include "shell/world.h"
#include "terrain/daylight.h"

#include <algorithm>
#include <array>

namespace {

struct LightBounds {
    float base;
    float top;
    float bottom;
};

// The values of a cell that the smoothing blends: light, both shadings, tint R, G, B.
constexpr int SMOOTHED_VALUES = 6;
using CellLight = std::array<float, SMOOTHED_VALUES>;

CellLight lightOf(const MapCell& cell)
{
    return {cell.light, cell.shading, cell.mapShading, cell.tint[0], cell.tint[1], cell.tint[2]};
}

// Light, shading and tint of a cell from its height and that of the cell one row and one
// column further on.
void lightCell(MapCell& cell, int height, int neighbourHeight, const LightBounds& bounds, int dayPhase)
{
    const float a = static_cast<float>((0.4 - height / 500.0) * 2.0);
    const float w = static_cast<float>((0.4 - neighbourHeight / 500.0) * 2.0);
    const float light = std::clamp(bounds.base + ((bounds.base - w) - (bounds.base - a)) * 12.0f, bounds.bottom,
                                   bounds.top);
    const float shade = std::clamp(((0.75f - w) - (0.75f - a)) * 18.0f + 0.75f, 0.25f, 1.0f);
    cell.light = light;
    cell.shading = shade;
    cell.mapShading = shade;
    switch (dayPhase) {
    case DAYPHASE_DAWN:
    case DAYPHASE_DUSK:
        cell.tint = {std::min(bounds.top, light * 1.1f), light, light, 1.0f};
        break;
    case DAYPHASE_NIGHT:
        cell.tint = {light, light, std::min(bounds.top, light * 1.2f), 1.0f};
        break;
    default:
        cell.tint = {light, light, light, 1.0f};
        break;
    }
}

void copyLighting(MapCell& cell, const MapCell& from)
{
    cell.light = from.light;
    cell.shading = from.shading;
    cell.mapShading = from.mapShading;
    cell.tint = from.tint;
}

void shadeCells(World& world, const LightBounds& bounds)
{
    const int width = world.cells.innerCount();
    const int height = world.cells.outerCount();
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            MapCell& cell = world.cells[r][c];
            if (r + 1 < height && c + 1 < width) {
                lightCell(cell, cell.height, world.cells[r + 1][c + 1].height, bounds, world.dayPhase);
                continue;
            }
            // The last row and column take the light of the cell diagonally before them.
            // The first cell of a map one cell high or wide has none and is lit as flat.
            const int fromRow = std::max(r - 1, 0);
            const int fromColumn = std::max(c - 1, 0);
            if (fromRow == r && fromColumn == c)
                lightCell(cell, cell.height, cell.height, bounds, world.dayPhase);
            else
                copyLighting(cell, world.cells[fromRow][fromColumn]);
        }
    }
}

// In place, so the cells above and to the left are already smoothed when a cell's block
// is read.
void smoothCells(World& world)
{
    const int width = world.cells.innerCount();
    const int height = world.cells.outerCount();
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            CellLight sum{};
            int count = 0;
            for (int br = std::max(r - 1, 0); br <= std::min(r + 1, height - 1); ++br) {
                for (int bc = std::max(c - 1, 0); bc <= std::min(c + 1, width - 1); ++bc) {
                    const CellLight block = lightOf(world.cells[br][bc]);
                    for (int k = 0; k < SMOOTHED_VALUES; ++k)
                        sum[k] += block[k];
                    ++count;
                }
            }
            MapCell& cell = world.cells[r][c];
            const CellLight own = lightOf(cell);
            CellLight next{};
            for (int k = 0; k < SMOOTHED_VALUES; ++k)
                next[k] = (own[k] + sum[k] / static_cast<float>(count)) / 2.0f;
            cell.light = next[0];
            cell.shading = next[1];
            cell.mapShading = next[2];
            cell.tint = {next[3], next[4], next[5], 1.0f};
        }
    }
}

}  // namespace

void computeCellLighting(World& world)
{
    const float base = world.ambientLight - 0.1f;
    const LightBounds bounds{base, std::min(1.0f, base + 0.1f), std::max(0.0f, base - 0.2f)};
    shadeCells(world, bounds);
    smoothCells(world);
}
