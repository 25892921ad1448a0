#include "shell/world.h"

#include "database/database_words.h"
#include "database/unit_type.h"
#include "formations/formation.h"
#include "formations/pathfinding.h"
#include "formations/roster_formation.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

namespace {

// The placement cursor of a side: side A, side B, side A recon, side B recon.
std::array<int, 2>& deployCursor(World& world, int side, bool recon)
{
    const std::size_t index = (side == SIDE_A ? 0 : 1) + (recon ? 2 : 0);
    return world.entryPoints[index];
}

}  // namespace

void World::spawnFormationUnit(RosterUnit& rosterUnit, int side, bool first, bool plow, Formation* formation,
                               const std::string& callsign)
{
    ++lastId;
    auto created = std::make_unique<Unit>();
    Unit& unit = *created;
    unit.id = lastId;
    unit.unitTypeId = rosterUnit.unitTypeId;
    unit.side = side;
    unit.isSideA = side == SIDE_A ? 1 : 0;
    unit.hasRadio = rosterUnit.hasRadio;
    unit.plow = plow ? 1 : 0;
    unit.callsign = callsign;
    float maxSpeed = 0.0f;
    if (rosterUnit.unitTypeId > 0 && rosterUnit.unitTypeId < static_cast<int>(unitTypes.size())) {
        if (const UnitType* unitType = unitTypes[static_cast<std::size_t>(rosterUnit.unitTypeId)].get()) {
            unit.isVehicle = unitType->vehicle ? 1 : 0;
            unit.isFortification = unitType->fortification ? 1 : 0;
            unit.suppressionMax = unit.isVehicle ? 50.0f : 100.0f;
            maxSpeed = unitType->maxSpeed;
            unit.ignoresObstacles = unitType->engineer || (unitType->hasPlow && plow) ? 1 : 0;
        }
    }

    const bool recon =
        formation && (formation->groupType == GROUPTYPE_RECON_MECH || formation->groupType == GROUPTYPE_RECON_INF);
    if (first && formation) {
        if (formation->isInfantryHQ)
            unit.commandRadius = HQRadiusInfantry;
        else if (formation->isVehicleHQ)
            unit.commandRadius = HQRadiusVehicle;
    }

    // The cursor moves on past closed cells; a map closed everywhere cannot hold the loop.
    const std::array<int, 2>& cursor = deployCursor(*this, side, recon);
    for (int tries = mapWidth * mapHeight;
         tries > 0 && occupancyAt(*this, side, cursor[0], cursor[1], unit.isVehicle != 0, maxSpeed); --tries)
        nextDeployCell(side, recon);
    unit.cellX = cursor[0];
    unit.cellY = cursor[1];
    unit.pathCellX = unit.destX = unit.cellX;
    unit.pathCellY = unit.destY = unit.cellY;
    holdPathSlot(unitPathSlot(*this, unit.id));
    unit.posX = static_cast<float>(unit.cellX * 48 + 24);
    unit.posY = static_cast<float>(unit.cellY * 48 + 24);
    if (isOnMap(*this, unit.cellX, unit.cellY))
        cells[unit.cellY][unit.cellX].occupant = &unit;
    unit.formationId = unit.isFortification ? -1 : (side == SIDE_A ? nextFormationIdA : nextFormationIdB);
    if (side == SIDE_A || side == SIDE_B)
        updateCellOccupancy(*this, unit.cellX, unit.cellY, 1, side, false, unit.isVehicle != 0);

    unit.formation = formation;
    if (formation) {
        for (Unit*& member : formation->members) {
            if (!member) {
                member = &unit;
                break;
            }
        }
    }
    units.push_back(std::move(created));
    if (side == SIDE_A)
        ++unitCountA;
    else
        ++unitCountB;
    nextDeployCell(side, recon);
}
