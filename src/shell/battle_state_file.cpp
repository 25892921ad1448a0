// The battle file battle.sav: the World's own fields and every battle object's records.
#include "shell/battle_state_file.h"

#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "database/aircraft_type.h"
#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "formations/pathfinding.h"
#include "formations/roster_formation.h"
#include "menus/lighting_history.h"
#include "platform/text.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/debug_line.h"
#include "screen/flare.h"
#include "screen/map_ping.h"
#include "screen/particle.h"
#include "screen/smoke_plume.h"
#include "screen/sprite_effect.h"
#include "shell/game_modes.h"
#include "shell/saved_battle_io.h"
#include "shell/world.h"
#include "simulation/obstacle.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <algorithm>

namespace {

const std::string& kFile = BATTLE_STATE_FILE;
constexpr std::int32_t PATHSTATUS_FOUND = 1;

// ---- Blocks 2 to 6 and 11: the World's own fields ---------------------------------

template <class A>
void cellLayerFields(A& a, World& world)
{
    const auto layers = world.byteLayers();
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int col = 0; col < world.mapWidth; ++col) {
            a.field(world.aiCellCosts[row][col]);
            for (GridLayer<std::uint8_t>* layer : layers)
                a.field((*layer)[col][row]);
            a.field(world.aiPathCostsA[col][row]);
            a.field(world.aiPathCostsB[col][row]);
        }
    }
}

template <class A>
void nameCounterFields(A& a, World& world)
{
    a.field(world.nextFormationLetterA);
    a.field(world.spareInt5);
    a.field(world.nextFormationLetterB);
    a.field(world.spareInt6);
}

template <class A>
void clockAndStockFields(A& a, World& world)
{
    a.field(world.stopAtStart);
    a.field(world.battleTime);
    a.field(world.slowTickId);
    a.field(world.spareInt1);
    a.field(world.aiUpdateDue);
    a.field(world.spareInt2);
    a.field(world.spareInt3);
    for (std::size_t i = 0; i < world.obstacleStockA.size(); ++i) {
        a.field(world.obstacleStockA[i]);
        a.field(world.obstacleStockB[i]);
    }
    a.field(world.fortificationCountA);
    a.field(world.pillboxCountA);
    a.field(world.fortificationCountB);
    a.field(world.pillboxCountB);
    for (std::size_t n = 0; n < world.aiFormationPlanPoint.size(); ++n) {
        a.field(world.aiFormationPlanPoint[n]);
        a.field(world.aiFormationOffset[n]);
    }
    a.field(world.victoryPoolA);
    a.field(world.victoryPoolB);
    a.field(world.victoryStartA);
    a.field(world.victoryStartB);
    a.field(world.totalValueA);
    a.field(world.totalValueB);
    a.field(world.victoryFactorA);
    a.field(world.victoryFactorB);
    a.field(world.victoryMultiplierA);
    a.field(world.victoryMultiplierB);
    a.field(world.battleResult);
    a.field(world.battleEndTimer);
    a.field(world.aiAttackOrdered);
    a.field(world.freeTubesA);
    a.field(world.freeTubesB);
    a.field(world.artilleryAmmoA[14]);
    a.field(world.artilleryAmmoB[14]);
    a.field(world.artilleryAmmoA[15]);
    a.field(world.artilleryAmmoB[15]);
    // Kinds 0..13; entries 14 and 15 (the reference points) came above.
    for (std::size_t kind = 0; kind < 14; ++kind) {
        a.field(world.artilleryAmmoA[kind]);
        a.field(world.artilleryAmmoB[kind]);
        a.field(world.artilleryAmmoStartB[kind]);
    }
    a.field(world.artilleryExtraA);
    a.field(world.artilleryExtraB);
    a.field(world.fireMissionWidth);
    a.field(world.fireMissionLength);
    a.field(world.fireMissionTubes);
    a.field(world.fireMissionAmmo);
    a.field(world.fireMissionVolleys);
    a.field(world.fireMissionMode);
    a.field(world.aiFireSupportTimer);
    a.field(world.aiFireRequestTimer);
    a.field(world.aiReactionTimer);
    a.field(world.aiStartTubes);
    a.field(world.aiPlanTimer);
    a.field(world.aiHelicoptersScheduled);
    a.field(world.replayTimer);
    a.field(world.aiTimeThreshold);
    for (std::size_t n = 0; n < world.aiFormationGroupTypes.size(); ++n) {
        a.field(world.aiFormationGroupTypes[n]);
        a.field(world.aiFormationSizes[n]);
    }
}

