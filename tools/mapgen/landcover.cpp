// The land cover: woods by climate and height, farmland in a patchwork of plots with hedgerows, and open ground.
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

// Chooses the cover of each cell in turn: woods, else farmland, else open ground.
class CoverPainter {
public:
    explicit CoverPainter(Landscape& land)
        : land_(land),
          recipe_(land.recipe),
          random_(land.random.fork(8)),
          woodNoise_(random_.next()),
          kindNoise_(random_.next()),
          groveNoise_(random_.next()),
          brushNoise_(random_.next()),
          rockNoise_(random_.next()),
          wetNoise_(random_.next()),
          sandNoise_(random_.next()),
          woods_(woodsOf(recipe_.climate)),
          arid_(recipe_.climate == Climate::Arid),
          town_(nearSettlements(land, 10)),
          farm_(nearSettlements(land, 14 + std::min(land.ground.width(), land.ground.height()) * 0.09)),
          water_(waterCells(land)),
          shore_(distanceFrom(land.ground.width(), land.ground.height(), water_, 12.0f)),
          plots_(random_.next(), std::max(6, std::min(land.ground.width(), land.ground.height()) / 40))
    {
        rateWoodland();
    }

    void paint()
    {
        for (int y = 0; y < land_.ground.height(); ++y) {
            for (int x = 0; x < land_.ground.width(); ++x) {
                Ground g = Ground::Plain;
                if (!woods(x, y, g) && !farmland(x, y, g))
                    g = openGround(x, y);
                land_.ground.at(x, y) = g;
            }
        }
    }

private:
    // Where woods grow: a noise pattern favouring hills and slopes, kept off towns; the
    // recipe's share of the land above a threshold, the densest part of it forest.
    void rateWoodland()
    {
        const int w = land_.ground.width(), h = land_.ground.height();
        woodValue_ = Grid<float>(w, h, 0.0f);
        std::vector<float> landValues;
        const double scale = std::max(20.0, recipe_.hillScale * 0.5);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double v = woodNoise_.fractal(x, y, scale, 5) + 0.45 * (land_.heightShare(x, y) - 0.5) +
                                 0.04 * land_.slope(x, y) - 1.2 * town_.at(x, y) - 0.35 * farm_.at(x, y);
                woodValue_.at(x, y) = float(v);
                if (land_.water.at(x, y) == WaterKind::None)
                    landValues.push_back(float(v));
            }
        }
        forestLine_ = shareThreshold(landValues, recipe_.forest * 0.8);
        woodsLine_ = shareThreshold(landValues, recipe_.forest);
    }

    bool woods(int x, int y, Ground& g) const
    {
        // Lowland, middle and highland kinds of the climate.
        const double kind = kindNoise_.fractal(x, y, 90, 3) + 1.2 * (land_.heightShare(x, y) - 0.5);
        const int band = kind < -0.2 ? 0 : (kind > 0.3 ? 2 : 1);
        const float wood = woodValue_.at(x, y);
        if (wood >= forestLine_) {
            g = band == 0 ? woods_.forestLow : (band == 1 ? woods_.forestMid : woods_.forestHigh);
            return true;
        }
        const bool copse = groveNoise_.fractal(x, y, 7, 2) > 0.52 && town_.at(x, y) < 0.5;
        if (wood >= woodsLine_ || copse) {
            g = band == 0 ? woods_.treesLow : (band == 1 ? woods_.treesMid : woods_.treesHigh);
            return true;
        }
        return false;
    }

    // Farmland around settlements, on level ground: ploughed plots, meadows (left
    // Plain), some brush, hedgerows along some plot borders.
    bool farmland(int x, int y, Ground& g) const
    {
        if (farm_.at(x, y) <= 0.05 || land_.slope(x, y) >= 4)
            return false;
        const uint64_t plot = plots_.plot(x, y);
        const uint64_t east = plots_.plot(x + 1, y), south = plots_.plot(x, y + 1);
        const bool border = east != plot || south != plot;
        if (border && woods_.hedge != Ground::Plain && town_.at(x, y) < 0.6 &&
            plots_.borderChance(plot, east != plot ? east : south) < 0.2) {
            g = woods_.hedge;
            return true;
        }
        const double chance = plots_.plotChance(plot);
        const bool watered = !arid_ || shore_.distance.at(x, y) < 10 || farm_.at(x, y) > 0.4;
        if (chance < recipe_.fields && watered) {
            g = Ground::Field;
            return true;
        }
        if (chance > 0.92) {
            g = Ground::Brush;
            return true;
        }
        return false;
    }

    // Open ground: rock on the heights, sand by open water (and dunes in the desert), bog
    // in wet lowlands, brush.
    Ground openGround(int x, int y) const
    {
        const double share = land_.heightShare(x, y);
        const float toWater = shore_.distance.at(x, y);
        const int nearest = shore_.nearest.at(x, y);
        const bool byOpenWater =
            nearest >= 0 && land_.water.at(water_[size_t(nearest)].x, water_[size_t(nearest)].y) != WaterKind::Stream;
        if (share > (arid_ ? 0.6 : 0.8) && rockNoise_.fractal(x, y, 16, 3) > (arid_ ? -0.2 : 0.0))
            return Ground::Rough;
        if (toWater > 0 && toWater <= 1.5 && byOpenWater && sandNoise_.fractal(x, y, 6, 2) > 0.25)
            return Ground::SoftSand;
        if (!arid_ && toWater < 8 && share < 0.35 && wetNoise_.fractal(x, y, 14, 3) > 0.25)
            return Ground::Bog;
        if (arid_ && sandNoise_.fractal(x, y, 30, 4) > 0.2)
            return Ground::SoftSand;
        if (brushNoise_.fractal(x, y, 18, 3) > (arid_ ? 0.05 : 0.42))
            return Ground::Brush;
        return Ground::Plain;
    }

    Landscape& land_;
    const MapRecipe& recipe_;
    Random random_;
    const Noise woodNoise_, kindNoise_, groveNoise_, brushNoise_, rockNoise_, wetNoise_, sandNoise_;
    const Woods woods_;
    const bool arid_;
    const Grid<float> town_, farm_;
    const std::vector<Cell> water_;
    const DistanceField shore_;
    const Patchwork plots_;
    Grid<float> woodValue_;
    float forestLine_ = 0, woodsLine_ = 0;
};

}  // namespace

void coverLand(Landscape& land)
{
    CoverPainter(land).paint();
}
