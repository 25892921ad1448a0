// The battle's forces from the purchase: both rosters turned into formations and units in the deployment zones, the bought pillboxes and the air sorties; a listed scenario's artillery.

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "database/army.h"
#include "database/database_reader.h"
#include "database/database_words.h"
#include "database/unit_type.h"
#include "formations/roster_formation.h"
#include "menus/scenario_list.h"
#include "platform/random.h"

#include <algorithm>

namespace {

using Roster = std::array<std::unique_ptr<RosterFormation>, 100>;

// The company of the slot takes the field when any of its units is present; the slot is
// emptied either way, so no company is placed twice.
void placeAndRelease(World& world, std::unique_ptr<RosterFormation>& slot, int side)
{
    if (slot->presentUnitCount() > 0)
        world.spawnFormation(*slot, side);
    slot.reset();
}

void placeGroupType(World& world, Roster& roster, int groupType, int side)
{
    for (auto& slot : roster) {
        if (slot && slot->groupType == groupType)
            placeAndRelease(world, slot, side);
    }
}

// The roster's companies in the order of the group type list (a 0 ends it).
void placeInOrder(World& world, Roster& roster, const std::array<int, 50>& order, int side)
{
    for (const int groupType : order) {
        if (groupType == 0)
            break;
        placeGroupType(world, roster, groupType, side);
    }
}

int countWithUnits(const Roster& roster, int groupType)
{
    return static_cast<int>(std::count_if(roster.begin(), roster.end(), [groupType](const auto& slot) {
        return slot && slot->groupType == groupType && slot->presentUnitCount() > 0;
    }));
}

// The computer's tank and mechanised infantry companies come in a random mix, in
// proportion to their numbers, while both kinds last.
void interleaveArmour(World& world, Roster& roster, int& tanks, int& mechanised, float tankShare)
{
    while (tanks > 0 && mechanised > 0) {
        const int draw = platform::rand() % 100;
        int groupType = GROUPTYPE_INF_MECH;
        if (tankShare > static_cast<float>(draw)) {
            groupType = GROUPTYPE_TANK;
            --tanks;
        } else {
            --mechanised;
        }
        const auto slot = std::find_if(roster.begin(), roster.end(),
                                       [groupType](const auto& entry) { return entry && entry->groupType == groupType; });
        if (slot != roster.end())
            placeAndRelease(world, *slot, SIDE_B);
    }
}

void placeComputerRoster(World& world)
{
    Roster& roster = world.rosterB;
    int tanks = countWithUnits(roster, GROUPTYPE_TANK);
    int mechanised = countWithUnits(roster, GROUPTYPE_INF_MECH);
    const float tankShare =
        tanks > 0 && mechanised > 0 ? static_cast<float>(tanks) / static_cast<float>(tanks + mechanised) * 100.0f : 0.0f;
    for (const int groupType : world.groupTypeOrderAi) {
        if (groupType == 0)
            break;
        if (groupType == GROUPTYPE_TANK || groupType == GROUPTYPE_INF_MECH)
            interleaveArmour(world, roster, tanks, mechanised, tankShare);
        placeGroupType(world, roster, groupType, SIDE_B);
    }
}

// The side's MG pillboxes, each a unit of the army's pillbox type of the date without a
// formation. An army that names no such type at the date fields none; a pillbox that
// finds no free cell stays out of the battle, said in the log as for a formation.
void placePillboxes(World& world, int count, int armyNumber, int side)
{
    const Army* army = armyNumbered(world, armyNumber);
    const int typeId = army ? army->MGPillboxUnitIDAt(world.year, world.month) : 0;
    const UnitType* type = recordAt(world.unitTypes, typeId);
    if (!type)
        return;
    const std::string& typeName = type->name;
    for (int n = 0; n < count; ++n) {
        RosterUnit pillbox(world, typeId, side, false);
        if (!world.spawnFormationUnit(pillbox, side, false, false, nullptr, ""))
            world.reportNoRoomToDeploy(side == SIDE_A ? typeName : std::string("an enemy pillbox"));
    }
}

void placeAirSorties(World& world, std::array<int, 50>& sorties, int side)
{
    for (int& flightTemplateId : sorties) {
        if (flightTemplateId != 0)
            world.spawnFlight(flightTemplateId, side);
        flightTemplateId = 0;
    }
}

}  // namespace

// Ground forces first, so that the aircraft ids follow the unit ids.
void World::setupBattleForces()
{
    aiFormationGroupTypes.fill(0);
    aiFormationSizes.fill(0);
    placeInOrder(*this, rosterA, groupTypeOrder, SIDE_A);
    placePillboxes(*this, pillboxCountA, armyA, SIDE_A);
    if (computerOpponent)
        placeComputerRoster(*this);
    else
        placeInOrder(*this, rosterB, groupTypeOrder, SIDE_B);
    placePillboxes(*this, pillboxCountB, armyB, SIDE_B);
    placeAirSorties(*this, airRosterA, SIDE_A);
    placeAirSorties(*this, airRosterB, SIDE_B);
    collectOrderOfBattleB();
}

namespace {

void giveScenarioArtillery(const ScenarioArtillery& from, int& tubes, std::array<int, 16>& ammunition, int& extra)
{
    tubes = from.tubes;
    // Entries 14 and 15 (the reference points) are the purchase's.
    for (std::size_t kind = 0; kind < from.ammunition.size(); ++kind)
        ammunition[kind] = std::max(from.ammunition[kind], 0);
    extra = from.extra;
}

}  // namespace

void World::loadScenarioArtillery(const ScenarioEntry& entry, bool secondSide)
{
    const ScenarioArtillery& forA = secondSide ? entry.secondSide : entry.firstSide;
    const ScenarioArtillery& forB = secondSide ? entry.firstSide : entry.secondSide;
    giveScenarioArtillery(forA, freeTubesA, artilleryAmmoA, artilleryExtraA);
    giveScenarioArtillery(forB, freeTubesB, artilleryAmmoB, artilleryExtraB);
}

void World::clearForceTables(const ScenarioEntry& entry)
{
    aiFormationGroupTypes.fill(0);
    aiFormationSizes.fill(0);
    loadScenarioArtillery(entry, playSecondSide != 0);
}
