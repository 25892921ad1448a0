// A unit's armour: its faces and weak points, the armour an attack meets at its angle, and its size as a target with its turret's share of hits.
#include "simulation/unit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A weak point is a fifth of the plate, but never a sliver thinner than 1 of a plate
// that is at least 1 thick.
float weakPoint(float thickness)
{
    const float weak = 0.2f * thickness;
    if (weak > 0.0f && weak < 1.0f)
        return thickness < 1.0f ? thickness : 1.0f;
    return weak;
}

// The part's share of the two areas; none when both are empty.
float areaShare(float part, float other)
{
    return part + other > 0.0f ? part / (part + other) : 0.0f;
}

}  // namespace

void Unit::setArmourFace(int face, int type, float kinetic, float chemical, float tandem)
{
    if (face < 0 || face >= UNIT_ARMOUR_FACES)
        return;
    const auto f = static_cast<std::size_t>(face);
    armourFaces[f] = {kinetic, chemical, tandem};
    for (std::size_t effect = 0; effect < 3; ++effect)
        weakPointArmour[f][effect] = weakPoint(armourFaces[f][effect]);
    faceType[f] = type;
}

std::array<float, 3> Unit::effectiveArmour(int face, float angle, bool weak) const
{
    if (face < 0 || face >= UNIT_ARMOUR_FACES)
        return {};
    const auto f = static_cast<std::size_t>(face);
    if (armourFaces[f][0] == 0.0f)
        return {};
    const float radians = std::min(angle, 89.0f) * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const auto& plate = weak ? weakPointArmour[f] : armourFaces[f];
    return {plate[0] / c, plate[1] / c, plate[2] / c};
}

Exposure exposureOf(const Unit& unit)
{
    if (unit.hullWidth == 0.0f || unit.hullLength == 0.0f || unit.hullHeight == 0.0f) {
        float base = 0.0f;
        if (unit.isGun)
            base = 0.2f;
        else if (!unit.isVehicle)
            base = static_cast<float>(unit.men) * 0.025f + 0.1f;
        return {base, base / 2.0f};
    }
    float e = ((unit.hullLength + unit.hullHeight) + (unit.hullWidth + unit.hullHeight)) / 2.0f;
    float t = e - e * 0.66f;
    if (unit.turretWidth != 0.0f && unit.turretLength != 0.0f && unit.turretHeight != 0.0f) {
        t = ((unit.turretLength + unit.turretHeight) + (unit.turretWidth + unit.turretHeight)) / 2.0f;
        e = e + t;
    }
    return {e / 10.0f, t / 10.0f};
}

void updateExposure(Unit& unit)
{
    const Exposure exposure = exposureOf(unit);
    unit.exposureOpen = exposure.open;
    unit.exposureCover = exposure.cover;
    if (!unit.hasTurret) {
        unit.turretHitChance = 0.0f;
        return;
    }
    const float lengthShare = areaShare(unit.turretLength * unit.turretHeight, unit.hullLength * unit.hullHeight);
    const float widthShare = areaShare(unit.turretWidth * unit.turretHeight, unit.hullWidth * unit.hullHeight);
    unit.turretHitChance = 100.0f * (lengthShare + widthShare) / 2.0f;
}