template <class A>
void counterFields(A& a, World& world)
{
    a.field(world.messageDisplayTimer);
    a.field(world.noticeTimer);
    a.field(world.lastId);
    a.field(world.nextFormationIdA);
    a.field(world.nextFormationIdB);
    a.field(world.spareInt4);
    a.field(world.nextFireMissionIdA);
    a.field(world.nextFireMissionIdB);
    a.field(world.lastFlightId);
    a.field(world.aiManeuverPlatoons);
    a.field(world.timeOfDay);
    a.field(world.dawnTime);
    a.field(world.sunriseTime);
    a.field(world.sunsetTime);
    a.field(world.nightTime);
    a.field(world.relightTimer);
    a.field(world.detectionSweepPending);
    a.field(world.detectContaminationTurn);
    a.field(world.detectObstaclesTurn);
    a.field(world.nextObjectiveCheck);
    a.field(world.unitCountA);
    a.field(world.unitCountB);
    a.field(world.slowTickAccumulator);
}

// The computer opponent's state that its later decisions rest on. It follows the links, so
// a file saved before it was kept ends there and still loads.
template <class A>
void computerOpponentFields(A& a, World& world)
{
    a.field(world.aiDismountRange);
    a.field(world.aiIlluminationInterval);
    a.field(world.aiIlluminationCooldown);
}

// A file without the block: the dismount range is drawn again as the set-up drew it (with
// none the computer's carried teams would never dismount at contact); both timers stay at
// their reset value of 0.
void readComputerOpponentState(World& world, platform::BinaryReader& in)
{
    if (in.atEnd()) {
        if (world.computerOpponent)
            world.aiDismountRange = world.drawAiDismountRange();
        return;
    }
    computerOpponentFields(in, world);
    requireComplete(in, kFile);
    if (world.aiDismountRange < 0 || !(world.aiIlluminationInterval >= 0.0f) || !(world.aiIlluminationCooldown >= 0.0f))
        savedBattleFault(kFile, "the computer opponent's ranges and timers are damaged");
}

// The values the rest of the battle uses as indexes.
void checkClocksAndStocks(const World& world)
{
    for (std::size_t n = 0; n < world.aiFormationPlanPoint.size(); ++n) {
        const auto& point = world.aiFormationPlanPoint[n];
        if (point[0] < -1 || point[0] >= static_cast<int>(world.aiPlans.size()) || point[1] < -1 ||
            point[1] >= kPlanRoutePoints)
            savedBattleFault(kFile, platform::format("formation %1 has no place in a plan", static_cast<int>(n)));
        if (world.aiFormationGroupTypes[n] < 0 || world.aiFormationGroupTypes[n] > 18 ||
            world.aiFormationSizes[n] < 0 || world.aiFormationSizes[n] > 24)
            savedBattleFault(kFile, platform::format("formation %1 has no group type", static_cast<int>(n)));
    }
}

void checkPlan(const World& world, const BattleGroupPlan& plan)
{
    if (plan.entryIndex < 0 || plan.entryIndex >= kPlanRoutePoints || plan.lastPointIndex < 0 ||
        plan.lastPointIndex >= kPlanRoutePoints || plan.objectiveNumber < 0)
        savedBattleFault(kFile, "a plan's route has no end");
    // Points of a plan without a route hold (0, 0): only planned ones must lie on the map.
    for (const RoutePoint& point : plan.route)
        requireOnMap(world, point.x, point.y, kFile, "a route point");
    for (const RouteSmokeRequest& request : plan.smokeRequests) {
        if (request.pending < 0 || request.spread < 0)
            savedBattleFault(kFile, "a plan's smoke request is damaged");
    }
}

