// The obstacle record: minefields, anti-tank obstacles and wire on one cell.
#pragma once

#include "shell/saved_field_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

enum ObstacleType : std::uint8_t {
    OBSTACLE_MINES = 1,
    OBSTACLE_AT = 2,
    OBSTACLE_WIRE = 3,
};

// A side's obstacles still to build (World::obstacleStockA, World::obstacleStockB) hold
// each type at the type's number less one.
inline std::size_t obstacleStockIndex(int type)
{
    return static_cast<std::size_t>(std::clamp<int>(type, OBSTACLE_MINES, OBSTACLE_WIRE) - 1);
}
inline int& obstacleStockOf(std::array<int, 4>& stock, int type) { return stock[obstacleStockIndex(type)]; }
inline int obstacleStockOf(const std::array<int, 4>& stock, int type) { return stock[obstacleStockIndex(type)]; }

// A minefield, anti-tank obstacle or wire on one cell, owned by World::obstacles.
class Obstacle {
public:
    // An owner of side A or B knows its own obstacle from the start.
    Obstacle(int type, int owner, int column, int row);
    Obstacle() = default;
    // The name of its type ("SCATTERABLE MINES" for mines laid by fire).
    void takeNameFromType();

    std::string name;
    std::uint8_t type = 0;       // ObstacleType
    std::uint8_t knownToA = 0;
    std::uint8_t knownToB = 0;
    int cellX = 0;
    int cellY = 0;
    std::uint8_t scatterable = 0;  // scattered by artillery: a scatterable minefield

    template <class A>
    void fields(A& a)
    {
        a.field(scatterable);
        a.field(type, "type", OBSTACLE_MINES, OBSTACLE_WIRE);
        mapCellFields(a, cellX, cellY, "column", "row");
        a.field(knownToA);
        a.field(knownToB);
    }
};
