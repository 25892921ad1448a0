// save_sweep: many generated battles played headless, each saved and resumed into a new World every few game minutes, with every refused or changed resume reported.
//
//   save_sweep [--battles N] [--minutes M] [--resume-every MINUTES] [--seed S] [--largest CELLS]
//              [--frame-ms MS[,MS...]] [--rate slow|normal|fast[,...]] [--approach MINUTES]
//              [--check-every-frame 1] [--read-back-every N] [--save-on-beginnings 1]
//
// Each battle draws its mission, start edge, map size (64 up to --largest cells a side),
// armies, year and season from the seed and the battle's number, as the generator's arrows
// set them, buys both forces automatically and starts. The computer plans and both sides
// fight; every --resume-every game minutes the battle is left (which saves it), resumed
// into a new World and saved again, which must give the same files, and the resumed
// battle plays on, up to --minutes game minutes or the battle's end; then it is left
// and the next battle is made on the same World, as a player's next battle is. Runs in a
// game folder of its own. One line a battle; a refusal names the battle's settings.
//
// The pace: each frame is --frame-ms on the scripted clock (50 unless given) at the time
// rate --rate (Fast unless given), as the "Slow" and "Fast" buttons set it; the game step
// of a frame is the two multiplied, within its bounds. Given lists, the battle is played
// for --minutes at each rate on each frame length in turn (the rates outermost), resumed
// after each stretch too. --approach plays the battle first at Fast on 50 ms frames for
// that many game minutes, so that the fighting, side A's fire missions and flights are
// under way, then on until it is in contact (a round in flight or a shell in the air), for
// at most as long again; a battle not in contact by then is left out. Frames of a few milliseconds, and
// Slow time, give steps of a thousandth of a second or so: keep --minutes short there
// (0.05 is three game seconds, some 1700 frames at Slow on 7 ms).
// --check-every-frame 1 reads back, after every frame, the files a save would write, as the
// save reads back its own (a frame it saves, the save alone), and counts the frames whose
// state the load refuses.
// --read-back-every N reads back so every frame of the game second after the first
// beginning of each kind in each stretch (see --save-on-beginnings) and one frame in N
// otherwise.
// --save-on-beginnings 1 saves the battle with the game's own save on each frame where a
// record's clock starts (a round or shell fired, a shell landed or struck, a fire mission
// called or firing, a warning posted or shown, a fixed-wing aircraft or a helicopter
// arrived, an aircraft attacking, shot down, crashed or home, a flight regrouping, a
// dismount begun or done, a flare or a wreck's glow lit, a smoke, fire or contamination
// cell, a sprite effect, particle, smoke plume or map ping made), on every such frame for
// a round fired, a shell's strike, an aircraft's arrival and a dismount done and once a
// game second for each other kind, resumes that save into a World of its own and saves
// it again, which must give the same files; the battle itself plays on. Each stretch then
// prints its frames and saves, the beginnings of each kind, and every distinct refusal
// once, with how often it came.
// Exit codes: 0 every resume accepted and equal, and no frame or save refused; 1 a battle
// could not be made, a resume was refused or differed, a frame or save was refused;
// 2 bad arguments.

#include "frame_check.h"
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
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
    int battles = 20;
    double minutes = 20.0;
    double resumeEveryMinutes = 5.0;
    unsigned seed = 1;
    int largest = kLargestMapSide;
    std::vector<std::uint64_t> frameMs{50};
    std::vector<TimeRate> rates{TimeRate::Fast};
    std::optional<double> approachMinutes;
    bool checkEveryFrame = false;
    int readBackEvery = 1;
    bool saveOnBeginnings = false;

    bool checksFrames() const { return checkEveryFrame || saveOnBeginnings; }
};

constexpr int kMapStep = 16;
constexpr int kMostArmySteps = 12;
constexpr int kMostYearSteps = 25;
constexpr int kSeasons = 6;
constexpr long kLongestFrameMs = 10000;  // a frame of ten seconds already gives the longest game step
constexpr double kMostFramesBetweenReadBacks = 1000000.0;

// The items of a list written "a,b,c", each read by take; false when one is refused.
bool readList(const char* text, const std::function<bool(const std::string&)>& take)
{
    std::stringstream items(text);
    std::string item;
    int count = 0;
    while (std::getline(items, item, ',')) {
        if (!take(item))
            return false;
        ++count;
    }
    return count > 0;
}

bool readFrameLengths(const char* text, std::vector<std::uint64_t>& lengths)
{
    lengths.clear();
    return readList(text, [&lengths](const std::string& item) {
        long ms = 0;
        if (!readPositive(item.c_str(), ms) || ms > kLongestFrameMs)
            return false;
        lengths.push_back(static_cast<std::uint64_t>(ms));
        return true;
    });
}

bool readRates(const char* text, std::vector<TimeRate>& rates)
{
    rates.clear();
    return readList(text, [&rates](const std::string& item) {
        TimeRate rate = TimeRate::Fast;
        if (!readTimeRate(item, rate))
            return false;
        rates.push_back(rate);
        return true;
    });
}

bool parse(int argc, char** argv, Options& options)
{
    return readOptions(argc, argv, [&options](const std::string& name, const char* text) {
        if (name == "--frame-ms")
            return readFrameLengths(text, options.frameMs);
        if (name == "--rate")
            return readRates(text, options.rates);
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
        else if (name == "--approach")
            options.approachMinutes = value;
        else if (name == "--check-every-frame" && value == 1.0)
            options.checkEveryFrame = true;
        else if (name == "--read-back-every" && value >= 1.0 && value <= kMostFramesBetweenReadBacks) {
            options.checkEveryFrame = true;
            options.readBackEvery = static_cast<int>(value);
        }
        else if (name == "--save-on-beginnings" && value == 1.0)
            options.saveOnBeginnings = true;
        else
            return false;
        return true;
    });
}

