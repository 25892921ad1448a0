// World::update: the per-frame step of deployment, battle and after-action report, in its fixed order.
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/flight.h"
#include "formations/battle_group_plan.h"
#include "formations/formation.h"
#include "menus/replay_recorder.h"
#include "platform/random.h"
#include "screen/map_ping.h"
#include "screen/sound_event.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/objective.h"
#include "simulation/unit.h"
#include "terrain/cell_lighting.h"
#include "terrain/daylight.h"

#include <algorithm>

// The order of a frame is fixed. The HUD and the view run on real time in every mode;
// the clocks, units and aircraft only while the battle runs; the formations also while
// deploying or with time stopped; the effects, projectiles, fire support, objectives and
// the replay only while the battle runs.

namespace {

constexpr float kRelightSeconds = 45.0f;
constexpr float kShakeDecay = 30.0f;  // per game second

// A distant rumble of battle now and then, with a flash the frame shows just before it.
void playAmbientBattle(World& world)
{
    world.ambientTimer -= world.dtReal;
    if (world.ambientTimer > 0.0f)
        return;
    world.playSound(0.0f, 0.0f, 0.0f, SOUND_EVENT_DISTANT);
    world.ambientTimer = static_cast<float>(platform::rand() % 15);
    world.ambientFlash = static_cast<float>(platform::rand() % 10) / 10.0f;
}

// The report follows 5 game seconds after the decision, so time compression shortens
// the wait. A countdown that lands exactly on 0 ends it as well: it would never move
// again.
void countDownToReport(World& world)
{
    if (world.battleResult == 0 || world.battleEndTimer == 0.0f)
        return;
    world.battleEndTimer -= world.dtGame;
    if (world.battleEndTimer <= 0.0f) {
        world.battleEndTimer = 0.0f;
        world.nextMode = GAMEMODE_SUMMARY;
    }
}

// The battle clock and the time of day; the light follows the day's phases, and every 45
// game seconds the light and the ranges are worked out again and the units look around
// for hazards (the detection sweep of the unit loop). The cells take the light of a new
// phase a few rows a frame, so that no frame does the whole map.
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
        startCellLighting(world);
    }
    continueCellLighting(world, RELIT_ROWS_PER_FRAME);
}

// The computer opponent's half of the formation loop: whether it still has objectives to
// take, its plans (advanced on alternate frames of a meeting or a defence, otherwise made
// ready to gather their formations' state), and whether it attacks or defends.
struct OpponentFrame {
    bool objectivesOpen = false;
    bool attacks = true;
    bool defends = true;
};

OpponentFrame prepareOpponent(World& world)
{
    OpponentFrame frame;
    if (world.computerOpponent)
        frame.objectivesOpen = std::any_of(world.objectives.begin(), world.objectives.end(),
                                           [](const auto& objective) { return objective->owner != SIDE_B; });
    if (!world.timeStopped && world.mode == GAMEMODE_BATTLE) {
        if (world.aiUpdateDue) {
            world.updateAiPlans();
        } else {
            for (BattleGroupPlan& plan : world.aiPlans) {
                plan.active = 0;
                plan.allIdle = 1;
            }
        }
    }
    if (world.timeStopped || !world.computerOpponent || world.mode == GAMEMODE_DEPLOYMENT ||
        world.mode == GAMEMODE_SUMMARY) {
        frame.attacks = false;
        frame.defends = false;
    }
    if (world.mission == MISSION_ADVANCE)
        frame.attacks = false;
    else
        frame.defends = false;
    return frame;
}

// A finished mission gives its tubes back; the player's selected one leaves the panel,
// and a pick of its target area on the map ends with it.
void endFireMission(World& world, FireMission& mission, bool playerPanel)
{
    if (playerPanel && mission.selected) {
        world.hideFireMissionDetails();
        world.hideFireMissionCancel();
        if (world.fireSupportPanelOpen == FIRE_SUPPORT_AIMING)
            world.closeAllTools();
    }
    returnMissionTubes(world, mission);
}

void updateFireSupport(World& world)
{
    updateBattleObjects(
        world.fireMissions, [&](FireMission& mission) { return mission.update(world.dtGame, world); },
        [&](FireMission& mission) { endFireMission(world, mission, true); });
    updateBattleObjects(
        world.aiFireMissions, [&](FireMission& mission) { return mission.update(world.dtGame, world); },
        [&](FireMission& mission) { endFireMission(world, mission, false); });
    updateBattleObjects(world.artilleryWarnings,
                        [&](ArtilleryWarning& warning) { return warning.update(world.dtReal, world.dtGame, world); });
}

}  // namespace

