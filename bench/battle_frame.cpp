// One battle-screen frame of a headless battle on sample map 1 at its full 512 x 512
// cells, the default scenario in deployment, drawn on an off-screen 1024 x 768 window by
// the software renderer: at the default zoom (cells drawn piece by piece), one level out
// (four times the cells), at the four levels that draw the terrain image, and close in. The
// game's data folder of the repository is used through links from a scratch folder, so
// the map images the battle writes stay out of the repository.

#include "scratch_game_folder.h"

#include "menus/default_scenario.h"
#include "platform/display_window.h"
#include "shell/game_modes.h"
#include "shell/world.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct SampleDeployment {
    SampleDeployment()
    {
        platform::DisplayWindowDescription description;
        description.title = "Korvanth";
        description.size = {1024, 768};
        world = std::make_unique<World>(description, true);
        world->loadResources();
        world->loadBattleSprites();
        world->mapWidth = 512;
        world->mapHeight = 512;
        error = prepareDefaultScenario(*world);
        world->mode = GAMEMODE_DEPLOYMENT;
        if (error.empty() && !world->setUpBattle())
            error = "the battle could not be set up";
    }

    ScratchGameFolder folder{KORVANTH_SOURCE_DIR, "korvanth-bench-frame"};
    std::unique_ptr<World> world;
    std::string error;
};

SampleDeployment& deployment()
{
    static SampleDeployment sample;
    return sample;
}

void zoomTo(World& world, int level)
{
    while (world.zoomLevel < level)
        world.zoomIn(false);
    while (world.zoomLevel > level)
        world.zoomOut(false);
}

// The frame as the battle loop draws it, after the update has emptied the frame's lists.
void BM_BattleFrame(benchmark::State& state)
{
    SampleDeployment& sample = deployment();
    if (!sample.error.empty()) {
        state.SkipWithError(sample.error.c_str());
        return;
    }
    World& world = *sample.world;
    zoomTo(world, static_cast<int>(state.range(0)));
    world.centreView(true, true);
    for (auto _ : state) {
        world.clearFrameLists();
        world.drawBattleFrame();
    }
    state.counters["cellsAcross"] = world.viewCols;
    state.counters["markers"] = world.screenMarkerCount;
}

}  // namespace

BENCHMARK(BM_BattleFrame)->ArgName("zoomLevel")->Arg(5)->Arg(4)->Arg(3)->Arg(2)->Arg(1)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
