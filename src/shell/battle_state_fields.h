// The battle state's own fields as battle.sav holds them (the per-cell layers, the name counters, the clocks and stocks, the counters), with what each may hold.
#pragma once

#include "database/database_words.h"
#include "firesupport/fire_mission.h"
#include "formations/battle_group_plan.h"
#include "formations/formation.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_fields.h"
#include "shell/world.h"
#include "simulation/battle_result.h"

#include <cstddef>
#include <limits>

// One field list serves the writer, the reader and SavedFieldCheck alike, so the order of these
// calls is the byte order of the file. Each cell, row by row, gives its AI cell cost, then one
// byte per layer in byteLayers order, then both path costs. A 2×2 map with 3 byte layers thus
// takes 4 × 6 = 24 fields.
template <class A>
void cellLayerFields(A& a, World& world)
{
    // The layer list is taken once, so every cell writes and reads its layers in the same order.
    const auto layers = world.byteLayers();
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int col = 0; col < world.mapWidth; ++col) {
            // aiCellCosts is indexed row first, while the byte layers and both path-cost grids are
            // indexed column first; swapping either would read each cell into the wrong place.
            a.field(world.aiCellCosts[row][col]);
            for (GridLayer<std::uint8_t>* layer : layers)
                a.field((*layer)[col][row]);
            a.field(world.aiPathCostsA[col][row]);
            a.field(world.aiPathCostsB[col][row]);
        }
    }
}

template <class A>
void nameCounterFields(A& a, World& world)
{
    // The spare ints keep their slots between the letter counters, so dropping one would shift
    // every later field of the file.
    a.field(world.nextFormationLetterA);
    a.field(world.spareInt5, "kept value", keptForTheFile);
    a.field(world.nextFormationLetterB);
    a.field(world.spareInt6, "kept value", keptForTheFile);
}

// Counts and ids that no battle comes near; beyond them a counter could overflow.
inline constexpr int kMostSavedIds = 1000000;
// Rounds of one kind in a side's stock: no army carries that many.
inline constexpr int kMostStockRounds = 1000000;
// Force and artillery values are bounded only by int's range.
inline constexpr int kMostSavedValue = std::numeric_limits<int>::max();
// checkWorldFields requires a decided battle to have this countdown above 0, so it runs within (0,
// 5] seconds.
inline constexpr float kLongestReportCountdown = 5.0f;
inline constexpr float kLongestAiFireSupportWait = 20.0f;  // the computer's fire support looks again within 10..19 s
inline constexpr float kLongestAiPlanWait = 120.0f;        // and re-plans within 60..119 s
// The replay timer is held to 0..10 seconds.
inline constexpr float kReplaySnapshotInterval = 10.0f;

template <class A>
void fireSupportSettingFields(A& a, World& world)
{
    // Width and length share one pattern range, and tubes start at 1, so a saved setting always
    // fires at least one tube.
    a.field(world.fireMissionWidth, "fire-support width", FIRE_MISSION_MIN_PATTERN, FIRE_MISSION_MAX_PATTERN);
    a.field(world.fireMissionLength, "fire-support length", FIRE_MISSION_MIN_PATTERN, FIRE_MISSION_MAX_PATTERN);
    a.field(world.fireMissionTubes, "fire-support tubes", 1, FIRE_MISSION_MAX_TUBES);
    a.field(world.fireMissionAmmo, "fire-support ammunition", 0, ARTY_AMMO_KIND_COUNT - 1);
    a.field(world.fireMissionVolleys, "fire-support volleys", FIRE_MISSION_MIN_VOLLEYS, FIRE_MISSION_MAX_VOLLEYS);
    a.field(world.fireMissionMode, "fire-support mode", FM_MODE_WHEN_READY, FM_MODE_AT_MY_COMMAND);
}

// Each pool's upper bound is its side's start value as it stands at that call. With a start of
// 300, a pool of 310 is refused.
template <class A>
void victoryFields(A& a, World& world)
{
    a.field(world.victoryPoolA, "victory pool", 0, world.victoryStartA);
    a.field(world.victoryPoolB, "victory pool", 0, world.victoryStartB);
    a.field(world.victoryStartA, "victory points", 0, kLongestSeconds);
    a.field(world.victoryStartB, "victory points", 0, kLongestSeconds);
    a.field(world.totalValueA, "force value", 0, kMostSavedValue);
    a.field(world.totalValueB, "force value", 0, kMostSavedValue);
    a.field(world.victoryFactorA);
    a.field(world.victoryFactorB);
    a.field(world.victoryMultiplierA, "loss multiplier", 0, 1.5);
    a.field(world.victoryMultiplierB, "loss multiplier", 0, 1.5);
    // A result of 0 is the one that needs no countdown; any other, up to RESULT_TOTAL_DEFAULT, is
    // held to have a running report timer.
    a.field(world.battleResult, "battle result", 0, RESULT_TOTAL_DEFEAT);
    a.field(world.battleEndTimer, "countdown to the report", 0, kLongestReportCountdown);
}

