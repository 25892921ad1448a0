#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/world.h"

#include <algorithm>

namespace {
constexpr float kSecondsPerDay = 86400.0f;
}

// The per-frame update of the battle loop. Over an empty battlefield only the clocks, the
// HUD and the effects move: real time always; game time, and with it the effects, while
// time is not held.
void World::update()
{
    clearFrameLists();
    updateFrameTime();
    updateHudTimers();
    const int slowTickBudget = takeSlowTickBudget();
    const bool timeRuns = !paused && !timeStopped;
    if (mode == GAMEMODE_BATTLE && timeRuns) {
        battleTime += dtGame;
        timeOfDay += dtGame;
        while (timeOfDay >= kSecondsPerDay)
            timeOfDay -= kSecondsPerDay;
        updateUnits(slowTickBudget);
        aiIlluminationCooldown = std::max(aiIlluminationCooldown - dtGame, 0.0f);
    }
    // Formations take their orders while deploying, and while time is stopped too.
    if ((mode == GAMEMODE_BATTLE || mode == GAMEMODE_DEPLOYMENT) && !paused)
        updateFormations();
    if (mode != GAMEMODE_SUMMARY && timeRuns) {
        updateEffectLists();
        updateProjectiles();
        if (mode == GAMEMODE_BATTLE)
            ageMapPings();
    }
    // Sounds finish on real time, even while the game is paused.
    updateSoundEvents();
    // A frame after a long stall (rendering the line-of-sight map) leaves the wind as it is.
    if (windAmbienceReady)
        updateWindAmbience(dtReal);
    windAmbienceReady = 1;
}

// The battle is decided: time runs normally again and is no longer held, the status line
// is cleared for the after-action report and the wind falls silent.
void World::endBattle()
{
    timeScale = kNormalTimeScale;
    timeStopped = 0;
    paused = 0;
    setStatusLine("");
    stopWind();
}
