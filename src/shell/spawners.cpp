// The World's spawners: the one way every battle module creates objects of the others.
#include "shell/world.h"

#include "database/ammunition_type.h"
#include "database/flight_template.h"
#include "database/database_words.h"
#include "database/unit_type.h"
#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/flight.h"
#include "formations/formation.h"
#include "formations/roster_formation.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/flare.h"
#include "screen/message_log.h"
#include "screen/particle.h"
#include "screen/smoke_plume.h"
#include "screen/sound_event.h"
#include "screen/sprite_effect.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/world_geometry.h"
#include "simulation/objective.h"
#include "simulation/obstacle.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Turns degrees into radians in float, for the aircraft heading in dropBombLine.
float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Formation names count like spreadsheet columns: A .. Z, AA .. ZZ, AAA ...
std::string formationLetterName(const World& world, int n)
{
    // rest starts at n + 1 and each pass takes one letter from the right. For n = 27: rest 28
    // gives letter 1 ("B"), then rest (28 - 1) / 26 = 1 gives letter 0 ("A"), so the name is "AB".
    // For n = 25: rest 26 gives "Z" and the loop ends. Empty letter strings give an empty name,
    // which spawnFormation then does not set.
    std::string name;
    for (int rest = n + 1; rest > 0; rest = (rest - 1) / 26)
        name.insert(0, world.formationLetters[static_cast<std::size_t>((rest - 1) % 26)]);
    return name;
}

bool unitTypeHasPlow(const World& world, int unitTypeId)
{
    // Id 0, an id outside the table and an empty slot all count as having no plough.
    if (unitTypeId <= 0 || unitTypeId >= static_cast<int>(world.unitTypes.size()))
        return false;
    const UnitType* unitType = world.unitTypes[static_cast<std::size_t>(unitTypeId)].get();
    return unitType && unitType->hasPlow;
}

bool sideAttacks(const World& world, int side)
{
    // Side A attacks in an advance and side B attacks when side A defends. In a meeting engagement
    // neither side does.
    return (side == SIDE_A && world.mission == MISSION_ADVANCE) || (side == SIDE_B && world.mission == MISSION_DEFEND);
}

// Whether the computer opponent may use a side B formation in its battle-group plans.
// Tanks and mechanized infantry (foot infantry in an infantry force) are drawn at random.
bool isAiManeuverCandidate(const World& world, int groupType)
{
    const bool infantryForce = world.forceTypeB == FORCETYPE_INFANTRY;
    if (groupType == GROUPTYPE_TANK || groupType == GROUPTYPE_INF_MECH ||
        (infantryForce && groupType == GROUPTYPE_INF_FOOT)) {
        // A drawn type passes on about 66 draws in 100. A failed draw falls through to the rules
        // below, so in an infantry force a tank still passes at 261, while a failed foot-infantry
        // or mechanized-infantry draw ends false.
        if (platform::rand() % 100 < 66)
            return true;
    }
    if (infantryForce &&
        (groupType == GROUPTYPE_TANK || groupType == GROUPTYPE_HQ_INF || groupType == GROUPTYPE_MORTAR_INF))
        return true;
    return groupType == GROUPTYPE_AA_MOBILE || groupType == GROUPTYPE_AT_MOBILE || groupType == GROUPTYPE_HQ_MECH ||
           groupType == GROUPTYPE_HQ_TANK || groupType == GROUPTYPE_MORTAR_MOBILE;
}

// A side that learns of an effect through its own action makes it known to both sides.
void shareKnowledge(CellEffect& effect, int side)
{
    // Shares only when the effect comes from no side or from a side that did not know it yet. A
    // side B effect already known to B but not to A leaves both flags as they were.
    if (side == SIDE_NONE || (side == SIDE_A && !effect.knownToSideA) || (side == SIDE_B && !effect.knownToSideB)) {
        effect.knownToSideA = 1;
        effect.knownToSideB = 1;
    }
}

}  // namespace

void World::spawnAircraft(int aircraftTypeId, int side, Flight* flight)
{
    // A full aircraft table drops the plane silently. The id comes from lastId, the counter units
    // use too, and it is taken only once there is room.
    if (aircraft.size() >= static_cast<std::size_t>(MAX_AIRCRAFT))
        return;
    ++lastId;
    auto plane = std::make_unique<Aircraft>(*this, lastId, aircraftTypeId, side, flight);
    // The flight gets the raw pointer before ownership moves into World::aircraft. The object
    // itself stays where it is, so the pointer remains valid.
    if (flight)
        flight->aircraft.push_back(plane.get());
    aircraft.push_back(std::move(plane));
}

