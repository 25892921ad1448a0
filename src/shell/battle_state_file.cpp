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
#include "shell/saved_data_fingerprint.h"
#include "shell/saved_field_check.h"
#include "shell/saved_path_buffers.h"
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
    requireComplete(in, kFile, "the computer opponent");
    SavedFieldCheck check(world, kFile, "the computer opponent");
    computerOpponentFields(check, world);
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

// The records fill the roster of the side ("side A") from entry 0 on.
void readRoster(World& world, platform::BinaryReader& in, Roster& roster, const std::string& side)
{
    const int count =
        readCount(in, kFile, side + "'s roster formations", recordSize<RosterFormation>() + 4, ROSTER_SIZE);
    for (int i = 0; i < count; ++i)
        roster[static_cast<std::size_t>(i)] =
            RosterFormation::load(in, world, recordInList(side, "roster formation", i + 1));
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

// Each entry of the side's air roster names a flight template.
void readAirRoster(World& world, platform::BinaryReader& in, std::array<int, 50>& roster, const std::string& side)
{
    const std::string rosterName = side + "'s air roster";
    const int count =
        readCountOfFixedRecords(in, kFile, "the flights of " + rosterName, 4,
                                [&rosterName](int place) { return recordWithin("flight", place, rosterName); },
                                static_cast<int>(roster.size()));
    for (int i = 0; i < count; ++i) {
        int& entry = roster[static_cast<std::size_t>(i)];
        in.read(entry);
        const std::string name = recordWithin("flight", i + 1, rosterName);
        requireComplete(in, kFile, name);
        SavedFieldCheck check(world, kFile, name);
        check.field(entry, "flight template", isFlightTemplateId);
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

// The lines of a message log, named ("the short message log").
template <std::size_t N>
void readLog(const World& world, platform::BinaryReader& in, std::array<LogLine, N>& log, const std::string& logName)
{
    const int count = readCount(in, kFile, "the lines of " + logName, recordSize<LogLine>(), static_cast<int>(N));
    for (int i = 0; i < count; ++i) {
        LogLine& line = log[static_cast<std::size_t>(i)];
        line.fields(in);
        const std::string name = recordWithin("line", i + 1, logName);
        requireComplete(in, kFile, name);
        checkSavedFields(world, kFile, name, line);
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

// A list of records the file holds, as a refusal names it and each record of it: its
// owner's records ("side A's reference points"), and one by its place there ("side A's 3rd
// reference point"). The lists the file holds once are the file's own.
struct SavedList {
    std::string owner;
    std::string kind;   // one record: "reference point"
    std::string kinds;  // "reference points"

    std::string name() const { return owner + "'s " + kinds; }
    std::string record(int place) const { return recordInList(owner, kind, place); }
};

SavedList fileList(const std::string& kind, const std::string& kinds) { return {"the file", kind, kinds}; }

// Reads a counted list of objects that read their own records, each naming itself by its
// place in the file (at most most of them).
template <class Object, class Container>
void readLoadedObjects(platform::BinaryReader& in, World& world, const SavedList& list, std::size_t smallest, int most,
                       Container& objects)
{
    const int count = readCount(in, kFile, list.name(), smallest, most);
    for (int i = 0; i < count; ++i)
        objects.push_back(Object::load(in, world));
}

// Reads a counted list of records of a default-constructible type; each is held to its
// field list (what each field may hold, named as its record of the list) and handed over
// by accept, with its name where accept has rules of its own. Records without a text are
// all of one size, so a file that ends among them is told by the record it ends in.
template <class Record, class Accept>
void readRecords(platform::BinaryReader& in, const World& world, const SavedList& list, Accept&& accept)
{
    const int count =
        holdsText<Record>()
            ? readCount(in, kFile, list.name(), recordSize<Record>())
            : readCountOfFixedRecords(in, kFile, list.name(), recordSize<Record>(),
                                      [&list](int place) { return list.record(place); });
    for (int i = 0; i < count; ++i) {
        auto object = std::make_unique<Record>();
        object->fields(in);
        const std::string name = list.record(i + 1);
        requireComplete(in, kFile, name);
        checkSavedFields(world, kFile, name, *object);
        if constexpr (requires { accept(std::move(object), name); })
            accept(std::move(object), name);
        else
            accept(std::move(object));
    }
}

void requireListedKind(const CellEffect& effect, int kind, const std::string& name)
{
    if (effect.kind != kind)
        savedBattleFault(kFile,
                         platform::format("%1 has kind %2, where its list holds kind %3", name, effect.kind, kind));
}

// Each unit on the map stands in its cell.
void readUnits(platform::BinaryReader& in, World& world)
{
    const int count = readCount(in, kFile, fileList("unit", "units").name(), blankRecordSize<Unit>());
    IdPlaces unitPlaces(world.lastId);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Unit> unit = Unit::load(world, in, unitPlaces);
        if (unit->standsOnMap())
            world.cells[unit->cellY][unit->cellX].occupant = unit.get();
        world.holdPathSlot(unitPathSlot(world, unit->id));
        world.units.push_back(std::move(unit));
    }
}

// A side's reference points for fire ("reference point") or for mines ("mine point").
void readReferencePoints(platform::BinaryReader& in, World& world, std::vector<TargetReferencePoint>& points,
                         const SavedList& list)
{
    readRecords<TargetReferencePoint>(in, world, list,
                                      [&](std::unique_ptr<TargetReferencePoint> point) { points.push_back(*point); });
}

void writeUnitIds(platform::BinaryWriter& out, const std::list<Unit*>& units)
{
    out.write(static_cast<std::int32_t>(units.size()));
    for (const Unit* unit : units)
        out.write(unit->id);
}

// The units of a list by their ids, the list named in the plural ("the units listed in
// cover") and each entry by its place in it ("the 2nd unit listed in cover").
void readUnitIds(platform::BinaryReader& in, World& world, std::list<Unit*>& units, const std::string& list,
                 const std::string& entryAfterPlace)
{
    const int count = readCountOfFixedRecords(in, kFile, list, 4, [&entryAfterPlace](int place) {
        return platform::format("the %1 %2", ordinal(place), entryAfterPlace);
    });
    for (int i = 0; i < count; ++i) {
        const int id = in.readOr<std::int32_t>(0);
        if (Unit* unit = world.unitAt(id))
            units.push_back(unit);
    }
    requireCompleteParts(in, kFile, list);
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
    readRecords<CellEffect>(in, world, fileList("contamination cell", "contamination cells"),
                            [&](std::unique_ptr<CellEffect> effect, const std::string& name) {
                                requireListedKind(*effect, CELLEFFECT_CONTAMINATION, name);
                                effect->restoreSprites(world);
                                world.cells[effect->cellY][effect->cellX].contamination = effect.get();
                                world.addContaminationCell(std::move(effect));
                            });
    readUnits(in, world);
    checkPathsOfNoUnit(world);
    readRecords<CellEffect>(in, world, fileList("fire cell", "fire cells"),
                            [&](std::unique_ptr<CellEffect> effect, const std::string& name) {
                                requireListedKind(*effect, CELLEFFECT_FIRE, name);
                                effect->restoreSprites(world);
                                world.cells[effect->cellY][effect->cellX].fire = effect.get();
                                world.addFireCell(std::move(effect));
                            });
    readRecords<Flare>(in, world, fileList("flare", "flares"),
                       [&](std::unique_ptr<Flare> flare) { world.flares.push_back(std::move(flare)); });
    readRecords<FireMission>(in, world, SavedList{"the player", "fire mission", "fire missions"},
                             [&](std::unique_ptr<FireMission> mission) {
                                 world.fireMissions.push_back(std::move(mission));
                             });
    readRecords<FireMission>(in, world, SavedList{"the computer", "fire mission", "fire missions"},
                             [&](std::unique_ptr<FireMission> mission) {
                                 world.aiFireMissions.push_back(std::move(mission));
                             });
    readRecords<ArtilleryWarning>(in, world, fileList("warning", "warnings"),
                                  [&](std::unique_ptr<ArtilleryWarning> warning) {
                                      world.artilleryWarnings.push_back(std::move(warning));
                                  });
    readRecords<MapPing>(in, world, fileList("map ping", "map pings"),
                         [&](std::unique_ptr<MapPing> ping) { world.mapPings.push_back(std::move(ping)); });
    readLoadedObjects<Aircraft>(in, world, fileList("aircraft", "aircraft"), blankRecordSize<Aircraft>(), MAX_AIRCRAFT,
                                world.aircraft);
    readRecords<Flight>(in, world, fileList("flight", "flights"),
                        [&](std::unique_ptr<Flight> flight, const std::string& name) {
                            if (world.flights.size() >= static_cast<std::size_t>(MAX_FLIGHTS))
                                savedBattleFault(kFile, platform::format("%1 is past the %2 flights a battle holds",
                                                                         name, MAX_FLIGHTS));
                            world.flights.push_back(std::move(flight));
                        });
    readLoadedObjects<Formation>(in, world, fileList("formation", "formations"), recordSize<Formation>(),
                                 std::numeric_limits<int>::max(), world.formations);
    readRecords<Obstacle>(in, world, fileList("obstacle", "obstacles"), [&](std::unique_ptr<Obstacle> obstacle) {
        obstacle->takeNameFromType();
        world.cells[obstacle->cellY][obstacle->cellX].obstacle = obstacle.get();
        world.addObstacle(std::move(obstacle));
    });
    readRecords<ArtilleryShell>(in, world, fileList("shell", "shells"), [&](std::unique_ptr<ArtilleryShell> shell) {
        world.addArtilleryShell(std::move(shell));
    });
    readRecords<CellEffect>(in, world, fileList("smoke cell", "smoke cells"),
                            [&](std::unique_ptr<CellEffect> effect, const std::string& name) {
                                requireListedKind(*effect, CELLEFFECT_SMOKE, name);
                                effect->restoreSprites(world);
                                world.cells[effect->cellY][effect->cellX].smoke = effect.get();
                                noteCellSmoke(world, effect->cellX, effect->cellY);
                                world.addSmokeCell(std::move(effect));
                            });
    readRecords<Projectile>(in, world, fileList("projectile", "projectiles"),
                            [&](std::unique_ptr<Projectile> projectile) {
                                projectile->restoreSprite(world);
                                world.addProjectile(std::move(projectile));
                            });
    readReferencePoints(in, world, world.trpsA, SavedList{"side A", "reference point", "reference points"});
    readReferencePoints(in, world, world.trpsB, SavedList{"side B", "reference point", "reference points"});
    readReferencePoints(in, world, world.trpsAltA, SavedList{"side A", "mine point", "mine points"});
    readReferencePoints(in, world, world.trpsAltB, SavedList{"side B", "mine point", "mine points"});
    readRecords<SpriteEffect>(in, world, fileList("sprite effect", "sprite effects"),
                              [&](std::unique_ptr<SpriteEffect> effect) {
                                  world.addSpriteEffectToList(std::move(effect));
                              });
    readRecords<Particle>(in, world, fileList("particle", "particles"),
                          [&](std::unique_ptr<Particle> particle) { world.addParticleToList(std::move(particle)); });
    readRecords<SmokePlume>(in, world, fileList("smoke plume", "smoke plumes"), [&](std::unique_ptr<SmokePlume> plume) {
        plume->restoreSprites(world);
        world.addSmokePlumeToList(std::move(plume));
    });
    readRecords<Crater>(in, world, fileList("crater", "craters"),
                        [&](std::unique_ptr<Crater> crater) { world.addCraterToList(std::move(crater)); });
    readCount(in, kFile, fileList("debug line", "debug lines").name(), 0);  // never restored
    readUnitIds(in, world, world.coverUnits, "the units listed in cover", "unit listed in cover");
    readUnitIds(in, world, world.orderOfBattleShown, "the units the order-of-battle panel shows",
                "unit the order-of-battle panel shows");
    readRecords<LightingSnapshot>(in, world, fileList("lighting snapshot", "lighting snapshots"),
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

// Ids that no object has leave the link empty. A record's links are named through it: a
// unit or aircraft by its id, which stands by now, the others by their place in the file.
void readLinks(World& world, platform::BinaryReader& in)
{
    auto nextId = [&in] { return in.readOr<std::int32_t>(0); };
    for (std::size_t i = 0; i < world.units.size(); ++i) {
        Unit& unit = *world.units[i];
        unit.loadLinks(world, in, savedRecordName(world, "unit", unit.id, static_cast<int>(i) + 1));
    }
    for (std::size_t i = 0; i < world.aircraft.size(); ++i) {
        Aircraft& plane = *world.aircraft[i];
        plane.loadTargetIds(in, world, savedRecordName(world, "aircraft", plane.id, static_cast<int>(i) + 1));
    }
    for (std::size_t i = 0; i < world.flights.size(); ++i)
        world.flights[i]->loadAircraftIds(in, world, recordInFile("flight", static_cast<int>(i) + 1));
    for (std::size_t i = 0; i < world.formations.size(); ++i)
        world.formations[i]->loadMembers(in, world, recordInFile("formation", static_cast<int>(i) + 1));
    int place = 0;
    for (auto& projectile : world.projectiles) {
        projectile->firerUnit = world.unitAt(nextId());
        projectile->targetUnit = world.unitAt(nextId());
        projectile->firerAircraft = world.aircraftAt(nextId());
        projectile->targetAircraft = world.aircraftAt(nextId());
        requireCompleteParts(in, kFile, recordInFile("projectile", ++place) + "'s links");
    }
}

}  // namespace

void writeBattleState(World& world, platform::BinaryWriter& out, const OtherFileChecks& others)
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
    writeDataFingerprint(out, loadedDataFingerprint(world), others);
}

void readBattleState(World& world, platform::BinaryReader& in)
{
    std::int32_t mode = 0;
    in.read(mode);
    requireComplete(in, kFile, "the battle's game mode");
    if (mode != GAMEMODE_BATTLE && mode != GAMEMODE_DEPLOYMENT)
        savedBattleFault(kFile, platform::format("the battle has game mode %1", mode));
    world.mode = mode;
    cellLayerFields(in, world);
    requireCompleteParts(in, kFile, "the battle's cell layers");
    int planPlace = 0;
    for (BattleGroupPlan& plan : world.aiPlans) {
        plan.fields(in);
        const std::string planName = recordInFile("battle-group plan", ++planPlace);
        requireComplete(in, kFile, planName);
        checkSavedFields(world, kFile, planName, plan);
    }
    nameCounterFields(in, world);
    requireCompleteParts(in, kFile, "the battle's name counters");
    readPathBuffers(world, in);
    clockAndStockFields(in, world);
    requireCompleteParts(in, kFile, "the battle's clocks and stocks");
    readRoster(world, in, world.rosterA, "side A");
    readRoster(world, in, world.rosterB, "side B");
    readAirRoster(world, in, world.airRosterA, "side A");
    readAirRoster(world, in, world.airRosterB, "side B");
    readLog(world, in, world.shortLog, "the short message log");
    readLog(world, in, world.longLog, "the long message log");
    in.readString(world.statusLine);
    requireComplete(in, kFile, "the battle's status line");
    counterFields(in, world);
    requireCompleteParts(in, kFile, "the battle's counters");
    checkWorldFields(world);
    readObjects(world, in);
    checkOccupancyLayers(world);
    checkIdsGiven(world);
    checkForceValues(world);
    restartStrayedSlowTickRota(world);
    readLinks(world, in);
    readComputerOpponentState(world, in);
    readDataFingerprint(in);
    if (!in.atEnd())
        savedBattleFault(kFile, "it goes on past its last record");
}
