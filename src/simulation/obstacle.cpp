// The obstacle record: minefields, anti-tank obstacles and wire, and their names.
#include "simulation/obstacle.h"

#include "shell/scenario_codes.h"

namespace {

// A type outside the three kinds gets an empty name.
std::string obstacleName(int type)
{
    switch (type) {
    case OBSTACLE_MINES: return "MINES";
    case OBSTACLE_AT: return "AT OBSTACLE";
    case OBSTACLE_WIRE: return "BARBED WIRE";
    default: return "";
    }
}

}  // namespace

Obstacle::Obstacle(int type, int owner, int column, int row)
    : name(obstacleName(type)),
      type(static_cast<std::uint8_t>(type)),
      knownToA(owner == SIDE_A ? 1 : 0),
      knownToB(owner == SIDE_B ? 1 : 0),
      cellX(column),
      cellY(row)
{
}

void Obstacle::takeNameFromType()
{
    // Reads scatterable, so it names mines as scatterable only if that flag is set before the
    // call; any other case takes the plain name of the type.
    name = type == OBSTACLE_MINES && scatterable ? "SCATTERABLE MINES" : obstacleName(type);
}
