// The game's random generator, one draw at a time.
#include "platform/random.h"

#include <benchmark/benchmark.h>

static void BM_Rand(benchmark::State& state)
{
    platform::srand(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::rand());
}
BENCHMARK(BM_Rand);

BENCHMARK_MAIN();
