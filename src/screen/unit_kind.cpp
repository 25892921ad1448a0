#include "screen/unit_kind.h"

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
