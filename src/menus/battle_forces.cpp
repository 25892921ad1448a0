#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "formations/roster_formation.h"

namespace {

// The roster's companies in the order of the group type list (a 0 ends it).
void spawnRoster(World& world, std::array<std::unique_ptr<RosterFormation>, 100>& roster,
                 const std::array<int, 50>& order, int side)
{
    for (const int groupType : order) {
        if (groupType == 0)
            break;
        for (auto& entry : roster) {
            // A formation none of whose units takes part is not fielded.
            if (entry && entry->groupType == groupType && entry->presentUnitCount() > 0)
                world.spawnFormation(*entry, side);
        }
    }
}

void spawnAirRoster(World& world, const std::array<int, 50>& roster, int side)
{
    for (const int flightTemplateId : roster) {
        if (flightTemplateId != 0)
            world.spawnFlight(flightTemplateId, side);
    }
}

}  // namespace

// Ground forces first, so that the aircraft ids follow the unit ids.
void World::setupBattleForces()
{
    spawnRoster(*this, rosterA, groupTypeOrder, SIDE_A);
    spawnRoster(*this, rosterB, computerOpponent ? groupTypeOrderAi : groupTypeOrder, SIDE_B);
    spawnAirRoster(*this, airRosterA, SIDE_A);
    spawnAirRoster(*this, airRosterB, SIDE_B);
    collectOrderOfBattleB();
}
