// Settlements: their sites chosen, their rings of buildings, streets, squares and bridges painted.
#include "settlements.h"

#include "noise.h"

#include <algorithm>
#include <cmath>

namespace {

// Radius grows with the shorter map side and is clamped per kind; on a 400 x 300 map (side 300) a
// city gets 15, a town 9 and a village 3.9 cells.
double radiusOf(const Landscape& land, Settlement::Kind kind)
{
    const double side = std::min(land.height.width(), land.height.height());
    switch (kind) {
    case Settlement::City: return std::clamp(side * 0.05, 14.0, 28.0);
    case Settlement::Town: return std::clamp(side * 0.03, 7.0, 16.0);
    case Settlement::Village: return std::clamp(side * 0.013, 3.0, 7.0);
    }
    // Reached only for a kind outside the three enumerators.
    return 4;
}

// How well a site suits a settlement of the radius: level ground and water nearby count,
// water inside and closeness to the map's edge rule it out.
double siteScore(const Landscape& land, const DistanceField& wet, int x, int y, double radius)
{
    const int w = land.height.width(), h = land.height.height();
    // Keeps the whole disc plus 4 cells inside the map, so the samples below never read outside
    // it. The -1e9 lies below placeKind's starting best of -1e8, so such a site can never win.
    if (std::min({x, y, w - 1 - x, h - 1 - y}) < radius + 4)
        return -1e9;
    int wetCells = 0, samples = 0;
    double roughness = 0;
    // Samples a grid with a step of a third of the radius, at least 1. With radius 9 the step is 3
    // and dx, dy run -9, -6, ... 9, of which only points inside the disc count.
    const int step = std::max(1, int(radius / 3));
    for (int dy = -int(radius); dy <= int(radius); dy += step) {
        for (int dx = -int(radius); dx <= int(radius); dx += step) {
            if (dx * dx + dy * dy > radius * radius)
                continue;
            ++samples;
            wetCells += land.water.at(x + dx, y + dy) != WaterKind::None;
            roughness += land.slope(x + dx, y + dy);
        }
    }
    // Rejects the site when more than a fifth of the samples are wet, or when the centre is. With
    // 20 samples, 5 wet gives 25 > 20 and is rejected, while 4 wet is kept.
    if (wetCells * 5 > samples || land.water.at(x, y) != WaterKind::None)
        return -1e9;
    const double water = wet.distance.at(x, y);
    // With radius 10, water within 4 cells scores 0, within 35 scores 1, and farther scores 0.4.
    const double nearWater = water < 4 ? 0 : (water < radius * 2.5 + 10 ? 1.0 : 0.4);
    // Subtracts the mean slope of the samples and half of heightShare at the centre.
    return nearWater - roughness / samples - 0.5 * land.heightShare(x, y);
}

void placeKind(Landscape& land, const DistanceField& wet, Settlement::Kind kind, int count, Random& random)
{
    const double radius = radiusOf(land, kind);
    const int w = land.height.width(), h = land.height.height();
    // Each settlement picks the best of 600 random candidates. Ones pushed earlier, including
    // those of this same call, constrain later ones through land.settlements.
    for (int n = 0; n < count; ++n) {
        Cell best{-1, -1};
        // When every candidate is too close to a neighbour or scores -1e9, best stays at -1 and
        // this settlement is skipped, so fewer than count may be placed.
        double bestScore = -1e8;
        for (int i = 0; i < 600; ++i) {
            const int x = random.between(0, w - 1), y = random.between(0, h - 1);
            // Keep apart: no closer than a few radii, and the farther from the nearest
            // neighbour the better, up to a sixth of the map.
            double nearest = 1e9;
            for (const Settlement& other : land.settlements)
                nearest = std::min(nearest, std::hypot(x - other.centre.x, y - other.centre.y) - other.radius - radius);
            // The gap is measured between disc edges, not centres. A village of radius 4 needs a
            // gap of max(4, 6) * 1.5 + 8 = 17 cells.
            if (nearest < std::max(radius, 6.0) * 1.5 + 8)
                continue;
            // Rises from 0 to 1 as the gap reaches a sixth of the shorter side, which is 50 cells
            // on a 300-cell side.
            const double spread = std::min(1.0, nearest / (std::min(w, h) / 6.0));
            const double score = siteScore(land, wet, x, y, radius) + 1.2 * spread + 0.6 * random.unit();
            if (score > bestScore) {
                bestScore = score;
                best = {x, y};
            }
        }
        if (best.x >= 0)
            land.settlements.push_back({kind, best, radius});
    }
}

// Ring of a settlement at relative distance q (0 centre, 1 edge) -> its buildings.
Density ringDensity(Settlement::Kind kind, double q)
{
    struct Ring {
        double upTo;
        Density density;
    };
    static const Ring city[] = {{0.28, {4, false}}, {0.4, {4, true}}, {0.58, {3, false}},
                                {0.72, {3, true}},  {0.86, {2, false}}, {1.0, {2, true}}};
    static const Ring town[] = {{0.35, {3, false}}, {0.55, {2, false}}, {0.8, {1, false}}, {1.0, {1, true}}};
    static const Ring village[] = {{0.55, {1, false}}, {1.0, {1, true}}};
    auto pick = [q](const auto& rings) {
        // Takes the first ring whose bound exceeds q. For q of 1 or more it returns a default
        // Density, and buildSettlement skips cells whose houseClass is 0.
        for (const Ring& ring : rings)
            if (q < ring.upTo)
                return ring.density;
        return Density{};
    };
    switch (kind) {
    case Settlement::City: return pick(city);
    case Settlement::Town: return pick(town);
    case Settlement::Village: return pick(village);
    }
    return {};
}

// Keeps the result in [0, divisor) for negative values: -7 and 6 give ((-1) + 6) % 6 = 5. Streets
// left of and above the centre then fall on the same grid as those right of and below it.
int positiveModulo(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

// Bridges where streets meet across a river or stream that runs through the settlement:
// a short run of water between two street cells on every other street line.
void bridgeStreets(Landscape& land, const Settlement& s, int spacing, int reach)
{
    // For villages the huge step leaves only offset 0, that is the two streets through the centre.
    // Other kinds check every second grid line: with city spacing 6 the step is 12, so reach 20
    // gives offsets -12, 0 and 12.
    const int step = s.kind == Settlement::Village ? 1 << 20 : spacing * 2;
    for (int offset = -(reach / step) * step; offset <= reach; offset += step) {
        for (const bool alongX : {true, false}) {
            std::vector<Cell> run;
            Cell before{-1, -1};
            for (int t = -reach; t <= reach; ++t) {
                const Cell c = alongX ? Cell{s.centre.x + t, s.centre.y + offset} : Cell{s.centre.x + offset, s.centre.y + t};
                // Cells outside the map are skipped without clearing the run.
                if (!land.ground.inside(c.x, c.y))
                    continue;
                if (land.water.at(c.x, c.y) != WaterKind::None) {
                    run.push_back(c);
                    continue;
                }
                const bool street = isRoad(land.ground.at(c.x, c.y));
                // A water run becomes a bridge only if the dry cells on both of its sides are
                // streets and it is at most 7 cells long. before is reset at every dry cell that
                // is not a street.
                if (!run.empty() && street && before.x >= 0 && run.size() <= 7)
                    for (const Cell& w : run)
                        land.ground.at(w.x, w.y) = Ground::Bridge;
                run.clear();
                before = street ? c : Cell{-1, -1};
            }
        }
    }
}

void buildSettlement(Landscape& land, const Settlement& s, const Noise& outline)
{
    // The reach extends 30% past the radius because the noisy outline at the next steps can push
    // the edge beyond the radius.
    const int reach = int(s.radius * 1.3) + 1;
    const int spacing = s.kind == Settlement::City ? 6 : 7;
    const Ground street = s.kind == Settlement::Village ? Ground::DirtRoad : Ground::PavedRoad;
    for (int y = s.centre.y - reach; y <= s.centre.y + reach; ++y) {
        for (int x = s.centre.x - reach; x <= s.centre.x + reach; ++x) {
            // Water cells stay untouched here; bridgeStreets handles them afterwards.
            if (!land.ground.inside(x, y) || land.water.at(x, y) != WaterKind::None)
                continue;
            const double edge = s.radius * (1 + 0.22 * outline.fractal(x, y, std::max(4.0, s.radius * 0.6), 2));
            const double q = std::hypot(x - s.centre.x, y - s.centre.y) / edge;
            const Density density = ringDensity(s.kind, q);
            if (density.houseClass == 0)
                continue;
            const int dx = x - s.centre.x, dy = y - s.centre.y;
            // Village streets are just the two axes through the centre, out to q < 0.9. Towns and
            // cities get grid lines every spacing cells, out to q < 0.95, so the rim keeps houses.
            const bool onStreet = s.kind == Settlement::Village
                                      ? (dx == 0 || dy == 0) && q < 0.9
                                      : (positiveModulo(dx, spacing) == 0 || positiveModulo(dy, spacing) == 0) && q < 0.95;
            if (onStreet) {
                land.ground.at(x, y) = street;
            } else {
                land.ground.at(x, y) = Ground::Houses;
                land.density.at(x, y) = density;
            }
        }
    }
    // Runs after painting, so that the streets on both banks already exist.
    bridgeStreets(land, s, spacing, reach);
    if (s.kind == Settlement::Village)
        return;
    // The market square: a paved block between the first streets off the centre.
    for (int y = s.centre.y + 2; y <= s.centre.y + spacing - 2; ++y)
        for (int x = s.centre.x + 2; x <= s.centre.x + spacing - 2; ++x)
            if (land.ground.at(x, y) == Ground::Houses)
                land.ground.at(x, y) = Ground::Paved;
}

}  // namespace

void placeSettlements(Landscape& land)
{
    Random random = land.random.fork(4);
    const DistanceField wet = distanceFrom(land.height.width(), land.height.height(), waterCells(land), 1e6f);
    // Cities are placed first, then towns, then villages, so the larger kinds take sites before
    // the smaller ones. All three draw from one fork, so the same seed gives the same sites.
    placeKind(land, wet, Settlement::City, land.recipe.cities, random);
    placeKind(land, wet, Settlement::Town, land.recipe.towns, random);
    placeKind(land, wet, Settlement::Village, land.recipe.villages, random);
}

void buildSettlements(Landscape& land)
{
    // A single outline noise is shared by every settlement.
    const Noise outline(land.random.fork(5).next());
    for (const Settlement& s : land.settlements)
        buildSettlement(land, s, outline);
}
