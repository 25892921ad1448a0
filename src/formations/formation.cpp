#include "formations/formation.h"

#include "database/formation_template.h"
#include "shell/world.h"
#include "simulation/unit.h"

Formation::Formation(World& world, int templateId, int side, int id) : templateId(templateId), side(side), id(id)
{
    if (templateId < 0 || templateId >= static_cast<int>(world.formationTemplates.size()))
        return;
    const FormationTemplate* formationTemplate = world.formationTemplates[static_cast<std::size_t>(templateId)].get();
    if (!formationTemplate)
        return;
    name = formationTemplate->getName();
    spriteName = formationTemplate->getSpriteName();
    groupType = formationTemplate->type;
    isCompany = formationTemplate->isCompany;
    isInfantryHQ = formationTemplate->isInfantryHQ;
    isVehicleHQ = formationTemplate->isVehicleHQ;
}

bool Formation::isMixed() const
{
    const int vehicles = vehicleCount();
    return vehicles > 0 && vehicles < followingCount();
}

int Formation::vehicleCount() const
{
    int count = 0;
    for (const Unit* member : members)
        if (member && member->followsFormation && member->isVehicle)
            ++count;
    return count;
}

int Formation::followingCount() const
{
    int count = 0;
    for (const Unit* member : members)
        if (member && member->followsFormation)
            ++count;
    return count;
}

void setFormationName(Formation& formation, const std::string& name)
{
    formation.name = name;
}
