#include "simulation/unit.h"

#include "firesupport/artillery_shell.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "shell/world.h"

#include <array>

namespace {

constexpr float kDischargerCooldown = 10.0f;  // seconds

int signOf(int value) { return (value > 0) - (value < 0); }

struct Offset {
    int column;
    int row;
};

// The cell ahead of the hull and the two at 45 degrees either side of it, by compass
// sector; the north sector starts at 339.5 degrees.
struct Sector {
    float upTo;  // the sector's last heading
    Offset ahead;
    Offset flankA;
    Offset flankB;
};
constexpr std::array<Sector, 7> kSectors{{
    {67.5f, {+1, -1}, {0, -1}, {+1, 0}},
    {112.5f, {+1, 0}, {+1, -1}, {+1, +1}},
    {157.5f, {+1, +1}, {+1, 0}, {0, +1}},
    {202.5f, {0, +1}, {+1, +1}, {-1, +1}},
    {247.5f, {-1, +1}, {0, +1}, {-1, 0}},
    {292.5f, {-1, 0}, {-1, +1}, {-1, -1}},
    {339.5f, {-1, -1}, {-1, 0}, {0, -1}},
}};
constexpr Sector kNorth{22.5f, {0, -1}, {-1, -1}, {+1, -1}};

const Sector& sectorOf(float heading)
{
    if (heading >= 339.5f || heading <= kNorth.upTo)
        return kNorth;
    for (const Sector& sector : kSectors) {
        if (heading <= sector.upTo)
            return sector;
    }
    return kNorth;
}

}  // namespace

void Unit::laySmokeTrail(World& world, int seenBy, int strength)
{
    world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY, strength, seenBy, 0.0f);
    if (!moving)
        return;
    const int dx = signOf(pathCellX - cellX);
    const int dy = signOf(pathCellY - cellY);
    if (dx != 0 && dy != 0) {
        // Across a corner: the two cells of the corner.
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX + dx, cellY, strength / 2, seenBy, 0.0f);
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY + dy, strength / 2, seenBy, 0.0f);
    } else if (dx != 0) {
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY - 1, strength / 4, seenBy, 0.0f);
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY + 1, strength / 4, seenBy, 0.0f);
    } else if (dy != 0) {
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX - 1, cellY, strength / 4, seenBy, 0.0f);
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX + 1, cellY, strength / 4, seenBy, 0.0f);
    }
}

void Unit::popSmokeScreen(World& world)
{
    if (smokeScreens == 0)
        return;
    const float flightTime = static_cast<float>(platform::rand() % 1000) / 1000.0f + 0.5f;
    // Backing off, the screen goes where the unit is; else where it is going.
    const int column = moveOrder == ORDER_REVERSE ? cellX : pathCellX;
    const int row = moveOrder == ORDER_REVERSE ? cellY : pathCellY;
    auto grenade = [&](Offset offset, bool sound) {
        world.spawnArtilleryShell(column + offset.column, row + offset.row, -1.0f, -1.0f, flightTime,
                                  SHELL_SMOKE_GRENADE, side, false, sound);
    };
    if (!isVehicle)
        grenade({0, 0}, false);
    const Sector& sector = sectorOf(hullHeading);
    grenade(sector.ahead, visibleToSideA && identifiedBySideA == 2);
    if (isVehicle) {
        grenade(sector.flankA, false);
        grenade(sector.flankB, false);
    }
    --smokeScreens;
    smokeScreenCooldown = kDischargerCooldown;
}
