// Hills and valleys from noise, and rivers, lakes and streams carved into them and painted.
#include "relief.h"

#include "noise.h"
#include "path_search.h"

#include <algorithm>
#include <cmath>

namespace {

// Stores the extremes of the whole grid in lowest and highest; raiseRelief rescales against them,
// and they are refreshed after each step that changes heights.
void updateHeightRange(Landscape& land)
{
    const auto [low, high] = std::minmax_element(land.height.cells().begin(), land.height.cells().end());
    land.lowest = *low;
    land.highest = *high;
}

// The water level along a course: it never rises from the source on.
std::vector<float> levelsAlong(const Landscape& land, const std::vector<Cell>& course, float below)
{
    // Running minimum from the source, less below: heights 10, 12, 8, 9 with below 0.5 give 9.5,
    // 9.5, 7.5, 7.5.
    std::vector<float> levels;
    float level = land.height.at(course.front().x, course.front().y);
    for (const Cell& c : course) {
        level = std::min(level, land.height.at(c.x, c.y));
        levels.push_back(level - below);
    }
    return levels;
}

// Cuts a course into the relief: its bed (radius cells) at the water level, the ground
// beside it sloping down over the valley width, a flat floor of floorWidth cells.
void carve(Landscape& land, const std::vector<Cell>& course, const std::vector<float>& levels, double radius,
           double floorWidth, double valleyWidth, WaterKind kind)
{
    // The field is limited to valleyWidth; cells it does not reach have nearest below 0 and are
    // skipped.
    const DistanceField field = distanceFrom(land.height.width(), land.height.height(), course, float(valleyWidth));
    for (size_t i = 0; i < land.height.size(); ++i) {
        const float d = field.distance.at(i);
        if (d >= valleyWidth || field.nearest.at(i) < 0)
            continue;
        // Each cell takes the level of its nearest course cell, so levels needs one entry per
        // course cell.
        const float level = levels[size_t(field.nearest.at(i))];
        float& h = land.height.at(i);
        // Within radius the ground becomes the bed at water level; a river overwrites any water
        // already there, while other kinds only mark dry cells.
        if (d <= radius) {
            h = level;
            if (land.water.at(i) == WaterKind::None || kind == WaterKind::River)
                land.water.at(i) = kind;
        } else {
            // The floor sits 0.8 m above the water for streams and 1.5 m otherwise. It stays flat
            // up to floorWidth and eases back to the old ground at valleyWidth, and std::min means
            // carving only lowers the ground. With floorWidth 5, valleyWidth 20 and d 12.5,
            // smoothstep gives 0.5, so 30 m of ground over a 10 m floor becomes 20 m.
            const float floor = level + (kind == WaterKind::Stream ? 0.8f : 1.5f);
            const float target = floor + float((h - floor) * smoothstep(floorWidth, valleyWidth, d));
            h = std::min(h, target);
        }
    }
}

// Cells to the nearest map border, 0 on the border itself.
double distanceToEdge(const Landscape& land, int x, int y)
{
    return std::min({x, y, land.height.width() - 1 - x, land.height.height() - 1 - y});
}

// The river's course: a meandering line across the map from one edge to the opposite
// one, drawn cell to cell without diagonal steps.
std::vector<Cell> meanderingCourse(int length, int across, bool eastward, Random& random)
{
    const Noise bends(random.next());
    const double middle = across * random.range(0.35, 0.65);
    // The drift tilts the course linearly, from -drift/2 at the start to nearly +drift/2 at the
    // end.
    const double drift = across * random.range(-0.2, 0.2);
    const double amplitude = across * 0.16;
    const double scale = std::max(12.0, length / 4.5);
    std::vector<Cell> course;
    int previous = -1;
    for (int t = 0; t < length; ++t) {
        const double offset = amplitude * bends.fractal(t, 0.5, scale, 4) + drift * (double(t) / length - 0.5);
        // The sideways position is the middle line plus noise of amplitude 16% of the cross size
        // plus drift, kept 2 cells inside the side edges.
        const int side = std::clamp(int(std::lround(middle + offset)), 2, across - 3);
        if (previous < 0)
            previous = side;
        // Join the new column to the last one along the cross axis, then step on.
        for (int s = previous; s != side; s += side > previous ? 1 : -1)
            course.push_back(eastward ? Cell{t, s} : Cell{s, t});
        // With previous at 10 and side at 13, column t gets cells 10, 11 and 12 from the loop and
        // 13 here, each one a straight step from the cell before.
        course.push_back(eastward ? Cell{t, side} : Cell{side, t});
        previous = side;
    }
    return course;
}

void traceRiver(Landscape& land)
{
    // The river draws from a fork of its own, so how many draws it makes does not shift the draws
    // for lakes and streams.
    Random random = land.random.fork(2);
    const int w = land.height.width(), h = land.height.height();
    const bool eastward = random.chance(0.5);
    std::vector<Cell> course = meanderingCourse(eastward ? w : h, eastward ? h : w, eastward, random);
    // The river flows from its higher end.
    const size_t tenth = std::max<size_t>(1, course.size() / 10);
    double first = 0, last = 0;
    for (size_t i = 0; i < tenth; ++i) {
        first += land.height.at(course[i].x, course[i].y);
        last += land.height.at(course[course.size() - 1 - i].x, course[course.size() - 1 - i].y);
    }
    if (first < last)
        std::reverse(course.begin(), course.end());

    // Bed radius by map width: 400 cells give 1.6, 200 give 1.1 and 100 give 0.6.
    const double radius = w >= 384 ? 1.6 : (w >= 128 ? 1.1 : 0.6);
    // A hillScale of 120 gives a valley of 54 cells; a hillScale of 10 would give 4.5, which is
    // raised to 8.
    const double valley = std::clamp(land.recipe.hillScale * 0.45, 8.0, 70.0);
    // The water level follows the ground along the course, smoothed, never rising.
    std::vector<float> ground;
    for (const Cell& c : course)
        ground.push_back(land.height.at(c.x, c.y));
    // Averages int(valley) cells on each side, counting near the ends only the cells inside the
    // course, less 4 m; the running minimum keeps the level from rising downstream. The ground
    // read here is still uncarved.
    const int window = int(valley);
    std::vector<float> levels;
    float level = 1e9f;
    for (size_t i = 0; i < course.size(); ++i) {
        double sum = 0;
        int n = 0;
        for (int k = -window; k <= window; ++k) {
            const long j = long(i) + k;
            if (j >= 0 && j < long(course.size()))
                sum += ground[size_t(j)], ++n;
        }
        level = std::min(level, float(sum / n) - 4.0f);
        levels.push_back(level);
    }
    // With radius 1.1 and valley 54, the flat floor reaches 1.1 + 3 + 8.1 = 12.2 cells.
    carve(land, course, levels, radius, radius + 3 + valley * 0.15, valley, WaterKind::River);
}

void fillLake(Landscape& land, Random& random)
{
    const int w = land.height.width(), h = land.height.height();
    // On a 200 x 200 map this gives a radius of 6 to 11 cells.
    const double radius = std::max(4.0, std::min(w, h) * random.range(0.03, 0.055));
    // Distance to all water placed so far; the limit of w + h exceeds any distance on the map.
    const DistanceField wet = distanceFrom(w, h, waterCells(land), float(w + h));
    Cell best{-1, -1};
    double bestScore = 1e9;
    // Takes 400 random tries; candidates near an edge or near water are skipped, and the lowest
    // heightShare, jittered by up to 0.15, wins. If no candidate remains, no lake is made.
    for (int i = 0; i < 400; ++i) {
        const int x = random.between(0, w - 1), y = random.between(0, h - 1);
        if (distanceToEdge(land, x, y) < radius + 4 || wet.distance.at(x, y) < radius + 10)
            continue;
        const double score = land.heightShare(x, y) + 0.15 * random.unit();
        if (score < bestScore) {
            bestScore = score;
            best = {x, y};
        }
    }
    if (best.x < 0)
        return;
    const Noise shore(random.next());
    std::vector<Cell> lake;
    const int reach = int(radius * 1.4) + 10;
    // Noise swings the shore about 30% either way, and reach is wide enough to scan the widest
    // shore.
    auto shoreRadius = [&](int x, int y) { return radius * (1 + 0.3 * shore.fractal(x, y, radius * 0.8, 2)); };
    for (int y = best.y - reach; y <= best.y + reach; ++y)
        for (int x = best.x - reach; x <= best.x + reach; ++x)
            if (land.height.inside(x, y) && std::hypot(x - best.x, y - best.y) < shoreRadius(x, y))
                lake.push_back({x, y});
    if (lake.empty())
        return;
    float level = land.height.at(best.x, best.y);
    for (const Cell& c : lake)
        level = std::min(level, land.height.at(c.x, c.y));
    // The surface lies 1 m below the lowest lake cell, so lake cells are only ever lowered.
    level -= 1;
    for (const Cell& c : lake) {
        land.height.at(c.x, c.y) = level;
        land.water.at(c.x, c.y) = WaterKind::Lake;
    }
    // Banks within 9 cells ease from 1 m above the surface back to the ground; d > 0 leaves the
    // lake cells themselves untouched.
    const DistanceField field = distanceFrom(w, h, lake, 9.0f);
    for (size_t i = 0; i < land.height.size(); ++i) {
        const float d = field.distance.at(i);
        if (d > 0 && d < 9.0f)
            land.height.at(i) = std::min(land.height.at(i), float(level + 1 + (land.height.at(i) - level - 1) * smoothstep(0, 9, d)));
    }
}

void traceStream(Landscape& land, Random& random)
{
    const int w = land.height.width(), h = land.height.height();
    const DistanceField wet = distanceFrom(w, h, waterCells(land), float(w + h));
    Cell source{-1, -1};
    double bestScore = -1;
    for (int i = 0; i < 300; ++i) {
        const int x = random.between(0, w - 1), y = random.between(0, h - 1);
        // Skips cells within 8 of an edge or within a sixth of the shorter side of any water.
        if (distanceToEdge(land, x, y) < 8 || wet.distance.at(x, y) < std::min(w, h) / 6.0)
            continue;
        // High ground far from other water gives long streams.
        const double side = std::min(w, h);
        // Half the height share, the water distance over the shorter side (capped at 1), the edge
        // distance over a quarter of it (capped at 1), and up to 0.3 of chance; the highest total
        // wins.
        const double score = 0.5 * land.heightShare(x, y) + std::min(1.0, wet.distance.at(x, y) / side) +
                             std::min(1.0, distanceToEdge(land, x, y) / (side / 4)) + 0.3 * random.unit();
        if (score > bestScore) {
            bestScore = score;
            source = {x, y};
        }
    }
    if (source.x < 0)
        return;
    const Noise wander(random.next());
    PathQuery query;
    query.width = w;
    query.height = h;
    query.start = source;
    // With no target the search uses no estimate and stops at the first cell that is water or lies
    // on the border.
    query.isGoal = [&](Cell c) {
        return land.water.at(c.x, c.y) != WaterKind::None || c.x == 0 || c.y == 0 || c.x == w - 1 || c.y == h - 1;
    };
    query.diagonal = true;
    // Each step costs at least 1, plus extra for climbing, for high ground and for noise patches
    // about 14 cells wide, so the stream favours low ground and wanders.
    query.stepCost = [&](Cell from, Cell to) {
        const double climb = std::max(0.0f, land.height.at(to.x, to.y) - land.height.at(from.x, from.y));
        return float(1 + 2.5 * climb + 3 * land.heightShare(to.x, to.y) + 3 * (0.5 + 0.5 * wander.fractal(to.x, to.y, 14, 2)));
    };
    // Corner cells go through dry ground where possible, so the stream does not touch water before
    // its end.
    std::vector<Cell> course = withoutDiagonalSteps(cheapestPath(query), [&](Cell c) {
        return land.water.at(c.x, c.y) == WaterKind::None;
    });
    // The water it reaches is not part of the stream.
    if (!course.empty() && land.water.at(course.back().x, course.back().y) != WaterKind::None)
        course.pop_back();
    // Streams with no path or fewer than 8 cells are dropped.
    if (course.size() < 8)
        return;
    carve(land, course, levelsAlong(land, course, 0.5f), 0.5, 1.0, 6.0, WaterKind::Stream);
}

}  // namespace