// A full flight table takes no more flights.
void World::spawnFlight(int flightTemplateId, int side)
{
    if (flights.size() >= static_cast<std::size_t>(MAX_FLIGHTS))
        return;
    // The flight is added and takes its id even when its template is missing. Such a flight simply
    // has no aircraft.
    flights.push_back(std::make_unique<Flight>(flightTemplateId, lastFlightId, side, *this));
    Flight* flight = flights.back().get();
    ++lastFlightId;
    if (flightTemplateId < 0 || flightTemplateId >= static_cast<int>(flightTemplates.size()))
        return;
    const FlightTemplate* flightTemplate = flightTemplates[static_cast<std::size_t>(flightTemplateId)].get();
    if (!flightTemplate)
        return;
    // Aircraft type 0 marks an empty seat. A full aircraft table can leave the flight with fewer
    // planes than its template lists.
    for (const int aircraftTypeId : flightTemplate->aircraftTypes) {
        if (aircraftTypeId != 0)
            spawnAircraft(aircraftTypeId, side, flight);
    }
}

namespace {

// A formation that found no room to deploy: its units made so far (the last ones of the
// list) leave their cells and give their ids back, so that every id up to the last one
// given still names a unit (the slow-tick rota waits on each id in turn), and it leaves
// the list, said in the log.
void leaveOutFormation(World& world, Formation& formation)
{
    // Only the trailing units that point at this formation are undone, so the formation's units
    // must be the last ones added. The pop_back at the end likewise assumes the formation is the
    // last entry of World::formations.
    while (!world.units.empty() && world.units.back()->formation == &formation) {
        const Unit& unit = *world.units.back();
        openCellUnlessHeld(world, unit, unit.cellX, unit.cellY);
        // A cell held by another unit keeps its occupant.
        if (world.cells[unit.cellY][unit.cellX].occupant == &unit)
            world.cells[unit.cellY][unit.cellX].occupant = nullptr;
        // Any side other than SIDE_A is counted against side B.
        --(unit.side == SIDE_A ? world.unitCountA : world.unitCountB);
        --world.lastId;
        world.units.pop_back();
    }
    world.reportNoRoomToDeploy(formation.side == SIDE_A ? formation.callsign + " " + formation.name
                                                          : std::string("an enemy formation"));
    world.formations.pop_back();
}

}  // namespace

void World::reportNoRoomToDeploy(const std::string& what)
{
    // The line is white and tied to no cell (-1, -1).
    postMessage(platform::format("No room to deploy %1: it stays out of the battle", what), MESSAGE_COLOR_WHITE, -1, -1);
}

void World::spawnFormation(RosterFormation& rosterFormation, int side)
{
    const bool sideA = side == SIDE_A;
    // The letter counter is advanced at once and wound back at 368 on failure, so the next
    // formation reuses the callsign. The formation id counters advance only after every unit has
    // been placed, so a failed formation's id is reused too.
    int& letterCounter = sideA ? nextFormationLetterA : nextFormationLetterB;
    const int id = sideA ? nextFormationIdA : nextFormationIdB;
    const std::string callsign = formationLetterName(*this, letterCounter);
    ++letterCounter;

    formations.push_back(std::make_unique<Formation>(*this, rosterFormation.templateId, side, id));
    Formation& formation = *formations.back();
    if (!callsign.empty())
        formation.setCallsign(callsign);

    // In an attack the lead unit of the formation, or of each third of a company, is
    // fitted with its mine plough.
    const int group = rosterFormation.unitSlotCount() / (formation.isCompany ? 3 : 1);
    const bool mayPlow = !formation.isInfantryHQ && !formation.isVehicleHQ && sideAttacks(*this, side);
    int j = 0;
    bool first = true;
    for (std::size_t slot = 0; slot < rosterFormation.units.size(); ++slot) {
        RosterUnit* rosterUnit = rosterFormation.units[slot].get();
        if (!rosterUnit || !rosterUnit->present)
            continue;
        // The callsign uses the slot index, so absent slots leave gaps, as in "A/0", "A/2".
        const std::string unitCallsign = platform::format("%1/%2", formation.callsign, static_cast<int>(slot));
        const bool plow = j == 0 && mayPlow && unitTypeHasPlow(*this, rosterUnit->unitTypeId);
        ++j;
        if (j >= group)
            j = 0;
        // Nothing after the failed unit is spawned, and the counters below are left untouched.
        if (!spawnFormationUnit(*rosterUnit, side, first, plow, &formation, unitCallsign)) {
            leaveOutFormation(*this, formation);
            --letterCounter;
            return;
        }
        first = false;
    }

    if (side == SIDE_A)
        ++nextFormationIdA;
    if (side == SIDE_B) {
        // Only formation ids 0..99 fit the computer's tables. A company counts as three platoons,
        // and its size is the vehicle count for a mixed formation, else the count of its following
        // units.
        if (isAiManeuverCandidate(*this, formation.groupType) && id >= 0 &&
            id < static_cast<int>(aiFormationGroupTypes.size())) {
            aiFormationGroupTypes[static_cast<std::size_t>(id)] = formation.groupType;
            aiFormationSizes[static_cast<std::size_t>(id)] =
                formation.isMixed() ? formation.vehicleCount() : formation.followingCount();
            aiManeuverPlatoons += formation.isCompany ? 3 : 1;
        }
        ++nextFormationIdB;
    }

    const bool recon = formation.groupType == GROUPTYPE_RECON_MECH || formation.groupType == GROUPTYPE_RECON_INF;
    // Called twice for each formation, whatever its unit count, on the recon cursor when the
    // formation is recon.
    nextDeployCell(side, recon);
    nextDeployCell(side, recon);
}

