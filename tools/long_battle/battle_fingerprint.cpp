// battle_fingerprint: the largest advance and three battles the computer attacks in, one of them at night, played for some frames, their units and saved files hashed.
//
//   battle_fingerprint [--frames N] [--units N] [--other-frames N] [--seed S]
//
// A change that must not change the battle (a speed-up, a tidying) gives the same lines
// before and after: run it on both builds and compare the output (diff). Each battle is
// played in a World of its own on a scripted clock that starts where seed S has it (the
// game seeds its random generator from the clock; S is a whole number from 1, 1 when not
// given); side A gets the orders long_battle gives, and the battle is drawn every 60
// frames as long_battle draws it. Each unit's state is hashed as the battle file holds
// it, and at the end each battle's three files, as a save writes them, are hashed.
//
// First the largest battle, side A advancing from the west on the 512 x 512 map (the one
// long_battle plays, --units a side) at 09:00: a line of its units' states every 100
// frames for --frames frames, then a line of its three files. Then three battles in which
// the computer attacks, so that its attack plans are made and followed and its forces,
// helicopters among them, fight side A's: side A defending from the north and a meeting
// battle with side A entering from the east, both from 09:00, then a meeting battle with
// side A entering from the south from 19:55, fought into the night. Each is played on a
// smaller map for up to --other-frames frames (less when it is decided sooner) and
// printed in one line: its start, the frames played, the units left operational on each
// side, one hash of its units' states every 100 frames and one of its files. The
// last line is one fingerprint of every line before it.
// Exit codes: 0 done; 1 a battle could not be set up; 2 bad arguments.

#include "large_battle.h"
#include "scratch_game_folder.h"
#include "tool_options.h"

#include "platform/binary_io.h"
#include "platform/clock.h"
#include "platform/file_transaction.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/daylight.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kFrameMs = 17;  // a 60 fps frame, as long_battle runs it
constexpr int kDrawEvery = 60;
constexpr long kPrintEvery = 100;

// A battle the computer attacks in, on a map small enough for its forces to meet within
// the frames played, from the time of day given (seconds from midnight, as the
// generator's time-of-day bar sets it). Side B has its army's helicopters besides its
// flight, as a player may buy them for it.
struct AttackedBattle {
    int mission;    // MISSION_*
    int startEdge;  // EDGE_*, side A's
    int mapWidth;
    int mapHeight;
    int unitsPerSide;
    float startTime;
};

constexpr float clockTime(int hours, int minutes)
{
    return static_cast<float>((hours * 60 + minutes) * 60);
}

constexpr AttackedBattle kAttackedBattles[] = {
    // The computer holds its helicopters forward until its attack reaches side A's zone,
    // some 28 game minutes in: the default frames play on past that.
    {MISSION_DEFEND, EDGE_NORTH, 160, 128, 60, clockTime(9, 0)},
    // Wide enough that the forces start beyond the 4000 m anyone sees by day.
    {MISSION_MEETING, EDGE_EAST, 160, 128, 60, clockTime(9, 0)},
    // Five minutes before the default scenario's nightfall (20:00): the last of the dusk,
    // then the fight in the dark, by night sights and the computer's illumination.
    {MISSION_MEETING, EDGE_SOUTH, 128, 96, 60, clockTime(19, 55)},
};

