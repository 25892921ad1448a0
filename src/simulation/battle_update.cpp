#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "terrain/cell_lighting.h"
#include "terrain/daylight.h"

#include <algorithm>

namespace {

constexpr float kRelightSeconds = 45.0f;
constexpr float kShakeDecay = 30.0f;  // per game second

// The battle clock and the time of day; the light follows the day's phases, and every 45
// game seconds the light and the ranges are worked out again and the units look around
// for hazards (the detection sweep of the unit loop).
void advanceClocks(World& world)
{
    world.battleTime += world.dtGame;
    float time = world.timeOfDay + world.dtGame;
    while (time >= SECONDS_PER_DAY)
        time -= SECONDS_PER_DAY;
    const int phaseBefore = world.dayPhase;
    setTimeOfDay(world, time);

    bool relit = false;
    world.relightTimer += world.dtGame;
    if (world.relightTimer >= kRelightSeconds) {
        world.relightTimer = 0.0f;
        updateDaylightAndVisibility(world);
        relit = true;
        world.detectionSweepPending = 1;
        world.detectContaminationTurn = 0;
        world.detectObstaclesTurn = 0;
    }
    if (world.dayPhase != phaseBefore) {
        if (!relit)
            updateDaylightAndVisibility(world);
        computeCellLighting(world);
    }
}

}  // namespace

// The per-frame update of the battle loop. The HUD and the view run on real time in every
// mode; the units and the clocks only while the battle runs; the effects while game time
// runs in deployment and battle.
void World::update()
{
    clearFrameLists();
    updateFrameTime();
    clearHoverLabels();
    closeCommandMenuOnRequest();
    updateHudTimers();
    screenShake = std::max(screenShake - kShakeDecay * dtGame, 0.0f);
    // The state panel and the line-of-sight read-out show what this frame's unit loop
    // finds for the one selected unit.
    statePanelValid = 0;
    losReadoutDistance = 0.0f;
    losReadoutVisible = 0;
    const int slowTickBudget = takeSlowTickBudget();
    const bool timeRuns = !paused && !timeStopped;
    if (mode == GAMEMODE_BATTLE && timeRuns) {
        advanceClocks(*this);
        updateUnits(slowTickBudget);
    } else if (mode == GAMEMODE_DEPLOYMENT || timeStopped) {
        updateUnitSelection();
    }
    // Formations take their orders while deploying, and while time is stopped too.
    if ((mode == GAMEMODE_BATTLE || mode == GAMEMODE_DEPLOYMENT) && !paused)
        updateFormations();
    if (mode != GAMEMODE_SUMMARY && timeRuns) {
        updateEffectLists();
        updateProjectiles();
        if (mode == GAMEMODE_BATTLE) {
            ageMapPings();
            if (computerOpponent) {
                aiFireSupportUpdate(dtGame);
                aiReplanUpdate(dtGame);
            }
        }
    }
    if (!paused) {
        scrollView();
        trackPointer();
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
