#include "simulation/view_arc.h"

#include "shell/geometry.h"
#include "simulation/unit.h"

bool isInViewArc(const Unit& unit, float x, float y)
{
    if (unit.viewArc == 0.0f)
        return true;
    const float towardPoint = bearing(unit.posX, unit.posY, x, y);
    const float facing = unit.hasTurret ? unit.turretHeading : unit.hullHeading;
    if (angleDifference(towardPoint, facing) <= unit.viewArc)
        return true;
    return unit.scanArc != 0.0f && angleDifference(towardPoint, unit.scanDirection) <= unit.scanArc;
}
