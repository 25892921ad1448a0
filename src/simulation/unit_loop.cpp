#include "shell/world.h"
#include "simulation/hazard_detection.h"
#include "simulation/unit.h"
#include "terrain/los_tool.h"
#include "terrain/occupancy.h"

#include <algorithm>

// The unit loop of a running battle frame. Every unit takes its frame step; the units on
// the map follow their paths; and the expensive work of a unit runs in its slow tick,
// which the units and aircraft take in turn by id, about once every 3 game seconds each.

namespace {

constexpr float kSlowTickSeconds = 3.0f;

void advanceSlowTickCursor(World& world)
{
    ++world.unitCheckCursor;
    if (world.unitCheckCursor > world.lastId)
        world.unitCheckCursor = 1;
}

// After each relighting the units look once for contamination, then once for obstacles,
// each pass starting with the slow tick of unit 1.
void advanceDetectionSweep(World& world)
{
    if (!world.relightPending)
        return;
    if (world.relightStage2) {
        world.relightPending = 0;
        world.relightStage1 = 0;
        world.relightStage2 = 0;
    } else if (!world.relightStage1) {
        world.relightStage1 = 1;
        world.relightStage2 = 0;
    } else {
        world.relightStage1 = 0;
        world.relightStage2 = 1;
    }
}

// The unit's own cells closed again in its side's layers; whether the enemy sees it is
// for the spotting of this tick to say.
void refreshOwnCells(World& world, const Unit& unit)
{
    const bool vehicle = unit.isVehicle != 0;
    updateCellOccupancy(world, unit.cellX, unit.cellY, 1, unit.side, false, vehicle);
    updateCellOccupancy(world, unit.pathCellX, unit.pathCellY, 1, unit.side, false, vehicle);
}

void runSlowTick(World& world, Unit& unit)
{
    refreshOwnCells(world, unit);
    unit.checkBurningCell(world);
    if (world.relightStage1)
        detectContaminationBy(world, unit);
    if (world.relightStage2)
        detectObstaclesBy(world, unit);
    world.runUnitWaypoints(unit);
}

// The selected-unit panel and the line-of-sight read-out show figures only while exactly
// one unit of side A is selected.
void showSelectedUnit(World& world, Unit& unit, bool& panelTaken)
{
    if (!unit.selected || unit.side != SIDE_A)
        return;
    if (!panelTaken) {
        panelTaken = true;
        world.updateUnitStatePanel(unit);
        runLosTool(unit, world);
        return;
    }
    world.statePanelValid = 0;
    world.losReadoutDistance = 0.0f;
    world.losReadoutVisible = 0;
}

// A unit whose cell caught fire drives off it once its frame is done.
void relocateIfPending(World& world, Unit& unit)
{
    if (!unit.operational)
        return;
    if (unit.relocatePending)
        world.relocateUnitsAwayFrom(0.0f, 0.0f, unit.cellX, unit.cellY, true);
    unit.relocatePending = 0;
}

}  // namespace

int World::grantSlowTicks()
{
    // What the last frame left unspent is dropped.
    if (slowTickAccumulator >= 1.0f || slowTickAccumulator < 0.0f)
        slowTickAccumulator = 0.0f;
    const float ids = static_cast<float>(lastId);
    slowTickAccumulator = std::min(slowTickAccumulator + ids * dtGame / kSlowTickSeconds, ids);
    return slowTickAccumulator >= 1.0f ? static_cast<int>(slowTickAccumulator) : 0;
}

void World::updateUnits(int& slowTicks)
{
    bool panelTaken = false;
    for (const auto& owned : units) {
        Unit& unit = *owned;
        selectInRectangle(&unit, nullptr);
        unit.update(dtGame, dtReal, *this);
        const bool hasSlowTick = unit.id == unitCheckCursor && slowTicks >= 1;
        if (unit.standsOnMap()) {
            followUnitPath(unit);
            showSelectedUnit(*this, unit, panelTaken);
            if (hasSlowTick) {
                if (unit.id == 1)
                    advanceDetectionSweep(*this);
                advanceSlowTickCursor(*this);
                --slowTicks;
                runSlowTick(*this, unit);
            }
        } else if (hasSlowTick) {
            // A carried or removed unit passes its turn on without spending it.
            advanceSlowTickCursor(*this);
        }
        relocateIfPending(*this, unit);
    }
}

void World::updateUnitSelection()
{
    bool panelTaken = false;
    for (const auto& owned : units) {
        selectInRectangle(owned.get(), nullptr);
        showSelectedUnit(*this, *owned, panelTaken);
    }
}