void World::spawnParticle(float x, float y, float heading, float speed, int particleType)
{
    addRecycledObject(particles, spareParticles, particleType, x, y, heading, speed);
}

Projectile& World::launchProjectile(const AmmunitionType& ammunition, Unit* firerUnit, Aircraft* firerAircraft,
                                    Unit* targetUnit, Aircraft* targetAircraft, float hitChance, bool visible,
                                    float advance, int slot, int round)
{
    // A spare round lends the room of its old name to the new one's.
    std::string nameRoom = spareProjectiles.empty() ? std::string() : std::move(spareProjectiles.front()->ammunitionName);
    return addRecycledObject(projectiles, spareProjectiles, *this, ammunition, firerUnit, firerAircraft, targetUnit,
                             targetAircraft, hitChance, visible, advance, slot, round, std::move(nameRoom));
}

void World::spawnSmokePlume(float x, float y, float stage, float burnTime)
{
    addSmokePlumeToList(std::make_unique<SmokePlume>(*this, x, y, stage, burnTime));
}

void World::spawnArtilleryShell(int col, int row, float x, float y, float flightTime, int shellKind, int side,
                                bool fromArtillery, bool playSounds)
{
    if (!isOnMap(*this, col, row)) {
        // Aimed at the point instead.
        if (x < 0.0f || y < 0.0f)
            return;
        col = cellIndexOf(x);
        row = cellIndexOf(y);
        if (!isOnMap(*this, col, row))
            return;
    }
    addArtilleryShell(
        std::make_unique<ArtilleryShell>(fromArtillery, playSounds, shellKind, col, row, x, y, flightTime, side, this));
}

void World::dropBombLine(Aircraft& plane, int weaponSlot, int ammunitionIndex, float x, float y)
{
    if (weaponSlot < 0 || weaponSlot >= AIRCRAFT_WEAPON_SLOTS || ammunitionIndex < 0 ||
        ammunitionIndex >= AIRCRAFT_AMMO_PER_SLOT)
        return;
    int& burst = plane.burstRounds[static_cast<std::size_t>(weaponSlot)];
    const AmmunitionType* ammunition =
        plane.ammunition[static_cast<std::size_t>(weaponSlot)][static_cast<std::size_t>(ammunitionIndex)].get();
    // A slot with no rounds left or no ammunition loaded drops nothing.
    if (burst <= 0 || !ammunition)
        return;
    const float heading = radians(plane.heading);
    const int kind = ammunition->tracerType;
    // The whole burst falls at once as a line of shells, one every two cells ahead.
    for (int k = 0; burst > 0; ++k) {
        const float aimX = x + std::sin(heading) * 96.0f * static_cast<float>(k);
        const float aimY = y - std::cos(heading) * 96.0f * static_cast<float>(k);
        const float flightTime =
            plane.speed == 0.0f ? 0.0f : (distance(plane.posX, plane.posY, aimX, aimY) + 96.0f) / plane.speed;
        int dx = platform::rand() % 15;
        if (platform::rand() % 2 == 1)
            dx = -dx;
        int dy = platform::rand() % 15;
        if (platform::rand() % 2 == 1)
            dy = -dy;
        const float impactX = aimX + static_cast<float>(dx);
        const float impactY = aimY + static_cast<float>(dy);
        if (impactX >= 0.0f && impactY >= 0.0f && isOnMap(*this, cellIndexOf(impactX), cellIndexOf(impactY))) {
            artilleryShells.push_back(std::make_unique<ArtilleryShell>(
                false, true, kind, cellIndexOf(impactX), cellIndexOf(impactY), impactX, impactY, flightTime, plane.side, this));
        }
        --burst;
    }
}

void World::spawnSpriteEffect(int type, float x, float y, float opacityFactor, float sizeFactor)
{
    // Truncation toward zero lets a point less than a cell left of or above the map through.
    if (!isOnMap(*this, cellIndexOf(x), cellIndexOf(y)))
        return;
    addRecycledObject(spriteEffects, spareSpriteEffects, type, x, y, opacityFactor, sizeFactor);
}