// ---- Block 5: path buffers ------------------------------------------------------

void writePathBuffers(World& world, platform::BinaryWriter& out)
{
    for (int slot = 0; slot <= world.pathSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        out.write(world.pathTargetX[s]);
        out.write(world.pathTargetY[s]);
        out.write(world.pathStatus[s]);
        out.write(world.pathLength[s]);
        out.write(world.pathNodeIndex[s]);
        if (world.pathStatus[s] != PATHSTATUS_FOUND)
            continue;
        const std::vector<std::int32_t>& nodes = world.pathNodes[s];
        for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(std::max(world.pathLength[s], 0)); ++i)
            out.write(i < nodes.size() ? nodes[i] : 0);
    }
    out.write(world.pathSlotCount);
    out.write(world.pathSearchMark);
}

void readPathBuffers(World& world, platform::BinaryReader& in)
{
    for (int slot = 0; slot <= world.pathSlotCount; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        in.read(world.pathTargetX[s]);
        in.read(world.pathTargetY[s]);
        in.read(world.pathStatus[s]);
        in.read(world.pathLength[s]);
        in.read(world.pathNodeIndex[s]);
        requireComplete(in, kFile);
        if (world.pathStatus[s] != PATHSTATUS_FOUND)
            continue;
        const std::int32_t length = world.pathLength[s];
        if (length < 0 || static_cast<std::size_t>(length) * 8 > in.remaining())
            savedBattleFault(kFile, platform::format("path %1 has %2 nodes", slot, length));
        if (world.pathNodeIndex[s] < 0 || world.pathNodeIndex[s] > length)
            savedBattleFault(kFile, platform::format("path %1 is at node %2", slot, world.pathNodeIndex[s]));
        std::vector<std::int32_t>& nodes = world.pathNodes[s];
        nodes.assign(2 * static_cast<std::size_t>(length), 0);
        for (std::int32_t& value : nodes)
            in.read(value);
        for (std::size_t node = 0; node < nodes.size(); node += 2)
            requireOnMap(world, nodes[node], nodes[node + 1], kFile, "a path node");
    }
    std::int32_t slotCount = 0;
    in.read(slotCount);
    in.read(world.pathSearchMark);
    requireComplete(in, kFile);
    if (slotCount != world.pathSlotCount)
        savedBattleFault(kFile, platform::format("it holds %1 path slots", slotCount));
}

// ---- Blocks 7 to 10: rosters, log, status line -----------------------------------

void writeRoster(platform::BinaryWriter& out, Roster& roster)
{
    const auto count = std::count_if(roster.begin(), roster.end(), [](const auto& entry) { return entry != nullptr; });
    out.write(static_cast<std::int32_t>(count));
    for (auto& entry : roster) {
        if (entry)
            entry->save(out);
    }
}

// The records fill the roster from entry 0 on.
void readRoster(World& world, platform::BinaryReader& in, Roster& roster)
{
    const int count = readCount(in, kFile, "roster formations", recordSize<RosterFormation>() + 4, ROSTER_SIZE);
    for (int i = 0; i < count; ++i)
        roster[static_cast<std::size_t>(i)] = RosterFormation::load(in, world);
}

void writeAirRoster(platform::BinaryWriter& out, std::array<int, 50>& roster)
{
    const auto count = std::count_if(roster.begin(), roster.end(), [](int entry) { return entry != 0; });
    out.write(static_cast<std::int32_t>(count));
    for (int entry : roster) {
        if (entry != 0)
            out.write(entry);
    }
}

void readAirRoster(World& world, platform::BinaryReader& in, std::array<int, 50>& roster)
{
    const int count = readCount(in, kFile, "flights on a roster", 4, static_cast<int>(roster.size()));
    for (int i = 0; i < count; ++i) {
        int& entry = roster[static_cast<std::size_t>(i)];
        in.read(entry);
        requireComplete(in, kFile);
        requireRecord(holdsRecord(world.flightTemplates, entry), kFile, "flight template", entry);
    }
}

bool isFilled(const LogLine& line) { return !line.text.empty() && line.kind != 0; }

