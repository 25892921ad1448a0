#include "landcover.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

namespace {

// The tree kinds of a climate, from the lowland kind to the highland kind.
struct Woods {
    Ground forestLow, forestMid, forestHigh;
    Ground treesLow, treesMid, treesHigh;
    Ground hedge;  // Plain: no hedgerows
};

Woods woodsOf(Climate climate)
{
    switch (climate) {
    case Climate::Temperate:
        return {Ground::ForestDeciduous, Ground::ForestMixed, Ground::ForestConiferous,
                Ground::TreesDeciduous,  Ground::TreesMixed,  Ground::TreesConiferous, Ground::TreesDeciduous};
    case Climate::Winter:
        return {Ground::ForestDeciduousLeafless, Ground::ForestMixedLeafless, Ground::ForestConiferous,
                Ground::TreesDeciduousLeafless,  Ground::TreesMixedLeafless,  Ground::TreesConiferous,
                Ground::TreesDeciduousLeafless};
    case Climate::Arid:
        return {Ground::ForestBurnt, Ground::ForestBurnt, Ground::ForestBurnt,
                Ground::TreesBurnt,  Ground::TreesBurnt,  Ground::TreesBurnt, Ground::Plain};
    case Climate::Tropical:
        return {Ground::ForestJungle,   Ground::ForestJungle,   Ground::ForestJungle,
                Ground::TreesDeciduous, Ground::TreesDeciduous, Ground::TreesDeciduous, Ground::TreesDeciduous};
    }
    return woodsOf(Climate::Temperate);
}

// 1 inside a settlement and its margin, falling to 0 farther out.
Grid<float> nearSettlements(const Landscape& land, double margin)
{
    Grid<float> near(land.ground.width(), land.ground.height(), 0.0f);
    for (const Settlement& s : land.settlements) {
        const int reach = int(s.radius + margin) + 1;
        for (int y = s.centre.y - reach; y <= s.centre.y + reach; ++y)
            for (int x = s.centre.x - reach; x <= s.centre.x + reach; ++x)
                if (near.inside(x, y)) {
                    const double d = std::hypot(x - s.centre.x, y - s.centre.y);
                    near.at(x, y) = std::max(near.at(x, y), float(1 - smoothstep(s.radius, s.radius + margin, d)));
                }
    }
    return near;
}

// The value at which the given share of the values lies above.
float shareThreshold(std::vector<float> values, double share)
{
    if (values.empty())
        return 1e9f;
    const size_t k = std::min(values.size() - 1, size_t((1 - std::clamp(share, 0.0, 1.0)) * values.size()));
    std::nth_element(values.begin(), values.begin() + long(k), values.end());
    return values[k];
}

// Farmland: a patchwork of plots (the cells nearest to each of a jittered grid of
// points), each ploughed or left as meadow, with hedgerows along some of their borders.
class Patchwork {
public:
    Patchwork(uint64_t salt, int plotSize) : salt_(salt), size_(plotSize) {}

    // Id of the plot a cell lies in.
    uint64_t plot(int x, int y) const
    {
        const int gx = floorDiv(x), gy = floorDiv(y);
        double best = 1e18;
        uint64_t id = 0;
        for (int j = gy - 1; j <= gy + 1; ++j) {
            for (int i = gx - 1; i <= gx + 1; ++i) {
                const double px = (i + cellHash(i, j, salt_)) * size_;
                const double py = (j + cellHash(i, j, salt_ + 1)) * size_;
                const double d = (x - px) * (x - px) + (y - py) * (y - py);
                if (d < best) {
                    best = d;
                    id = (uint64_t(uint32_t(i)) << 32) | uint32_t(j);
                }
            }
        }
        return id;
    }

    double plotChance(uint64_t plot) const { return cellHash(int(plot >> 32), int(plot & 0xFFFFFFFF), salt_ + 7); }

    double borderChance(uint64_t a, uint64_t b) const
    {
        const uint64_t low = std::min(a, b), high = std::max(a, b);
        return cellHash(int(low ^ (high >> 32)), int(high ^ (low >> 32)), salt_ + 11);
    }

private:
    int floorDiv(int v) const { return v >= 0 ? v / size_ : -((-v + size_ - 1) / size_); }
    uint64_t salt_;
    int size_;
};

}  // namespace

