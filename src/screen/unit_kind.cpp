// The words the battle screen uses for a unit.
#include "screen/unit_kind.h"

#include "platform/text.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"

std::string unitKindName(const Unit& unit)
{
    if (unit.isFortification)
        return "fortification";
    if (unit.isVehicle) {
        if (unit.identifiedBySideA == 2)
            return {};
        if (unit.identifiedBySideA == 0)
            return "vehicle";
        if (unit.isTracked && unit.isWheeled)
            return "half-tracked vehicle";
        if (unit.isTracked)
            return "tracked vehicle";
        if (unit.isWheeled)
            return "wheeled vehicle";
        return "vehicle";
    }
    if (unit.isGun)
        return "gun";
    if (unit.isMortar)
        return "mortar";
    return "troops";
}

std::string unitStateText(const World&, const Unit& unit)
{
    if (!unit.operational) {
        if (unit.moraleState == MORALE_ROUTED)
            return unit.isVehicle ? "Abandoned" : "Routed";
        return "Destroyed";
    }
    if (unit.side == SIDE_A_PASSENGER || unit.side == SIDE_B_PASSENGER)
        return "Passenger";
    if (unit.isMovingNow())
        return platform::format("Moving %1 Kph", static_cast<int>(unit.speed * 2.2506251f));
    return "Ready";
}