template <std::size_t N>
void writeLog(platform::BinaryWriter& out, std::array<LogLine, N>& log)
{
    out.write(static_cast<std::int32_t>(std::count_if(log.begin(), log.end(), isFilled)));
    for (LogLine& line : log) {
        if (isFilled(line))
            line.fields(out);
    }
}

template <std::size_t N>
void readLog(platform::BinaryReader& in, std::array<LogLine, N>& log)
{
    const int count = readCount(in, kFile, "message lines", recordSize<LogLine>(), static_cast<int>(N));
    for (int i = 0; i < count; ++i) {
        log[static_cast<std::size_t>(i)].fields(in);
        requireComplete(in, kFile);
    }
}

// ---- Block 12: the battle objects -------------------------------------------------

template <class Container>
void writeRecords(platform::BinaryWriter& out, Container& objects)
{
    out.write(static_cast<std::int32_t>(objects.size()));
    for (auto& object : objects)
        object->fields(out);
}

// Reads a counted list of records of a default-constructible type; each is checked and
// handed over by accept.
template <class Record, class Accept>
void readRecords(platform::BinaryReader& in, const std::string& what, Accept&& accept)
{
    const int count = readCount(in, kFile, what, recordSize<Record>());
    for (int i = 0; i < count; ++i) {
        auto record = std::make_unique<Record>();
        record->fields(in);
        requireComplete(in, kFile);
        accept(std::move(record));
    }
}

void writeAircraft(platform::BinaryWriter& out, World& world)
{
    out.write(static_cast<std::int32_t>(world.aircraft.size()));
    for (auto& plane : world.aircraft)
        plane->save(out);
}

void readAircraft(platform::BinaryReader& in, World& world)
{
    platform::BinaryWriter empty;
    Aircraft().save(empty);
    const int count = readCount(in, kFile, "aircraft", empty.size(), MAX_AIRCRAFT);
    for (int i = 0; i < count; ++i)
        world.aircraft.push_back(Aircraft::load(in, world));
}

void writeFormations(platform::BinaryWriter& out, World& world)
{
    out.write(static_cast<std::int32_t>(world.formations.size()));
    for (auto& formation : world.formations)
        formation->save(out);
}

void readFormations(platform::BinaryReader& in, World& world)
{
    const int count = readCount(in, kFile, "formations", recordSize<Formation>());
    for (int i = 0; i < count; ++i)
        world.formations.push_back(Formation::load(in, world));
}

void checkCellEffect(const World& world, const CellEffect& effect, int kind)
{
    if (effect.kind != kind)
        savedBattleFault(kFile, platform::format("a cell effect of kind %1 is listed with kind %2", effect.kind, kind));
    requireOnMap(world, effect.cellX, effect.cellY, kFile, "a cell effect");
}

void writeUnits(platform::BinaryWriter& out, World& world)
{
    out.write(static_cast<std::int32_t>(world.units.size()));
    for (auto& unit : world.units)
        unit->save(out);
}

// Each unit on the map stands in its cell.
void readUnits(platform::BinaryReader& in, World& world)
{
    platform::BinaryWriter smallest;
    Unit().save(smallest);
    const int count = readCount(in, kFile, "units", smallest.size());
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Unit> unit = Unit::load(world, in);
        if (unit->standsOnMap())
            world.cells[unit->cellY][unit->cellX].occupant = unit.get();
        world.holdPathSlot(unitPathSlot(world, unit->id));
        world.units.push_back(std::move(unit));
    }
}

// A mission with a target aims at a cell of the map.
void checkFireMission(const World& world, const FireMission& mission)
{
    if (const std::string fault = mission.recordFault(); !fault.empty())
        savedBattleFault(kFile, fault);
    if (mission.state != FM_STATE_NO_TARGET)
        requireOnMap(world, mission.targetX, mission.targetY, kFile, "a fire mission's target");
}

void checkReferencePoint(const World& world, const TargetReferencePoint& point)
{
    if (point.kind != TRP_KIND_FIRE && point.kind != TRP_KIND_MINES)
        savedBattleFault(kFile, platform::format("a reference point has kind %1", point.kind));
    if (point.x != -1 || point.y != -1)
        requireOnMap(world, point.x, point.y, kFile, "a reference point");
}

