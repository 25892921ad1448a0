// The battle file battle.sav: the World's own fields and every battle object's records.
#include "shell/battle_state_file.h"

#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "database/aircraft_type.h"
#include "database/database_reader.h"
#include "database/database_words.h"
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
#include "shell/battle_state_fields.h"
#include "shell/game_modes.h"
#include "shell/saved_battle_io.h"
#include "shell/saved_field_check.h"
#include "shell/world.h"
#include "simulation/battle_result.h"
#include "simulation/obstacle.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy_rules.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

const std::string& kFile = BATTLE_STATE_FILE;
constexpr std::int32_t PATHSTATUS_FOUND = 1;

// ---- Blocks 2 to 6 and 11: the World's own fields ---------------------------------

// Blocks 6 and 11 hold what the rest of the battle uses as indexes, counts and clocks; a
// decided battle counts down to its report.
void checkWorldFields(World& world)
{
    SavedFieldCheck check(world, kFile, "the battle");
    clockAndStockFields(check, world);
    counterFields(check, world);
    check.require(world.battleResult == 0 || world.battleEndTimer > 0.0f, "is decided but never reaches its report");
}

// An aircraft as the id check names it: by its place in the file, with its type.
std::string aircraftInFile(const World& world, int place)
{
    const Aircraft& plane = *world.aircraft[static_cast<std::size_t>(place - 1)];
    return recordInFile("aircraft", place, recordAt(world.aircraftTypes, plane.typeId)->name);
}

// Units and aircraft take their ids from one counter, from 1 up, and keep them for the
// whole battle: the lost stay in their lists, passengers and aircraft count with the rest,
// and a formation that found no room gives its ids back. So each id up to the last one
// given is held by exactly one of them. The slow-tick rota waits on each id in turn: at an
// id nobody holds (a last id past every unit's, or two units with one id) it would stop
// every unit's slow tick for good, while every save of the battle still went through.
void checkIdsGiven(const World& world)
{
    // The field checks have held every id to 1..lastId, and each unit's to an id no earlier
    // unit holds (Unit::load). Which unit holds each id, by its place; then the aircraft.
    IdPlaces unitPlaces(world.lastId);
    IdPlaces aircraftPlaces(world.lastId);
    for (std::size_t index = 0; index < world.units.size(); ++index)
        unitPlaces.hold(world.units[index]->id, static_cast<int>(index) + 1);
    for (std::size_t index = 0; index < world.aircraft.size(); ++index) {
        const int id = world.aircraft[index]->id;
        const int place = static_cast<int>(index) + 1;
        if (const int unit = unitPlaces.placeOf(id))
            sharedIdFault(id, unitInFile(world, unit), aircraftInFile(world, place));
        if (const int earlier = aircraftPlaces.placeOf(id))
            sharedIdFault(id, aircraftInFile(world, earlier), aircraftInFile(world, place));
        aircraftPlaces.hold(id, place);
    }
    for (int id = 1; id <= world.lastId; ++id) {
        if (unitPlaces.placeOf(id) == 0 && aircraftPlaces.placeOf(id) == 0)
            savedBattleFault(kFile, platform::format("the battle has last id %1, yet no unit or aircraft holds id %2",
                                                     world.lastId, id));
    }
}

// The losses take from a side's pool its units' share of the value the set-up summed for
// it (World::deductVictoryPool): a force value other than its units' sum would take too
// much or too little, and one of 0 nothing at all.
void checkForceValues(const World& world)
{
    const long long sideA = world.ownedForceValue(true);
    const long long sideB = world.ownedForceValue(false);
    SavedFieldCheck check(world, kFile, "the battle");
    check.require(world.totalValueA == sideA,
                  platform::format("has force value %1 for side A, whose units are worth %2", world.totalValueA, sideA));
    check.require(world.totalValueB == sideB,
                  platform::format("has force value %1 for side B, whose units are worth %2", world.totalValueB, sideB));
}

// The slow-tick rota passes from id to id and starts again at 1 after the last one given;
// a turn outside them would stop every unit's slow tick for good, so it starts again at 1.
void restartStrayedSlowTickRota(World& world)
{
    if (world.slowTickId < 1 || world.slowTickId > world.lastId)
        world.slowTickId = 1;
}

