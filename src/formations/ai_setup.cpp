// Battle-start steps for both sides: teams paired with (and boarding) their transports, defenders dug into prepared positions, and vehicles going hull-down at "Start".

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "database/database_words.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

// Readies both sides' units for the fight. assignTransports has each formation of a side pair
// itself with transports; mechanised recon formations use the recon flag and all others the
// ordinary one. digInDefenders digs in each unit of a side that stands on a prepared position.
// placeVehiclesInDefilade gives each eligible mobile vehicle of either side a roll to go
// hull-down.
void World::assignTransports(int side, int assignOnlyOrdinary, int assignOnlyRecon)
{
    for (auto& formation : formations) {
        if (formation->side != side)
            continue;
        const int assignOnly = formation->groupType == GROUPTYPE_RECON_MECH ? assignOnlyRecon : assignOnlyOrdinary;
        formation->assignTransports(assignOnly != 0, *this);
    }
}

void World::digInDefenders(int side)
{
    for (auto& unit : units) {
        if (unit->side == side && hasPreparedPosition(*this, *unit, unit->cellX, unit->cellY)) {
            unit->coverState = COVER_DUG_IN;
            unit->defiladeHeading = -1.0f;
        }
    }
}

void World::placeVehiclesInDefilade()
{
    for (auto& owned : units) {
        Unit& unit = *owned;
        // arrived is cleared on every unit, including those skipped below.
        unit.arrived = 0;
        if ((unit.side != SIDE_A && unit.side != SIDE_B) || !unit.isVehicle || !(unit.effectiveMaxSpeed() != 0.0f) ||
            unit.immobilised || unit.moving || unit.coverState != COVER_NONE || unit.moraleState != MORALE_STEADY ||
            !isOnMap(*this, unit.cellX, unit.cellY))
            continue;
        const float relief = terrainTypes.relief[cells[unit.cellY][unit.cellX].terrain];
        // The two factors of 100 cancel, leaving relief × training / 100. Relief 40 and training
        // 75 give 30, so rolls 0 to 29 succeed, 30 in 100.
        const float chance = relief / 100.0f * 100.0f * (unit.training / 100.0f);
        if (chance > static_cast<float>(platform::rand() % 100)) {
            unit.coverState = COVER_DEFILADE;
            // The ordered facing is used when it is not -1; otherwise the hull heading is used.
            unit.defiladeHeading = unit.facingOrder != -1.0f ? unit.facingOrder : unit.hullHeading;
        }
    }
}
