// The force rosters' records: companies and their units with weapons and loads, built from templates and kept in the battle file.
#include "formations/roster_formation.h"

#include "database/formation_template.h"
#include "database/unit_type.h"
#include "platform/text.h"
#include "shell/saved_battle_io.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <algorithm>

namespace {

const UnitType* unitTypeWithId(const World& world, int id)
{
    // Ids the type list does not hold give null.
    return holdsRecord(world.unitTypes, id) ? world.unitTypes[static_cast<std::size_t>(id)].get() : nullptr;
}

}  // namespace

RosterUnit::RosterUnit(const World& world, int unitTypeId, int side, bool hasRadio)
    : unitTypeId(unitTypeId), side(side), hasRadio(hasRadio ? 1 : 0)
{
    const UnitType* type = unitTypeWithId(world, unitTypeId);
    // With an unknown type, the unit keeps its default men, weapons and loads.
    if (!type)
        return;
    men = type->menMax;
    typeConstant = type->rosterDefault;
    for (std::size_t slot = 0; slot < weaponIds.size(); ++slot) {
        // Each weapon slot copies its id, its count and the type's per-weapon load of every
        // ammunition kind.
        weaponIds[slot] = type->weaponIds[slot];
        weaponCounts[slot] = type->weaponNum[slot];
        std::copy(type->ammoNumPerWeapon[slot].begin(), type->ammoNumPerWeapon[slot].end(), baseLoads[slot].begin());
    }
    scaleAmmunition();
}

void RosterUnit::scaleAmmunition()
{
    for (std::size_t slot = 0; slot < weaponIds.size(); ++slot) {
        // Empty weapon slots keep whatever loads they already had.
        if (weaponIds[slot] == 0)
            continue;
        for (std::size_t kind = 0; kind < loads[slot].size(); ++kind)
            loads[slot][kind] = baseLoads[slot][kind] * weaponCounts[slot];
    }
}

std::unique_ptr<RosterUnit> RosterUnit::load(platform::BinaryReader& in, const World& world, const std::string& name)
{
    auto unit = std::make_unique<RosterUnit>();
    unit->fields(in);
    // The record's fields must all be read before they are checked against the World's data.
    requireComplete(in, BATTLE_STATE_FILE, name);
    checkSavedFields(world, BATTLE_STATE_FILE, name, *unit);
    return unit;
}

void RosterUnit::checkSavedRecord(SavedFieldCheck& check) const
{
    const UnitType& type = *unitTypeWithId(check.world(), unitTypeId);
    // The check fails when the saved men exceed the unit type's maximum.
    check.require(men <= type.menMax,
                  platform::format("has %1 men, more than the %2 of its unit type %3", men, type.menMax, unitTypeId));
}

RosterFormation::RosterFormation(const World& world, int templateId, int side) : templateId(templateId), side(side)
{
    // An unknown template leaves an empty formation with no units.
    if (!holdsRecord(world.formationTemplates, templateId))
        return;
    const FormationTemplate& formationTemplate = *world.formationTemplates[static_cast<std::size_t>(templateId)];
    groupType = formationTemplate.type;
    for (std::size_t slot = 0; slot < units.size(); ++slot) {
        // A zero type in the template marks an empty slot, which stays null.
        if (formationTemplate.unitTypes[slot] != 0)
            units[slot] = std::make_unique<RosterUnit>(world, formationTemplate.unitTypes[slot], side,
                                                       formationTemplate.hasRadio[slot]);
    }
}

std::unique_ptr<RosterFormation> RosterFormation::load(platform::BinaryReader& in, const World& world,
                                                       const std::string& name)
{
    auto formation = std::make_unique<RosterFormation>();
    formation->fields(in);
    requireComplete(in, BATTLE_STATE_FILE, name);
    checkSavedFields(world, BATTLE_STATE_FILE, name, *formation);
    // The count read is limited to ROSTER_UNIT_SLOTS. Units then fill the slots from the front,
    // named from 1.
    const int count = readCountOfFixedRecords(
        in, BATTLE_STATE_FILE, name + "'s units", recordSize<RosterUnit>(),
        [&name](int place) { return recordWithin("unit", place, name); }, ROSTER_UNIT_SLOTS);
    for (int i = 0; i < count; ++i)
        formation->units[static_cast<std::size_t>(i)] = RosterUnit::load(in, world, recordWithin("unit", i + 1, name));
    return formation;
}

void RosterFormation::save(platform::BinaryWriter& out)
{
    fields(out);
    // Only the units before the first empty slot are written, with their count first, matching how
    // load fills from slot 0.
    const auto firstEmpty = std::find(units.begin(), units.end(), nullptr);
    out.write(static_cast<std::int32_t>(firstEmpty - units.begin()));
    for (auto unit = units.begin(); unit != firstEmpty; ++unit)
        (*unit)->save(out);
}

int RosterFormation::presentUnitCount() const
{
    // Filled slots whose unit is marked present are counted.
    return static_cast<int>(
        std::count_if(units.begin(), units.end(), [](const auto& unit) { return unit && unit->present; }));
}

int RosterFormation::unitSlotCount() const
{
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const auto& unit) { return unit != nullptr; }));
}

bool addToRoster(Roster& roster, std::unique_ptr<RosterFormation> formation)
{
    // The formation goes into the first empty entry. When the roster is full, false is returned
    // and the formation is destroyed with the argument.
    const auto entry = std::find(roster.begin(), roster.end(), nullptr);
    if (entry == roster.end())
        return false;
    *entry = std::move(formation);
    return true;
}

void World::clearRosterList(std::vector<std::unique_ptr<RosterFormation>>& list)
{
    list.clear();
    // Shrinking after clearing also releases the list's storage.
    list.shrink_to_fit();
}