// The computer opponent's block follows the links, so a file saved before it was kept
// ends there and still loads: the dismount range is then drawn again as the set-up drew it
// (with none the computer's carried teams would never dismount at contact); both timers
// stay at their reset value of 0.
void readComputerOpponentState(World& world, platform::BinaryReader& in)
{
    if (in.atEnd()) {
        if (world.computerOpponent)
            world.aiDismountRange = world.drawAiDismountRange();
        return;
    }
    computerOpponentFields(in, world);
    requireComplete(in, kFile);
    SavedFieldCheck check(world, kFile, "the computer opponent");
    computerOpponentFields(check, world);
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

// The nodes of a path the search found: on the map, each one step from the one before. The
// cell the path steers to is the cell the search started from, a step before the first node,
// until the walk along it takes its first node; from then on it is the node reached.
void checkPathNodes(const World& world, int slot)
{
    const auto s = static_cast<std::size_t>(slot);
    const std::vector<std::int32_t>& nodes = world.pathNodes[s];
    for (std::size_t node = 0; node < nodes.size(); node += 2) {
        requireOnMap(world, nodes[node], nodes[node + 1], kFile, "a path node");
        if (node > 0 && cellsApart(nodes[node - 2], nodes[node - 1], nodes[node], nodes[node + 1]) != 1)
            savedBattleFault(kFile, platform::format("path %1 steps from (%2, %3) to (%4, %5), not a cell next to it",
                                                     slot, nodes[node - 2], nodes[node - 1], nodes[node],
                                                     nodes[node + 1]));
    }
    if (nodes.empty())
        return;
    const int index = world.pathNodeIndex[s];
    const int column = world.pathNodeX(slot, index);
    const int row = world.pathNodeY(slot, index);
    const int targetColumn = world.pathTargetX[s];
    const int targetRow = world.pathTargetY[s];
    const bool steers = index == 0 ? cellsApart(targetColumn, targetRow, column, row) == 1
                                   : targetColumn == column && targetRow == row;
    if (!steers)
        savedBattleFault(kFile, platform::format("path %1 at node %2 (%3, %4) steers to (%5, %6)", slot, index, column,
                                                 row, targetColumn, targetRow));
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
        checkPathNodes(world, slot);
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
void readLog(const World& world, platform::BinaryReader& in, std::array<LogLine, N>& log)
{
    const int count = readCount(in, kFile, "message lines", recordSize<LogLine>(), static_cast<int>(N));
    for (int i = 0; i < count; ++i) {
        LogLine& line = log[static_cast<std::size_t>(i)];
        line.fields(in);
        requireComplete(in, kFile);
        checkSavedFields(world, kFile, "a message line", line);
    }
}

// ---- Block 12: the battle objects -------------------------------------------------

// A list's record, held by value or by its owner.
template <class Record>
Record& recordOf(Record& record)
{
    return record;
}

template <class Record>
Record& recordOf(std::unique_ptr<Record>& record)
{
    return *record;
}

// A counted list of records, each written by its field list.
template <class Container>
void writeRecords(platform::BinaryWriter& out, Container& objects)
{
    out.write(static_cast<std::int32_t>(objects.size()));
    for (auto& object : objects)
        recordOf(object).fields(out);
}

// A counted list of objects that write their own records.
template <class Container>
void writeSavedObjects(platform::BinaryWriter& out, Container& objects)
{
    out.write(static_cast<std::int32_t>(objects.size()));
    for (auto& object : objects)
        object->save(out);
}

// Bytes a blank object's own record takes: the least one of them can take in a file.
template <class Object>
std::size_t blankRecordSize()
{
    platform::BinaryWriter blank;
    Object().save(blank);
    return blank.size();
}

// Reads a counted list of objects that read their own records (at most most of them).
template <class Object, class Container>
void readLoadedObjects(platform::BinaryReader& in, World& world, const std::string& what, std::size_t smallest,
                       int most, Container& objects)
{
    const int count = readCount(in, kFile, what, smallest, most);
    for (int i = 0; i < count; ++i)
        objects.push_back(Object::load(in, world));
}

// Reads a counted list of records of a default-constructible type; each is held to its
// field list (what each field may hold, named as one record of the list) and handed over
// by accept.
template <class Record, class Accept>
void readRecords(platform::BinaryReader& in, const World& world, const std::string& what, const std::string& record,
                 Accept&& accept)
{
    const int count = readCount(in, kFile, what, recordSize<Record>());
    for (int i = 0; i < count; ++i) {
        auto object = std::make_unique<Record>();
        object->fields(in);
        requireComplete(in, kFile);
        checkSavedFields(world, kFile, record, *object);
        accept(std::move(object));
    }
}

void requireListedKind(const CellEffect& effect, int kind)
{
    if (effect.kind != kind)
        savedBattleFault(kFile, platform::format("a cell effect of kind %1 is listed with kind %2", effect.kind, kind));
}

// Each unit on the map stands in its cell.
void readUnits(platform::BinaryReader& in, World& world)
{
    const int count = readCount(in, kFile, "units", blankRecordSize<Unit>());
    IdPlaces unitPlaces(world.lastId);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Unit> unit = Unit::load(world, in, unitPlaces);
        if (unit->standsOnMap())
            world.cells[unit->cellY][unit->cellX].occupant = unit.get();
        world.holdPathSlot(unitPathSlot(world, unit->id));
        world.units.push_back(std::move(unit));
    }
}

void readReferencePoints(platform::BinaryReader& in, World& world, std::vector<TargetReferencePoint>& points)
{
    readRecords<TargetReferencePoint>(in, world, "reference points", "a reference point",
                                      [&](std::unique_ptr<TargetReferencePoint> point) { points.push_back(*point); });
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
    writeSavedObjects(out, world.units);
    writeRecords(out, world.fireCells);
    writeRecords(out, world.flares);
    writeRecords(out, world.fireMissions);
    writeRecords(out, world.aiFireMissions);
    writeRecords(out, world.artilleryWarnings);
    writeRecords(out, world.mapPings);
    writeSavedObjects(out, world.aircraft);
    writeRecords(out, world.flights);
    writeRecords(out, world.formations);
    writeRecords(out, world.obstacles);
    writeRecords(out, world.artilleryShells);
    writeRecords(out, world.smokeCells);
    writeRecords(out, world.projectiles);
    writeRecords(out, world.trpsA);
    writeRecords(out, world.trpsB);
    writeRecords(out, world.trpsAltA);
    writeRecords(out, world.trpsAltB);
    writeRecords(out, world.spriteEffects);
    writeRecords(out, world.particles);
    writeRecords(out, world.smokePlumes);
    writeRecords(out, world.craters);
    out.write(static_cast<std::int32_t>(world.debugLines.size()));
    writeUnitIds(out, world.coverUnits);
    writeUnitIds(out, world.orderOfBattleShown);
    writeRecords(out, world.lightingHistory);
}

void readObjects(World& world, platform::BinaryReader& in)
{
    readRecords<CellEffect>(in, world, "contamination cells", "a contamination cell",
                            [&](std::unique_ptr<CellEffect> effect) {
                                requireListedKind(*effect, CELLEFFECT_CONTAMINATION);
                                effect->restoreSprites(world);
                                world.cells[effect->cellY][effect->cellX].contamination = effect.get();
                                world.addContaminationCell(std::move(effect));
                            });
    readUnits(in, world);
    readRecords<CellEffect>(in, world, "fire cells", "a fire cell", [&](std::unique_ptr<CellEffect> effect) {
        requireListedKind(*effect, CELLEFFECT_FIRE);
        effect->restoreSprites(world);
        world.cells[effect->cellY][effect->cellX].fire = effect.get();
        world.addFireCell(std::move(effect));
    });
    readRecords<Flare>(in, world, "flares", "a flare",
                       [&](std::unique_ptr<Flare> flare) { world.flares.push_back(std::move(flare)); });
    readRecords<FireMission>(in, world, "fire missions", "a fire mission", [&](std::unique_ptr<FireMission> mission) {
        world.fireMissions.push_back(std::move(mission));
    });
    readRecords<FireMission>(in, world, "fire missions", "a fire mission", [&](std::unique_ptr<FireMission> mission) {
        world.aiFireMissions.push_back(std::move(mission));
    });
    readRecords<ArtilleryWarning>(in, world, "warnings", "a warning", [&](std::unique_ptr<ArtilleryWarning> warning) {
        world.artilleryWarnings.push_back(std::move(warning));
    });
    readRecords<MapPing>(in, world, "map pings", "a map ping",
                         [&](std::unique_ptr<MapPing> ping) { world.mapPings.push_back(std::move(ping)); });
    readLoadedObjects<Aircraft>(in, world, "aircraft", blankRecordSize<Aircraft>(), MAX_AIRCRAFT, world.aircraft);
    readRecords<Flight>(in, world, "flights", "a flight", [&](std::unique_ptr<Flight> flight) {
        if (world.flights.size() >= static_cast<std::size_t>(MAX_FLIGHTS))
            savedBattleFault(kFile, "more flights than a battle holds");
        world.flights.push_back(std::move(flight));
    });
    readLoadedObjects<Formation>(in, world, "formations", recordSize<Formation>(), std::numeric_limits<int>::max(),
                                 world.formations);
    readRecords<Obstacle>(in, world, "obstacles", "an obstacle", [&](std::unique_ptr<Obstacle> obstacle) {
        obstacle->takeNameFromType();
        world.cells[obstacle->cellY][obstacle->cellX].obstacle = obstacle.get();
        world.addObstacle(std::move(obstacle));
    });
    readRecords<ArtilleryShell>(in, world, "shells", "a shell", [&](std::unique_ptr<ArtilleryShell> shell) {
        world.addArtilleryShell(std::move(shell));
    });
    readRecords<CellEffect>(in, world, "smoke cells", "a smoke cell", [&](std::unique_ptr<CellEffect> effect) {
        requireListedKind(*effect, CELLEFFECT_SMOKE);
        effect->restoreSprites(world);
        world.cells[effect->cellY][effect->cellX].smoke = effect.get();
        noteCellSmoke(world, effect->cellX, effect->cellY);
        world.addSmokeCell(std::move(effect));
    });
    readRecords<Projectile>(in, world, "projectiles", "a projectile", [&](std::unique_ptr<Projectile> projectile) {
        projectile->restoreSprite(world);
        world.addProjectile(std::move(projectile));
    });
    readReferencePoints(in, world, world.trpsA);
    readReferencePoints(in, world, world.trpsB);
    readReferencePoints(in, world, world.trpsAltA);
    readReferencePoints(in, world, world.trpsAltB);
    readRecords<SpriteEffect>(in, world, "sprite effects", "a sprite effect", [&](std::unique_ptr<SpriteEffect> effect) {
        world.addSpriteEffectToList(std::move(effect));
    });
    readRecords<Particle>(in, world, "particles", "a particle",
                          [&](std::unique_ptr<Particle> particle) { world.addParticleToList(std::move(particle)); });
    readRecords<SmokePlume>(in, world, "smoke plumes", "a smoke plume", [&](std::unique_ptr<SmokePlume> plume) {
        plume->restoreSprites(world);
        world.addSmokePlumeToList(std::move(plume));
    });
    readRecords<Crater>(in, world, "craters", "a crater",
                        [&](std::unique_ptr<Crater> crater) { world.addCraterToList(std::move(crater)); });
    readCount(in, kFile, "debug lines", 0);  // never restored
    readUnitIds(in, world, world.coverUnits);
    readUnitIds(in, world, world.orderOfBattleShown);
    readRecords<LightingSnapshot>(in, world, "lighting snapshots", "a lighting snapshot",
                                  [&](std::unique_ptr<LightingSnapshot> snapshot) {
                                      addLightingSnapshot(world, snapshot->battleTime, snapshot->red, snapshot->green,
                                                          snapshot->blue);
                                  });
}

// The layers are stored as they stand; they must agree with the map and with what holds
// the cells, read with the objects. The terrain's are held to the map's terrain, as the
// set-up marked them, and refused where they differ: each side's layers are held to them
// in turn. The sides' are not rebuilt from the units instead: a side's bytes for an
// enemy's cells hold whether the enemy was seen at the last write over each (as it took
// the cell, at its slow tick's re-mark, at a reveal, as a path search closed its cell
// again), and a rebuild would keep a second copy of each of those writers' rules.
void checkOccupancyLayers(const World& world)
{
    findOccupancyBreaches(
        world, [](const OccupancyBreach& breach) { savedBattleFault(kFile, occupancyBreachText(breach)); });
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
        checkSavedFields(world, kFile, "a battle-group plan", plan);
    }
    nameCounterFields(in, world);
    readPathBuffers(world, in);
    clockAndStockFields(in, world);
    requireComplete(in, kFile);
    readRoster(world, in, world.rosterA);
    readRoster(world, in, world.rosterB);
    readAirRoster(world, in, world.airRosterA);
    readAirRoster(world, in, world.airRosterB);
    readLog(world, in, world.shortLog);
    readLog(world, in, world.longLog);
    in.readString(world.statusLine);
    counterFields(in, world);
    requireComplete(in, kFile);
    checkWorldFields(world);
    readObjects(world, in);
    checkOccupancyLayers(world);
    checkIdsGiven(world);
    checkForceValues(world);
    restartStrayedSlowTickRota(world);
    readLinks(world, in);
    readComputerOpponentState(world, in);
    if (!in.atEnd())
        savedBattleFault(kFile, "it goes on past its last record");
}
