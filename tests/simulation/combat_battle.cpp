// The combat test battle: units that watch all round, the messages logged, and seeds chosen by their first draws.
#include "simulation/combat_battle.h"

#include "platform/random.h"
#include "screen/message_log.h"

std::vector<int> drawsAfterSeed(std::uint32_t seed, int count)
{
    platform::srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(platform::rand());
    // Seeding again sets the generator back to the first recorded draw, so the tested code meets
    // the same sequence.
    platform::srand(seed);
    return draws;
}

std::uint32_t seedWithFirstDraw(int divisor, int remainder)
{
    // Seeds are tried upward without limit, so divisor must be positive and remainder in
    // 0..divisor-1 for this to return.
    for (std::uint32_t seed = 1;; ++seed) {
        platform::srand(seed);
        if (platform::rand() % divisor == remainder) {
            platform::srand(seed);
            return seed;
        }
    }
}

CombatBattle::CombatBattle() = default;

Unit& CombatBattle::addCombatUnit(int unitTypeId, int side, int column, int row, bool seenByEnemy)
{
    Unit& unit = addUnit(unitTypeId, side, column, row);
    unit.viewArc = 0.0f;
    unit.scanArc = 0.0f;
    unit.sightRange = 0.0f;
    unit.sightFactor = 100.0f;
    unit.thermalFactor = 0.0f;
    unit.slotSightFactor.fill(100.0f);
    unit.slotThermalFactor.fill(0.0f);
    // A side-A unit is marked seen by side B; a unit of any other side is marked seen by side A.
    if (seenByEnemy)
        (side == SIDE_A ? unit.visibleToSideB : unit.visibleToSideA) = 1;
    return unit;
}

std::vector<std::string> CombatBattle::messages() const
{
    std::vector<std::string> texts;
    for (const LogLine& line : world.longLog) {
        // Lines of kind 0 are left out.
        if (line.kind != 0)
            texts.push_back(line.text.substr(line.text.find("] ") + 2));  // without the clock
    }
    return texts;
}
