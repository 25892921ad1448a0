// The map generator's cheapest path search and its query.
#pragma once

#include "grid.h"

#include <functional>
#include <optional>
#include <vector>

// Cheapest path over the grid, by steps to the four neighbours or, with diagonal set, to
// all eight (a diagonal step costs sqrt 2 times its step cost).
struct PathQuery {
    int width = 0;
    int height = 0;
    Cell start;
    // Cost of stepping from one cell into its neighbour (at least minimumStep).
    std::function<float(Cell from, Cell to)> stepCost;
    // The goal: one cell (searched with a distance estimate), or any cell that passes
    // isGoal (searched without one).
    std::optional<Cell> target;
    std::function<bool(Cell)> isGoal;
    float minimumStep = 1.0f;
    bool diagonal = false;
};

// The cells from start to the goal, both included; empty when no goal can be reached.
std::vector<Cell> cheapestPath(const PathQuery& query);

// Turns each diagonal step of a path into two straight ones, through whichever corner
// cell preferCorner likes (roads, railways and streams are drawn cell to cell without
// diagonal steps, so that their pieces join edge to edge).
std::vector<Cell> withoutDiagonalSteps(const std::vector<Cell>& path, const std::function<bool(Cell)>& preferCorner);
