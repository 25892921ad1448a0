#include "formations/roster_formation.h"

#include "database/formation_template.h"

RosterUnit::RosterUnit(int unitTypeId, bool hasRadio) : unitTypeId(unitTypeId), hasRadio(hasRadio ? 1 : 0) {}

RosterFormation::RosterFormation(int templateId, const FormationTemplate& formationTemplate)
    : templateId(templateId), groupType(formationTemplate.type)
{
    for (std::size_t slot = 0; slot < units.size(); ++slot) {
        if (formationTemplate.unitTypes[slot] != 0)
            units[slot] = std::make_unique<RosterUnit>(formationTemplate.unitTypes[slot], formationTemplate.hasRadio[slot] != 0);
    }
}

int RosterFormation::unitSlotCount() const
{
    int count = 0;
    while (count < static_cast<int>(units.size()) && units[static_cast<std::size_t>(count)])
        ++count;
    return count;
}
