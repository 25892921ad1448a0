// A vehicle's smoke dischargers: the grenades of a smoke screen.
#include "simulation/smoke_dischargers.h"

#include "firesupport/artillery_shell.h"
#include "platform/random.h"
#include "shell/world.h"
#include "simulation/identification_level.h"
#include "simulation/unit.h"

#include <array>

namespace {

// Set after every load fired.
constexpr float kCooldown = 10.0f;

struct Offset {
    int column;
    int row;
};

// The cell ahead by the hull heading and its two neighbours at 45 degrees.
struct Sector {
    float upTo;
    Offset ahead;
    Offset flankA;
    Offset flankB;
};

// The north sector starts at 339.5 degrees.
constexpr std::array<Sector, 8> kSectors{{
    {22.5f, {0, -1}, {-1, -1}, {1, -1}},
    {67.5f, {1, -1}, {0, -1}, {1, 0}},
    {112.5f, {1, 0}, {1, -1}, {1, 1}},
    {157.5f, {1, 1}, {1, 0}, {0, 1}},
    {202.5f, {0, 1}, {1, 1}, {-1, 1}},
    {247.5f, {-1, 1}, {0, 1}, {-1, 0}},
    {292.5f, {-1, 0}, {-1, 1}, {-1, -1}},
    {339.5f, {-1, -1}, {-1, 0}, {0, -1}},
}};

// Headings at or above 339.5 wrap back to north. Otherwise the first sector whose upTo is at least
// the heading wins; for example, 100 falls in the third entry, whose ahead cell is {1, 0}.
const Sector& sectorOf(float heading)
{
    if (heading >= 339.5f)
        return kSectors[0];
    for (const Sector& sector : kSectors) {
        if (heading <= sector.upTo)
            return sector;
    }
    return kSectors[7];
}

}  // namespace

void popSmokeScreen(Unit& unit, World& world)
{
    // Without a load left, nothing is fired and no cooldown is set.
    if (unit.smokeScreens == 0)
        return;
    // A flight time between 0.5 and about 1.5 is drawn once, so all grenades of one load land
    // together.
    const float flightTime = static_cast<float>(platform::rand() % 1000) / 1000.0f + 0.5f;
    const bool reversing = unit.moveOrder == ORDER_REVERSE;
    // A reversing unit aims from its current cell; any other unit aims from the next cell on its
    // path.
    const int column = reversing ? unit.cellX : unit.pathCellX;
    const int row = reversing ? unit.cellY : unit.pathCellY;
    const auto grenade = [&](Offset offset, bool withSound) {
        world.spawnArtilleryShell(column + offset.column, row + offset.row, -1.0f, -1.0f, flightTime, SHELL_SMOKE_GRENADE,
                                  unit.side, false, withSound);
    };
    // A non-vehicle first drops a silent grenade on the centre cell.
    if (!unit.isVehicle)
        grenade({0, 0}, false);
    const Sector& sector = sectorOf(unit.hullHeading);
    // Only the ahead grenade can make a sound, and only when side A sees the unit and fully
    // identifies it.
    grenade(sector.ahead, unit.visibleToSideA && unit.identifiedBySideA == IDENTIFICATION_FULL);
    if (unit.isVehicle) {
        grenade(sector.flankA, false);
        grenade(sector.flankB, false);
    }
    --unit.smokeScreens;
    unit.smokeScreenCooldown = kCooldown;
}
