// The battle the save fuzzers start from, played by script, and the play-on of a resumed battle with its watchdog.
#pragma once

#include "stall_watchdog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class World;

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

// How long a resumed battle is played on: game seconds at normal time, then at the
// fastest time ("Fast" at 10x).
struct PlayOn {
    float normalSeconds = 120.0f;
    float fastSeconds = 60.0f;
};

// A World on an off-screen window with the game's resources, and the three files of a
// battle it saved: the default scenario on a 64 x 48 part of sample map 1, deployed and
// started by side A's tools, then played at 10x with side A's orders every game minute
// until it holds fire missions, shells in flight, a flight inbound, aircraft on a mission
// and an objective that changed hands. The same battle every time: the clock and the
// random numbers are scripted.
struct SeedBattle {
    std::unique_ptr<World> world;
    Bytes scenario;
    Bytes map;
    Bytes state;
};
SeedBattle playSeedBattle();

// Plays a battle just resumed on as the battle loop does (drawing a frame now and then):
// Start first when it resumed in deployment, time running, then the normal seconds at
// normal time and the fast seconds at 10x, or until the battle is decided and its report
// shown. A deployment whose Start is refused runs its deployment frames. The watchdog
// hears every frame; afterFrame, when given, is called after each.
void playOn(World& world, const PlayOn& length, StallWatchdog& watchdog, const std::function<void()>& afterFrame = {});

}  // namespace fuzz
