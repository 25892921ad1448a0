// long_battle: the largest battle played at full speed for hours of game time, saved and resumed every few minutes.
//
//   long_battle [--hours H] [--save-every MINUTES] [--units N] [--draw-every FRAMES] [--seed S]
//
// Runs headless in a game folder of its own, on a scripted clock that starts where the
// seed has it (the game seeds its random generator from the clock), so that one seed
// always plays the same battles and another seed other ones. Every few game minutes the
// battle is left (which saves it) and resumed, and saved again: the files must come back
// byte for byte, or the resume lost or changed something. A battle that ends is followed
// by a new one until the game time is reached. Each check prints the game time, the
// forces left and the memory the process holds; built with -DKORVANTH_SANITIZE=ON it runs
// under the address and undefined-behaviour sanitizers.
// Exit codes: 0 clean; 1 a resume or set-up failed or a resumed battle differs from the
// saved one; 2 bad arguments; 3 the memory kept growing after the first minutes.

#include "large_battle.h"
#include "scratch_game_folder.h"
#include "tool_options.h"

#include "platform/clock.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uint64_t kFrameMs = 17;         // a 60 fps frame
constexpr float kSettleMinutes = 10.0f;        // memory is compared from then on
constexpr double kAllowedGrowth = 1.25;

struct Options {
    double hours = 2.0;
    double saveEveryMinutes = 5.0;
    int units = LARGEST_FORCE_UNITS;
    int drawEvery = 60;
    unsigned seed = 1;
};

bool parse(int argc, char** argv, Options& options)
{
    return readOptions(argc, argv, [&options](const std::string& name, const char* text) {
        double value = 0.0;
        if (!readPositive(text, value))
            return false;
        if (name == "--hours")
            options.hours = value;
        else if (name == "--save-every")
            options.saveEveryMinutes = value;
        else if (name == "--units" && value <= LARGEST_FORCE_UNITS)
            options.units = static_cast<int>(value);
        else if (name == "--draw-every")
            options.drawEvery = static_cast<int>(value);
        else if (name == "--seed")
            options.seed = static_cast<unsigned>(value);
        else
            return false;
        return true;
    });
}

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int operationalUnits(const World& world, int side)
{
    int count = 0;
    for (const auto& unit : world.units) {
        if (unit->side == side && unit->operational)
            ++count;
    }
    return count;
}

class LongBattle {
public:
    explicit LongBattle(const Options& options) : options_(options), clockMs_(scriptedClockStartMs(options.seed)) {}

    int run()
    {
        world_ = makeGameWorld();
        if (!startBattle())
            return 1;
        const double totalSeconds = options_.hours * 3600.0;
        double nextCheck = options_.saveEveryMinutes * 60.0;
        long frame = 0;
        while (gameSeconds_ < totalSeconds) {
            step(++frame);
            if (world_->mode == GAMEMODE_SUMMARY && !startNextBattle())
                return 1;
            if (gameSeconds_ >= nextCheck) {
                nextCheck += options_.saveEveryMinutes * 60.0;
                if (!checkResume())
                    return 1;
            }
        }
        return memoryVerdict();
    }

private:
    bool startBattle()
    {
        ++battles_;
        const std::string fault = setUpLargeBattle(*world_, options_.units);
        if (!fault.empty()) {
            std::fprintf(stderr, "long_battle: battle %d: %s\n", battles_, fault.c_str());
            return false;
        }
        orders_ = SideAOrders{};
        std::printf("battle %d: %zu units, %zu formations\n", battles_, world_->units.size(), world_->formations.size());
        return true;
    }

    bool startNextBattle()
    {
        std::printf("battle %d ended after %.0f s: result %d\n", battles_, static_cast<double>(world_->battleTime),
                    world_->battleResult);
        world_->closeBattle();
        return startBattle();
    }

    void step(long frame)
    {
        runScriptedFrame(*world_, clockMs_, kFrameMs);
        if (world_->mode != GAMEMODE_BATTLE)
            return;
        gameSeconds_ += world_->dtGame;
        orders_.giveWhenDue(*world_);
        if (options_.drawEvery > 0 && frame % options_.drawEvery == 0) {
            world_->drawBattleFrame();
            world_->drawGui();
        }
    }

    bool checkResume()
    {
        SavedBattleContents saved;
        const std::string fault = leaveAndResume(*world_, saved);
        if (!fault.empty()) {
            std::fprintf(stderr, "long_battle: the battle could not be resumed: %s\n", fault.c_str());
            return false;
        }
        if (!world_->saveBattle()) {
            std::fprintf(stderr, "long_battle: the resumed battle could not be saved\n");
            return false;
        }
        const std::string difference = firstDifference(saved, readSavedBattle());
        if (!difference.empty()) {
            std::fprintf(stderr, "long_battle: the resumed battle differs from the saved one: %s\n", difference.c_str());
            return false;
        }
        runAtFastTime(*world_);
        const double memory = residentMegabytes();
        if (gameSeconds_ >= kSettleMinutes * 60.0 && settledMemory_ == 0.0)
            settledMemory_ = memory;
        peakAfterSettling_ = settledMemory_ > 0.0 ? std::max(peakAfterSettling_, memory) : 0.0;
        std::printf("%7.1f min  battle %d at %6.0f s  units A %3d B %3d  resumed equal  %.0f MB\n", gameSeconds_ / 60.0,
                    battles_, static_cast<double>(world_->battleTime), operationalUnits(*world_, SIDE_A),
                    operationalUnits(*world_, SIDE_B), memory);
        std::fflush(stdout);
        return true;
    }

    int memoryVerdict() const
    {
        if (settledMemory_ == 0.0)
            return 0;
        std::printf("memory: %.0f MB after %.0f game minutes, at most %.0f MB after\n", settledMemory_, kSettleMinutes,
                    peakAfterSettling_);
        return peakAfterSettling_ > settledMemory_ * kAllowedGrowth ? 3 : 0;
    }

    Options options_;
    std::uint64_t clockMs_;  // where the seed has it
    platform::ScopedClockSource clock_{[this] { return clockMs_; }};
    std::unique_ptr<World> world_;
    double gameSeconds_ = 0.0;
    SideAOrders orders_;
    int battles_ = 0;
    double settledMemory_ = 0.0;
    double peakAfterSettling_ = 0.0;
};

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: long_battle [--hours H] [--save-every MINUTES] [--units N] [--draw-every FRAMES] "
                     "[--seed S]\n");
        return 2;
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const ScratchGameFolder folder(KORVANTH_SOURCE_DIR, "korvanth-long-battle");
    LongBattle battle(options);
    return battle.run();
}
