// The campaign map: its regions made from smoothed noise layers, their states, scrolling and the region under the pointer.
#include "menus/campaign_map.h"

#include "formations/roster_formation.h"
#include "platform/input.h"
#include "platform/random.h"
#include "shell/world.h"

#include <algorithm>

namespace {

// One noise layer: random 0..3, smoothed, lowered so that its smallest value is 0.
void fillNoise(std::vector<std::vector<int>>& grid)
{
    // Each cell starts at a random 0..3, and smoothing only takes integer means of such values, so
    // the layer stays within 0..3 until its lowest value is taken off.
    for (auto& line : grid) {
        for (int& cell : line)
            cell = platform::rand() % 4;
    }
    smoothCampaignGrid(grid);
    // The search starts from the first cell, or from 0 for an empty grid so that no missing cell
    // is read; a smoothed layer holding 1..2 ends up holding 0..1.
    int lowest = grid.empty() || grid[0].empty() ? 0 : grid[0][0];
    for (const auto& line : grid) {
        for (const int cell : line)
            lowest = std::min(lowest, cell);
    }
    for (auto& line : grid) {
        for (int& cell : line)
            cell -= lowest;
    }
}

}  // namespace

void smoothCampaignGrid(std::vector<std::vector<int>>& grid)
{
    const int rows = static_cast<int>(grid.size());
    for (int row = 0; row < rows; ++row) {
        const int columns = static_cast<int>(grid[static_cast<std::size_t>(row)].size());
        for (int column = 0; column < columns; ++column) {
            int sum = 0;
            int count = 0;
            // The neighbourhood is cut at the grid's edges, so a corner averages 4 cells, an edge
            // cell 6 and an inner cell 9. The division truncates: a corner holding 3 with three 0
            // neighbours becomes 3 / 4 = 0.
            for (int r = std::max(row - 1, 0); r <= std::min(row + 1, rows - 1); ++r) {
                for (int c = std::max(column - 1, 0); c <= std::min(column + 1, columns - 1); ++c) {
                    sum += grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                    ++count;
                }
            }
            grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = sum / count;
        }
    }
}

CampaignMap::CampaignMap(World& world, platform::DisplayWindow* window)
    : world(&world), window(window), scrollX(world.windowWidth / 2)
{
}

CampaignMap::~CampaignMap() = default;

// The grid must be sized before the levels are drawn, because region() and the noise layers index
// it. The states are derived from the finished levels, and the map is marked active only at the
// end.
void CampaignMap::generate(int columnCount, int rowCount)
{
    columns = columnCount;
    rows = rowCount;
    allocateGrid();
    randomizeRegions();
    updateRegionStates();
    active = 1;
}

void CampaignMap::discard()
{
    freeRegions();
    active = 0;
    hoverCol = 0;
    hoverRow = 0;
    mouseX = 0;
    mouseY = 0;
    cellWidth = 128;
    cellHeight = 64;
}

void CampaignMap::allocateGrid()
{
    // Clearing first destroys every old region along with its rosters, so the resize builds each
    // region afresh at its default values.
    regions.clear();
    regions.resize(static_cast<std::size_t>(rows));
    for (auto& line : regions)
        line.resize(static_cast<std::size_t>(columns));
    workGrid.assign(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(columns), 0));
}

void CampaignMap::randomizeRegions()
{
    // Each of the four levels gets its own fresh noise layer, reached through a pointer to the
    // member. The cap at 3 keeps each level within 0..3.
    for (int CampaignRegion::*level : {&CampaignRegion::level1, &CampaignRegion::level2, &CampaignRegion::level3,
                                       &CampaignRegion::level4}) {
        fillNoise(workGrid);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                region(column, row).*level =
                    std::min(workGrid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], 3);
        }
    }
    for (auto& line : regions) {
        for (CampaignRegion& r : line) {
            r.counter1 = 0;
            r.counter2 = 0;
            // Strength is 3 less the four levels, not below 0, plus the bonus, and at most 3.
            // Levels 1, 0, 1, 0 with no bonus give strength 1 and score 27; all levels at 0 give
            // strength 3 and score 21.
            r.strength = std::min(std::max(0, 3 - r.level4 - r.level3 - r.level2 - r.level1) + r.bonus, 3);
            r.strengthScore = static_cast<std::int16_t>(30 - 3 * r.strength);
        }
    }
}

void CampaignMap::updateRegionStates()
{
    for (auto& line : regions) {
        for (CampaignRegion& r : line) {
            // stateA is 2 when level3 is at least level4 and reaches 5, so a tie goes to 2; it is
            // 3 when level4 leads and reaches 5, and 1 otherwise. stateB works the same way with
            // level2 and the bonus, falling back to 0.
            if (r.level3 >= r.level4 && r.level3 >= 5)
                r.stateA = 2;
            else if (r.level4 >= r.level3 && r.level4 >= 5)
                r.stateA = 3;
            else
                r.stateA = 1;
            if (r.level2 >= r.bonus && r.level2 >= 5)
                r.stateB = 1;
            else if (r.bonus >= r.level2 && r.bonus >= 5)
                r.stateB = 2;
            else
                r.stateB = 0;
            r.stateC = 0;
        }
    }
}

void CampaignMap::freeRegions()
{
    regions.clear();
    workGrid.clear();
}

void CampaignMap::scroll(int key)
{
    // Left and up add to the scroll, and the vertical step is half the horizontal one. Only the
    // arrows move the view, so only they recompute the region under the now-unmoved pointer.
    const bool arrow = key == platform::KEY_LEFT || key == platform::KEY_RIGHT || key == platform::KEY_UP ||
                       key == platform::KEY_DOWN;
    if (key == platform::KEY_LEFT)
        scrollX += scrollStep;
    else if (key == platform::KEY_RIGHT)
        scrollX -= scrollStep;
    else if (key == platform::KEY_UP)
        scrollY += scrollStep / 2;
    else if (key == platform::KEY_DOWN)
        scrollY -= scrollStep / 2;
    if (arrow)
        cellUnderCursor();
    dirty = 1;
}

// An isometric hit test in whole pixels, divisions truncating toward zero.
void CampaignMap::cellUnderCursor()
{
    // With scrollX 640, scrollY 0 and 64-pixel cells, a pointer at (704, 32) gives dx 32 and dy
    // 64, so column (32 + 64) / 64 = 1 and row (64 - 32) / 64 = 0. The max with 0 keeps the
    // clamp's bounds in order on an empty grid.
    const int dx = (mouseX - scrollX) / 2;
    const int dy = cellHeight / 2 - scrollY + mouseY;
    hoverCol = std::clamp((dx + dy) / cellHeight, 0, std::max(columns - 1, 0));
    hoverRow = std::clamp((dy - dx) / cellHeight, 0, std::max(rows - 1, 0));
}
