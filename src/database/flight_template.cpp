// Flight templates of flights.xml: the aircraft of a sortie group, its crews' modifiers and its cost.
#include "database/flight_template.h"

#include "database/aircraft_type.h"
#include "database/database_bounds.h"
#include "database/database_reader.h"
#include "database/formation_template.h"
#include "shell/world.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* kLabel = "flights.xml";

}  // namespace

FlightTemplate::FlightTemplate(World& world, const std::string& idText)
{
    const DatabaseReader field(world, world.flightsResources, kLabel, idText);
    name = field.text("/name");
    // The aircraft list ends at the first entry without a type.
    for (int k = 1; k <= kFlightAircraft; ++k) {
        const std::string key = "/unit" + std::to_string(k) + "Type";
        const std::optional<std::string> aircraftTypeId = field.optionalText(key);
        if (!aircraftTypeId)
            break;
        aircraftTypes[static_cast<std::size_t>(aircraftCount)] = field.idOf(key, *aircraftTypeId);
        ++aircraftCount;
    }
    // A flight needs an aircraft: the first one stands for it in every question.
    if (aircraftCount == 0 || aircraftTypes[0] == 0)
        field.fail("/unit1Type", aircraftCount == 0 ? DatabaseFault::MissingData : DatabaseFault::InvalidData);
    moraleMod = field.real("/moraleMod", kModifiers);
    trainingMod = field.real("/trainingMod", kModifiers);

    for (int k = 0; k < aircraftCount; ++k) {
        const int aircraftTypeId = aircraftTypes[static_cast<std::size_t>(k)];
        if (aircraftTypeId != 0)
            field.requireRecord(world.aircraftTypes, aircraftTypeId, "/unit" + std::to_string(k + 1) + "Type");
    }
    computeCost(world);
}

// Summed wide, as a formation's cost is.
void FlightTemplate::computeCost(const World& world)
{
    std::int64_t total = 0;
    for (const int aircraftTypeId : aircraftTypes) {
        if (aircraftTypeId != 0)
            total += world.aircraftTypes[static_cast<std::size_t>(aircraftTypeId)]->cost;
    }
    cost = static_cast<int>(std::clamp<std::int64_t>(total, 1, std::numeric_limits<int>::max()));
}

int FlightTemplate::valueWith(float morale, float training) const
{
    return forceValueWith(cost, moraleMod, trainingMod, morale, training);
}

void loadFlightTemplate(World& world, const std::string& idText, int id)
{
    storeRecord(world, world.flightTemplates, idText, id, kLabel);
}

void loadFlightTemplates(World& world)
{
    for (auto& slot : world.flightTemplates)
        slot.reset();
    loadDatabaseRecords(world, world.flightsResources, loadFlightTemplate);
}
