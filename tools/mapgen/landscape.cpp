// The landscape of a map built from its recipe step by step, its heights and slopes, water cells and distance fields.
#include "landscape.h"

#include "landcover.h"
#include "relief.h"
#include "routes.h"
#include "settlements.h"

#include <algorithm>
#include <cmath>
#include <queue>

// Every grid is sized to the recipe's width by height, and the random generator is seeded from the
// recipe. The contents are filled in by the steps of generateLandscape.
Landscape::Landscape(const MapRecipe& r)
    : recipe(r),
      random(r.seed),
      height(r.width, r.height, 0.0f),
      water(r.width, r.height, WaterKind::None),
      ground(r.width, r.height, Ground::Plain),
      density(r.width, r.height, Density{})
{
}

// Gives the height as a share of the range from lowest to highest. For example, lowest 100,
// highest 300 and height 250 give 0.75. A flat map, where highest is not above lowest, gives 0
// instead of dividing by zero.
double Landscape::heightShare(int x, int y) const
{
    return highest > lowest ? (height.at(x, y) - lowest) / double(highest - lowest) : 0.0;
}

// Returns the largest absolute height difference to any of the four edge neighbours. Neighbours
// outside the grid are skipped, so edge cells compare against fewer cells.
double Landscape::slope(int x, int y) const
{
    const float h = height.at(x, y);
    double steepest = 0;
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
        if (height.inside(x + dx[i], y + dy[i]))
            steepest = std::max(steepest, double(std::fabs(height.at(x + dx[i], y + dy[i]) - h)));
    }
    return steepest;
}

// Cells are listed in row-major order. A cell's position in this vector is the index that
// DistanceField.nearest records.
std::vector<Cell> waterCells(const Landscape& land)
{
    std::vector<Cell> cells;
    for (int y = 0; y < land.water.height(); ++y)
        for (int x = 0; x < land.water.width(); ++x)
            if (land.water.at(x, y) != WaterKind::None)
                cells.push_back({x, y});
    return cells;
}

// The order matters. For instance, coverLand reads water kinds, settlements and heights, so it
// must run after raiseRelief, runWater and placeSettlements.
Landscape generateLandscape(const MapRecipe& recipe)
{
    Landscape land(recipe);
    raiseRelief(land);
    runWater(land);
    placeSettlements(land);
    coverLand(land);
    paintWater(land);
    buildSettlements(land);
    layRailway(land);
    buildRoads(land);
    return land;
}

// A Dijkstra search over 8 neighbours, where edge steps cost 1 and diagonal steps cost about
// 1.41421. For a source at (0,0), cell (1,1) gets 1.41421 and cell (2,1) gets 2.41421. Cells not
// reached below limit keep the value limit and a nearest of -1.
DistanceField distanceFrom(int width, int height, const std::vector<Cell>& sources, float limit)
{
    DistanceField field{Grid<float>(width, height, limit), Grid<int>(width, height, -1)};
    using Entry = std::pair<float, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (size_t i = 0; i < sources.size(); ++i) {
        const size_t at = field.distance.index(sources[i].x, sources[i].y);
        // A repeated source cell already holds 0, so only its first index is kept. With a limit of
        // 0 or less, no source is accepted at all.
        if (field.distance.at(at) > 0) {
            field.distance.at(at) = 0;
            field.nearest.at(at) = int(i);
            open.push({0.0f, at});
        }
    }
    const int dx[] = {1, -1, 0, 0, 1, 1, -1, -1}, dy[] = {0, 0, 1, -1, 1, -1, 1, -1};
    const float step[] = {1, 1, 1, 1, 1.41421f, 1.41421f, 1.41421f, 1.41421f};
    while (!open.empty()) {
        const auto [d, at] = open.top();
        open.pop();
        // Skips stale queue entries that a shorter path has already improved on.
        if (d > field.distance.at(at))
            continue;
        const int x = int(at % width), y = int(at / width);
        for (int k = 0; k < 8; ++k) {
            const int nx = x + dx[k], ny = y + dy[k];
            if (!field.distance.inside(nx, ny))
                continue;
            const float nd = d + step[k];
            const size_t next = field.distance.index(nx, ny);
            // Distances stop short of limit, so a cell at or beyond limit keeps the limit fill.
            if (nd < field.distance.at(next) && nd < limit) {
                field.distance.at(next) = nd;
                // The index of the nearest source is carried along with each improvement.
                field.nearest.at(next) = field.nearest.at(at);
                open.push({nd, next});
            }
        }
    }
    return field;
}
