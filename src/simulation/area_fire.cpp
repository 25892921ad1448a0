#include "simulation/area_fire.h"

#include "database/ammunition_type.h"
#include "platform/random.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "simulation/unit.h"

namespace {

constexpr float kMetresPerWorldUnit = 0.625f;

// Vehicle mortars fire over the rear.
bool withinArc(const Unit& unit, float cellBearing)
{
    const bool canTurn = !(unit.immobilised && unit.isVehicle) && unit.effectiveTurnRate() != 0.0f;
    if (canTurn)
        return true;
    float b = cellBearing;
    if (unit.isVehicle) {
        b += 180.0f;
        if (b >= 360.0f)
            b -= 360.0f;
    }
    const float arc = unit.weapons[0]->maxHullAngle;
    return arc == 0.0f || angleDifference(unit.hullHeading, b) <= arc;
}

}  // namespace

bool canFireAtCell(int row, int col, int ammoIndex, World& world, const Unit& unit)
{
    if (unit.moving || unit.targetUnit || unit.targetAircraft || unit.moraleState != MORALE_STEADY)
        return false;
    const WeaponType* weapon = unit.weapons[0].get();
    if (!weapon || !weapon->indirectFireOnly || unit.weaponCount[0] == 0)
        return false;
    if (unit.buttonedUp && !unit.fireWhileButtoned[0])
        return false;
    if (ammoIndex < 0 || ammoIndex >= UNIT_AMMO_KINDS)
        return false;
    const auto kind = static_cast<std::size_t>(ammoIndex);
    const AmmunitionType* ammunition = unit.ammoTypes[0][kind].get();
    if (!ammunition || unit.ammoCount[0][kind] < 1)
        return false;
    const float x = world.cellCentre(col);
    const float y = world.cellCentre(row);
    const float metres = distance(unit.posX, unit.posY, x, y) * kMetresPerWorldUnit;
    if (metres < ammunition->minRange || metres > ammunition->maxRange)
        return false;
    return withinArc(unit, bearing(unit.posX, unit.posY, x, y));
}

void setTargets(Unit& unit, int ammoIndex, int areaX, int rounds, int areaY, float extraDelay, World& world)
{
    const bool changed = (ammoIndex != -1 && ammoIndex != unit.areaAmmoIndex) ||
                         (areaX != -1 && areaX != unit.areaTargetX) || (areaY != -1 && areaY != unit.areaTargetY);
    if (ammoIndex != -1)
        unit.areaAmmoIndex = ammoIndex;
    if (areaX != -1)
        unit.areaTargetX = areaX;
    if (areaY != -1)
        unit.areaTargetY = areaY;
    if (changed && unit.weapons[0])
        unit.aimTimer[0] =
            unit.weapons[0]->aimDelay + static_cast<float>(platform::rand() % 1000) / 1000.0f + extraDelay;
    if (rounds != -1)
        unit.areaRounds = rounds;
    if (unit.areaTargetX != -2 && unit.areaTargetY != -2)
        unit.setFacingOrder(world, -1.0f);
}
