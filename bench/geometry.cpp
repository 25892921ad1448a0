// Distances and bearings between every pair of a battle's worth of points.
#include "shell/geometry.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// Distances and bearings are asked for every pair of units every frame; the points
// come from a map-sized area, a quarter of them on a shared row or column to take the
// axis shortcuts as in battle.
namespace {

struct Point {
    float x;
    float y;
};

std::vector<Point> battlePoints()
{
    std::mt19937 engine(1);
    std::uniform_real_distribution<float> coordinate(0.0f, 6400.0f);
    std::vector<Point> points(256);
    for (Point& p : points)
        p = {coordinate(engine), coordinate(engine)};
    for (std::size_t i = 0; i + 1 < points.size(); i += 8) {
        points[i + 1].x = points[i].x;
        points[i + 1].y = coordinate(engine);
    }
    return points;
}

}  // namespace

static void BM_DistanceAllPairs(benchmark::State& state)
{
    const std::vector<Point> points = battlePoints();
    for (auto _ : state)
        for (const Point& a : points)
            for (const Point& b : points)
                benchmark::DoNotOptimize(distance(a.x, a.y, b.x, b.y));
    state.SetItemsProcessed(state.iterations() * points.size() * points.size());
}
BENCHMARK(BM_DistanceAllPairs);

static void BM_BearingAllPairs(benchmark::State& state)
{
    const std::vector<Point> points = battlePoints();
    for (auto _ : state)
        for (const Point& a : points)
            for (const Point& b : points)
                benchmark::DoNotOptimize(bearing(a.x, a.y, b.x, b.y));
    state.SetItemsProcessed(state.iterations() * points.size() * points.size());
}
BENCHMARK(BM_BearingAllPairs);

BENCHMARK_MAIN();