struct Options {
    long frames = 6000;  // the advance's
    int units = LARGEST_FORCE_UNITS;
    long otherFrames = 12000;  // each attacked battle's, at most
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
        else if (name == "--other-frames")
            options.otherFrames = value;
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

int operationalUnits(const World& world, int side)
{
    return static_cast<int>(std::count_if(world.units.begin(), world.units.end(), [side](const auto& unit) {
        return unit->side == side && unit->operational;
    }));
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

// One battle in a World of its own on a scripted clock of its own, so that no battle
// depends on the one before it.
class Battle {
public:
    explicit Battle(unsigned seed) : clockMs_(scriptedClockStartMs(seed)), world_(makeGameWorld()) {}

    World& world() { return *world_; }

    // The battle played for up to `frames` frames: side A's orders after each frame where
    // they are due, as long_battle gives them, the battle drawn every kDrawEvery frames,
    // then eachFrame with the frame's number; it ends early when the battle does. Returns
    // the frames played.
    long play(long frames, const std::function<void(long frame)>& eachFrame)
    {
        SideAOrders orders;
        long frame = 0;
        playBattleWhile(*world_, clockMs_, kFrameMs, [&frame, frames] { return frame < frames; }, nullptr, [&] {
            ++frame;
            if (world_->mode != GAMEMODE_BATTLE)
                return;
            orders.giveWhenDue(*world_);
            if (frame % kDrawEvery == 0) {
                world_->drawBattleFrame();
                world_->drawGui();
            }
            eachFrame(frame);
        });
        return frame;
    }

    // The three files as a save writes them. They are not put in place: a battle decided
    // by now is one the game no longer saves, and its resume would refuse them.
    SavedBattleContents files() { return savedBattleContents(*world_); }

private:
    std::uint64_t clockMs_;
    platform::ScopedClockSource clock_{[this] { return clockMs_; }};
    std::unique_ptr<World> world_;
};

bool setUp(const std::string& fault)
{
    if (!fault.empty())
        std::fprintf(stderr, "battle_fingerprint: %s\n", fault.c_str());
    return fault.empty();
}

bool playAdvance(const Options& options, Fingerprint& fingerprint)
{
    Battle battle(options.seed);
    World& world = battle.world();
    if (!setUp(setUpLargeBattle(world, options.units)))
        return false;
    fingerprint.print("%zu units, %zu formations\n", world.units.size(), world.formations.size());
    battle.play(options.frames, [&](long frame) {
        if (frame % kPrintEvery == 0)
            fingerprint.print("frame %6ld  %8.2f s  units %016" PRIx64 "\n", frame,
                              static_cast<double>(world.battleTime), unitStatesHash(world));
    });
    const SavedBattleContents saved = battle.files();
    fingerprint.print("battle.sce %016" PRIx64 "  battle.map %016" PRIx64 "  battle.sav %016" PRIx64 "\n",
                      platform::contentHash(saved.scenario), platform::contentHash(saved.map),
                      platform::contentHash(saved.state));
    return true;
}

std::uint64_t hashOfHashes(const std::vector<std::uint64_t>& hashes)
{
    platform::BinaryWriter out;
    for (const std::uint64_t hash : hashes)
        out.write(hash);
    return platform::contentHash(out.bytes());
}

bool playAttacked(const AttackedBattle& shape, const Options& options, Fingerprint& fingerprint)
{
    Battle battle(options.seed);
    World& world = battle.world();
    if (!setUp(prepareScriptedScenario(world, shape.mapWidth, shape.mapHeight, shape.unitsPerSide, shape.mission,
                                       shape.startEdge)))
        return false;
    setTimeOfDay(world, shape.startTime);
    addHelicopterFlights(world, SIDE_B);
    if (!setUp(setUpAndStartBattle(world)))
        return false;
    std::vector<std::uint64_t> states;
    const long played = battle.play(options.otherFrames, [&](long frame) {
        if (frame % kPrintEvery == 0)
            states.push_back(unitStatesHash(world));
    });
    const SavedBattleContents saved = battle.files();
    const std::uint64_t files = hashOfHashes(
        {platform::contentHash(saved.scenario), platform::contentHash(saved.map), platform::contentHash(saved.state)});
    const int minutes = static_cast<int>(shape.startTime) / 60;
    fingerprint.print("%s at %02d:%02d, side A from %s, %d x %d, %zu units: %ld frames, %.2f s  operational A %d B %d"
                      "  units %016" PRIx64 "  files %016" PRIx64 "\n",
                      World::labelAt(world.missionNames, shape.mission).c_str(), minutes / 60, minutes % 60,
                      World::labelAt(world.compassNames, shape.startEdge).c_str(), shape.mapWidth, shape.mapHeight,
                      world.units.size(), played, static_cast<double>(world.battleTime),
                      operationalUnits(world, SIDE_A), operationalUnits(world, SIDE_B), hashOfHashes(states), files);
    return true;
}

int run(const Options& options)
{
    Fingerprint fingerprint;
    if (!playAdvance(options, fingerprint))
        return 1;
    for (const AttackedBattle& shape : kAttackedBattles) {
        if (!playAttacked(shape, options, fingerprint))
            return 1;
    }
    std::printf("fingerprint %016" PRIx64 "\n", fingerprint.value());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: battle_fingerprint [--frames N] [--units N] [--other-frames N] [--seed S]\n");
        return 2;
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const ScratchGameFolder folder(KORVANTH_SOURCE_DIR, "korvanth-battle-fingerprint");
    return run(options);
}