// The victory and fire-support fields are called mid-list, so their bytes sit between
// aiAttackOrdered and the free tubes, and between the artillery values and the AI timers.
template <class A>
void clockAndStockFields(A& a, World& world)
{
    a.field(world.stopAtStart);
    a.field(world.battleTime, "battle time", 0, kLongestSeconds);
    a.field(world.slowTickId);
    a.field(world.spareInt1, "kept value", keptForTheFile);
    a.field(world.aiUpdateDue);
    a.field(world.spareInt2, "kept value", keptForTheFile);
    a.field(world.spareInt3, "kept value", keptForTheFile);
    // The two sides' obstacle stocks alternate per kind, A then B, and the loop runs over A's
    // length.
    for (std::size_t i = 0; i < world.obstacleStockA.size(); ++i) {
        a.field(world.obstacleStockA[i], "obstacles to build", withinMapArea);
        a.field(world.obstacleStockB[i], "obstacles to build", withinMapArea);
    }
    a.field(world.fortificationCountA, "fortifications to build", withinMapArea);
    a.field(world.pillboxCountA, "pillboxes to build", withinMapArea);
    a.field(world.fortificationCountB, "fortifications to build", withinMapArea);
    a.field(world.pillboxCountB, "pillboxes to build", withinMapArea);
    for (std::size_t n = 0; n < world.aiFormationPlanPoint.size(); ++n) {
        // Besides a plan index and a route point, each formation slot may hold -1 in either.
        a.field(world.aiFormationPlanPoint[n][0], "battle-group plan", -1, kAiPlanCount - 1);
        a.field(world.aiFormationPlanPoint[n][1], "route point", -1, kPlanRoutePoints - 1);
        a.field(world.aiFormationOffset[n]);
    }
    victoryFields(a, world);
    a.field(world.aiAttackOrdered);
    a.field(world.freeTubesA, "free tubes", 0, FIRE_MISSION_MAX_TUBES);
    a.field(world.freeTubesB, "free tubes", 0, FIRE_MISSION_MAX_TUBES);
    // The reference-point and mine-point stocks come ahead of the per-kind loop in the file, for A
    // then B.
    a.field(world.artilleryAmmoA[ARTY_STOCK_REFERENCE_POINTS], "rounds", 0, kMostStockRounds);
    a.field(world.artilleryAmmoB[ARTY_STOCK_REFERENCE_POINTS], "rounds", 0, kMostStockRounds);
    a.field(world.artilleryAmmoA[ARTY_STOCK_MINE_POINTS], "rounds", 0, kMostStockRounds);
    a.field(world.artilleryAmmoB[ARTY_STOCK_MINE_POINTS], "rounds", 0, kMostStockRounds);
    // Kinds 0..13; the reference and mine points came above.
    for (std::size_t kind = 0; kind < 14; ++kind) {
        a.field(world.artilleryAmmoA[kind], "rounds", 0, kMostStockRounds);
        a.field(world.artilleryAmmoB[kind], "rounds", 0, kMostStockRounds);
        // Only side B's starting stock is kept, beside both sides' current rounds.
        a.field(world.artilleryAmmoStartB[kind], "rounds", 0, kMostStockRounds);
    }
    a.field(world.artilleryExtraA, "artillery value", 0, kMostSavedValue);
    a.field(world.artilleryExtraB, "artillery value", 0, kMostSavedValue);
    fireSupportSettingFields(a, world);
    a.field(world.aiFireSupportTimer, "fire-support timer", 0, kLongestAiFireSupportWait);
    a.field(world.aiFireRequestTimer);
    a.field(world.aiReactionTimer);
    a.field(world.aiStartTubes, "tubes", 0, FIRE_MISSION_MAX_TUBES);
    a.field(world.aiPlanTimer, "planning timer", 0, kLongestAiPlanWait);
    a.field(world.aiHelicoptersScheduled);
    a.field(world.replayTimer, "replay timer", 0, kReplaySnapshotInterval);
    a.field(world.aiTimeThreshold);
    // Group type and group size alternate per slot; a size may equal FORMATION_MEMBERS.
    for (std::size_t n = 0; n < world.aiFormationGroupTypes.size(); ++n) {
        a.field(world.aiFormationGroupTypes[n], "group type", 0, GROUPTYPE_ENGINEER_MECH);
        a.field(world.aiFormationSizes[n], "group size", 0, FORMATION_MEMBERS);
    }
}

template <class A>
void counterFields(A& a, World& world)
{
    // Ids are held to 0..kMostSavedIds here. The loader then requires every id from 1 to lastId to
    // be held by exactly one unit or aircraft.
    a.field(world.messageDisplayTimer);
    a.field(world.noticeTimer);
    a.field(world.lastId, "last id", 0, kMostSavedIds);
    a.field(world.nextFormationIdA, "next formation id", 0, kMostSavedIds);
    a.field(world.nextFormationIdB, "next formation id", 0, kMostSavedIds);
    a.field(world.spareInt4, "kept value", keptForTheFile);
    a.field(world.nextFireMissionIdA, "next fire mission", 0, kMostSavedIds);
    a.field(world.nextFireMissionIdB, "next fire mission", 0, kMostSavedIds);
    a.field(world.lastFlightId, "next flight id", 0, kMostSavedIds);
    a.field(world.aiManeuverPlatoons, "manoeuvre platoons", 0, kMostSavedIds);
    // The day clock's fields sit between the id counters and the relight timer, so its field list
    // is part of this block's layout.
    dayClockFields(a, world);
    a.field(world.relightTimer);
    a.field(world.detectionSweepPending);
    a.field(world.detectContaminationTurn);
    a.field(world.detectObstaclesTurn);
    a.field(world.nextObjectiveCheck);
    // Unit counts share the id ceiling.
    a.field(world.unitCountA, "unit count", 0, kMostSavedIds);
    a.field(world.unitCountB, "unit count", 0, kMostSavedIds);
    a.field(world.slowTickAccumulator);
}

// The computer opponent's state that its later decisions rest on, behind the links.
template <class A>
void computerOpponentFields(A& a, World& world)
{
    // The loader skips this block when the file ends before it, redrawing the dismount range for a
    // computer opponent. A range read here is held to 0..kFarthestMetres.
    a.field(world.aiDismountRange, "dismount range", 0, kFarthestMetres);
    a.field(world.aiIlluminationInterval, "illumination interval", 0, kLongestSeconds);
    a.field(world.aiIlluminationCooldown, "illumination cooldown", 0, kLongestSeconds);
}
