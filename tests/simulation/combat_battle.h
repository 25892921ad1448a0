// A battle on open ground by day for the combat tests, and the game's generator seeded for the draws a test needs.
#pragma once

#include "simulation/unit_battle.h"

#include <cstdint>
#include <string>
#include <vector>

// The game's generator seeded with the seed, and the first draws it gives; the seed is
// set again, so the code under test draws the same numbers.
std::vector<int> drawsAfterSeed(std::uint32_t seed, int count);

// The first seed from 1 on whose first draw r satisfies r % divisor == remainder.
std::uint32_t seedWithFirstDraw(int divisor, int remainder);

// A battle on open ground by day where units are made as the set-up makes them and every
// unit observes all round, so spotting depends on distance, terrain and light alone.
class CombatBattle : public UnitBattle {
protected:
    CombatBattle();

    // A unit that watches all round and has no night sight of its own (so the weather's
    // attenuation counts), its enemies already knowing where it is when seen says so.
    Unit& addCombatUnit(int unitTypeId, int side, int column, int row, bool seenByEnemy = false);

    // The texts of the message log without their clock, oldest first.
    std::vector<std::string> messages() const;
};
