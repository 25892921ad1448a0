// Target reference points as the fire missions use them: coverage, the nearest point and the response time of a target.
#include "firesupport/trp_coverage.h"

#include "database/army.h"
#include "firesupport/fire_mission.h"
#include "firesupport/target_reference_point.h"
#include "menus/force_purchase.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"

#include <algorithm>

namespace {


// This is a template so that one selector serves both the const World of trpCoverageAt and the
// mutable World of nearestTrp. Because it returns auto&, the list comes back const or mutable to
// match.
template <class W>
auto& pointsFor(W& world, int ammo, bool sideIsA)
{
    const bool mines = ammo == ARTY_AMMO_MINES;
    // Mine ammunition reads the alternate lists, and every other kind reads the main ones. The
    // side then picks the A or B list.
    return sideIsA ? (mines ? world.trpsAltA : world.trpsA) : (mines ? world.trpsAltB : world.trpsB);
}

// Unplaced points and mine points that need no more rounds do not count.
bool counts(const TargetReferencePoint& point, int ammo)
{
    // For any ammunition other than mines, a placed point counts whatever its roundsNeeded holds.
    return point.x != -1 && !(ammo == ARTY_AMMO_MINES && point.roundsNeeded == 0);
}

// The cell distance is turned into metres through kMetresPerCell, so the result can be compared
// with the World radii, which are in metres.
float metresBetween(int column1, int row1, int column2, int row2)
{
    return distance(static_cast<float>(column1), static_cast<float>(row1), static_cast<float>(column2),
                    static_cast<float>(row2)) *
           kMetresPerCell;
}

}  // namespace

// This returns 1 at the first point inside the inner radius without looking further. A point in
// the outer ring only sets 2 and the loop goes on, so an inner point later in the list still wins.
// Example: with a radius of 200 and an adjust radius of 150, points at 300 m and then 150 m first
// set 2, then return 1.
int trpCoverageAt(const World& world, int ammo, int column, int row, bool sideIsA)
{
    int coverage = 0;
    for (const TargetReferencePoint& point : pointsFor(world, ammo, sideIsA)) {
        if (!counts(point, ammo))
            continue;
        const float metres = metresBetween(point.x, point.y, column, row);
        if (metres <= world.artilleryTRPRadius)
            return 1;
        if (metres <= world.artilleryTRPRadius + world.artilleryAdjustRadius)
            coverage = 2;
    }
    return coverage;
}

// The radius is the inner one, or the inner one plus the adjust radius when widened. The pointer
// returned aims into the World's own point list.
TargetReferencePoint* nearestTrp(World& world, int ammo, int column, int row, bool sideIsA, bool widened)
{
    const float radius = world.artilleryTRPRadius + (widened ? world.artilleryAdjustRadius : 0.0f);
    TargetReferencePoint* nearest = nullptr;
    // This is read only once nearest is set, so its starting value never decides a result. The
    // strict < below keeps the earlier point on a tie.
    float nearestMetres = 0.0f;
    for (TargetReferencePoint& point : pointsFor(world, ammo, sideIsA)) {
        if (!counts(point, ammo))
            continue;
        const float metres = metresBetween(point.x, point.y, column, row);
        if (metres <= radius && (!nearest || metres < nearestMetres)) {
            nearest = &point;
            nearestMetres = metres;
        }
    }
    return nearest;
}

float fireMissionResponseTime(const World& world, int previousX, int previousY, int column, int row, int ammo,
                              bool sideIsA)
{
    if (world.mode != GAMEMODE_BATTLE)
        return 0.0f;
    // With no army found, both delays are 0, so every branch below returns 0.
    const Army* army = armyNumbered(world, sideIsA ? world.armyA : world.armyB);
    const float shortest = army ? army->artyDelayMinAt(world.year, world.month) : 0.0f;
    const float longest = army ? army->artyDelayMaxAt(world.year, world.month) : 0.0f;
    // The checks run in order, and the first match wins. Example: with shortest 60 and longest
    // 300, a point covering the target gives 60, a shift within the adjust radius gives 150, outer
    // coverage gives 210, and anything else gives 300.
    if (trpCoverageAt(world, ammo, column, row, sideIsA) == 1)
        return shortest;
    // A previous target counts only when both of its coordinates are non-negative, so -1 on either
    // axis means there is none.
    if (previousX >= 0 && previousY >= 0 &&
        world.artilleryAdjustRadius >= metresBetween(previousX, previousY, column, row))
        return longest * 0.5f;
    // The widened search finds a point exactly when the coverage is 2.
    if (trpCoverageAt(world, ammo, column, row, sideIsA) == 2)
        return shortest + longest * 0.5f;
    return longest;
}

// This bounds a time by the largest value fireMissionResponseTime could return for either army.
// Half the longest delay never exceeds the longest, so it is left out of the maximum.
bool withinResponseTime(const World& world, double seconds)
{
    // The bound starts at 0. With no army found, only times from 0 up to 1e-3 pass.
    double longest = 0.0;
    for (const int number : {world.armyA, world.armyB}) {
        if (const Army* army = armyNumbered(world, number)) {
            const double shortest = army->artyDelayMinAt(world.year, world.month);
            const double most = army->artyDelayMaxAt(world.year, world.month);
            longest = std::max({longest, most, shortest + most * 0.5});
        }
    }
    // The battle works the times out in single precision: the bound allows for its rounding.
    return seconds >= 0.0 && seconds <= longest * (1.0 + 1e-6) + 1e-3;
}
