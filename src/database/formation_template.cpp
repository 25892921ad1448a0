// Formation templates of formations.xml: the platoons and companies an army can field, and their cost.
#include "database/formation_template.h"

#include "database/database_bounds.h"
#include "database/database_reader.h"
#include "database/unit_type.h"
#include "shell/world.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* kLabel = "formations.xml";

}  // namespace

int forceValueWith(int cost, float moraleMod, float trainingMod, float morale, float training)
{
    const float m = std::clamp(moraleMod + morale, 0.0f, 100.0f);
    const float t = std::clamp(trainingMod + training, 0.0f, 100.0f);
    const int value = static_cast<int>((t + m) / 150.0f * static_cast<float>(cost));
    return std::max(value, 1);
}

FormationTemplate::FormationTemplate(World& world, const std::string& idText)
{
    const DatabaseReader field(world, world.formationsResources, kLabel, idText);
    name = field.text("/name");
    sprite = field.text("/sprite");
    type = field.word("/type", kGroupTypeWords);
    isCompany = field.boolean("/isCompany");
    isInfantryHQ = field.boolean("/isInfantryHQ");
    isVehicleHQ = field.boolean("/isVehicleHQ");

    // The member list ends at the first member without a type.
    for (int k = 1; k <= kFormationMembers; ++k) {
        const std::string member = "/unit" + std::to_string(k);
        const std::optional<std::string> unitTypeId = field.optionalText(member + "Type");
        if (!unitTypeId)
            break;
        const bool radio = field.boolean(member + "Radio");
        unitTypes[static_cast<std::size_t>(unitCount)] = field.idOf(member + "Type", *unitTypeId);
        hasRadio[static_cast<std::size_t>(unitCount)] = radio;
        ++unitCount;
    }
    moraleMod = field.real("/moraleMod", kModifiers);
    trainingMod = field.real("/trainingMod", kModifiers);

    for (int k = 0; k < unitCount; ++k) {
        const int unitTypeId = unitTypes[static_cast<std::size_t>(k)];
        if (unitTypeId != 0)
            field.requireRecord(world.unitTypes, unitTypeId, "/unit" + std::to_string(k + 1) + "Type");
    }
    computeCost(world);
}

// The members' costs lie within kMostTypeCost, so the sum stays well within an int; it is
// taken wide all the same, so that no member's cost can overflow it.
void FormationTemplate::computeCost(const World& world)
{
    std::int64_t total = 0;
    for (std::size_t i = 0; i < kFormationMembers; ++i) {
        if (unitTypes[i] == 0)
            continue;
        total += world.unitTypes[static_cast<std::size_t>(unitTypes[i])]->cost;
        // Only the first member, the headquarters, costs more.
        if (i == 0) {
            if (isVehicleHQ)
                total = static_cast<std::int64_t>(static_cast<double>(total) * 2.5);
            else if (isInfantryHQ)
                total *= 4;
        }
    }
    if (isCompany)
        total -= static_cast<std::int64_t>(static_cast<float>(total) * 0.2f);
    cost = static_cast<int>(std::clamp<std::int64_t>(total, 1, std::numeric_limits<int>::max()));
}

int FormationTemplate::valueWith(float morale, float training) const
{
    return forceValueWith(cost, moraleMod, trainingMod, morale, training);
}

void loadFormationTemplate(World& world, const std::string& idText, int id)
{
    storeRecord(world, world.formationTemplates, idText, id, kLabel);
}

void loadFormationTemplates(World& world)
{
    for (auto& slot : world.formationTemplates)
        slot.reset();
    loadDatabaseRecords(world, world.formationsResources, loadFormationTemplate);
}
