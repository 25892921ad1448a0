#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/world.h"

namespace {
constexpr float kSecondsPerDay = 86400.0f;
}

// The per-frame update of the battle loop. Over an empty battlefield only the clocks and
// the HUD move: real time always, game time while the battle runs and time is not held.
void World::update()
{
    updateFrameTime();
    updateHudTimers();
    if (mode != GAMEMODE_BATTLE || paused || timeStopped)
        return;
    battleTime += dtGame;
    timeOfDay += dtGame;
    while (timeOfDay >= kSecondsPerDay)
        timeOfDay -= kSecondsPerDay;
}

// The battle is decided: time runs normally again and is no longer held, and the status
// line is cleared for the after-action report.
void World::endBattle()
{
    timeScale = kNormalTimeScale;
    timeStopped = 0;
    paused = 0;
    setStatusLine("");
}