void raiseRelief(Landscape& land)
{
    const MapRecipe& r = land.recipe;
    Random random = land.random.fork(1);
    const Noise hills(random.next()), ridges(random.next()), warp(random.next());
    Grid<float>& height = land.height;
    for (int y = 0; y < height.height(); ++y) {
        for (int x = 0; x < height.width(); ++x) {
            // Warping the sample point bends the hills out of the noise's grid.
            const double wx = x + 14 * warp.fractal(x, y, r.hillScale * 0.7, 2);
            const double wy = y + 14 * warp.fractal(x + 517, y + 311, r.hillScale * 0.7, 2);
            const double base = hills.fractal(wx, wy, r.hillScale, 6);
            const double crest = ridges.ridged(wx, wy, r.hillScale * 1.6, 4);
            // Hills of about -1..1 are mixed 65:35 with ridges stretched from 0..1 to -1..1.
            height.at(x, y) = float(0.65 * base + 0.35 * (crest * 2 - 1));
        }
    }
    updateHeightRange(land);
    for (float& h : height.cells()) {
        // Broad valleys, rounder tops.
        const double share = (h - land.lowest) / double(land.highest - land.lowest);
        h = float(r.baseHeight + r.relief * std::pow(share, 1.35));
    }
    // lowest is now baseHeight and highest is baseHeight + relief, within float rounding.
    updateHeightRange(land);
}

void runWater(Landscape& land)
{
    // Lakes and streams read waterCells each time, so they keep away from earlier water and
    // streams can end at it.
    if (land.recipe.river)
        traceRiver(land);
    // fork draws from land.random, so this seed depends on whether a river was traced; lakes and
    // streams then share this generator in turn.
    Random random = land.random.fork(3);
    for (int i = 0; i < land.recipe.lakes; ++i)
        fillLake(land, random);
    for (int i = 0; i < land.recipe.streams; ++i)
        traceStream(land, random);
    // Carving may have lowered ground below baseHeight.
    updateHeightRange(land);
}

void paintWater(Landscape& land)
{
    const bool frozen = land.recipe.climate == Climate::Winter;
    // Only wet cells are painted, and winter maps get the frozen kinds; dry cells keep their
    // ground.
    for (size_t i = 0; i < land.ground.size(); ++i) {
        switch (land.water.at(i)) {
        case WaterKind::River:
        case WaterKind::Lake: land.ground.at(i) = frozen ? Ground::WaterFrozen : Ground::Water; break;
        case WaterKind::Stream: land.ground.at(i) = frozen ? Ground::StreamFrozen : Ground::Stream; break;
        case WaterKind::None: break;
        }
    }
}
