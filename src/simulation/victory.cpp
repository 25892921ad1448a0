#include "shell/world.h"

#include "database/unit_type.h"
#include "simulation/unit.h"

#include <algorithm>

// Each side's pool starts at the worth of the units it brings: the cost of their types.
// Losses and captured objectives move the pools during the battle.
void World::initVictoryPools()
{
    totalValueA = 0;
    totalValueB = 0;
    for (const auto& unit : units) {
        const int id = unit->unitTypeId;
        const UnitType* type =
            id > 0 && id < static_cast<int>(unitTypes.size()) ? unitTypes[static_cast<std::size_t>(id)].get() : nullptr;
        if (!type)
            continue;
        (unit->ownerIsSideA ? totalValueA : totalValueB) += type->cost;
    }
    victoryPoolA = static_cast<float>(totalValueA);
    victoryPoolB = static_cast<float>(totalValueB);
    victoryStartA = victoryPoolA;
    victoryStartB = victoryPoolB;
    battleResult = 0;
    battleEndTimer = 0.0f;
}

// A lost unit takes its share of its side's worth out of the side's pool. Deciding the
// battle from the pools belongs to the battle result.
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
    return battleResult;
}
