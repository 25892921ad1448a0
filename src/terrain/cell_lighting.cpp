// The cells' lighting: hill shading and the phase's tint, smoothed; whole at set-up, a few rows a frame in battle.
#include "terrain/cell_lighting.h"

#include "shell/world.h"
#include "terrain/daylight.h"

#include <algorithm>
#include <array>

namespace {

// The values of a cell that the smoothing blends: light, both shadings, tint R, G, B.
constexpr int SMOOTHED_VALUES = 6;
using CellLight = CellLightingJob::CellLight;

// Light, shading and tint of a cell from its height and that of the cell one row and one
// column further on.
CellLight lightCell(int height, int neighbourHeight, const CellLightingJob::Bounds& bounds, int dayPhase)
{
    const float a = static_cast<float>((0.4 - height / 500.0) * 2.0);
    const float w = static_cast<float>((0.4 - neighbourHeight / 500.0) * 2.0);
    const float light = std::clamp(bounds.base + ((bounds.base - w) - (bounds.base - a)) * 12.0f, bounds.bottom,
                                   bounds.top);
    const float shade = std::clamp(((0.75f - w) - (0.75f - a)) * 18.0f + 0.75f, 0.25f, 1.0f);
    switch (dayPhase) {
    case DAYPHASE_DAWN:
    case DAYPHASE_DUSK: return {light, shade, shade, std::min(bounds.top, light * 1.1f), light, light};
    case DAYPHASE_NIGHT: return {light, shade, shade, light, light, std::min(bounds.top, light * 1.2f)};
    default: return {light, shade, shade, light, light, light};
    }
}

class Relighting {
public:
    explicit Relighting(World& world)
        : world_(world),
          job_(world.cellLighting),
          width_(world.cells.innerCount()),
          height_(world.cells.outerCount())
    {
    }

    // Shades the row, in the job's copy.
    void shadeRow(int r)
    {
        for (int c = 0; c < width_; ++c) {
            if (r + 1 < height_ && c + 1 < width_) {
                at(r, c) = lightCell(world_.cells[r][c].height, world_.cells[r + 1][c + 1].height, job_.bounds,
                                     job_.dayPhase);
                continue;
            }
            // The last row and column take the light of the cell diagonally before them.
            // The first cell of a map one cell high or wide has none and is lit as flat.
            const int fromRow = std::max(r - 1, 0);
            const int fromColumn = std::max(c - 1, 0);
            if (fromRow == r && fromColumn == c)
                at(r, c) = lightCell(world_.cells[r][c].height, world_.cells[r][c].height, job_.bounds, job_.dayPhase);
            else
                at(r, c) = at(fromRow, fromColumn);
        }
    }

    // Blends each cell of the row with the mean of its 3 x 3 block, in place, so the cells
    // above and to the left are already smoothed when a cell's block is read; the row
    // below must be shaded.
    void smoothRow(int r)
    {
        for (int c = 0; c < width_; ++c) {
            CellLight sum{};
            int count = 0;
            for (int br = std::max(r - 1, 0); br <= std::min(r + 1, height_ - 1); ++br) {
                for (int bc = std::max(c - 1, 0); bc <= std::min(c + 1, width_ - 1); ++bc) {
                    const CellLight& block = at(br, bc);
                    for (int k = 0; k < SMOOTHED_VALUES; ++k)
                        sum[k] += block[k];
                    ++count;
                }
            }
            CellLight& own = at(r, c);
            for (int k = 0; k < SMOOTHED_VALUES; ++k)
                own[k] = (own[k] + sum[k] / static_cast<float>(count)) / 2.0f;
        }
    }

    // The row's new light goes to its cells.
    void publishRow(int r)
    {
        MapCell* cells = world_.cells[r];
        for (int c = 0; c < width_; ++c) {
            const CellLight& light = at(r, c);
            cells[c].light = light[0];
            cells[c].shading = light[1];
            cells[c].mapShading = light[2];
            cells[c].tint = {light[3], light[4], light[5], 1.0f};
        }
    }

    // A row is smoothed once the row below it is shaded, and is final then.
    void advance(int rows)
    {
        for (; rows > 0 && job_.nextRow < height_; --rows, ++job_.nextRow) {
            const int r = job_.nextRow;
            if (r == 0)
                shadeRow(0);
            if (r + 1 < height_)
                shadeRow(r + 1);
            smoothRow(r);
            publishRow(r);
        }
        job_.running = job_.nextRow < height_;
    }

private:
    CellLight& at(int r, int c)
    {
        return job_.light[static_cast<std::size_t>(r) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(c)];
    }

    World& world_;
    CellLightingJob& job_;
    int width_;
    int height_;
};

}  // namespace

void startCellLighting(World& world)
{
    CellLightingJob& job = world.cellLighting;
    const float base = world.ambientLight - 0.1f;
    job.bounds = {base, std::min(1.0f, base + 0.1f), std::max(0.0f, base - 0.2f)};
    job.dayPhase = world.dayPhase;
    job.light.resize(world.cells.elements().size());
    job.nextRow = 0;
    job.running = !world.cells.empty();
}

void continueCellLighting(World& world, int rows)
{
    if (world.cellLighting.running)
        Relighting(world).advance(rows);
}

void computeCellLighting(World& world)
{
    startCellLighting(world);
    continueCellLighting(world, world.cells.outerCount());
}
