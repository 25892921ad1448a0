// One battle-screen frame of a headless battle on sample map 1 at its full 512 x 512
// cells, the default scenario in deployment, drawn on an off-screen 1024 x 768 window by
// the software renderer: at the default zoom (cells drawn piece by piece), one level out
// (four times the cells), at the four levels that draw the terrain image, and close in. The
// game's data folder of the repository is used through links from a scratch folder, so
// the map images the battle writes stay out of the repository.

#include "menus/default_scenario.h"
#include "platform/display_window.h"
#include "platform/paths.h"
#include "shell/game_modes.h"
#include "shell/world.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A working folder whose data/ links to the repository's, but for the folders the game
// writes into.
class ScratchGameFolder {
public:
    ScratchGameFolder()
        : folder_(fs::temp_directory_path() / ("korvanth-bench-frame-" + std::to_string(::getpid()))),
          previous_(fs::current_path())
    {
        const fs::path source = fs::path(KORVANTH_SOURCE_DIR) / "data";
        fs::create_directories(folder_ / "data" / "graphics");
        for (const char* linked : {"xml", "map", "gui", "sound"})
            fs::create_directory_symlink(source / linked, folder_ / "data" / linked);
        for (const fs::directory_entry& entry : fs::directory_iterator(source / "graphics")) {
            if (entry.path().filename() != "temp")
                fs::create_symlink(entry.path(), folder_ / "data" / "graphics" / entry.path().filename());
        }
        fs::current_path(folder_);
        platform::ensureDataFolders();
    }
    ~ScratchGameFolder()
    {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    ScratchGameFolder(const ScratchGameFolder&) = delete;
    ScratchGameFolder& operator=(const ScratchGameFolder&) = delete;

private:
    fs::path folder_;
    fs::path previous_;
};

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

    ScratchGameFolder folder;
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
