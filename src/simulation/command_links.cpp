// Command links: how well a unit or formation reaches its headquarters, by radio or by sight.
#include "simulation/command_links.h"

#include "formations/formation.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "terrain/line_of_sight.h"

#include <algorithm>

namespace {

constexpr float kSightLinkRange = 4000.0f;  // metres anyone sees by day

// Whether each of the two sees the other well enough to pass orders by sight.
bool seeEachOther(World& world, const Unit& unit, const Unit& hq, float metres)
{
    // A buttoned-up crew on either end passes no orders by sight, and the range limit is the
    // largest of both sight ranges and 4000 m.
    if (unit.buttonedUp || hq.buttonedUp)
        return false;
    if (metres > std::max({unit.sightRange, hq.sightRange, kSightLinkRange}))
        return false;
    // The line between their cells must be open, then each one's sight after range must reach the
    // other, lit as that other is.
    const float line = lineOfSight(world, unit.cellX, unit.cellY, unit.sightHeight, hq.cellX, hq.cellY,
                                   hq.sightHeight, false);
    if (line == 0.0f)
        return false;
    return visibilityAfterRange(world, unit.sightFactor, unit.thermalFactor, line, metres, hq.illuminated, false) !=
               0.0f &&
           visibilityAfterRange(world, hq.sightFactor, hq.thermalFactor, line, metres, unit.illuminated, false) != 0.0f;
}

float unitLinkLevel(World& world, const Unit& unit, int mode)
{
    // A unit with a command radius of its own is an HQ and is at level 1.
    if (unit.commandRadius != 0.0f)
        return 1.0f;
    // The level starts at 6, or 3 with a radio or a friendly unit near in its formation; each
    // steady HQ of its side may lower it, and the lowest level wins.
    const bool relayed = unit.hasRadio || (unit.formation && world.friendlyUnitNear(unit, *unit.formation));
    const float base = relayed ? 3.0f : 6.0f;
    float level = base;
    for (const auto& candidate : world.units) {
        const Unit& hq = *candidate;
        if (&hq == &unit || hq.side != unit.side || hq.commandRadius == 0.0f || hq.moraleState != MORALE_STEADY)
            continue;
        const float metres = distance(unit.posX, unit.posY, hq.posX, hq.posY) * kMetresPerWorldUnit;
        const float share = metres / hq.commandRadius;
        float link = base;
        if (metres <= hq.commandRadius) {
            // Example: 600 m from an HQ with a 1000 m radius gives a share of 0.6, so 1.8 when
            // both have radios, or else 3.6 by sight.
            if (unit.hasRadio && hq.hasRadio)
                link = std::clamp(share * 3.0f, 1.0f, 3.0f);
            else if (seeEachOther(world, unit, hq, metres))
                link = std::clamp(share * 6.0f, 2.0f, 6.0f);
        }
        level = std::min(level, link);
    }
    // A reverse order halves a vehicle's level, never below 1.
    if (mode == ORDER_REVERSE && unit.isVehicle)
        level = std::max(level * 0.5f, 1.0f);
    return level;
}

}  // namespace

float commandLinkLevel(World& world, const Unit* unit, const Formation* formation, int mode)
{
    if (unit)
        return unitLinkLevel(world, *unit, mode);
    if (!formation)
        return 0.0f;
    // Members off the map or not following the formation are skipped, so with none left the level
    // is 0.
    float worst = 0.0f;
    for (const Unit* member : formation->members) {
        if (member && member->standsOnMap() && member->followsFormation)
            worst = std::max(worst, unitLinkLevel(world, *member, mode));
    }
    return worst * 0.5f;
}

float commandLinkFraction(const Unit& unit, World& world)
{
    // Example: level 3.6 gives 1 - 2.6 / 5 = 0.48.
    return 1.0f - (commandLinkLevel(world, &unit, nullptr, 0) - 1.0f) / 5.0f;
}
