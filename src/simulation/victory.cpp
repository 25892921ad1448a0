// The victory pools: their set-up at battle start, the losses that shrink them, and the decision of the battle.
#include "shell/world.h"

#include "screen/message_log.h"
#include "shell/scenario_codes.h"
#include "simulation/battle_result.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

constexpr float kMeetingLossWeight = 1.5f;

// How much of the winner's pool is left grades the result; a pool that started at 0
// leaves the extreme result.
int gradeResult(float poolLeft, float poolStart, bool sideAWon)
{
    if (poolStart == 0.0f)
        return sideAWon ? RESULT_TOTAL_VICTORY : RESULT_TOTAL_DEFEAT;
    const float left = poolLeft / poolStart;
    if (left < 0.12f)
        return RESULT_DRAW;
    if (left < 0.36f)
        return sideAWon ? RESULT_TACTICAL_VICTORY : RESULT_TACTICAL_DEFEAT;
    if (left < 0.6f)
        return sideAWon ? RESULT_MAJOR_VICTORY : RESULT_MAJOR_DEFEAT;
    return sideAWon ? RESULT_TOTAL_VICTORY : RESULT_TOTAL_DEFEAT;
}

}  // namespace

void World::initVictoryPools()
{
    battleEndTimer = 5.0f;
    victoryStartB = victoryStartA;
    battleResult = 0;
    totalValueA = static_cast<int>(ownedForceValue(true));
    totalValueB = static_cast<int>(ownedForceValue(false));
    const float weight = mission == MISSION_MEETING ? kMeetingLossWeight : 1.0f;
    victoryMultiplierA = weight * forceShareA;
    victoryMultiplierB = weight * forceShareB;
    // The defender starts with half the pool.
    if (mission == MISSION_ADVANCE)
        victoryStartB *= 0.5f;
    else if (mission == MISSION_DEFEND)
        victoryStartA *= 0.5f;
    victoryPoolA = victoryStartA;
    victoryPoolB = victoryStartB;
}

// By owner, which a unit keeps while carried and once lost: at the set-up every unit is
// in play on its owner's side, and the losses take their share by owner.
long long World::ownedForceValue(bool sideA) const
{
    long long value = 0;
    for (const auto& unit : units) {
        if ((unit->ownerIsSideA != 0) == sideA)
            value += unit->pointValue;
    }
    return value;
}

// Losing units worth a share of a side's force takes that share of its starting pool,
// weighed by its multiplier.
int World::deductVictoryPool(const Unit* unit)
{
    if (!unit)
        return 0;
    if (unit->ownerIsSideA && totalValueA != 0) {
        victoryPoolA -= static_cast<float>(unit->pointValue) / static_cast<float>(totalValueA) * victoryMultiplierA *
                        victoryStartA;
        victoryPoolA = std::max(victoryPoolA, 0.0f);
    } else if (!unit->ownerIsSideA && totalValueB != 0) {
        victoryPoolB -= static_cast<float>(unit->pointValue) / static_cast<float>(totalValueB) * victoryMultiplierB *
                        victoryStartB;
        victoryPoolB = std::max(victoryPoolB, 0.0f);
    }
    return checkBattleResult();
}

// Side A's pool is tested first: when both run out together, side A's exhaustion decides.
int World::checkBattleResult()
{
    if (battleResult != 0)
        return 0;
    if (victoryPoolA <= 0.0f)
        battleResult = gradeResult(victoryPoolB, victoryStartB, false);
    else if (victoryPoolB <= 0.0f)
        battleResult = gradeResult(victoryPoolA, victoryStartA, true);
    else
        return 0;
    postMessage(formatResultBanner("%1 %2 %3", resultText(battleResult)), MESSAGE_COLOR_WHITE, -1, -1);
    return battleResult;
}
