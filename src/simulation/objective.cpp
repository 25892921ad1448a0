#include "simulation/objective.h"

Objective::Objective(int column, int row, int owner, int size, std::string name)
    : cellX(column), cellY(row), size(size), owner(static_cast<std::uint8_t>(owner)), name(std::move(name))
{
}
