#include "formations/formation.h"

#include "database/database_words.h"
#include "database/formation_template.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/spotting.h"

#include <algorithm>
#include <cstdlib>

namespace {

const FormationTemplate* templateOf(const World& world, int templateId)
{
    if (templateId < 0 || templateId >= static_cast<int>(world.formationTemplates.size()))
        return nullptr;
    return world.formationTemplates[static_cast<std::size_t>(templateId)].get();
}

}  // namespace

Formation::Formation(World& world, int templateId, int side, int id) : templateId(templateId), side(side), id(id)
{
    takeFromTemplate(world);
    if (const FormationTemplate* formationTemplate = templateOf(world, templateId))
        name = formationTemplate->getName();
}

void Formation::takeFromTemplate(const World& world)
{
    const FormationTemplate* formationTemplate = templateOf(world, templateId);
    if (!formationTemplate)
        return;
    spriteName = formationTemplate->getSpriteName();
    groupType = formationTemplate->type;
    isCompany = formationTemplate->isCompany;
    isInfantryHQ = formationTemplate->isInfantryHQ;
    isVehicleHQ = formationTemplate->isVehicleHQ;
}

bool Formation::isMixed() const
{
    const int vehicles = vehicleCount();
    return vehicles > 0 && vehicles < followingCount();
}

int Formation::vehicleCount() const
{
    int count = 0;
    for (const Unit* member : members)
        if (member && member->followsFormation && member->isVehicle)
            ++count;
    return count;
}

int Formation::followingCount() const
{
    int count = 0;
    for (const Unit* member : members)
        if (member && member->followsFormation)
            ++count;
    return count;
}

bool Formation::releaseMember(int unitId, World& world)
{
    const auto found = std::find_if(members.begin(), members.end(),
                                    [unitId](const Unit* member) { return member && member->id == unitId; });
    if (found != members.end()) {
        Unit& unit = **found;
        unit.isLeader = 0;
        unit.resetTurret(world);
        unit.formationPaced = 0;
        unit.followsFormation = 0;
        // The computer's infantry and engineers go on by themselves, the teams through cover.
        const bool opponentsFootTroops = groupType == GROUPTYPE_INF_FOOT || groupType == GROUPTYPE_INF_MECH ||
                                         groupType == GROUPTYPE_ENGINEER_INF || groupType == GROUPTYPE_ENGINEER_MECH;
        if (world.computerOpponent && (unit.side == SIDE_B || unit.side == SIDE_B_PASSENGER) &&
            (world.mission == MISSION_MEETING || world.mission == MISSION_DEFEND) && opponentsFootTroops) {
            if (!unit.isVehicle)
                unit.pathType = PATH_COVERED;
            unit.aiReleased = 1;
        }
        std::move(found + 1, members.end(), found);
        members.back() = nullptr;
    }
    return chooseLeader(false) || chooseLeader(true);
}

bool Formation::chooseLeader(bool anyMember)
{
    bool found = false;
    for (Unit* member : members) {
        if (!member)
            break;
        if (!member->standsOnMap() || (!anyMember && !member->followsFormation))
            continue;
        member->isLeader = found ? 0 : 1;
        found = true;
    }
    return found;
}

void World::releaseFromFormation(Unit& unit)
{
    const int side = unit.ownerIsSideA ? SIDE_A : SIDE_B;
    for (auto& formation : formations) {
        if (formation->id == unit.formationId && formation->side == side) {
            formation->releaseMember(unit.id, *this);
            return;
        }
    }
}

bool World::friendlyUnitNear(const Unit& unit, const Formation& formation)
{
    constexpr float kVoiceReach = 150.0f;  // metres
    constexpr float kSightReach = 300.0f;
    if (unit.buttonedUp || !unit.standsOnMap())
        return false;
    for (const Unit* member : formation.members) {
        if (!member || member->id == unit.id || member->side != unit.side || !member->hasRadio || member->buttonedUp)
            continue;
        const float metres = distance(unit.posX, unit.posY, member->posX, member->posY) * 0.625f;
        if (metres <= kVoiceReach || (metres <= kSightReach && canSpotUnit(*member, *this, unit, -1) > 0.0f))
            return true;
    }
    return false;
}

void setFormationName(Formation& formation, const std::string& name)
{
    formation.name = name;
}

namespace {

constexpr int kRowLength = 5;
constexpr int kSearchRadius = 6;

bool isFreeFor(const World& world, const Unit& unit, int column, int row)
{
    if (!isOnMap(world, column, row))
        return false;
    const MapCell& cell = world.cells[row][column];
    return (cell.occupant == nullptr || cell.occupant == &unit) &&
           !occupancyAt(world, unit.side, column, row, unit.isVehicle != 0, unit.isVehicle ? 1.0f : 0.0f) &&
           !world.terrainTypes.isWater[cell.terrain];
}

// The nearest free cell to (column, row), ring by ring; false when none is near.
bool nearestFreeCell(const World& world, const Unit& unit, int& column, int& row)
{
    for (int radius = 0; radius <= kSearchRadius; ++radius) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != radius || !isFreeFor(world, unit, column + dx, row + dy))
                    continue;
                column += dx;
                row += dy;
                return true;
            }
        }
    }
    return false;
}

void moveUnit(World& world, Unit& unit, int column, int row)
{
    updateCellOccupancy(world, unit.cellX, unit.cellY, 0, unit.side, false, unit.isVehicle != 0);
    unit.placeOnCell(world, column, row);
    unit.snapToCellCentre();
    updateCellOccupancy(world, column, row, 1, unit.side, false, unit.isVehicle != 0);
    if (Unit* team = unit.carriedPassenger) {
        team->cellX = column;
        team->cellY = row;
        team->posX = unit.posX;
        team->posY = unit.posY;
    }
}

}  // namespace

void Formation::deployAt(int column, int row, int defendCol, int defendRow, int, World& world)
{
    defendColumn = defendCol;
    this->defendRow = defendRow;
    // The front runs north-south when the sides face each other across the width.
    const bool frontAlongRows = world.playerStartEdge == 2 || world.playerStartEdge == 3;
    int slot = 0;
    for (Unit* member : members) {
        // Carried teams ride with their vehicle.
        if (!member || (member->side != SIDE_A && member->side != SIDE_B))
            continue;
        const int across = (slot % kRowLength) * 2;
        const int back = (slot / kRowLength) * 2;
        ++slot;
        int targetColumn = column + (frontAlongRows ? across : back);
        int targetRow = row + (frontAlongRows ? back : across);
        if (nearestFreeCell(world, *member, targetColumn, targetRow))
            moveUnit(world, *member, targetColumn, targetRow);
    }
}
