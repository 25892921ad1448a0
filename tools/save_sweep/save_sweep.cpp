// save_sweep: many generated battles played headless, each saved and resumed into a new World every few game minutes, with every refused or changed resume reported.
//
//   save_sweep [--battles N] [--minutes M] [--resume-every MINUTES] [--seed S] [--largest CELLS]
//
// Each battle draws its mission, start edge, map size (64 up to --largest cells a side),
// armies, year and season from the seed and the battle's number, as the generator's arrows
// set them, buys both forces automatically and starts. The computer plans and both sides
// fight; every --resume-every game minutes the battle is left (which saves it), resumed
// into a new World and saved again, which must give the same files, and the resumed
// battle plays on, up to --minutes game minutes or the battle's end; then it is left
// and the next battle is made on the same World, as a player's next battle is. Runs in a
// game folder of its own. One line a battle; a refusal names the battle's settings.
// Exit codes: 0 every resume accepted and equal; 1 a battle could not be made, a resume
// was refused or differed; 2 bad arguments.

#include "generated_battle.h"
#include "scratch_game_folder.h"
#include "tool_options.h"

#include "platform/clock.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

namespace {

struct Options {
    int battles = 20;
    double minutes = 20.0;
    double resumeEveryMinutes = 5.0;
    unsigned seed = 1;
    int largest = kLargestMapSide;
};

constexpr int kMapStep = 16;
constexpr int kMostArmySteps = 12;
constexpr int kMostYearSteps = 25;
constexpr int kSeasons = 6;

bool parse(int argc, char** argv, Options& options)
{
    return readOptions(argc, argv, [&options](const std::string& name, const char* text) {
        double value = 0.0;
        if (!readPositive(text, value))
            return false;
        if (name == "--battles")
            options.battles = static_cast<int>(value);
        else if (name == "--minutes")
            options.minutes = value;
        else if (name == "--resume-every")
            options.resumeEveryMinutes = value;
        else if (name == "--seed")
            options.seed = static_cast<unsigned>(value);
        else if (name == "--largest" && value >= kSmallestMapSide && value <= kLargestMapSide)
            options.largest = static_cast<int>(value);
        else
            return false;
        return true;
    });
}

GeneratorChoices drawChoices(std::mt19937& draw, int largest)
{
    const auto between = [&draw](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
    const int sizes = (largest - kSmallestMapSide) / kMapStep;
    GeneratorChoices choices;
    choices.mission = between(1, 3);
    choices.startEdge = between(1, 4);
    choices.mapWidth = kSmallestMapSide + kMapStep * between(0, sizes);
    choices.mapHeight = kSmallestMapSide + kMapStep * between(0, sizes);
    choices.armyStepsA = between(0, kMostArmySteps);
    choices.armyStepsB = between(0, kMostArmySteps);
    choices.yearSteps = between(-kMostYearSteps, kMostYearSteps);
    choices.seasonSteps = between(0, kSeasons - 1);
    return choices;
}

std::string describe(const GeneratorChoices& c, const World& world)
{
    char text[200];
    std::snprintf(text, sizeof text, "mission %d, edge %d, %d x %d cells, armies %d and %d, %d/%d, season %d", c.mission,
                  c.startEdge, c.mapWidth, c.mapHeight, world.armyA, world.armyB, world.month, world.year,
                  world.terrain);
    return text;
}

// One battle: made, played and resumed until its minutes are up or it is decided; an
// empty text, or what went wrong.
std::string sweepBattle(const Options& options, const GeneratorChoices& choices, std::unique_ptr<World>& world,
                        std::string& settings)
{
    if (std::string fault = setUpGeneratedBattle(*world, choices); !fault.empty())
        return "could not be made: " + fault;
    settings = describe(choices, *world);
    const float total = static_cast<float>(options.minutes * 60.0);
    const float every = static_cast<float>(options.resumeEveryMinutes * 60.0);
    float played = 0.0f;
    int resumes = 0;
    while (played < total && world->mode == GAMEMODE_BATTLE) {
        const float start = world->battleTime;
        playGeneratedBattle(*world, std::min(every, total - played));
        played += std::max(world->battleTime - start, 1.0f);
        if (world->mode != GAMEMODE_BATTLE)
            break;
        std::unique_ptr<World> resumed;
        if (std::string fault = resumeIntoNewWorld(*world, resumed); !fault.empty())
            return "at " + std::to_string(static_cast<int>(world->battleTime)) + " s: " + fault;
        world = std::move(resumed);
        ++resumes;
    }
    std::printf("  %d resumes equal, %.0f game s\n", resumes, static_cast<double>(world->battleTime));
    // Exit: the next battle is made on the same World, as the player's next one is.
    world->closeBattle();
    world->enterFrontEnd();
    return "";
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: save_sweep [--battles N] [--minutes M] [--resume-every MINUTES] [--seed S] "
                             "[--largest CELLS]\n");
        return 2;
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const ScratchGameFolder folder(KORVANTH_SOURCE_DIR, "korvanth-save-sweep");
    // The game seeds its generator from the clock at start-up and when a battle's map is
    // read: on a scripted clock that stands at the battle's seed, a sweep repeats.
    std::uint64_t clockMs = scriptedClockStartMs(options.seed);
    const platform::ScopedClockSource clock([&clockMs] { return clockMs; });
    int failed = 0;
    std::unique_ptr<World> world;
    for (int battle = 1; battle <= options.battles; ++battle) {
        const unsigned battleSeed = options.seed * 100003u + static_cast<unsigned>(battle);
        clockMs = scriptedClockStartMs(battleSeed);
        if (!world || world->mode != GAMEMODE_MENU) {
            world = makeGameWorld();
            world->enterFrontEnd();
        }
        std::mt19937 draw(battleSeed);
        platform::srand(battleSeed);
        const GeneratorChoices choices = drawChoices(draw, options.largest);
        std::string settings = "mission " + std::to_string(choices.mission);
        std::printf("battle %d\n", battle);
        std::fflush(stdout);
        const std::string fault = sweepBattle(options, choices, world, settings);
        std::printf("battle %d (%s): %s\n", battle, settings.c_str(), fault.empty() ? "ok" : fault.c_str());
        std::fflush(stdout);
        failed += fault.empty() ? 0 : 1;
    }
    std::printf("%d battles, %d failed\n", options.battles, failed);
    return failed == 0 ? 0 : 1;
}