void World::spawnFlare(float x, float y, bool drifting, float burnTime)
{
    flares.push_back(std::make_unique<Flare>(*this, drifting, x, y, burnTime));
}

void World::setCellEffect(int kind, bool add, int col, int row, int strength, int side, float amount)
{
    if (!isOnMap(*this, col, row))
        return;
    MapCell& cell = cells[row][col];
    CellEffect* effect = nullptr;
    bool isNew = false;
    if (kind == CELLEFFECT_SMOKE || kind == CELLEFFECT_FIRE) {
        // Example: an existing 70 with add and strength 50 raises to 120, clamped to 100, so
        // intensity 1.0. Without add it keeps max(70, 50) = 70. A strength of 0 or below changes
        // nothing.
        strength = std::clamp(strength, 0, 100);
        if (strength == 0)
            return;
        CellEffect*& link = kind == CELLEFFECT_SMOKE ? cell.smoke : cell.fire;
        if (!link) {
            link = &addCellEffect(kind == CELLEFFECT_SMOKE ? smokeCells : fireCells, col, row,
                                  static_cast<float>(strength) / 100.0f, kind, side);
            isNew = true;
        } else {
            const int raised = add ? link->percent + strength : std::max(link->percent, strength);
            link->setIntensity(static_cast<float>(std::clamp(raised, 0, 100)) / 100.0f, *this);
            shareKnowledge(*link, side);
        }
        // Smoke is noted both when it is new and when it is raised.
        if (kind == CELLEFFECT_SMOKE)
            noteCellSmoke(*this, col, row);
        effect = link;
    } else if (kind == CELLEFFECT_CONTAMINATION) {
        if (amount <= 0.0f)
            return;
        // A new contamination has intensity 1.0 and carries its strength in concentration, which
        // is not clamped. With add the amounts sum, otherwise the larger one stays.
        if (!cell.contamination) {
            cell.contamination = &addCellEffect(contaminationCells, col, row, 1.0f, kind, side);
            cell.contamination->concentration = amount;
            isNew = true;
        } else {
            CellEffect& existing = *cell.contamination;
            existing.concentration = add ? existing.concentration + amount : std::max(existing.concentration, amount);
            shareKnowledge(existing, side);
        }
        effect = cell.contamination;
    } else {
        // Any other kind is ignored.
        return;
    }
    // A new effect of the battle is looked for at once; later the units' own looking
    // around finds it.
    if (isNew && mode == GAMEMODE_BATTLE && (!effect->knownToSideA || !effect->knownToSideB))
        detectContaminationAt(*effect);
}

void World::playSound(float x, float y, float z, int soundEventType)
{
    addRecycledObject(sounds, spareSounds, *this, x, y, z, soundEventType);
}

void World::spawnCrater(int col, int row, float x, float y, float size)
{
    // Water cells and cells off the map get no crater. The crater stores half the size given.
    if (!isOnMap(*this, col, row) || cells[row][col].terrain == TERRAIN_WATER)
        return;
    addCraterToList(std::make_unique<Crater>(Crater{col, row, x, y, size * 0.5f}));
}

void World::addObjectiveAt(int col, int row, int owner, int number, const std::string& name)
{
    addObjective(std::make_unique<Objective>(col, row, owner, number, name));
}

void World::placeObstacle(int type, int owner, int col, int row, bool scatterable)
{
    // The cell's old obstacle is removed before the type and the cell are checked, so a type
    // outside OBSTACLE_MINES..OBSTACLE_WIRE still runs the removal and then places nothing.
    removeObstacleAt(col, row);
    if (type < OBSTACLE_MINES || type > OBSTACLE_WIRE || !isOnMap(*this, col, row))
        return;
    MapCell& cell = cells[row][col];
    auto obstacle = std::make_unique<Obstacle>(type, owner, col, row);
    // The reference is taken before ownership moves into the obstacle list.
    Obstacle& placed = *obstacle;
    addObstacle(std::move(obstacle));
    cell.obstacle = &placed;
    if (type == OBSTACLE_MINES && scatterable) {
        placed.scatterable = 1;
        placed.name = "SCATTERABLE MINES";
        // Mines that land on a unit are found at once by its side.
        if (cell.occupant && cell.occupant->side == SIDE_A)
            placed.knownToA = 1;
        if (cell.occupant && cell.occupant->side == SIDE_B)
            placed.knownToB = 1;
    }
    if (mode == GAMEMODE_BATTLE)
        detectObstacleAt(placed);
}

void World::spawnArtilleryWarning(int col, int row, float delay)
{
    artilleryWarnings.push_back(std::make_unique<ArtilleryWarning>(col, row, delay));
}
