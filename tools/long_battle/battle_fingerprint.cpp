// battle_fingerprint: the largest battle played for a number of frames, printing a hash of its units' states every 100 frames and of its saved files at the end.
//
//   battle_fingerprint [--frames N] [--units N] [--seed S]
//
// A change that must not change the battle (a speed-up, a tidying) gives the same lines
// before and after: run it on both builds and compare the output (diff). The battle is
// the one long_battle plays, driven by the same scripted clock and the same orders, and
// drawn every 60 frames as it does; each unit's state is hashed as the battle file holds
// it. At the end the battle is saved and each of the three files is hashed; the last line
// is one fingerprint of everything printed before it.
// Exit codes: 0 done; 1 the battle could not be set up or saved; 2 bad arguments.

#include "large_battle.h"
#include "scratch_game_folder.h"
#include "tool_options.h"

#include "platform/binary_io.h"
#include "platform/clock.h"
#include "platform/file_transaction.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kFrameMs = 17;  // a 60 fps frame, as long_battle runs it
constexpr int kDrawEvery = 60;
constexpr long kPrintEvery = 100;

struct Options {
    long frames = 6000;
    int units = LARGEST_FORCE_UNITS;
    unsigned seed = 1;
};

bool parse(int argc, char** argv, Options& options)
{
    return readOptions(argc, argv, [&options](const std::string& name, const char* text) {
        long value = 0;
        if (!readPositive(text, value))
            return false;
        if (name == "--frames")
            options.frames = value;
        else if (name == "--units" && value <= LARGEST_FORCE_UNITS)
            options.units = static_cast<int>(value);
        else if (name == "--seed")
            options.seed = static_cast<unsigned>(value);
        else
            return false;
        return true;
    });
}

// Every unit as the battle file writes it, one after another.
std::uint64_t unitStatesHash(World& world)
{
    platform::BinaryWriter out;
    for (const auto& unit : world.units)
        unit->save(out);
    return platform::contentHash(out.bytes());
}

std::uint64_t textHash(const std::string& text)
{
    return platform::contentHash(std::vector<std::uint8_t>(text.begin(), text.end()));
}

class Fingerprint {
public:
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char line[256];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(line, sizeof line, format, arguments);
        va_end(arguments);
        std::fputs(line, stdout);
        text_ += line;
    }

    std::uint64_t value() const { return textHash(text_); }

private:
    std::string text_;
};

int run(const Options& options)
{
    std::uint64_t clockMs = 1000;
    const platform::ScopedClockSource clock([&clockMs] { return clockMs; });
    platform::srand(options.seed);
    const auto world = makeGameWorld();
    const std::string fault = setUpLargeBattle(*world, options.units);
    if (!fault.empty()) {
        std::fprintf(stderr, "battle_fingerprint: %s\n", fault.c_str());
        return 1;
    }
    Fingerprint fingerprint;
    fingerprint.print("%zu units, %zu formations\n", world->units.size(), world->formations.size());
    SideAOrders orders;
    for (long frame = 1; frame <= options.frames && world->mode == GAMEMODE_BATTLE; ++frame) {
        runScriptedFrame(*world, clockMs, kFrameMs);
        if (world->mode != GAMEMODE_BATTLE)
            break;
        orders.giveWhenDue(*world);
        if (frame % kDrawEvery == 0) {
            world->drawBattleFrame();
            world->drawGui();
        }
        if (frame % kPrintEvery == 0)
            fingerprint.print("frame %6ld  %8.2f s  units %016" PRIx64 "\n", frame,
                              static_cast<double>(world->battleTime), unitStatesHash(*world));
    }
    if (!world->saveBattle()) {
        std::fprintf(stderr, "battle_fingerprint: the battle could not be saved\n");
        return 1;
    }
    const SavedBattleContents saved = readSavedBattle();
    fingerprint.print("battle.sce %016" PRIx64 "  battle.map %016" PRIx64 "  battle.sav %016" PRIx64 "\n",
                      platform::contentHash(saved.scenario), platform::contentHash(saved.map),
                      platform::contentHash(saved.state));
    std::printf("fingerprint %016" PRIx64 "\n", fingerprint.value());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: battle_fingerprint [--frames N] [--units N] [--seed S]\n");
        return 2;
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const ScratchGameFolder folder(KORVANTH_SOURCE_DIR, "korvanth-battle-fingerprint");
    return run(options);
}
