// The words the battle screen uses for a unit: its one-word state, its kind as side A knows it, who spots its fire.

#include "screen/unit_kind.h"

#include "platform/text.h"
#include "shell/scenario_codes.h"
#include "simulation/area_fire.h"
#include "simulation/identification_level.h"
#include "simulation/target_measures.h"
#include "simulation/unit.h"

namespace {

// Speeds are kept in world units a second; the state word shows them in km/h.
constexpr float kWorldUnitsPerSecondToKph = 2.2506251f;

std::string outOfActionText(const Unit& unit)
{
    if (unit.moraleState == MORALE_ROUTED)
        return unit.isVehicle ? "Abandoned" : "Routed";
    return "Destroyed";
}

// An area-fire order, in the words its target on the map shows.
std::string areaFireText(const Unit& unit)
{
    if (!unit.weapons[0])
        return {};
    const AreaFireState state = areaFireState(unit);
    return state == AreaFireState::Ready ? "Ready to fire" : areaFireWord(state);
}

std::string standingText(const World& world, const Unit& unit)
{
    if (unit.coverState == COVER_DUG_IN)
        return "Dug-in";
    if (unit.coverState == COVER_DEFILADE)
        return "In defilade";
    if (isHiding(world, unit, true))
        return "Hiding";
    return "Ready";
}

}  // namespace

const char* spotterText(int observer)
{
    switch (observer) {
    case 1: return "Spotter: R";
    case 2: return "Spotter: HQ";
    default: return "Spotter: -";
    }
}

std::string unitKindName(const Unit& unit)
{
    if (unit.isFortification)
        return "fortification";
    if (unit.isVehicle) {
        if (unit.identifiedBySideA == IDENTIFICATION_UNKNOWN)
            return "vehicle";
        if (unit.identifiedBySideA != IDENTIFICATION_CLASS)
            return {};
        if (unit.isTracked && unit.isWheeled)
            return "half-tracked vehicle";
        if (unit.isTracked)
            return "tracked vehicle";
        if (unit.isWheeled)
            return "wheeled vehicle";
        return {};
    }
    if (unit.isGun)
        return "gun";
    if (unit.isMortar)
        return "mortar";
    return "troops";
}

std::string unitStateText(const World& world, const Unit& unit)
{
    if (!unit.operational)
        return outOfActionText(unit);
    if (unit.side == SIDE_A_PASSENGER || unit.side == SIDE_B_PASSENGER)
        return "Passenger";
    if (unit.moraleState == MORALE_RETREATING)
        return "Retreating";
    if (unit.obstacleCrossing != 0)
        return "Breaching";
    if (unit.isEngaging())
        return "Engaging";
    if (unit.hasAreaTarget())
        return areaFireText(unit);
    if (unit.isMovingNow()) {
        if (unit.bogged)
            return "Slowing down";
        return platform::format("Moving %1 Kph", static_cast<int>(unit.speed * kWorldUnitsPerSecondToKph));
    }
    return standingText(world, unit);
}
