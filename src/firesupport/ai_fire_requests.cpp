// The computer opponent's call for artillery fire.
#include "database/army.h"
#include "firesupport/fire_mission.h"
#include "firesupport/trp_coverage.h"
#include "menus/force_purchase.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <algorithm>
#include <memory>

namespace {

struct Pattern {
    int width;
    int length;
};

// The strip lies across side A's line of advance.
Pattern patternOf(int pattern, int playerStartEdge)
{
    if (pattern == AI_PATTERN_3_BY_3)
        return {3, 3};
    if (pattern == AI_PATTERN_STRIP && (playerStartEdge == EDGE_NORTH || playerStartEdge == EDGE_SOUTH))
        return {10, 3};
    if (pattern == AI_PATTERN_STRIP && sidesFaceEastWest(playerStartEdge))
        return {3, 10};
    return {5, 5};
}

// The target moves so that the pattern stays on the map.
int keepPatternOnMap(int cell, int size, int mapSize)
{
    if (cell < size - 1)
        cell = size - 1;
    if (cell + size > mapSize)
        cell = mapSize - size;
    return cell;
}

// Side B's adjustment: its shortest delay on a reference point, the shortest plus half its
// longest near one, else the longest; nothing outside the battle.
float aiAdjustTime(World& world, int ammo, int column, int row)
{
    if (world.mode != GAMEMODE_BATTLE)
        return 0.0f;
    const Army* army = armyNumbered(world, world.armyB);
    const float shortest = army ? army->artyDelayMinAt(world.year, world.month) : 0.0f;
    const float longest = army ? army->artyDelayMaxAt(world.year, world.month) : 0.0f;
    if (trpCoverageAt(world, ammo, column, row, false) == 1)
        return shortest;
    if (nearestTrp(world, ammo, column, row, false, true))
        return shortest + longest * 0.5f;
    return longest;
}

}  // namespace

// The computer's call for fire. A mission takes what tubes side B has free, up to the
// number asked for, and fires as soon as it is adjusted; without free tubes or rounds of
// the kind nothing is fired.
void World::requestAiFireMission(int column, int row, int ammo, int volleys, int tubes, float adjustTime, int pattern)
{
    if (freeTubesB <= 0 || ammo < 0 || ammo >= ARTY_AMMO_KIND_COUNT ||
        artilleryAmmoB[static_cast<std::size_t>(ammo)] <= 0)
        return;
    // Illumination is spread over the battle: the rounds left share what remains of it.
    if (ammo == ARTY_AMMO_ILLUMINATION)
        aiIlluminationInterval = (victoryPoolA + victoryPoolB) * 0.5f /
                                 static_cast<float>(artilleryAmmoB[static_cast<std::size_t>(ammo)]);
    const Pattern size = patternOf(pattern, playerStartEdge);
    column = keepPatternOnMap(column, size.width, mapWidth);
    row = keepPatternOnMap(row, size.length, mapHeight);
    auto mission = std::make_unique<FireMission>(0, nextFireMissionIdB, SIDE_B, column, row, size.width, size.length,
                                                 ammo, volleys, FM_MODE_WHEN_READY);
    ++nextFireMissionIdB;
    const int taken = std::min(tubes, freeTubesB);
    if (taken > 0) {
        mission->tubes = taken;
        mission->roundsLeft = taken * volleys;
        freeTubesB -= taken;
    }
    if (mission->tubes < 1)
        return;
    mission->state = FM_STATE_ADJUSTING;
    mission->adjustTimeLeft = adjustTime != 0.0f ? adjustTime : aiAdjustTime(*this, ammo, column, row);
    addAiFireMission(std::move(mission));
}
