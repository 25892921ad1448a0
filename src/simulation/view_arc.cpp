// Whether a point or a target lies in a unit's view or scan arc.
#include "simulation/view_arc.h"

#include "firesupport/aircraft.h"
#include "shell/geometry.h"
#include "simulation/unit.h"

// A zero view arc needs no bearing at all. Otherwise the point is measured from the turret heading
// when the unit has one, and its angle off that facing is held against viewArc. The scan arc is
// tried only after that test fails.
bool isInViewArc(const Unit& unit, float x, float y)
{
    if (unit.viewArc == 0.0f)
        return true;
    const float towardPoint = bearing(unit.posX, unit.posY, x, y);
    const float facing = unit.hasTurret ? unit.turretHeading : unit.hullHeading;
    if (angleDifference(towardPoint, facing) <= unit.viewArc)
        return true;
    // A zero scan arc means the unit has none, so only the view arc can admit the point.
    return unit.scanArc != 0.0f && angleDifference(towardPoint, unit.scanDirection) <= unit.scanArc;
}

bool isInViewArc(const Unit* targetUnit, const Aircraft* targetAircraft, const Unit& observer, float x, float y)
{
    // The observer's own target passes whatever its bearing. Targets are matched by id rather than
    // by pointer, and no angle is measured for them.
    if (targetUnit && observer.targetUnit && observer.targetUnit->id == targetUnit->id)
        return true;
    if (targetAircraft && observer.targetAircraft && observer.targetAircraft->id == targetAircraft->id)
        return true;
    return isInViewArc(observer, x, y);
}