void World::update()
{
    updateFrameTime();
    clearHoverLabels();
    closeCommandMenuOnRequest();
    updateHudTimers();
    screenShake = std::max(screenShake - kShakeDecay * dtGame, 0.0f);
    // The state panel and the line-of-sight read-out show what this frame's unit loop
    // finds for the one selected unit.
    statePanelShown = 0;
    losReadoutDistance = 0.0f;
    losReadoutVisible = 0;
    int slowTickBudget = takeSlowTickBudget();
    clearFrameLists();

    const bool battleRuns = mode == GAMEMODE_BATTLE && !paused && !timeStopped;
    if (battleRuns) {
        // However time came to run again, the battle moves on from the one whose save failed.
        endUnsavedExitOffer();
        playAmbientBattle(*this);
        // The HQ link is looked up again every 3 s of battle; while deploying or with time
        // stopped only a new selection, a placement or a team boarding or leaving does so.
        hqLineTimer = std::max(hqLineTimer - dtGame, 0.0f);
        countDownToReport(*this);
        advanceClocks(*this);
        slowTickBudget = updateUnits(slowTickBudget);
        updateAircraft(slowTickBudget);
    } else if (mode == GAMEMODE_DEPLOYMENT || timeStopped || (mode == GAMEMODE_BATTLE && paused)) {
        // A paused battle still shows and changes the selection.
        updateUnitSelection();
    }
    if (!paused && mode != GAMEMODE_SUMMARY)
        updateFormations();
    // Effects and projectiles, like the fire support, wait for the battle: nothing of
    // them moves while deploying.
    if (battleRuns) {
        updateEffectLists();
        updateProjectiles();
        updateFireSupport(*this);
        ageMapPings();
        updateBattleObjects(flights, [this](Flight& flight) {
            flight.update(dtGame, *this);
            return true;  // flights stay for the whole battle
        });
        updateObjectivesAndPools();
        if (computerOpponent) {
            aiFireSupportUpdate(dtGame);
            aiReplanUpdate(dtGame);
        }
        recordReplaySnapshot(*this, dtGame);
        updateBattleObjects(artilleryShells, [this](ArtilleryShell& shell) { return shell.update(dtGame, *this); });
    }
    if (!paused) {
        scrollView();
        trackPointer();
    }

    // The tail runs in every frame, paused or not.
    coverUnits.remove_if([](const Unit* unit) { return !unit->inBuilding; });
    if (selectionChanged && (mode == GAMEMODE_DEPLOYMENT || mode == GAMEMODE_BATTLE)) {
        refreshSelectionUi();
        selectionChanged = 0;
        hqLineTimer = 0.0f;
    }
    updateSoundEvents();
    // A frame after a long stall (rendering the line-of-sight map) leaves the wind as it is.
    if (windAmbienceReady)
        updateWindAmbience(dtReal);
    windAmbienceReady = 1;
}

// Formations take their orders while deploying, and while time is stopped too; the
// computer's side-B formations act on its plans after their own update, and every queue
// of waypoints steps (it only acts while the battle runs).
void World::updateFormations()
{
    const OpponentFrame opponent = prepareOpponent(*this);
    for (const auto& entry : formations) {
        Formation& formation = *entry;
        formation.update(dtGame, *this);
        if (formation.side == SIDE_A) {
            if (formation.memberCount > 0 && selectInRectangle(nullptr, &formation))
                statePanelShown = 0;
        } else if (formation.side == SIDE_B) {
            aiFormationUpdate(formation, opponent.objectivesOpen, opponent.attacks, opponent.defends);
        }
        formation.stepWaypoints(*this);
    }
    if (!timeStopped && mode == GAMEMODE_BATTLE && (mission == MISSION_MEETING || mission == MISSION_DEFEND))
        aiUpdateDue = aiUpdateDue ? 0 : 1;
}

// One objective a frame is examined, in turn by number. Every objective then counts for
// its holder; one that changed hands counts half for each side when the holder is the
// side whose mission is to keep it. While the battle is undecided both pools drain by
// the share of the objectives the side does not hold, one point a game second at most.
void World::updateObjectivesAndPools()
{
    float heldA = 0.0f;
    float heldB = 0.0f;
    bool examined = false;
    for (const auto& entry : objectives) {
        Objective& objective = *entry;
        if (!examined && objective.number == nextObjectiveCheck) {
            updateObjectiveOwnership(objective, *this);
            examined = true;
        }
        if (objective.owner == SIDE_A) {
            const bool shared = mission == MISSION_DEFEND && objective.changedHands;
            heldA += shared ? 0.5f : 1.0f;
            heldB += shared ? 0.5f : 0.0f;
        } else if (objective.owner == SIDE_B) {
            const bool shared = mission == MISSION_ADVANCE && objective.changedHands;
            heldB += shared ? 0.5f : 1.0f;
            heldA += shared ? 0.5f : 0.0f;
        }
    }
    if (++nextObjectiveCheck > objectiveCount)
        nextObjectiveCheck = 1;
    if (objectiveCount == 0 || battleResult != 0)
        return;
    const float count = static_cast<float>(objectiveCount);
    victoryPoolA = std::max(victoryPoolA - (1.0f - heldA / count) * dtGame, 0.0f);
    victoryPoolB = std::max(victoryPoolB - (1.0f - heldB / count) * dtGame, 0.0f);
    checkBattleResult();
}
