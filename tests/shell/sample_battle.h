// A headless World with the sample data for whole-battle tests: new battles set up, left, resumed and played on, and a unit sent into the next cell as a step sends it.
#pragma once

#include "platform/clock.h"
#include "shell/scenario_codes.h"
#include "support/headless_world.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Aircraft;
class Unit;

inline constexpr int kDefaultMission = MISSION_ADVANCE;

// Where a sample battle's scripted clock starts. The program seeds its random generator
// from the clock at start-up and again when a new battle's map is read: on the scripted
// clock every run of a test plays the same battle.
inline constexpr std::uint64_t kSampleClockStartMs = 1000;

// A headless World in its own game folder, with the sample databases loaded at start-up
// and the sample maps of the repository, prepared as the program prepares itself before
// its first battle. With a seed, the random generator is seeded just before that
// preparation, whose front-end reset draws the computer's first timers, so that a test can
// repeat those draws. The clock is scripted from clockStartMs for the whole of its life,
// and moves on only as the battle is played on; a test that scripted the clock before
// keeps its own.
struct SampleBattle {
    explicit SampleBattle(std::optional<std::uint32_t> seed = std::nullopt,
                          std::uint64_t clockStartMs = kSampleClockStartMs);

    // The default scenario on sample map 1 with a battle area of width x height cells,
    // set up as a new battle that reaches deployment; side A with the mission given
    // (MISSION_*, the default scenario's is an advance), side B played by the computer
    // or by nobody. The area lies in the map's middle, or with its top left corner at
    // mapWindow's column and row of the map when that is set.
    void setUpNewBattle(int width, int height, int mission = kDefaultMission, bool computerOpponent = true);
    // Leaves the battle (which saves it) and resumes it; false when the resume failed.
    bool leaveAndResume();
    // The saved files as they stand, resumed ("Resume Battle"); false when refused.
    bool resumeSaved();
    // Leaves the battle with its files put in place as a save writes them but without the
    // save's own check, as a damaged disk could leave them: what the resume must refuse.
    void leaveSavingUnchecked();
    // The battle played on at Fast for about the game seconds given, or until it is
    // decided or `until` (when given) holds after a frame: deployment ended with side A's
    // placements and Start (a failure when Start refuses), time started, frames on a
    // scripted clock.
    void playOn(float gameSeconds, const std::function<bool()>& until = {});

    std::uint64_t clockMs;  // the scripted clock's reading
    // The fixture's scripted clock; none when the test scripted one before.
    std::unique_ptr<platform::ScopedClockSource> clock;
    HeadlessWorld headless;
    World& world;
    std::optional<std::pair<int, int>> mapWindow;
};

// The unit set driving from its cell into the one next to it, as a step onto its path's
// next node sets it: its path cell closed in its side's layer, its step target that cell's
// centre.
void driveIntoCellNextTo(World& world, Unit& unit, int column, int row);

// A hit that destroys the aircraft outright, through the damage model: it goes down.
void shootDown(World& world, Aircraft& plane);

// A cell of land beside a bridge, off its road: the terrain closes it to both sides, so
// that a bridge is only entered and left along its road.
bool isBesideABridge(const World& world, int column, int row);

// The whole file, or no bytes when it cannot be read.
std::vector<std::uint8_t> readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
