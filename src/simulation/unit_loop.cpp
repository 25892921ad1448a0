// The unit loop of a running battle frame and the slow-tick rota the units share with the aircraft.
#include "shell/world.h"

#include "simulation/target_choice.h"
#include "simulation/unit.h"
#include "simulation/weapon_fire.h"
#include "terrain/los_tool.h"

#include <algorithm>

// The unit loop of a running battle frame. Every unit takes its frame step; the units on
// the map follow their paths and fire; and the expensive work of a unit runs in its slow
// tick, which the units and aircraft take in turn by id, about once every 3 game seconds
// each.

namespace {

// After each relighting the slow ticks of one full round test for contamination and those
// of the next round for obstacles; the round turns over with the unit of id 1.
void advanceDetectionSweep(World& world)
{
    if (!world.detectionSweepPending)
        return;
    if (world.detectObstaclesTurn) {
        world.detectionSweepPending = 0;
        world.detectContaminationTurn = 0;
        world.detectObstaclesTurn = 0;
    } else if (!world.detectContaminationTurn) {
        world.detectContaminationTurn = 1;
    } else {
        world.detectContaminationTurn = 0;
        world.detectObstaclesTurn = 1;
    }
}

// The state panel shows the first selected unit of side A; the line-of-sight read-out
// shows figures only while exactly one is selected.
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
    world.losReadoutDistance = 0.0f;
    world.losReadoutVisible = 0;
}

}  // namespace

// The sweep goes round with the rota itself, whoever holds id 1 (a unit out of play or an
// aircraft passes it on too), so the hazard passes go on after unit 1 is lost.
void World::advanceSlowTickId()
{
    if (slowTickId == 1)
        advanceDetectionSweep(*this);
    slowTickId += 1;
    if (slowTickId > lastId)
        slowTickId = 1;
}

int World::takeSlowTickBudget()
{
    if (slowTickAccumulator >= 1.0f || slowTickAccumulator < 0.0f)
        slowTickAccumulator = 0.0f;
    const float total = static_cast<float>(lastId);
    slowTickAccumulator = std::min(slowTickAccumulator + total * dtGame / 3.0f, total);
    return slowTickAccumulator >= 1.0f ? static_cast<int>(slowTickAccumulator) : 0;
}

int World::updateUnits(int slowTickBudget)
{
    bool panelTaken = false;
    for (const auto& entry : units) {
        Unit& unit = *entry;
        selectInRectangle(&unit, nullptr);
        unit.update(dtGame, dtReal, *this);
        const bool due = unit.id == slowTickId && slowTickBudget >= 1;
        if (unit.standsOnMap()) {
            followUnitPath(unit);
            showSelectedUnit(*this, unit, panelTaken);
            if (due) {
                advanceSlowTickId();
                --slowTickBudget;
                unitSlowTick(*this, unit);
                runUnitWaypoints(unit);
            }
            fireWeapons(*this, unit);
        } else if (due) {
            advanceSlowTickId();  // off the map it only passes its turn on
        }
        finishUnitFrame(*this, unit);
    }
    return slowTickBudget;
}

void World::updateUnitSelection()
{
    bool panelTaken = false;
    for (const auto& owned : units) {
        selectInRectangle(owned.get(), nullptr);
        showSelectedUnit(*this, *owned, panelTaken);
    }
}