std::vector<FramePace> pacesOf(const Options& options)
{
    std::vector<FramePace> paces;
    for (const TimeRate rate : options.rates) {
        for (const std::uint64_t ms : options.frameMs)
            paces.push_back({ms, rate});
    }
    return paces;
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

void printCounts(const std::string& what, const FrameCheckCounts& c)
{
    std::string began;
    for (std::size_t k = 0; k < kBeginningKinds; ++k) {
        if (c.began.counts[k] > 0)
            began += (began.empty() ? "" : ", ") + std::to_string(c.began.counts[k]) + " " +
                     beginningName(static_cast<Beginning>(k));
    }
    std::printf("  %s: %d frames, %d read back, %d refused; %d saves where something began (%d on rounds fired), "
                "%d refused (%d on rounds fired), %d resumes failed; began: %s\n",
                what.c_str(), c.frames, c.framesReadBack, c.framesRefused, c.saves, c.roundFiredSaves, c.savesRefused,
                c.roundFiredSavesRefused, c.resumesFailed, began.empty() ? "nothing" : began.c_str());
}

// One stretch of the battle at one pace, resumed into a new World every resume-every
// minutes: an empty text, or why a resume failed.
std::string playStretch(const Options& options, const FramePace& pace, std::unique_ptr<World>& world,
                        FrameCheckCounts& counts, int& resumes)
{
    const float total = static_cast<float>(options.minutes * 60.0);
    const float every = static_cast<float>(options.resumeEveryMinutes * 60.0);
    float played = 0.0f;
    while (played < total && world->mode == GAMEMODE_BATTLE) {
        const float start = world->battleTime;
        if (options.checksFrames()) {
            FrameCheckOptions checks;
            checks.readBack = options.checkEveryFrame;
            checks.readBackEvery = options.readBackEvery;
            checks.secondsToReadBack.fill(1);
            checks.saveOnBeginnings = options.saveOnBeginnings;
            for (const Beginning kind : {Beginning::RoundFired, Beginning::ShellStruck, Beginning::FixedWingArrived,
                                         Beginning::HelicopterArrived, Beginning::UnitDismounted})
                checks.savedEveryFrame.set(static_cast<std::size_t>(kind));
            FrameCheck check(*world, pace.rate, checks);
            playGeneratedBattle(*world, std::min(every, total - played), pace, [&check] { check.afterFrame(); });
            counts += check.counts();
        } else {
            playGeneratedBattle(*world, std::min(every, total - played), pace);
        }
        played += std::max(world->battleTime - start, 1.0f);
        if (world->mode != GAMEMODE_BATTLE)
            break;
        std::unique_ptr<World> resumed;
        if (std::string fault = resumeIntoNewWorld(*world, resumed, pace.rate); !fault.empty())
            return "at " + std::to_string(static_cast<int>(world->battleTime)) + " s: " + fault;
        world = std::move(resumed);
        ++resumes;
    }
    return "";
}

// One battle: made, played and resumed until its minutes are up or it is decided; an
// empty text, or what went wrong. Frames checked add to counts.
std::string sweepBattle(const Options& options, const GeneratorChoices& choices, std::unique_ptr<World>& world,
                        std::string& settings, FrameCheckCounts& counts)
{
    if (std::string fault = setUpGeneratedBattle(*world, choices); !fault.empty())
        return "could not be made: " + fault;
    settings = describe(choices, *world);
    if (options.approachMinutes &&
        !playGeneratedBattleIntoContact(*world, static_cast<float>(*options.approachMinutes * 60.0))) {
        std::printf("  not in contact by %.0f game s: left out\n", static_cast<double>(world->battleTime));
    } else {
        int resumes = 0;
        for (const FramePace& pace : pacesOf(options)) {
            FrameCheckCounts stretch;
            const std::string fault = playStretch(options, pace, world, stretch, resumes);
            if (options.checksFrames())
                printCounts(describePace(pace), stretch);
            counts += stretch;
            if (!fault.empty())
                return fault;
        }
        std::printf("  %d resumes equal, %.0f game s\n", resumes, static_cast<double>(world->battleTime));
    }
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
                             "[--largest CELLS] [--frame-ms MS[,MS...]] [--rate slow|normal|fast[,...]] "
                             "[--approach MINUTES] [--check-every-frame 1] [--read-back-every N] "
                             "[--save-on-beginnings 1]\n");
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
    FrameCheckCounts counts;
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
        FrameCheckCounts battleCounts;
        const std::string fault = sweepBattle(options, choices, world, settings, battleCounts);
        counts += battleCounts;
        const std::string outcome = !fault.empty()          ? fault
                                    : !battleCounts.clean() ? "frames, saves or resumes refused"
                                                            : "ok";
        std::printf("battle %d (%s): %s\n", battle, settings.c_str(), outcome.c_str());
        std::fflush(stdout);
        failed += outcome == "ok" ? 0 : 1;
    }
    if (options.checksFrames()) {
        printCounts("all battles", counts);
        for (const auto& [rule, seen] : counts.refusals)
            std::printf("  %d x %s\n", seen.first, seen.second.c_str());
    }
    std::printf("%d battles, %d failed\n", options.battles, failed);
    return failed == 0 ? 0 : 1;
}
