// Lines are the battle screen's most frequent drawing: one stretched, turned line sprite
// each. This draws 10,000 of them per frame into the off-screen surface and reports the
// time per frame and the heap allocations per frame (there should be none).

#include "platform/display_window.h"
#include "platform/headless.h"
#include "platform/resource_document.h"
#include "platform/sprite.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

namespace {

std::atomic<long> allocations{0};

constexpr int kLinesPerFrame = 10000;

std::filesystem::path writeLineResources()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvanth-bench-lines";
    std::filesystem::create_directories(folder);
    {
        platform::DisplayWindow canvas({"line", {3, 32}});
        canvas.getGC().clear(platform::Colorf::white());
        canvas.getGC().savePng((folder / "line.png").string());
    }
    std::ofstream(folder / "resources.xml")
        << R"(<resources><sprite name="waypointline3" file="line.png" origin="bottom_center" hotspot="bottom_center"/></resources>)";
    return folder;
}

void BM_StretchedLineSprites(benchmark::State& state)
{
    platform::setHeadless(true);
    const std::filesystem::path folder = writeLineResources();
    platform::DisplayWindow window({"bench", {1024, 768}});
    const platform::ResourceDocument resources((folder / "resources.xml").string());
    platform::Sprite line(window.getGC(), "waypointline3", resources);
    const float height = float(line.getHeight());

    const auto drawFrame = [&] {
        window.getGC().clear(platform::Colorf::black());
        for (int i = 0; i < kLinesPerFrame; ++i) {
            line.setColor(platform::Colorf(1.0f, 0.5f + float(i % 2) * 0.5f, 0.0f, 1.0f));
            line.setAngle(float(i % 360));
            line.setScale(1.0f, float(20 + i % 180) / height);
            line.draw(float(100 + (i * 37) % 824), float(100 + (i * 53) % 568));
        }
        window.flip(0);
        benchmark::DoNotOptimize(window.getGC().readPixel(512, 384));
    };
    drawFrame();  // the renderer's buffers grow to their size once

    const long before = allocations.load();
    for (auto _ : state)
        drawFrame();
    state.counters["allocations_per_frame"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
    state.counters["lines_per_second"] =
        benchmark::Counter(double(state.iterations()) * kLinesPerFrame, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StretchedLineSprites)->Unit(benchmark::kMillisecond);

}  // namespace

// Counting replacements of the global allocation functions (kept out of line so the
// compiler does not pair a malloc it sees with a delete elsewhere).
[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { ::operator delete(memory); }

BENCHMARK_MAIN();
