#include "firesupport/aircraft.h"

#include "database/aircraft_type.h"
#include "database/ammunition_type.h"
#include "database/army.h"
#include "database/weapon_type.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <algorithm>

namespace {

const AircraftType* aircraftTypeOf(const World& world, int id)
{
    if (id <= 0 || id >= static_cast<int>(world.aircraftTypes.size()))
        return nullptr;
    return world.aircraftTypes[static_cast<std::size_t>(id)].get();
}

}  // namespace

Aircraft::Aircraft(World& world, int id, int aircraftTypeId, int side, Flight* flight)
    : id(id), aircraftTypeId(aircraftTypeId), side(side), flight(flight)
{
    if (const AircraftType* type = aircraftTypeOf(world, aircraftTypeId)) {
        name = type->name;
        isHelicopter = type->isHelicopter;
        maxSpeed = type->maxSpeed;
        armourValues = {type->armour[0], type->armour[1], type->armour[2]};
        size = ((type->width + type->height) + (type->length + type->height)) * 0.5f / 18.0f;
        pointValue = type->cost;
        maxDamagePoints = type->survivability;
    }
    const int armyId = side == SIDE_A ? world.armyA : world.armyB;
    if (armyId > 0 && armyId < static_cast<int>(world.armies.size()) && world.armies[static_cast<std::size_t>(armyId)])
        morale = std::clamp(world.armies[static_cast<std::size_t>(armyId)]->moraleAt(world.year, world.month), 1.0f,
                            100.0f);
}

Aircraft::~Aircraft() = default;

void Aircraft::addReplaySample(int column, int row, int seen, int airborneNow)
{
    replayTrack.push_back({static_cast<std::int16_t>(column), static_cast<std::int16_t>(row),
                           static_cast<std::uint8_t>(seen), static_cast<std::uint8_t>(airborneNow)});
}

ReplaySample Aircraft::replaySample(int n) const
{
    if (n < 0 || n >= static_cast<int>(replayTrack.size()))
        return {};
    return replayTrack[static_cast<std::size_t>(n)];
}