void readReferencePoints(platform::BinaryReader& in, World& world, std::vector<TargetReferencePoint>& points)
{
    readRecords<TargetReferencePoint>(in, "reference points", [&](std::unique_ptr<TargetReferencePoint> point) {
        checkReferencePoint(world, *point);
        points.push_back(*point);
    });
}

void writeReferencePoints(platform::BinaryWriter& out, std::vector<TargetReferencePoint>& points)
{
    out.write(static_cast<std::int32_t>(points.size()));
    for (TargetReferencePoint& point : points)
        point.fields(out);
}

void writeUnitIds(platform::BinaryWriter& out, const std::list<Unit*>& units)
{
    out.write(static_cast<std::int32_t>(units.size()));
    for (const Unit* unit : units)
        out.write(unit->id);
}

void readUnitIds(platform::BinaryReader& in, World& world, std::list<Unit*>& units)
{
    const int count = readCount(in, kFile, "listed units", 4);
    for (int i = 0; i < count; ++i) {
        const int id = in.readOr<std::int32_t>(0);
        if (Unit* unit = world.unitAt(id))
            units.push_back(unit);
    }
    requireComplete(in, kFile);
}

void writeObjects(World& world, platform::BinaryWriter& out)
{
    writeRecords(out, world.contaminationCells);
    writeUnits(out, world);
    writeRecords(out, world.fireCells);
    writeRecords(out, world.flares);
    writeRecords(out, world.fireMissions);
    writeRecords(out, world.aiFireMissions);
    writeRecords(out, world.artilleryWarnings);
    writeRecords(out, world.mapPings);
    writeAircraft(out, world);
    writeRecords(out, world.flights);
    writeFormations(out, world);
    writeRecords(out, world.obstacles);
    writeRecords(out, world.artilleryShells);
    writeRecords(out, world.smokeCells);
    writeRecords(out, world.projectiles);
    writeReferencePoints(out, world.trpsA);
    writeReferencePoints(out, world.trpsB);
    writeReferencePoints(out, world.trpsAltA);
    writeReferencePoints(out, world.trpsAltB);
    writeRecords(out, world.spriteEffects);
    writeRecords(out, world.particles);
    writeRecords(out, world.smokePlumes);
    writeRecords(out, world.craters);
    out.write(static_cast<std::int32_t>(world.debugLines.size()));
    writeUnitIds(out, world.coverUnits);
    writeUnitIds(out, world.orderOfBattleShown);
    out.write(static_cast<std::int32_t>(world.lightingHistory.size()));
    for (LightingSnapshot& snapshot : world.lightingHistory)
        snapshot.fields(out);
}

