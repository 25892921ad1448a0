#include "formations/formation.h"

#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

bool standsOnMap(const Unit& unit)
{
    return unit.side == SIDE_A || unit.side == SIDE_B;
}

// A member on the map that follows the formation's orders.
bool isFollower(const Unit* member)
{
    return member && standsOnMap(*member) && member->followsFormation;
}

}  // namespace

int Formation::followingCount() const
{
    return static_cast<int>(std::count_if(members.begin(), members.end(), isFollower));
}

int Formation::vehicleCount() const
{
    return static_cast<int>(std::count_if(members.begin(), members.end(), [](const Unit* member) {
        return isFollower(member) && member->isVehicle;
    }));
}

bool Formation::isMixed() const
{
    const int vehicles = vehicleCount();
    return vehicles > 0 && vehicles < followingCount();
}
