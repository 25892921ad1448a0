#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A named map location that the sides fight over. Owned by World::objectives.
class Objective {
public:
    // Never fails: the owner is 0 (none), 1 (side A) or 5 (side B).
    Objective(int column, int row, int owner, int size, std::string name);
    Objective() = default;

    // Objectives hold no battle state that runs out; they stay until the battle is left.
    bool update() { return true; }

    int cellX = 0;
    int cellY = 0;
    int size = 0;
    int captureRadius = 3;  // cells
    std::uint8_t owner = 0;
    std::uint8_t changedHands = 0;
    std::string name;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> cells;  // column, row

    // Position and size, owner, name; the cell list follows as a counted list of pairs.
    template <class A>
    void fields(A& a)
    {
        a.field(cellX);
        a.field(cellY);
        a.field(size);
        a.field(captureRadius);
        a.field(owner);
        a.field(changedHands);
        a.field(name);
    }
};