void readObjects(World& world, platform::BinaryReader& in)
{
    readRecords<CellEffect>(in, "contamination cells", [&](std::unique_ptr<CellEffect> effect) {
        checkCellEffect(world, *effect, CELLEFFECT_CONTAMINATION);
        effect->restoreSprites(world);
        world.cells[effect->cellY][effect->cellX].contamination = effect.get();
        world.addContaminationCell(std::move(effect));
    });
    readUnits(in, world);
    readRecords<CellEffect>(in, "fire cells", [&](std::unique_ptr<CellEffect> effect) {
        checkCellEffect(world, *effect, CELLEFFECT_FIRE);
        effect->restoreSprites(world);
        world.cells[effect->cellY][effect->cellX].fire = effect.get();
        world.addFireCell(std::move(effect));
    });
    readRecords<Flare>(in, "flares", [&](std::unique_ptr<Flare> flare) { world.flares.push_back(std::move(flare)); });
    readRecords<FireMission>(in, "fire missions", [&](std::unique_ptr<FireMission> mission) {
        checkFireMission(world, *mission);
        world.fireMissions.push_back(std::move(mission));
    });
    readRecords<FireMission>(in, "fire missions", [&](std::unique_ptr<FireMission> mission) {
        checkFireMission(world, *mission);
        world.aiFireMissions.push_back(std::move(mission));
    });
    readRecords<ArtilleryWarning>(in, "warnings", [&](std::unique_ptr<ArtilleryWarning> warning) {
        requireOnMap(world, warning->cellX, warning->cellY, kFile, "a warning");
        world.artilleryWarnings.push_back(std::move(warning));
    });
    readRecords<MapPing>(in, "map pings", [&](std::unique_ptr<MapPing> ping) { world.mapPings.push_back(std::move(ping)); });
    readAircraft(in, world);
    readRecords<Flight>(in, "flights", [&](std::unique_ptr<Flight> flight) {
        requireRecord(holdsRecord(world.flightTemplates, flight->templateIndex), kFile, "flight template",
                      flight->templateIndex);
        if (flight->state < FLIGHT_STATE_NONE || flight->state > FLIGHT_STATE_INBOUND)
            savedBattleFault(kFile, platform::format("flight %1 is in state %2", flight->id, flight->state));
        if (world.flights.size() >= static_cast<std::size_t>(MAX_FLIGHTS))
            savedBattleFault(kFile, "more flights than a battle holds");
        world.flights.push_back(std::move(flight));
    });
    readFormations(in, world);
    readRecords<Obstacle>(in, "obstacles", [&](std::unique_ptr<Obstacle> obstacle) {
        if (obstacle->type < OBSTACLE_MINES || obstacle->type > OBSTACLE_WIRE)
            savedBattleFault(kFile, platform::format("an obstacle has type %1", static_cast<int>(obstacle->type)));
        requireOnMap(world, obstacle->cellX, obstacle->cellY, kFile, "an obstacle");
        obstacle->takeNameFromType();
        world.cells[obstacle->cellY][obstacle->cellX].obstacle = obstacle.get();
        world.addObstacle(std::move(obstacle));
    });
    readRecords<ArtilleryShell>(in, "shells", [&](std::unique_ptr<ArtilleryShell> shell) {
        if (const std::string fault = shell->recordFault(); !fault.empty())
            savedBattleFault(kFile, fault);
        requireOnMap(world, shell->cellX, shell->cellY, kFile, "a shell's target");
        world.addArtilleryShell(std::move(shell));
    });
    readRecords<CellEffect>(in, "smoke cells", [&](std::unique_ptr<CellEffect> effect) {
        checkCellEffect(world, *effect, CELLEFFECT_SMOKE);
        effect->restoreSprites(world);
        world.cells[effect->cellY][effect->cellX].smoke = effect.get();
        noteCellSmoke(world, effect->cellX, effect->cellY);
        world.addSmokeCell(std::move(effect));
    });
    readRecords<Projectile>(in, "projectiles", [&](std::unique_ptr<Projectile> projectile) {
        if (const std::string fault = projectile->recordFault(); !fault.empty())
            savedBattleFault(kFile, fault);
        projectile->restoreSprite(world);
        world.addProjectile(std::move(projectile));
    });
    readReferencePoints(in, world, world.trpsA);
    readReferencePoints(in, world, world.trpsB);
    readReferencePoints(in, world, world.trpsAltA);
    readReferencePoints(in, world, world.trpsAltB);
    readRecords<SpriteEffect>(in, "sprite effects", [&](std::unique_ptr<SpriteEffect> effect) {
        world.addSpriteEffectToList(std::move(effect));
    });
    readRecords<Particle>(in, "particles",
                          [&](std::unique_ptr<Particle> particle) { world.addParticleToList(std::move(particle)); });
    readRecords<SmokePlume>(in, "smoke plumes", [&](std::unique_ptr<SmokePlume> plume) {
        plume->restoreSprites(world);
        world.addSmokePlumeToList(std::move(plume));
    });
    readRecords<Crater>(in, "craters", [&](std::unique_ptr<Crater> crater) {
        requireOnMap(world, crater->cellX, crater->cellY, kFile, "a crater");
        world.addCraterToList(std::move(crater));
    });
    readCount(in, kFile, "debug lines", 0);  // never restored
    readUnitIds(in, world, world.coverUnits);
    readUnitIds(in, world, world.orderOfBattleShown);
    readRecords<LightingSnapshot>(in, "lighting snapshots", [&](std::unique_ptr<LightingSnapshot> snapshot) {
        addLightingSnapshot(world, snapshot->battleTime, snapshot->red, snapshot->green, snapshot->blue);
    });
}

