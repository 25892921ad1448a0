#include "database/army.h"
#include "formations/formation.h"
#include "shell/world.h"
#include "simulation/command_links.h"
#include "simulation/unit.h"

#include <algorithm>

bool Formation::lacksUnit(const Unit& unit) const
{
    return std::none_of(members.begin(), members.end(),
                        [&unit](const Unit* member) { return member && member->id == unit.id; });
}

// Every following member on the map that has nothing else to do turns toward the enemy
// once its rotate order has come down the chain of command; a member that cannot turn its
// hull needs a turret to do so.
void Formation::turnTowardContact(const Unit& enemy, World& world)
{
    const Army* army = world.armyB > 0 && world.armyB < static_cast<int>(world.armies.size())
                           ? world.armies[static_cast<std::size_t>(world.armyB)].get()
                           : nullptr;
    for (Unit* member : members) {
        if (!member || !member->standsOnMap() || !member->followsFormation || member->areaTargetX != -2 ||
            member->isEngaging() || member->hasWaypoint())
            continue;
        const bool hullStays = member->effectiveTurnRate() == 0.0f || (member->isVehicle && member->immobilised);
        if (hullStays && !member->hasTurret)
            continue;
        const float delay = army ? army->commandDelayAt(world.year, world.month, 0) *
                                       commandLinkLevel(world, member, nullptr, ORDER_ROTATE)
                                 : 0.0f;
        member->addWaypoint(ORDER_ROTATE, true, enemy.cellX, enemy.cellY, delay);
    }
}
