#include "formations/roster_formation.h"

#include "database/formation_template.h"
#include "database/unit_type.h"
#include "shell/world.h"

RosterUnit::RosterUnit(const World& world, int unitTypeId, int side, bool hasRadio)
    : unitTypeId(unitTypeId), side(side), hasRadio(hasRadio ? 1 : 0)
{
    if (unitTypeId <= 0 || unitTypeId >= static_cast<int>(world.unitTypes.size()))
        return;
    const UnitType* type = world.unitTypes[static_cast<std::size_t>(unitTypeId)].get();
    if (!type)
        return;
    men = type->menMax;
    typeConstant = type->rosterDefault;
    for (std::size_t slot = 0; slot < weaponIds.size(); ++slot) {
        weaponIds[slot] = type->weaponIds[slot];
        weaponCounts[slot] = type->weaponNum[slot];
        baseLoads[slot] = type->ammoNumPerWeapon[slot];
    }
    scaleAmmunition();
}

void RosterUnit::scaleAmmunition()
{
    for (std::size_t slot = 0; slot < weaponIds.size(); ++slot) {
        for (std::size_t kind = 0; kind < loads[slot].size(); ++kind)
            loads[slot][kind] = weaponIds[slot] != 0 ? baseLoads[slot][kind] * weaponCounts[slot] : 0;
    }
}

RosterFormation::RosterFormation(const World& world, int templateId, int side) : templateId(templateId)
{
    if (templateId <= 0 || templateId >= static_cast<int>(world.formationTemplates.size()))
        return;
    const FormationTemplate* formationTemplate = world.formationTemplates[static_cast<std::size_t>(templateId)].get();
    if (!formationTemplate)
        return;
    groupType = formationTemplate->type;
    for (std::size_t slot = 0; slot < units.size(); ++slot) {
        if (formationTemplate->unitTypes[slot] != 0)
            units[slot] = std::make_unique<RosterUnit>(world, formationTemplate->unitTypes[slot], side,
                                                       formationTemplate->hasRadio[slot] != 0);
    }
}

int RosterFormation::unitSlotCount() const
{
    int count = 0;
    while (count < static_cast<int>(units.size()) && units[static_cast<std::size_t>(count)])
        ++count;
    return count;
}
