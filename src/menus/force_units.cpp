// The units of the battle's forces made from their roster entries and put on their side's placement cursor.
#include "shell/world.h"

#include "database/database_words.h"
#include "formations/formation.h"
#include "formations/pathfinding.h"
#include "formations/roster_formation.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <algorithm>

namespace {

// The placement cursor of a side: side A, side B, side A recon, side B recon.
std::array<int, 2>& deployCursor(World& world, int side, bool recon)
{
    // Side A maps to 0 and any other side to 1, and the recon cursor adds 2, so side B's recon
    // units use entryPoints[3].
    const std::size_t index = (side == SIDE_A ? 0 : 1) + (recon ? 2 : 0);
    return world.entryPoints[index];
}

}  // namespace

// Gives the unit the next id, places it on the first open cell from its side's cursor, links it to
// its formation and counts it for its side. Returns false when no open cell is found, and the id
// is given back then.
bool World::spawnFormationUnit(RosterUnit& rosterUnit, int side, bool first, bool plow, Formation* formation,
                               const std::string& callsign)
{
    // The id is raised before construction so that the Unit is built with it.
    ++lastId;
    auto created = std::make_unique<Unit>(*this, lastId, rosterUnit, side, first, plow, formation);
    Unit& unit = *created;
    // Only the first unit of an infantry or vehicle HQ formation gets the HQ command radius.
    if (first && formation) {
        if (formation->isInfantryHQ)
            unit.commandRadius = HQRadiusInfantry;
        else if (formation->isVehicleHQ)
            unit.commandRadius = HQRadiusVehicle;
    }
    unit.setCallsign(callsign);

    // The cursor moves on past closed cells; a map closed everywhere cannot hold the loop.
    const bool recon =
        formation && (formation->groupType == GROUPTYPE_RECON_MECH || formation->groupType == GROUPTYPE_RECON_INF);
    // The cursor is a reference into entryPoints, so each move that nextDeployCell makes there is
    // seen by the next closed() test.
    const std::array<int, 2>& cursor = deployCursor(*this, side, recon);
    const auto closed = [&] {
        return occupancyAt(*this, side, cursor[0], cursor[1], unit.isVehicle != 0, unit.effectiveMaxSpeed()) != 0;
    };
    // At most one try per map cell: a 192 x 96 map allows 18432 tries.
    for (int tries = mapWidth * mapHeight; tries > 0 && closed(); --tries)
        nextDeployCell(side, recon);
    // No open cell was found: nothing is added, and the Unit in created is destroyed when the
    // function returns.
    if (closed()) {
        --lastId;
        return false;
    }
    unit.placeOnCell(*this, cursor[0], cursor[1]);
    unit.snapToCellCentre();
    holdPathSlot(unitPathSlot(*this, unit.id));
    if (side == SIDE_A) {
        unit.spottedTimerA = 1.0f;
        unit.visibleToSideA = 1;
    } else {
        unit.spottedTimerB = 1.0f;
        unit.visibleToSideB = 1;
    }
    unit.flashLocated = 0;
    // Fortifications get formation id -1; other units get their side's next formation id.
    unit.formationId = unit.isFortification ? -1 : (side == SIDE_A ? nextFormationIdA : nextFormationIdB);
    updateCellOccupancy(*this, unit.cellX, unit.cellY, 1, side, false, unit.isVehicle != 0);

    if (formation) {
        // The unit takes the first null member slot; if no slot is free it is not listed among the
        // members, but unit.formation is still set.
        const auto freeSlot = std::find(formation->members.begin(), formation->members.end(), nullptr);
        if (freeSlot != formation->members.end())
            *freeSlot = &unit;
        unit.formation = formation;
    }
    if (isOnMap(*this, unit.cellX, unit.cellY)) {
        const std::uint8_t terrainCode = cells[unit.cellY][unit.cellX].terrain;
        // Column 1 of the speed table is used for vehicles and column 0 otherwise.
        unit.setTerrainSpeedFactor(terrainTypes.effectiveSpeedFactor[terrainCode][unit.isVehicle ? 1 : 0], *this);
    }
    unit.destX = unit.cellX;
    unit.destY = unit.cellY;
    // The Unit is owned by units from here on; the unique_ptr keeps its address, so the reference
    // unit stays valid.
    units.push_back(std::move(created));
    if (side == SIDE_A)
        ++unitCountA;
    else
        ++unitCountB;
    // The cursor moves on after each placement, so the side's next unit starts its search from the
    // following cell.
    nextDeployCell(side, recon);
    return true;
}