// ---- Block 13: links by id --------------------------------------------------------

int idOf(const Unit* unit) { return unit ? unit->id : 0; }
int idOf(const Aircraft* plane) { return plane ? plane->id : 0; }

void writeLinks(World& world, platform::BinaryWriter& out)
{
    for (const auto& unit : world.units)
        unit->saveLinks(out);
    for (auto& plane : world.aircraft)
        plane->saveTargetIds(out);
    for (auto& flight : world.flights)
        flight->saveAircraftIds(out);
    for (const auto& formation : world.formations)
        formation->saveMembers(out);
    for (auto& projectile : world.projectiles) {
        for (const int id : {idOf(projectile->firerUnit), idOf(projectile->targetUnit), idOf(projectile->firerAircraft),
                             idOf(projectile->targetAircraft)})
            out.write(id);
    }
}

// Ids that no object has leave the link empty.
void readLinks(World& world, platform::BinaryReader& in)
{
    auto nextId = [&in] { return in.readOr<std::int32_t>(0); };
    for (auto& unit : world.units)
        unit->loadLinks(world, in);
    for (auto& plane : world.aircraft)
        plane->loadTargetIds(in, world);
    requireComplete(in, kFile);
    for (auto& flight : world.flights)
        flight->loadAircraftIds(in, world);
    for (auto& formation : world.formations)
        formation->loadMembers(in, world);
    for (auto& projectile : world.projectiles) {
        projectile->firerUnit = world.unitAt(nextId());
        projectile->targetUnit = world.unitAt(nextId());
        projectile->firerAircraft = world.aircraftAt(nextId());
        projectile->targetAircraft = world.aircraftAt(nextId());
    }
    requireComplete(in, kFile);
}

}  // namespace

void writeBattleState(World& world, platform::BinaryWriter& out)
{
    out.write(static_cast<std::int32_t>(world.mode));
    cellLayerFields(out, world);
    for (BattleGroupPlan& plan : world.aiPlans)
        plan.fields(out);
    nameCounterFields(out, world);
    writePathBuffers(world, out);
    clockAndStockFields(out, world);
    writeRoster(out, world.rosterA);
    writeRoster(out, world.rosterB);
    writeAirRoster(out, world.airRosterA);
    writeAirRoster(out, world.airRosterB);
    writeLog(out, world.shortLog);
    writeLog(out, world.longLog);
    out.writeString(world.statusLine);
    counterFields(out, world);
    writeObjects(world, out);
    writeLinks(world, out);
    computerOpponentFields(out, world);
}

void readBattleState(World& world, platform::BinaryReader& in)
{
    std::int32_t mode = 0;
    in.read(mode);
    requireComplete(in, kFile);
    if (mode != GAMEMODE_BATTLE && mode != GAMEMODE_DEPLOYMENT)
        savedBattleFault(kFile, platform::format("it holds game mode %1", mode));
    world.mode = mode;
    cellLayerFields(in, world);
    requireComplete(in, kFile);
    for (BattleGroupPlan& plan : world.aiPlans) {
        plan.fields(in);
        requireComplete(in, kFile);
        checkPlan(world, plan);
    }
    nameCounterFields(in, world);
    readPathBuffers(world, in);
    clockAndStockFields(in, world);
    requireComplete(in, kFile);
    checkClocksAndStocks(world);
    readRoster(world, in, world.rosterA);
    readRoster(world, in, world.rosterB);
    readAirRoster(world, in, world.airRosterA);
    readAirRoster(world, in, world.airRosterB);
    readLog(in, world.shortLog);
    readLog(in, world.longLog);
    in.readString(world.statusLine);
    counterFields(in, world);
    requireComplete(in, kFile);
    readObjects(world, in);
    readLinks(world, in);
    readComputerOpponentState(world, in);
    if (!in.atEnd())
        savedBattleFault(kFile, "it goes on past its last record");
}
