// Units moving over a small hand-made map, for the movement tests.
#pragma once

#include "simulation/unit_battle.h"

#include <string>
#include <vector>

// Units moving over a small hand-made map, one string per row: '.' plain, '=' paved road,
// 'F' coniferous forest, '~' water, 'B' bog, 'X' closed to every unit.
class MovementBattle : public UnitBattle {
protected:
    MovementBattle();

    // A new map of the rows' size in place of the fixture's open ground; lay it before
    // adding units.
    void lay(const std::vector<std::string>& rows);
    // A unit on the cell's centre with the cell's speed factor, as the set-up leaves it.
    Unit& place(int unitTypeId, int side, int column, int row);
    // Frames of the unit loop without slow ticks: each unit's step and path following.
    void frames(int count, float dt = 0.1f);
    // Frames until the unit stands still at its destination (at most the count).
    void driveUntilThere(Unit& unit, int maxFrames = 2000);
    // The cells closed in side A's occupied layer, as (column, row).
    std::vector<std::pair<int, int>> occupiedByA() const;
};