void coverLand(Landscape& land)
{
    const MapRecipe& r = land.recipe;
    const int w = land.ground.width(), h = land.ground.height();
    Random random = land.random.fork(8);
    const Noise woodNoise(random.next()), kindNoise(random.next()), groveNoise(random.next()),
        brushNoise(random.next()), rockNoise(random.next()), wetNoise(random.next()), sandNoise(random.next());
    const Woods woods = woodsOf(r.climate);
    const Grid<float> town = nearSettlements(land, 10);
    const Grid<float> farm = nearSettlements(land, 14 + std::min(w, h) * 0.09);
    const bool arid = r.climate == Climate::Arid;

    std::vector<Cell> waterCells;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (land.water.at(x, y) != WaterKind::None)
                waterCells.push_back({x, y});
    const DistanceField shore = distanceFrom(w, h, waterCells, 12.0f);

    // Where woods grow: a noise pattern, favouring hills and slopes, kept off towns.
    Grid<float> woodValue(w, h, 0.0f);
    std::vector<float> landValues;
    const double woodScale = std::max(20.0, r.hillScale * 0.5);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double v = woodNoise.fractal(x, y, woodScale, 5) + 0.45 * (land.heightShare(x, y) - 0.5) +
                             0.04 * land.slope(x, y) - 1.2 * town.at(x, y) - 0.35 * farm.at(x, y);
            woodValue.at(x, y) = float(v);
            if (land.water.at(x, y) == WaterKind::None)
                landValues.push_back(float(v));
        }
    }
    const float forestLine = shareThreshold(landValues, r.forest * 0.8);
    const float woodsLine = shareThreshold(landValues, r.forest);

    const Patchwork plots(random.next(), std::max(6, std::min(w, h) / 40));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Ground& g = land.ground.at(x, y);
            const double share = land.heightShare(x, y);
            const double kind = kindNoise.fractal(x, y, 90, 3) + 1.2 * (share - 0.5);
            const int band = kind < -0.2 ? 0 : (kind > 0.3 ? 2 : 1);
            const float wood = woodValue.at(x, y);
            if (wood >= forestLine) {
                g = band == 0 ? woods.forestLow : (band == 1 ? woods.forestMid : woods.forestHigh);
                continue;
            }
            const bool grove = groveNoise.fractal(x, y, 7, 2) > 0.52 && town.at(x, y) < 0.5;
            if (wood >= woodsLine || grove) {
                g = band == 0 ? woods.treesLow : (band == 1 ? woods.treesMid : woods.treesHigh);
                continue;
            }
            // Farmland near settlements and in the lowlands.
            if (farm.at(x, y) > 0.05 && land.slope(x, y) < 4) {
                const uint64_t plot = plots.plot(x, y);
                const bool border = plots.plot(x + 1, y) != plot || plots.plot(x, y + 1) != plot;
                if (border && woods.hedge != Ground::Plain && town.at(x, y) < 0.6 &&
                    plots.borderChance(plot, plots.plot(x + 1, y) != plot ? plots.plot(x + 1, y) : plots.plot(x, y + 1)) < 0.2) {
                    g = woods.hedge;
                    continue;
                }
                const double chance = plots.plotChance(plot);
                const bool irrigated = !arid || shore.distance.at(x, y) < 10 || farm.at(x, y) > 0.4;
                if (chance < r.fields && irrigated) {
                    g = Ground::Field;
                    continue;
                }
                if (chance > 0.92) {
                    g = Ground::Brush;
                    continue;
                }
            }
            // Open ground: rock on the heights, sand, bog and brush by water and noise.
            const float toWater = shore.distance.at(x, y);
            const int nearestWater = shore.nearest.at(x, y);
            const bool byOpenWater = nearestWater >= 0 &&
                                     land.water.at(waterCells[size_t(nearestWater)].x, waterCells[size_t(nearestWater)].y) != WaterKind::Stream;
            if (share > (arid ? 0.6 : 0.8) && rockNoise.fractal(x, y, 16, 3) > (arid ? -0.2 : 0.0)) {
                g = Ground::Rough;
            } else if (toWater > 0 && toWater <= 1.5 && byOpenWater && sandNoise.fractal(x, y, 6, 2) > 0.25) {
                g = Ground::SoftSand;
            } else if (!arid && toWater < 8 && share < 0.35 && wetNoise.fractal(x, y, 14, 3) > 0.25) {
                g = Ground::Bog;
            } else if (arid && sandNoise.fractal(x, y, 30, 4) > 0.2) {
                g = Ground::SoftSand;
            } else if (brushNoise.fractal(x, y, 18, 3) > (arid ? 0.05 : 0.42)) {
                g = Ground::Brush;
            }
        }
    }
}
