// The saved battle's three files: their layouts, the resumed battle equal to the saved one, and damaged files refused or made safe.
#include "large_battle.h"

#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "formations/battle_group_plan.h"
#include "formations/formation.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "formations/roster_formation.h"
#include "menus/default_scenario.h"
#include "menus/main_menu.h"
#include "menus/lighting_history.h"
#include "menus/replay_recorder.h"
#include "platform/binary_io.h"
#include "platform/clock.h"
#include "platform/content_hash.h"
#include "platform/file_transaction.h"
#include "platform/text.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/debug_line.h"
#include "screen/flare.h"
#include "screen/map_ping.h"
#include "screen/particle.h"
#include "screen/smoke_plume.h"
#include "screen/sprite_effect.h"
#include "shell/battle_state_file.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/sample_battle.h"
#include "shell/saved_battle.h"
#include "shell/saved_battle_io.h"
#include "shell/saved_data_fingerprint.h"
#include "shell/saved_field_check.h"
#include "shell/world_geometry.h"
#include "simulation/battle_result.h"
#include "simulation/damage.h"
#include "simulation/morale.h"
#include "simulation/objective.h"
#include "simulation/obstacle.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "simulation/unit_swing.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/occupancy_rules.h"
#include "terrain/terrain_type_table.h"
#include "terrainsets/season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <regex>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kCellLayerBytes = 23;
constexpr std::size_t kPlanBlockBytes = 111190;
constexpr std::size_t kClockBlockBytes = 1972;
constexpr std::size_t kPathSlotBytes = 20;
// The computer opponent's dismount range and two illumination timers close the records,
// before the fingerprint of the data the battle was made with.
constexpr std::size_t kComputerOpponentBytes = 12;

std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

void putInt32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

// Where battle.sav's last record ends: before the fingerprint of the data it was made with.
std::size_t endOfRecords(const std::vector<std::uint8_t>& state)
{
    return state.size() - dataFingerprintSize(platform::BinaryReader(state));
}

// The bytes of one objective record: cell, number and radius, owner and changed-hands bytes, the name, the owner history.
std::size_t objectiveBytes(const Objective& objective)
{
    return 16 + 2 + 4 + objective.name.size() + 4 + 2 * objective.ownerHistory.size();
}

// Offset of block 7 (the rosters) in battle.sav of a new battle, whose path slots hold
// no path.
std::size_t rosterBlockOffset(const World& world)
{
    const std::size_t cells = static_cast<std::size_t>(world.mapWidth) * world.mapHeight;
    return 4 + kCellLayerBytes * cells + kPlanBlockBytes + 16 +
           (static_cast<std::size_t>(world.pathSlotCount) + 1) * kPathSlotBytes + 8 + kClockBlockBytes;
}

// The placed companies have left the rosters; one put back is saved with the battle.
void putBackARosterFormation(World& world)
{
    for (std::size_t id = 1; id < world.formationTemplates.size() && !world.rosterA[0]; ++id) {
        if (world.formationTemplates[id])
            world.rosterA[0] = std::make_unique<RosterFormation>(world, static_cast<int>(id), SIDE_A);
    }
}

// What reading battle.sav refuses the bytes with (the record and what in it may not stand),
// or "" when it takes them. The World holds the map's grid and path buffers of the battle
// saved; what the read put in it is cleared for the next read.
std::string battleStateRefusal(World& world, const std::vector<std::uint8_t>& bytes)
{
    std::string what;
    platform::BinaryReader reader(bytes);
    try {
        readBattleState(world, reader);
    } catch (const SavedBattleError& error) {
        what = error.what;
    }
    world.clearBattleEntities();
    for (auto& entry : world.rosterA)
        entry.reset();
    for (auto& entry : world.rosterB)
        entry.reset();
    world.shortLog.fill(LogLine{});
    world.longLog.fill(LogLine{});
    return what;
}

// A file cut short, or a count that runs past its end or below none, is refused naming the
// record it falls in: one by its kind and place ("the file's 3rd formation", "side A's 1st
// roster formation", "the 2nd line of the short message log", "the 1st unit listed in
// cover", "node 2 of path slot 685"), a unit or aircraft by its id, a part of a record
// through it ("unit 12's links"), a list by its owner ("the file's units", "the lines of the
// long message log"), a block of the battle's own ("the battle's cell layers"), the scenario
// or the map, a path by its slot (the units come after the paths); never the file alone ("it
// ends early").
bool namesTheRecordCut(const std::string& what)
{
    static const std::regex told(
        "(the file's |the \\d+(st|nd|rd|th) \\w+ of |(unit|aircraft) \\d+|side [AB]'s |the (player|computer)'s |"
        "the battle's |the scenario|the map's |the computer opponent|path slot \\d+|node \\d+ of path slot \\d+|"
        "the \\d+(st|nd|rd|th) unit (listed in cover|the order-of-battle panel shows)|"
        "the (lines|flights) of |the units ).*"
        "( ends early| end early| run past the file's end| number -?\\d+, which cannot be)");
    return std::regex_match(what, told);
}

// What "Resume Battle" says the player can do about a damaged file.
const std::string kKeptTillANewSave =
    " The files are kept as they are; start a new battle to play on, and its save replaces them.";

// What "Resume Battle" tells of a damaged file, without the words around it: "the file's
// 2nd objective ends early"; "" for any other notice.
std::string toldOf(const std::string& menuNotice)
{
    const std::string told = "The saved battle cannot be resumed: ";
    const std::string damaged = " is damaged: ";
    const std::size_t at = menuNotice.find(damaged);
    if (!menuNotice.starts_with(told) || at == std::string::npos || !menuNotice.ends_with("." + kKeptTillANewSave))
        return "";
    const std::size_t from = at + damaged.size();
    return menuNotice.substr(from, menuNotice.size() - from - 1 - kKeptTillANewSave.size());
}

// Whether a notice gives the verdict on the file ("battle.sav is damaged: ") and then the
// reason: files read with the data they were made with are damaged, whatever rule refused
// them, never told as data that changed.
testing::AssertionResult toldDamaged(const std::string& notice, const std::string& file, const std::string& reason)
{
    const std::string verdict = file + " is damaged: ";
    const std::size_t at = notice.find(verdict);
    if (at == std::string::npos)
        return testing::AssertionFailure() << "no \"" << verdict << "\" in: " << notice;
    if (notice.find(reason, at + verdict.size()) == std::string::npos)
        return testing::AssertionFailure() << "no \"" << reason << "\" after the verdict in: " << notice;
    return testing::AssertionSuccess();
}

template <class Record>
std::vector<std::uint8_t> fieldBytes(Record& record)
{
    platform::BinaryWriter out;
    record.fields(out);
    return out.bytes();
}

template <class Object>
std::vector<std::uint8_t> savedBytes(Object& object)
{
    platform::BinaryWriter out;
    object.save(out);
    return out.bytes();
}

// Where a record's bytes, as its own writer gives them, lie in the file; npos unless they
// lie there once.
std::size_t placeInFile(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& record)
{
    const auto at = std::search(file.begin(), file.end(), record.begin(), record.end());
    if (at == file.end() || std::search(at + 1, file.end(), record.begin(), record.end()) != file.end())
        return std::string::npos;
    return static_cast<std::size_t>(at - file.begin());
}

// Something in every container and every block, and links between the objects.
void addOneOfEverything(World& world)
{
    auto addEffect = [&world](int col, int row, int kind) {
        auto effect = std::make_unique<CellEffect>(world, col, row, 0.5f, kind, SIDE_A);
        CellEffect* placed = effect.get();
        MapCell& cell = world.cells[row][col];
        if (kind == CELLEFFECT_SMOKE) {
            cell.smoke = placed;
            world.addSmokeCell(std::move(effect));
        } else if (kind == CELLEFFECT_FIRE) {
            cell.fire = placed;
            world.addFireCell(std::move(effect));
        } else {
            cell.contamination = placed;
            world.addContaminationCell(std::move(effect));
        }
    };
    addEffect(3, 4, CELLEFFECT_CONTAMINATION);
    addEffect(5, 4, CELLEFFECT_FIRE);
    addEffect(6, 4, CELLEFFECT_SMOKE);
    world.spawnFlare(100.0f, 200.0f, true, 0.0f);
    world.fireMissions.push_back(std::make_unique<FireMission>(2, 1, SIDE_A, -1, -1, 5, 5, ARTY_AMMO_HE, 1, FM_MODE_WHEN_READY));
    world.aiFireMissions.push_back(std::make_unique<FireMission>(3, 1, SIDE_B, 7, 7, 5, 5, ARTY_AMMO_DPICM, 2, FM_MODE_WHEN_READY));
    world.artilleryWarnings.push_back(std::make_unique<ArtilleryWarning>(7, 8, 2.5f));
    world.mapPings.push_back(std::make_unique<MapPing>(255, 0, 0, 3.0f, 4.0f));
    world.placeObstacle(OBSTACLE_WIRE, SIDE_A, 9, 9, false);
    world.placeObstacle(OBSTACLE_MINES, SIDE_B, 10, 9, true);
    world.addArtilleryShell(std::make_unique<ArtilleryShell>(true, false, 4, 10, 10, 500.0f, 500.0f, 3.0f, SIDE_B, &world));
    auto projectile = std::make_unique<Projectile>();
    projectile->x = 100.0f;
    projectile->y = 110.0f;
    projectile->ammunitionName = "HEAT";
    projectile->firerUnit = world.units.front().get();
    projectile->targetUnit = world.units.back().get();
    world.addProjectile(std::move(projectile));
    world.spawnSpriteEffect(5, 100.0f, 100.0f, 1.0f, 1.0f);
    world.spawnParticle(200.0f, 210.0f, 45.0f, 30.0f, 2);
    world.spawnSmokePlume(300.0f, 310.0f, 1.0f, 100.0f);
    world.spawnCrater(3, 3, 160.0f, 170.0f, 2.0f);
    world.debugLines.push_back(DebugLine{1.0f, 2.0f, 3.0f, 4.0f});
    world.addCoverUnit(world.units[1].get());
    world.orderOfBattleShown.push_back(world.units[2].get());
    addLightingSnapshot(world, 12.0f, 0.9f, 0.8f, 0.7f);
    // A replay snapshot: every objective, unit and aircraft carries a history.
    world.replayTimer = 0.0f;
    recordReplaySnapshot(world, 0.0f);
    world.units[0]->targetUnit = world.units[1].get();
    if (!world.aircraft.empty()) {
        world.units[0]->targetAircraft = world.aircraft[0].get();
        world.aircraft[0]->targetUnit = world.units[0].get();
    }
    // A road-march route as the search leaves it: each node next to the one before, the
    // route steering to its first node.
    world.pathStatus[PATH_SLOT_MARCH] = 1;
    world.pathLength[PATH_SLOT_MARCH] = 3;
    world.pathNodeIndex[PATH_SLOT_MARCH] = 1;
    world.pathTargetX[PATH_SLOT_MARCH] = 1;
    world.pathTargetY[PATH_SLOT_MARCH] = 2;
    world.pathNodes[PATH_SLOT_MARCH] = {1, 2, 2, 3, 3, 3};
    world.initAiPlans();
    world.postMessage("CONTACT", 2, 4, 5);
    world.setStatusLine("TIME: FAST");
}

// The first unit on the map that is a vehicle, or the first that is not.
Unit& firstOnMap(World& world, bool vehicle)
{
    for (const auto& unit : world.units) {
        if (unit->standsOnMap() && (unit->isVehicle != 0) == vehicle)
            return *unit;
    }
    throw std::logic_error(vehicle ? "no vehicle on the map" : "no team on the map");
}

// The unit moved along x from the centre of its cell toward the middle of the map, to
// stand `outside` world units outside its cell.
void standOutsideItsCell(const World& world, Unit& unit, float outside)
{
    unit.posX = unit.cellX < world.mapWidth / 2 ? static_cast<float>(cellCorner(unit.cellX + 1)) + outside
                                                : static_cast<float>(cellCorner(unit.cellX)) - outside;
}

// The vehicle left by its crew where it stands, by a rout: its cell stays closed in both
// sides' layers.
Unit& abandonFirstVehicle(World& world)
{
    Unit& hull = firstOnMap(world, true);
    hull.pendingMoraleState = MORALE_ROUTED;
    applyPendingMoraleState(world, hull);
    return hull;
}

constexpr float kHeadingNorth = 0.0f;

// The aircraft on its mission, come in over the cell on the heading given at the height
// its type flies at, as its arrival there leaves it.
void arriveOver(World& world, Aircraft& plane, int column, int row, float heading)
{
    plane.assignMission(column, row, column, row, column, row, column, row, column, row, heading, false, 0.0f,
                        world);
    plane.arrive(world);
    plane.updateAltitude(world, true, 0.0f);
}

// The seven byte layers, as the battle file stores them.
std::vector<std::vector<std::uint8_t>> byteLayerBytes(World& world)
{
    std::vector<std::vector<std::uint8_t>> bytes;
    for (const GridLayer<std::uint8_t>* layer : world.byteLayers())
        bytes.push_back(layer->elements());
    return bytes;
}

// The first unit of side A on the map, a vehicle or not.
Unit& firstOfSideA(World& world, bool vehicle)
{
    for (const auto& unit : world.units) {
        if (unit->side == SIDE_A && (unit->isVehicle != 0) == vehicle)
            return *unit;
    }
    throw std::logic_error("no such unit of side A");
}

// Open in every layer, so held by nothing.
bool isFreeCell(const World& world, int c, int r)
{
    return isOnMap(world, c, r) && world.cells[r][c].occupant == nullptr && world.occupiedA[c][r] == 0 &&
           world.blockedA[c][r] == 0 && world.occupiedB[c][r] == 0 && world.blockedB[c][r] == 0 &&
           world.occupiedAny[c][r] == 0 && world.blockedAny[c][r] == 0;
}

std::pair<int, int> freeCellOnTopEdge(const World& world)
{
    for (int c = 0; c < world.mapWidth; ++c) {
        if (isFreeCell(world, c, 0))
            return {c, 0};
    }
    throw std::logic_error("no free cell on the top edge");
}

std::pair<int, int> firstFreeCell(const World& world)
{
    for (int r = 0; r < world.mapHeight; ++r) {
        for (int c = 0; c < world.mapWidth; ++c) {
            if (isFreeCell(world, c, r))
                return {c, r};
        }
    }
    throw std::logic_error("no free cell");
}

// The first vehicle of side A on the map with a free cell next to it, and that cell.
std::tuple<Unit*, int, int> vehicleOfSideABesideAFreeCell(World& world)
{
    for (const auto& unit : world.units) {
        if (unit->side != SIDE_A || !unit->isVehicle)
            continue;
        for (int r = unit->cellY - 1; r <= unit->cellY + 1; ++r) {
            for (int c = unit->cellX - 1; c <= unit->cellX + 1; ++c) {
                if (isFreeCell(world, c, r))
                    return {unit.get(), c, r};
            }
        }
    }
    throw std::logic_error("no vehicle of side A beside a free cell");
}

void setCellBytes(GridLayer<std::uint8_t>& occupied, GridLayer<std::uint8_t>& blocked, std::pair<int, int> cell,
                  std::uint8_t value)
{
    occupied[cell.first][cell.second] = value;
    blocked[cell.first][cell.second] = value;
}

// The byte of one of the seven byte layers (in World::byteLayers' order) as battle.sav
// holds it: behind the game mode the cells row by row, each with the computer's four
// 2-byte costs and then the byte layers.
constexpr int kOccupiedAnyLayer = 5;
constexpr int kBlockedAnyLayer = 6;

std::size_t layerByteOffset(int mapWidth, std::pair<int, int> cell, int layer)
{
    const auto index = static_cast<std::size_t>(cell.second) * static_cast<std::size_t>(mapWidth) +
                       static_cast<std::size_t>(cell.first);
    return 4 + index * kCellLayerBytes + 8 + static_cast<std::size_t>(layer);
}

// A building put up on the first free cell, as the set-up would have marked it: closed to
// vehicles in the terrain's layer and both sides'.
std::pair<int, int> putUpABuilding(World& world)
{
    const auto [column, row] = firstFreeCell(world);
    world.cells[row][column].terrain = TERRAIN_BUILDING_FIRST;
    for (GridLayer<std::uint8_t>* blocked : {&world.blockedAny, &world.blockedA, &world.blockedB})
        (*blocked)[column][row] = 1;
    return {column, row};
}

// The cells left free: a unit on one of them is placed on a free cell elsewhere.
void vacate(World& world, const std::vector<std::pair<int, int>>& cells)
{
    const auto listed = [&cells](int c, int r) { return std::find(cells.begin(), cells.end(), std::pair{c, r}) != cells.end(); };
    for (const auto& unit : world.units) {
        if (!unit->standsOnMap() || !listed(unit->cellX, unit->cellY))
            continue;
        for (int index = 0; index < world.mapWidth * world.mapHeight; ++index) {
            const int c = index % world.mapWidth;
            const int r = index / world.mapWidth;
            if (isFreeCell(world, c, r) && !listed(c, r)) {
                world.placeUnitOnCell(*unit, c, r);
                break;
            }
        }
    }
}

// The unit placed next to the corner of the map, a step inward, and sent into the corner
// as its destination.
void sendIntoCorner(World& world, Unit& unit, int column, int row, int inward)
{
    vacate(world, {{column, row}, {column + inward, row + inward}});
    world.placeUnitOnCell(unit, column + inward, row + inward);
    driveIntoCellNextTo(world, unit, column, row);
    unit.destX = column;
    unit.destY = row;
}

void setHazard(Unit& unit, float penetration, float softDamage)
{
    unit.hazardPenetration = penetration;
    unit.hazardSoftDamage = softDamage;
}

class SavedBattle : public testing::Test {
protected:
    SampleBattle battle;
    World& world = battle.world;
};

TEST_F(SavedBattle, ANewBattleReachesDeploymentWithItsForcesPlaced)
{
    battle.setUpNewBattle(192, 96);
    EXPECT_EQ(world.mode, GAMEMODE_DEPLOYMENT);
    EXPECT_EQ(world.resumeBattle, 0);
    EXPECT_GT(world.unitCountA, 0);
    EXPECT_GT(world.unitCountB, 0);
    EXPECT_EQ(world.objectiveCount, 3);
    EXPECT_EQ(world.objectives.size(), 3u);
    EXPECT_EQ(static_cast<int>(world.trpsA.size()), world.artilleryAmmoA[14]);
    EXPECT_EQ(static_cast<int>(world.trpsB.size()), world.artilleryAmmoB[14]);
    EXPECT_EQ(world.lastId, static_cast<int>(world.units.size() + world.aircraft.size()));
    EXPECT_NE(world.terrainSprites[TERRAIN_BASE_FIRST_SLOT + 1], nullptr);
    EXPECT_GT(world.victoryPoolA, 0.0f);
    EXPECT_TRUE(world.shortLog[0].text.ends_with("ADVANCE: Capture and hold the objective locations"));
    for (const auto& unit : world.units) {
        if (unit->side == SIDE_A || unit->side == SIDE_B) {
            ASSERT_TRUE(isOnMap(world, unit->cellX, unit->cellY)) << unit->callsign;
            EXPECT_EQ(world.cells[unit->cellY][unit->cellX].occupant, unit.get()) << unit->callsign;
        }
    }
    // Side B's fire reference points stand on distinct cells inside the map.
    for (const TargetReferencePoint& point : world.trpsB) {
        EXPECT_TRUE(isOnMap(world, point.x, point.y));
        for (const TargetReferencePoint& other : world.trpsB)
            EXPECT_TRUE(&other == &point || other.x != point.x || other.y != point.y);
    }
}

TEST_F(SavedBattle, TheThreeFilesHaveTheirLayouts)
{
    battle.setUpNewBattle(192, 96);
    world.closeBattle();
    const auto map = readFileBytes(savedMapPath());
    const auto scenario = readFileBytes(savedScenarioPath());
    const auto state = readFileBytes(savedStatePath());
    // A save refused leaves no file: its bytes are not there to read.
    ASSERT_EQ(map.size(), 55304u);
    EXPECT_EQ(int32At(map, 0), 192);
    EXPECT_EQ(int32At(map, 4), 96);

    // The objectives are gone with the battle; resuming brings them back to measure.
    ASSERT_TRUE(battle.leaveAndResume());
    std::size_t objectives = 0;
    for (const auto& objective : world.objectives)
        objectives += objectiveBytes(*objective);
    ASSERT_EQ(scenario.size(), 237u + objectives);
    EXPECT_EQ(int32At(scenario, 12), 3);
    EXPECT_EQ(int32At(scenario, 16 + objectives + 33), SEASON_SUMMER);
    EXPECT_EQ(int32At(scenario, 16 + objectives + 45), 1);

    const std::size_t rosters = rosterBlockOffset(world);
    ASSERT_GE(state.size(), rosters + 4);
    EXPECT_EQ(int32At(state, 0), GAMEMODE_DEPLOYMENT);
    EXPECT_EQ(int32At(state, rosters - kClockBlockBytes - 8), world.pathSlotCount);
    EXPECT_EQ(int32At(state, rosters - kClockBlockBytes - 4), world.pathSearchMark);
    int formationsA = 0;
    for (const auto& entry : world.rosterA)
        formationsA += entry ? 1 : 0;
    EXPECT_EQ(int32At(state, rosters), formationsA);
}

TEST_F(SavedBattle, AResumedBattleEqualsTheSavedOne)
{
    battle.setUpNewBattle(48, 32);
    addOneOfEverything(world);
    const int units = static_cast<int>(world.units.size());
    const int aircraft = static_cast<int>(world.aircraft.size());
    ASSERT_TRUE(battle.leaveAndResume());
    const auto map = readFileBytes(savedMapPath());
    const auto scenario = readFileBytes(savedScenarioPath());
    const auto state = readFileBytes(savedStatePath());

    EXPECT_EQ(world.mode, GAMEMODE_DEPLOYMENT);
    ASSERT_EQ(static_cast<int>(world.units.size()), units);
    EXPECT_EQ(static_cast<int>(world.aircraft.size()), aircraft);
    EXPECT_TRUE(world.debugLines.empty());
    EXPECT_EQ(world.lightingHistory.size(), 2u);
    for (const auto& objective : world.objectives)
        EXPECT_EQ(objective->ownerHistory.size(), 1u) << objective->name;
    for (const auto& plane : world.aircraft)
        EXPECT_EQ(plane->replayTrack.size(), 1u);
    EXPECT_EQ(world.units[0]->replayTrack.size(), 1u);
    EXPECT_EQ(world.units[0]->targetUnit, world.units[1].get());
    ASSERT_FALSE(world.projectiles.empty());
    EXPECT_EQ(world.projectiles.front()->targetUnit, world.units.back().get());
    ASSERT_FALSE(world.contaminationCells.empty());
    EXPECT_EQ(world.cells[4][3].contamination, world.contaminationCells.front().get());
    ASSERT_NE(world.cells[9][9].obstacle, nullptr);
    EXPECT_EQ(world.cells[9][9].obstacle->name, "BARBED WIRE");
    ASSERT_NE(world.cells[9][10].obstacle, nullptr);
    EXPECT_EQ(world.cells[9][10].obstacle->name, "SCATTERABLE MINES");
    EXPECT_EQ(world.pathNodes[PATH_SLOT_MARCH], (std::vector<std::int32_t>{1, 2, 2, 3, 3, 3}));
    EXPECT_EQ(world.statusLine, "TIME: FAST");
    for (const auto& formation : world.formations) {
        for (const Unit* member : formation->members) {
            if (member) {
                EXPECT_EQ(member->formation, formation.get()) << member->callsign;
            }
        }
    }
    for (const auto& unit : world.units) {
        const bool onMap = unit->side == SIDE_A || unit->side == SIDE_B;
        EXPECT_EQ(world.cells[unit->cellY][unit->cellX].occupant == unit.get(), onMap) << unit->callsign;
    }
    for (const auto& flight : world.flights) {
        for (const Aircraft* plane : flight->aircraft)
            EXPECT_EQ(plane->flight, flight.get());
    }
    EXPECT_FALSE(world.orderOfBattleB.empty());

    // Saved again, the resumed battle gives the same bytes in every file: every field of
    // every block came back. Debug lines are never restored.
    world.debugLines.push_back(DebugLine{});
    ASSERT_TRUE(world.saveBattle());
    EXPECT_EQ(readFileBytes(savedMapPath()), map);
    EXPECT_EQ(readFileBytes(savedScenarioPath()), scenario);
    EXPECT_EQ(readFileBytes(savedStatePath()), state);
}

// A program started afresh resumes the computer's state as it was left: its carried teams
// go on dismounting at contact and its illumination waits out its timers.
TEST_F(SavedBattle, TheComputersStateSurvivesAResumeIntoAFreshWorld)
{
    battle.setUpNewBattle(16, 12);
    ASSERT_EQ(world.computerOpponent, 1);
    world.aiDismountRange = 640;
    world.aiIlluminationInterval = 41.5f;
    world.aiIlluminationCooldown = 12.25f;
    world.closeBattle();

    platform::DisplayWindowDescription description;
    description.size = {800, 600};
    World fresh(description, true);
    fresh.loadResources();
    fresh.resumeBattle = 1;
    ASSERT_TRUE(fresh.setUpBattle()) << fresh.menuNotice;
    EXPECT_EQ(fresh.aiDismountRange, 640);
    EXPECT_FLOAT_EQ(fresh.aiIlluminationInterval, 41.5f);
    EXPECT_FLOAT_EQ(fresh.aiIlluminationCooldown, 12.25f);
}

// A battle saved before the file held the computer's state ends after the links: it still
// resumes, with a dismount range drawn from side B's army as the set-up draws it.
TEST_F(SavedBattle, ABattleSavedWithoutTheComputersStateStillResumes)
{
    battle.setUpNewBattle(16, 12);
    world.aiIlluminationCooldown = 30.0f;
    world.closeBattle();
    auto state = readFileBytes(savedStatePath());
    ASSERT_GT(endOfRecords(state), kComputerOpponentBytes);
    state.resize(endOfRecords(state) - kComputerOpponentBytes);
    writeFileBytes(savedStatePath(), state);

    world.resumeBattle = 1;
    ASSERT_TRUE(world.setUpBattle()) << world.menuNotice;
    EXPECT_GE(world.aiDismountRange, 300);  // the sample armies' least and greatest range
    EXPECT_LT(world.aiDismountRange, 800);
    EXPECT_EQ(world.aiIlluminationCooldown, 0.0f);
}

bool routeOnMap(const World& world, const BattleGroupPlan& plan)
{
    const auto onMap = [&world](int column, int row) { return isOnMap(world, column, row); };
    for (std::size_t k = 0; k < plan.route.size(); ++k) {
        if (!onMap(plan.route[k].x, plan.route[k].y) ||
            !onMap(plan.smokeRequests[k].x, plan.smokeRequests[k].y))
            return false;
    }
    return true;
}

// The computer plans its routes only for an attack: a battle it defends (side A advances)
// keeps none of the last battle's, whose routes lie on that battle's larger map and would
// make its save one that no resume accepts.
TEST_F(SavedBattle, ABattleKeepsNoPlanOfTheBattleBefore)
{
    battle.setUpNewBattle(192, 96, MISSION_MEETING);
    ASSERT_TRUE(std::any_of(world.aiPlans.begin(), world.aiPlans.end(), [](const BattleGroupPlan& plan) {
        return std::any_of(plan.route.begin(), plan.route.end(),
                           [](const RoutePoint& point) { return point.x >= 48 || point.y >= 32; });
    })) << "the attack's routes must reach beyond the next battle's map";
    world.closeBattle();

    battle.setUpNewBattle(48, 32);
    for (const BattleGroupPlan& plan : world.aiPlans) {
        EXPECT_TRUE(routeOnMap(world, plan));
        EXPECT_EQ(plan.objectiveNumber, 0);
        EXPECT_EQ(plan.active, 0);
    }
    for (const auto& place : world.aiFormationPlanPoint)
        EXPECT_EQ(place[0], -1);
    ASSERT_TRUE(battle.leaveAndResume()) << world.menuNotice;
}

// A battle the game saved with an earlier battle's plans in it (routes off its map): the
// routes are brought onto the map, and the battle resumes, plays on and is saved and
// resumed again.
TEST_F(SavedBattle, ABattleSavedWithPlansOffItsMapResumesAndPlaysOn)
{
    const std::string fixture = sourceDir() + "/tests/fixtures/saved_battles/winter_advance_with_old_plans/";
    std::filesystem::copy_file(fixture + "battle.sce", savedScenarioPath());
    std::filesystem::copy_file(fixture + "battle.map", savedMapPath());
    std::filesystem::copy_file(fixture + "battle.sav", savedStatePath());
    ASSERT_TRUE(battle.resumeSaved()) << world.menuNotice;
    ASSERT_EQ(world.mode, GAMEMODE_BATTLE);
    EXPECT_EQ(world.mission, MISSION_ADVANCE);
    EXPECT_EQ(world.mapWidth, 144);
    EXPECT_EQ(world.mapHeight, 64);
    for (const BattleGroupPlan& plan : world.aiPlans)
        EXPECT_TRUE(routeOnMap(world, plan));
    EXPECT_EQ(world.aiPlans[0].route[0].x, 143);  // column 202, at the map's last column
    EXPECT_EQ(world.aiPlans[0].route[0].y, 11);

    const float resumedAt = world.battleTime;
    battle.playOn(60.0f);
    EXPECT_GE(world.battleTime, resumedAt + 60.0f);
    ASSERT_TRUE(battle.leaveAndResume()) << world.menuNotice;
    EXPECT_EQ(world.mode, GAMEMODE_BATTLE);
}

// The saved battle of a fixture folder put in data/saved, as an earlier game left it.
void putFixtureSave(const std::string& name)
{
    const std::string fixture = sourceDir() + "/tests/fixtures/saved_battles/" + name + "/";
    const auto copy = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(fixture + "battle.sce", savedScenarioPath(), copy);
    std::filesystem::copy_file(fixture + "battle.map", savedMapPath(), copy);
    std::filesystem::copy_file(fixture + "battle.sav", savedStatePath(), copy);
}

// A letter of the mission's line in battle.sav's message log changed ("Capture" to
// "capture"), as a damaged disk could leave it: no rule of the load refuses it, only a
// check of the file's bytes tells.
void damageTheMissionLine()
{
    std::vector<std::uint8_t> state = readFileBytes(savedStatePath());
    const std::string capture = "Capture";
    const auto at = std::search(state.begin(), state.end(), capture.begin(), capture.end());
    ASSERT_NE(at, state.end());
    *at ^= 0x20;
    writeFileBytes(savedStatePath(), state);
}

// Battles saved by earlier games, one for each ending of battle.sav they wrote: no
// fingerprint of the data; the fingerprint alone; the fingerprint with the checks of the
// file's records and of itself. Each resumes. With a letter of the mission's line changed,
// the first two are taken up as before, nothing in them telling the change, and the last
// is refused as damaged by its records' check, with what to do, whatever the data.
TEST_F(SavedBattle, BattlesOfEarlierSavesResumeAndTheirOwnChecksHold)
{
    struct Case {
        const char* name;
        int mapWidth;
        bool checked;
    };
    const Case cases[] = {
        {"winter_advance_with_old_plans", 144, false},
        {"advance_with_unchecked_fingerprint", 48, false},
        {"advance_with_records_check", 48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putFixtureSave(c.name);
        ASSERT_TRUE(battle.resumeSaved()) << world.menuNotice;
        EXPECT_EQ(world.mapWidth, c.mapWidth);
        world.mode = GAMEMODE_MENU;  // left without a save of its own
        world.closeBattle();

        putFixtureSave(c.name);
        ASSERT_NO_FATAL_FAILURE(damageTheMissionLine());
        const std::vector<std::uint8_t> damaged = readFileBytes(savedStatePath());
        if (!c.checked) {
            EXPECT_TRUE(battle.resumeSaved()) << world.menuNotice;
            world.mode = GAMEMODE_MENU;
            world.closeBattle();
            continue;
        }
        EXPECT_FALSE(battle.resumeSaved());
        EXPECT_EQ(world.menuNotice, "The saved battle cannot be resumed: battle.sav is damaged: its bytes are not as "
                                    "its save wrote them." + kKeptTillANewSave);
        EXPECT_TRUE(readFileBytes(savedStatePath()) == damaged);
    }
}

Unit* unitOnItsWay(SampleBattle& battle);

// A slow-tick turn outside the ids given (0, below them, past the last id) would leave
// every unit without its slow tick for the rest of the battle, blind and deaf to its
// orders: the rota starts again at the first unit and comes round, each id taking its
// turn, and a vehicle sent on drives off. (A last id that no unit or aircraft holds is
// refused, the damaged values of SavedBattle/DamagedValues.)
TEST_F(SavedBattle, AStrayedSlowTickTurnStartsAgainAtTheFirstUnit)
{
    for (const int strayed : {0, -4, 1000000}) {
        SCOPED_TRACE(strayed);
        battle.setUpNewBattle(48, 32);
        world.slowTickId = strayed;
        ASSERT_TRUE(battle.leaveAndResume()) << world.menuNotice;
        EXPECT_EQ(world.slowTickId, 1);
        // The turn passes one id up at a time and starts again at 1 after the last: twice
        // started again, every id has had its turn.
        int roundsStarted = 0;
        int turn = world.slowTickId;
        battle.playOn(10.0f, [&] {
            roundsStarted += world.slowTickId < turn ? 1 : 0;
            turn = world.slowTickId;
            return false;
        });
        EXPECT_GE(roundsStarted, 2);
        EXPECT_NE(unitOnItsWay(battle), nullptr);
        world.closeBattle();
    }
}

TEST_F(SavedBattle, AResumedBattleKeepsItsModeAndPostsNoMissionLine)
{
    battle.setUpNewBattle(48, 32);
    world.mode = GAMEMODE_BATTLE;
    world.stopAtStart = 1;
    const int units = static_cast<int>(world.units.size());
    ASSERT_TRUE(battle.leaveAndResume());
    EXPECT_EQ(world.mode, GAMEMODE_BATTLE);
    EXPECT_EQ(static_cast<int>(world.units.size()), units);
    EXPECT_EQ(world.timeStopped, 1);
    EXPECT_EQ(world.statusLine, "TIME: STOPPED");
    EXPECT_EQ(world.shortLog[1].kind, 0);  // the mission line of the new battle only
}

// Every length short of a whole file is refused, and the World can be cleared after it.
// The refusal names the record cut: the scenario, an objective or its history, or the
// map's size; a map cut within its cells is told as cells that do not fit its size.
TEST_F(SavedBattle, EveryTruncationOfTheScenarioAndMapFilesIsRefused)
{
    battle.setUpNewBattle(16, 12);
    world.closeBattle();
    const std::string mapCells = "the map's cells do not fit a map of 16 x 12 cells";
    for (const std::string& path : {savedScenarioPath(), savedMapPath()}) {
        const auto whole = readFileBytes(path);
        for (std::size_t length = 0; length < whole.size(); ++length) {
            writeFileBytes(path, std::vector<std::uint8_t>(whole.begin(), whole.begin() + length));
            world.resumeBattle = 1;
            EXPECT_FALSE(world.setUpBattle()) << path << " cut at " << length;
            const std::string what = toldOf(world.menuNotice);
            EXPECT_TRUE(namesTheRecordCut(what) || (path == savedMapPath() && what == mapCells))
                << path << " cut at " << length << ": " << world.menuNotice;
        }
        writeFileBytes(path, whole);
    }
    world.resumeBattle = 1;
    EXPECT_TRUE(world.setUpBattle());
}

// battle.sav: every length within the records behind the blocks of fixed layout, and a
// stride through those blocks with each block's first and last byte; each refusal names
// the record cut.
TEST_F(SavedBattle, EveryTruncationOfTheBattleStateIsRefused)
{
    battle.setUpNewBattle(16, 12);
    addOneOfEverything(world);
    const std::size_t fixedEnd = rosterBlockOffset(world);
    world.closeBattle();
    const auto whole = readFileBytes(savedStatePath());
    ASSERT_GT(whole.size(), fixedEnd);
    allocateMapGrid(world, 16, 12);
    world.allocatePathBuffers();
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length < fixedEnd; length += 97)
        lengths.push_back(length);
    const std::size_t cells = 16 * 12;
    for (const std::size_t boundary : {std::size_t{4}, 4 + kCellLayerBytes * cells, 4 + kCellLayerBytes * cells + kPlanBlockBytes,
                                       fixedEnd - kClockBlockBytes, fixedEnd}) {
        lengths.push_back(boundary - 1);
        lengths.push_back(boundary);
    }
    // Each cut rereads the file up to it (and rebuilds every unit's pictures and weapons),
    // so the object blocks, whose unit records the unit tests cut at every byte, are cut at
    // every 61st byte, and the link records at the end at every 7th.
    const std::size_t linkBlockReach = std::min<std::size_t>(4096, whole.size() - fixedEnd);
    for (std::size_t length = fixedEnd; length < whole.size() - linkBlockReach; length += 61)
        lengths.push_back(length);
    for (std::size_t length = whole.size() - linkBlockReach; length < whole.size(); length += 7)
        lengths.push_back(length);
    lengths.push_back(whole.size() - 1);
    // Cut before the computer's state, or before the data's fingerprint, the file is one
    // saved before that block was kept.
    std::erase(lengths, endOfRecords(whole) - kComputerOpponentBytes);
    std::erase(lengths, endOfRecords(whole));
    for (const std::size_t length : lengths) {
        const std::string what = battleStateRefusal(world, {whole.begin(), whole.begin() + static_cast<long>(length)});
        EXPECT_TRUE(namesTheRecordCut(what)) << "cut at " << length << ": " << (what.empty() ? "taken" : what);
    }
    platform::BinaryReader reader(whole);
    EXPECT_NO_THROW(readBattleState(world, reader));
}

// A list of battle.sav whose records all take the same bytes, found by the bytes of its
// first record: as a refusal names the list, and each record by its place.
struct FixedList {
    std::string list;
    std::function<std::string(int)> record;
    std::vector<std::uint8_t> firstRecord;
    std::size_t count = 0;
};

template <class Record>
Record& heldRecord(Record& record)
{
    return record;
}

template <class Record>
Record& heldRecord(std::unique_ptr<Record>& record)
{
    return *record;
}

template <class Container>
FixedList fixedList(const std::string& owner, const std::string& kind, const std::string& kinds, Container& records)
{
    FixedList list{owner + "'s " + kinds, [owner, kind](int place) { return recordInList(owner, kind, place); }, {},
                   records.size()};
    if (!records.empty())
        list.firstRecord = fieldBytes(heldRecord(*records.begin()));
    return list;
}

// The lists of records of one size that addOneOfEverything fills, in the file's order (the
// lists of ids are cut in the links' rows).
std::vector<FixedList> fixedListsOf(World& world)
{
    return {
        fixedList("the file", "contamination cell", "contamination cells", world.contaminationCells),
        fixedList("the file", "fire cell", "fire cells", world.fireCells),
        fixedList("the file", "flare", "flares", world.flares),
        fixedList("the player", "fire mission", "fire missions", world.fireMissions),
        fixedList("the computer", "fire mission", "fire missions", world.aiFireMissions),
        fixedList("the file", "warning", "warnings", world.artilleryWarnings),
        fixedList("the file", "map ping", "map pings", world.mapPings),
        fixedList("the file", "obstacle", "obstacles", world.obstacles),
        fixedList("the file", "shell", "shells", world.artilleryShells),
        fixedList("the file", "smoke cell", "smoke cells", world.smokeCells),
        fixedList("side B", "reference point", "reference points", world.trpsB),
        fixedList("the file", "sprite effect", "sprite effects", world.spriteEffects),
        fixedList("the file", "particle", "particles", world.particles),
        fixedList("the file", "smoke plume", "smoke plumes", world.smokePlumes),
        fixedList("the file", "crater", "craters", world.craters),
        fixedList("the file", "lighting snapshot", "lighting snapshots", world.lightingHistory),
    };
}

// battle.sav cut short within each of its blocks and records, and counts in it set past
// the file's end or below none: the refusal names the record the cut or the count falls
// in. In a list whose records all take the same bytes that is the record the file ends in,
// wherever the cut (the last record too) or however far past the end the count; in a list
// whose records vary in size it is the list where the list's count already runs past the
// file's end (so a cut within its first records names the list, one within its last the
// record). A cut within a count names its list. The blocks of fixed layout lie at their
// offsets; the records behind them are found by their own bytes, and the links' records
// counted back from the computer's state, which the data's fingerprint follows at the end.
TEST_F(SavedBattle, ACutOrADamagedCountOfTheBattleStateIsToldByItsRecord)
{
    battle.setUpNewBattle(16, 12);
    addOneOfEverything(world);
    putBackARosterFormation(world);
    const auto filledBytes = [](auto& log) {
        std::size_t bytes = 0;
        for (LogLine& line : log)
            bytes += line.text.empty() || line.kind == 0 ? 0 : fieldBytes(line).size();
        return bytes;
    };
    const auto filledLines = [](const auto& log) {
        return std::count_if(log.begin(), log.end(), [](const LogLine& line) { return !line.text.empty() && line.kind; });
    };
    ASSERT_TRUE(std::none_of(world.rosterB.begin(), world.rosterB.end(), [](const auto& entry) { return entry != nullptr; }));
    ASSERT_TRUE(std::all_of(world.airRosterA.begin(), world.airRosterA.end(), [](int entry) { return entry == 0; }));
    ASSERT_TRUE(std::all_of(world.airRosterB.begin(), world.airRosterB.end(), [](int entry) { return entry == 0; }));
    ASSERT_EQ(world.units.size(), 62u);
    ASSERT_EQ(world.aircraft.size(), 4u);
    ASSERT_EQ(world.formations.size(), 18u);
    ASSERT_EQ(world.projectiles.size(), 1u);
    ASSERT_EQ(filledLines(world.shortLog), 2);  // the mission's line and the contact's
    const std::size_t shortLogBytes = filledBytes(world.shortLog);
    const std::size_t longLogBytes = filledBytes(world.longLog);
    const std::size_t statusLineBytes = 4 + world.statusLine.size();
    const auto firstUnit = savedBytes(*world.units.front());
    const auto lastUnit = savedBytes(*world.units.back());
    const int lastUnitId = world.units.back()->id;
    const std::size_t lastUnitSamples = world.units.back()->replayTrack.size();
    const std::size_t lastAircraftSamples = world.aircraft.back()->replayTrack.size();
    const std::size_t referencePointsB = world.trpsB.size();
    const auto& rosterUnits = world.rosterA[0]->units;
    const auto rosterUnitCount = std::find(rosterUnits.begin(), rosterUnits.end(), nullptr) - rosterUnits.begin();
    const std::vector<FixedList> fixedLists = fixedListsOf(world);
    const std::size_t unitsInCover = world.coverUnits.size();
    const std::size_t unitsShown = world.orderOfBattleShown.size();
    const std::size_t firstFlightAircraft = world.flights.front()->aircraft.size();
    const int thirdUnitId = world.units[2]->id;
    const auto lastAircraft = savedBytes(*world.aircraft.back());
    const int lastAircraftId = world.aircraft.back()->id;
    const int secondAircraftId = world.aircraft[1]->id;
    const auto lastFormation = fieldBytes(*world.formations.back());
    const auto playerMission = fieldBytes(*world.fireMissions.front());
    const auto computerMission = fieldBytes(*world.aiFireMissions.front());
    const auto referencePointB = fieldBytes(world.trpsB.back());
    const auto roster = savedBytes(*world.rosterA[0]);
    std::size_t flightLinkBytes = 0;
    for (const auto& flight : world.flights)
        flightLinkBytes += 4 + 4 * flight->aircraft.size();
    const std::size_t pathSlots = static_cast<std::size_t>(world.pathSlotCount) + 1;
    const std::size_t marchNodeBytes = 2 * 4 * static_cast<std::size_t>(world.pathLength[PATH_SLOT_MARCH]);
    world.closeBattle();
    ASSERT_EQ(world.menuNotice, "") << "the save was refused";
    const auto state = readFileBytes(savedStatePath());
    allocateMapGrid(world, 16, 12);
    world.allocatePathBuffers();

    // The blocks in their order; each offset is where the block (or its count) begins.
    const std::size_t plans = 4 + kCellLayerBytes * 16 * 12;
    const std::size_t paths = plans + kPlanBlockBytes + 16;
    const std::size_t marchPath = paths + PATH_SLOT_MARCH * kPathSlotBytes;
    const std::size_t slotCount = paths + pathSlots * kPathSlotBytes + marchNodeBytes;
    const std::size_t rosterA = slotCount + 8 + kClockBlockBytes;
    const std::size_t rosterB = rosterA + 4 + roster.size();
    const std::size_t airRosterA = rosterB + 4;  // side B's roster, and both air rosters, are empty
    const std::size_t shortLog = airRosterA + 8;
    const std::size_t longLog = shortLog + 4 + shortLogBytes;
    const std::size_t statusLine = longLog + 4 + longLogBytes;
    const std::size_t counters = statusLine + statusLineBytes;
    const std::size_t computer = endOfRecords(state) - kComputerOpponentBytes;
    const std::size_t projectileLinks = computer - 16;
    const std::size_t formationMembers = projectileLinks - 18 * 24 * 4;
    const std::size_t flightLinks = formationMembers - flightLinkBytes;
    const std::size_t aircraftTargets = flightLinks - 4 * 8;
    const std::size_t unitLinks = aircraftTargets - 62 * 7 * 4;
    // The records found by their bytes.
    const std::size_t firstUnitAt = placeInFile(state, firstUnit);
    const std::size_t lastUnitAt = placeInFile(state, lastUnit);
    const std::size_t lastAircraftAt = placeInFile(state, lastAircraft);
    const std::size_t lastFormationAt = placeInFile(state, lastFormation);
    const std::size_t playerMissionAt = placeInFile(state, playerMission);
    const std::size_t computerMissionAt = placeInFile(state, computerMission);
    const std::size_t referencePointAt = placeInFile(state, referencePointB);
    for (const std::size_t at : {firstUnitAt, lastUnitAt, lastAircraftAt, lastFormationAt, playerMissionAt,
                                 computerMissionAt, referencePointAt})
        ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(placeInFile(state, roster), rosterA + 4);
    ASSERT_EQ(int32At(state, slotCount), world.pathSlotCount);
    ASSERT_EQ(int32At(state, counters - statusLineBytes), static_cast<std::int32_t>(statusLineBytes - 4));
    // The two lists of unit ids lie just before the lighting snapshots, the last list.
    ASSERT_EQ(fixedLists.back().list, "the file's lighting snapshots");
    const std::size_t shownUnits = placeInFile(state, fixedLists.back().firstRecord) - 4 - 4 * unitsShown - 4;
    const std::size_t coverUnits = shownUnits - 4 * unitsInCover - 4;
    ASSERT_EQ(int32At(state, shownUnits), static_cast<std::int32_t>(unitsShown));
    ASSERT_EQ(int32At(state, coverUnits), static_cast<std::int32_t>(unitsInCover));
    ASSERT_GE(firstFlightAircraft, 2u);

    struct Cut {
        const char* name;
        std::size_t length;
        std::string what;
    };
    const Cut cuts[] = {
        {"game mode", 2, "the battle's game mode ends early"},
        {"cell layers", 4 + kCellLayerBytes * 100 + 5, "the battle's cell layers end early"},
        {"3rd plan", plans + 2 * (kPlanBlockBytes / kAiPlanCount) + 5000, "the file's 3rd battle-group plan ends early"},
        {"name counters", plans + kPlanBlockBytes + 9, "the battle's name counters end early"},
        {"path slot 0", paths + 10, "path slot 0 ends early"},
        // The units, which tell whose path a slot holds, lie beyond the cut.
        {"a unit's path", paths + 5 * kPathSlotBytes + 19, "path slot 5 ends early"},
        {"road march's nodes", marchPath + kPathSlotBytes + 12, "node 2 of path slot 685 ends early"},
        {"road march's last node", marchPath + kPathSlotBytes + marchNodeBytes - 1,
         "node 3 of path slot 685 ends early"},
        {"path slot count", slotCount + 3, "the battle's path slot count ends early"},
        {"clocks and stocks", slotCount + 8 + 1000, "the battle's clocks and stocks end early"},
        {"side A's roster", rosterA + 2, "side A's roster formations run past the file's end"},
        {"roster formation's last unit", rosterB - 1,
         platform::format("the %1 unit of side A's 1st roster formation ends early",
                          ordinal(static_cast<int>(rosterUnitCount)))},
        {"side B's roster", rosterB + 2, "side B's roster formations run past the file's end"},
        {"side A's air roster", airRosterA + 2, "the flights of side A's air roster run past the file's end"},
        {"short log's last line", longLog - 1, "the 2nd line of the short message log ends early"},
        {"long log", longLog + 2, "the lines of the long message log run past the file's end"},
        {"status line", statusLine + 6, "the battle's status line ends early"},
        {"counters", counters + 5, "the battle's counters end early"},
        {"first unit", firstUnitAt + firstUnit.size() / 2, "the file's units run past the file's end"},
        {"last unit", lastUnitAt + lastUnit.size() / 2, "the file's 62nd unit ends early"},
        {"last unit's replay track", lastUnitAt + lastUnit.size() - 2,
         platform::format("unit %1's %2 replay sample ends early", lastUnitId,
                          ordinal(static_cast<int>(lastUnitSamples)))},
        {"player's fire mission", playerMissionAt + playerMission.size() / 2,
         "the player's 1st fire mission ends early"},
        {"computer's fire mission", computerMissionAt + computerMission.size() / 2,
         "the computer's 1st fire mission ends early"},
        {"last aircraft's replay track", lastAircraftAt + lastAircraft.size() - 1,
         platform::format("aircraft %1's %2 replay sample ends early", lastAircraftId,
                          ordinal(static_cast<int>(lastAircraftSamples)))},
        {"last formation", lastFormationAt + lastFormation.size() / 2, "the file's 18th formation ends early"},
        {"side B's last reference point", referencePointAt + 2,
         platform::format("side B's %1 reference point ends early", ordinal(static_cast<int>(referencePointsB)))},
        {"a unit's links", unitLinks + 2 * 7 * 4 + 10, platform::format("unit %1's links end early", thirdUnitId)},
        {"an aircraft's targets", aircraftTargets + 8 + 5,
         platform::format("aircraft %1's targets end early", secondAircraftId)},
        {"a flight's aircraft", flightLinks + 2, "the file's 1st flight's aircraft run past the file's end"},
        {"a flight's last aircraft", flightLinks + 4 + 4 * firstFlightAircraft - 1,
         platform::format("the %1 aircraft of the file's 1st flight ends early",
                          ordinal(static_cast<int>(firstFlightAircraft)))},
        {"units listed in cover", coverUnits + 3, "the units listed in cover run past the file's end"},
        {"last unit listed in cover", coverUnits + 4 * unitsInCover + 2,
         platform::format("the %1 unit listed in cover ends early", ordinal(static_cast<int>(unitsInCover)))},
        {"last unit the order-of-battle panel shows", shownUnits + 4 * unitsShown + 1,
         platform::format("the %1 unit the order-of-battle panel shows ends early",
                          ordinal(static_cast<int>(unitsShown)))},
        {"a formation's members", formationMembers + 16 * 24 * 4 + 50, "the file's 17th formation's members end early"},
        {"a projectile's links", projectileLinks + 9, "the file's 1st projectile's links end early"},
        {"computer opponent", computer + 5, "the computer opponent ends early"},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        ASSERT_LT(cut.length, state.size());
        EXPECT_EQ(battleStateRefusal(world, {state.begin(), state.begin() + static_cast<long>(cut.length)}),
                  cut.what);
    }

    const std::size_t lastUnitTrack = lastUnitAt + lastUnit.size() - 4 - 6 * lastUnitSamples;
    struct Count {
        const char* name;
        std::size_t offset;
        std::int32_t value;
        std::string what;
    };
    const Count counts[] = {
        {"units below none", firstUnitAt - 4, -1, "the file's units number -1, which cannot be"},
        // Past the end, the count of records of one size names the record the file ends in:
        // the one after the whole six-byte samples the rest of the file would hold.
        {"last unit's replay samples", lastUnitTrack, 1 << 20,
         platform::format("unit %1's %2 replay sample ends early", lastUnitId,
                          ordinal(static_cast<int>((state.size() - lastUnitTrack - 4) / 6) + 1))},
        {"roster formation's units", rosterA + 4 + 12, 25,
         "side A's 1st roster formation's units number 25, which cannot be"},
        {"road march's nodes below none", marchPath + 12, -3, "path slot 685 has -3 nodes"},
        {"road march's nodes", marchPath + 12, 1 << 24,
         platform::format("node %1 of path slot 685 ends early",
                          static_cast<int>((state.size() - marchPath - kPathSlotBytes) / 8) + 1)},
        {"long log's lines", longLog, 26, "the lines of the long message log number 26, which cannot be"},
        {"a flight's aircraft", flightLinks, 99, "the file's 1st flight's aircraft number 99, which cannot be"},
    };
    for (const Count& count : counts) {
        SCOPED_TRACE(count.name);
        auto damaged = state;
        putInt32(damaged, count.offset, count.value);
        EXPECT_EQ(battleStateRefusal(world, damaged), count.what);
    }

    // Each list of records of one size: cut within its count, it is named; cut at the first,
    // a middle and the last byte of each record, that record is.
    for (const FixedList& list : fixedLists) {
        SCOPED_TRACE(list.list);
        const std::size_t first = placeInFile(state, list.firstRecord);
        ASSERT_NE(first, std::string::npos);
        ASSERT_GE(list.count, 1u);
        const std::size_t bytes = list.firstRecord.size();
        std::vector<std::pair<std::size_t, std::string>> listCuts = {
            {first - 4, list.list + " run past the file's end"}, {first - 1, list.list + " run past the file's end"}};
        for (std::size_t k = 0; k < list.count; ++k) {
            const std::string told = list.record(static_cast<int>(k) + 1) + " ends early";
            for (const std::size_t into : {std::size_t{0}, bytes / 2, bytes - 1})
                listCuts.emplace_back(first + k * bytes + into, told);
        }
        for (const auto& [length, told] : listCuts)
            EXPECT_EQ(battleStateRefusal(world, {state.begin(), state.begin() + static_cast<long>(length)}), told)
                << "cut at " << length - first << " from its first record";
    }
}

// battle.sce cut short within an objective and its history, and its history's count and a
// sample damaged: the refusal names the objective by its place in the file, and a sample by
// its place in the objective's history (a count past the end the sample the file would end
// in: the samples all take two bytes).
TEST_F(SavedBattle, ACutOrADamagedCountOfTheScenarioIsToldByItsObjective)
{
    battle.setUpNewBattle(192, 96);  // a map this large has three objectives
    addOneOfEverything(world);  // each objective has a sample of its history
    ASSERT_EQ(world.objectives.size(), 3u);
    const std::size_t third = 16 + objectiveBytes(*world.objectives[0]) + objectiveBytes(*world.objectives[1]);
    const std::size_t history = third + objectiveBytes(*world.objectives[2]) - 4 - 2;
    world.closeBattle();
    ASSERT_EQ(world.menuNotice, "") << "the save was refused";
    const auto scenario = readFileBytes(savedScenarioPath());
    ASSERT_EQ(int32At(scenario, history), 1);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string what;
    };
    auto withByte = [&scenario](std::size_t offset, std::uint8_t value) {
        auto bytes = scenario;
        bytes[offset] = value;
        return bytes;
    };
    auto withCount = [&scenario](std::size_t offset, std::int32_t value) {
        auto bytes = scenario;
        putInt32(bytes, offset, value);
        return bytes;
    };
    const Case cases[] = {
        {"the 3rd objective cut", {scenario.begin(), scenario.begin() + static_cast<long>(history - 3)},
         "the file's 3rd objective ends early"},
        {"its history's count cut", {scenario.begin(), scenario.begin() + static_cast<long>(history + 3)},
         "the file's 3rd objective's history samples run past the file's end"},
        {"its history cut", {scenario.begin(), scenario.begin() + static_cast<long>(history + 5)},
         "the 1st sample of the file's 3rd objective's history ends early"},
        {"its history's count past the end", withCount(history, 1 << 20),
         platform::format("the %1 sample of the file's 3rd objective's history ends early",
                          ordinal(static_cast<int>((scenario.size() - history - 4) / 2) + 1))},
        {"its history's count below none", withCount(history, -2),
         "the file's 3rd objective's history samples number -2, which cannot be"},
        {"an owner of no side", withByte(history + 4, 202),
         "the 1st sample of the file's 3rd objective's history has owner 202"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(savedScenarioPath(), c.bytes);
        world.resumeBattle = 1;
        EXPECT_FALSE(world.setUpBattle());
        EXPECT_EQ(world.menuNotice, platform::format("The saved battle cannot be resumed: battle.sce is damaged: %1.%2",
                                                     c.what, kKeptTillANewSave));
    }
    writeFileBytes(savedScenarioPath(), scenario);
}

// Values that the battle would index tables with are checked; the files stay as they
// were and the World holds no battle afterwards.
TEST_F(SavedBattle, DamagedValuesAreRefusedWithTheirReason)
{
    battle.setUpNewBattle(16, 12);
    putBackARosterFormation(world);
    world.closeBattle();
    const auto scenario = readFileBytes(savedScenarioPath());
    const auto map = readFileBytes(savedMapPath());
    const auto state = readFileBytes(savedStatePath());
    ASSERT_GE(scenario.size(), 237u);
    const std::size_t objectives = scenario.size() - 237;
    const std::size_t rosters = 4 + kCellLayerBytes * 16 * 12 + kPlanBlockBytes + 16 + 701 * kPathSlotBytes + 8 +
                                kClockBlockBytes;
    ASSERT_GE(state.size(), rosters + kComputerOpponentBytes);
    struct Case {
        const char* name;
        std::string path;
        std::size_t offset;
        std::int32_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"season", savedScenarioPath(), 16 + objectives + 33, 7, "season"},
        {"army", savedScenarioPath(), 16 + objectives + 113, 49, "the scenario has army 49"},
        {"mission", savedScenarioPath(), 16 + objectives + 37, 9, "the scenario has mission 9"},
        {"objectives", savedScenarioPath(), 12, 1000000, "the scenario's objectives run past the file's end."},
        {"ground", savedScenarioPath(), 0, -1, "the scenario has ground condition -1"},
        {"map width", savedMapPath(), 0, 17, "the map's cells do not fit a map of 17 x 12 cells."},
        {"map height", savedMapPath(), 4, -12, "the map has 16 x -12 cells, which cannot be."},
        {"mode", savedStatePath(), 0, GAMEMODE_SUMMARY, "the battle has game mode 2."},
        {"roster count", savedStatePath(), rosters, 101, "side A's roster formations number 101, which cannot be."},
        {"roster template", savedStatePath(), rosters + 4, 4999,
         "side A's 1st roster formation has formation template 4999."},
        {"path slots", savedStatePath(), rosters - kClockBlockBytes - 8, 5, "the battle holds 5 path slots, not 700."},
        {"dismount range", savedStatePath(), endOfRecords(state) - kComputerOpponentBytes, -1, "the computer opponent has dismount range -1"},
        {"illumination", savedStatePath(), endOfRecords(state) - 4, 0x7fc00000, "the computer opponent has illumination cooldown nan"},
    };
    for (const Case& c : cases) {
        auto damaged = readFileBytes(c.path);
        ASSERT_GE(damaged.size(), c.offset + 4) << c.name;
        putInt32(damaged, c.offset, c.value);
        writeFileBytes(c.path, damaged);
        world.resumeBattle = 1;
        EXPECT_FALSE(world.setUpBattle()) << c.name;
        EXPECT_TRUE(toldDamaged(world.menuNotice, std::filesystem::path(c.path).filename().string(), c.reason))
            << c.name;
        EXPECT_EQ(world.mode, GAMEMODE_MENU) << c.name;
        EXPECT_TRUE(world.units.empty()) << c.name;
        EXPECT_TRUE(world.cells.empty()) << c.name;
        EXPECT_EQ(readFileBytes(c.path), damaged) << c.name;
        writeFileBytes(savedScenarioPath(), scenario);
        writeFileBytes(savedMapPath(), map);
        writeFileBytes(savedStatePath(), state);
    }
}

// The sides' force values summed again as the set-up sums them, after a unit's value or
// owner changed: the unit's share moves with it.
void sumForceValues(World& world)
{
    world.totalValueA = static_cast<int>(world.ownedForceValue(true));
    world.totalValueB = static_cast<int>(world.ownedForceValue(false));
}

void revalue(World& world, Unit& unit, int value)
{
    unit.pointValue = value;
    sumForceValues(world);
}

// A path found and walked as far as its node 1, its nodes given as column, row pairs, in
// the slot: as the file would hold a path of the slot's unit, or of a slot no unit has.
void putFoundPath(World& world, int slot, const std::vector<std::int32_t>& nodes)
{
    const auto s = static_cast<std::size_t>(slot);
    world.pathStatus[s] = PATHSTATUS_FOUND;
    world.pathLength[s] = static_cast<std::int32_t>(nodes.size() / 2);
    world.pathNodeIndex[s] = 1;
    world.pathTargetX[s] = nodes[0];
    world.pathTargetY[s] = nodes[1];
    world.pathNodes[s] = nodes;
}

int firstUnitsPathSlot(const World& world) { return unitPathSlot(world, world.units.front()->id); }

void changeOwner(World& world, Unit& unit, std::uint8_t owner)
{
    unit.ownerIsSideA = owner;
    sumForceValues(world);
}

// One damaged value a row, as a damaged file would hold it: the resume is refused calling
// battle.sav damaged (the file holds the fingerprint of the very data it is read with),
// with a message that names the record and the value, and the files stay as they were and
// the World holds no battle. In a reason, {unit} stands for the first unit as a refusal
// names it, {type} for its type and {aircraft} for the first aircraft.
struct DamagedValue {
    const char* field;
    void (*damage)(World&);
    const char* reason;
    const char* file = "battle.sav";  // where the value lies
};

constexpr const char* kScenario = "battle.sce";

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();

const DamagedValue kDamagedValues[] = {
    {"fire-support width", [](World& w) { w.fireMissionWidth = 0; }, "the battle has fire-support width 0."},
    {"fire-support length", [](World& w) { w.fireMissionLength = -7; }, "fire-support length -7."},
    {"fire-support tubes", [](World& w) { w.fireMissionTubes = 0; }, "fire-support tubes 0."},
    {"fire-support ammunition", [](World& w) { w.fireMissionAmmo = 99; }, "fire-support ammunition 99."},
    {"fire-support volleys", [](World& w) { w.fireMissionVolleys = 0; }, "fire-support volleys 0."},
    {"fire-support mode", [](World& w) { w.fireMissionMode = 42; }, "fire-support mode 42."},
    {"objective radius", [](World& w) { w.objectives.front()->radius = 1 << 30; },
     "the file's 1st objective has radius 1073741824.", kScenario},
    {"objective number", [](World& w) { w.objectives.front()->number = 0; }, "the file's 1st objective has number 0.",
     kScenario},
    {"submunitions", [](World& w) { w.artilleryShells.back()->submunitionCount = 2000000000; },
     "the file's 2nd shell has submunitions 2000000000."},
    {"submunition clock", [](World& w) { w.artilleryShells.back()->submunitionClock = 1e30f; },
     "the file's 2nd shell has submunition clock 1e+30."},
    {"shell flight", [](World& w) { w.artilleryShells.back()->flightTime = kNaN; },
     "the file's 2nd shell has flight time nan."},
    {"adjustment", [](World& w) { w.aiFireMissions.back()->adjustTimeLeft = kNaN; },
     "the computer's 1st fire mission has adjustment time nan."},
    {"warning blink", [](World& w) { w.artilleryWarnings.back()->blinkTimer = kNaN; },
     "the file's 1st warning has blink timer nan."},
    {"aircraft position", [](World& w) { w.aircraft.front()->posX = kNaN; }, "{aircraft} has x nan."},
    {"aircraft altitude", [](World& w) { w.aircraft.front()->altitudeAbs = kInfinity; },
     "{aircraft} has altitude inf."},
    {"month", [](World& w) { w.month = kIntMax; }, "the scenario has month 2147483647.", kScenario},
    {"year", [](World& w) { w.year = kIntMax; }, "the scenario has year 2147483647.", kScenario},
    {"headquarters radius", [](World& w) { w.HQRadiusInfantry = kNaN; }, "the scenario has command radius nan.",
     kScenario},
    {"artillery radius", [](World& w) { w.artilleryTRPRadius = kInfinity; }, "reference point radius inf.", kScenario},
    {"infantry vulnerability", [](World& w) { w.infantryVulnerability = 1e30f; },
     "infantry vulnerability 1e+30.", kScenario},
    {"thermal imaging", [](World& w) { w.thermalImagingMinRange = -kInfinity; }, "thermal imaging range -inf.",
     kScenario},
    {"armour", [](World& w) { w.unknownArmorKE = kNaN; }, "armour of unknown vehicles nan.", kScenario},
    {"placement cursor", [](World& w) { w.entryPoints[0][0] = std::numeric_limits<int>::min(); },
     "placement column -2147483648.", kScenario},
    // A plan's cell is moved onto the map only from a map the game could have made.
    {"plan route column", [](World& w) { w.aiPlans[0].route[0].x = std::numeric_limits<int>::min(); },
     "the file's 1st battle-group plan has route column -2147483648."},
    {"plan route row", [](World& w) { w.aiPlans[1].route[7].y = 2000000000; },
     "the file's 2nd battle-group plan has route row 2000000000."},
    {"plan smoke column", [](World& w) { w.aiPlans[2].smokeRequests[0].x = -1; },
     "the file's 3rd battle-group plan has smoke column -1."},
    {"plan smoke row", [](World& w) { w.aiPlans[9].smokeRequests[299].y = kLargestMapSide; },
     "the file's 10th battle-group plan has smoke row 512."},
    {"unit path column", [](World& w) { w.units.front()->pathCellX = -1; }, "{unit} has path column -1."},
    {"unit path row", [](World& w) { w.units.front()->pathCellY = 80; }, "{unit} has path row 80."},
    {"unit destination", [](World& w) { w.units.front()->destX = 16; }, "{unit} has destination column 16."},
    {"unit waypoint", [](World& w) { w.units.front()->waypoints[3].y = -1; }, "{unit} has waypoint row -1."},
    {"unit step target", [](World& w) { w.units.front()->stepTargetY = -9.9e6f; },
     "{unit} has step target y -9900000."},
    {"unit far from its cell",
     [](World& w) {
         Unit& unit = *w.units.front();
         unit.posX = cellCentre(unit.cellX + 10);  // past the map's edge, as a position may be
     },
     "cells from its cell"},
    {"unit last seen", [](World& w) { w.units.front()->lastSeenByBX = 16; }, "{unit} has last seen column 16."},
    // Every halt leaves a unit within the arrival reach of the cell it holds, an
    // immobilised one and an abandoned hull too; nothing moves one out there again.
    {"unit at rest cells from its cell",
     [](World& w) { standOutsideItsCell(w, *w.units.front(), 2.5f * kCellSizeF); },
     "farther than the arrival reach outside its cell"},
    {"unit at rest past the arrival reach",
     [](World& w) { standOutsideItsCell(w, *w.units.front(), kArrivalReach + 0.5f); },
     "farther than the arrival reach outside its cell"},
    {"immobilised unit cells from its cell",
     [](World& w) {
         Unit& unit = firstOnMap(w, true);
         unit.immobilised = 1;
         unit.moving = 1;
         standOutsideItsCell(w, unit, 3.0f * kCellSizeF);
     },
     "farther than the arrival reach outside its cell"},
    {"abandoned hull cells from its cell",
     [](World& w) { standOutsideItsCell(w, abandonFirstVehicle(w), 2.0f * kCellSizeF); },
     "lies abandoned at ("},
    // A hazard holds only what a cell entry rolls: a mine's whole penetration and soft
    // damage together, -1 that stops a vehicle, the wire's 1 soft damage to troops.
    {"hazard below every roll", [](World& w) { setHazard(*w.units.front(), -50.0f, -7.0f); },
     "{unit} has hazard penetration -50."},
    {"hazard halves", [](World& w) { setHazard(*w.units.front(), 0.5f, 0.5f); },
     "{unit} has hazard penetration 0.5."},
    {"hazard of the least float",
     [](World& w) { setHazard(*w.units.front(), std::numeric_limits<float>::denorm_min(), 0.0f); },
     "{unit} has hazard penetration 1e-45."},
    {"hazard soft damage of the least float",
     [](World& w) { setHazard(*w.units.front(), 0.0f, std::numeric_limits<float>::denorm_min()); },
     "{unit} has hazard soft damage 1e-45."},
    {"hazard past a mine's penetration", [](World& w) { setHazard(*w.units.front(), 101.0f, 5.0f); },
     "{unit} has hazard penetration 101."},
    {"hazard past a mine's soft damage", [](World& w) { setHazard(*w.units.front(), 50.0f, 11.0f); },
     "{unit} has hazard soft damage 11."},
    {"hazard of -2", [](World& w) { setHazard(*w.units.front(), -2.0f, 0.0f); },
     "{unit} has hazard penetration -2."},
    {"hazard penetration without soft damage", [](World& w) { setHazard(*w.units.front(), 50.0f, 0.0f); },
     "hazard penetration 50 with soft damage 0, which no hazard leaves"},
    {"hazard soft damage without penetration", [](World& w) { setHazard(firstOnMap(w, false), 0.0f, 5.0f); },
     "hazard penetration 0 with soft damage 5, which no hazard leaves on a team"},
    {"hazard that stops a team", [](World& w) { setHazard(firstOnMap(w, false), -1.0f, 0.0f); },
     "which no hazard leaves on a team"},
    {"wire's damage to a vehicle", [](World& w) { setHazard(firstOnMap(w, true), 0.0f, 1.0f); },
     "which no hazard leaves on a vehicle"},
    {"hazard that stops and harms a vehicle", [](World& w) { setHazard(firstOnMap(w, true), -1.0f, 3.0f); },
     "which no hazard leaves on a vehicle"},
    {"unit area target", [](World& w) { w.units.front()->areaTargetX = -1; }, "{unit} has area target column -1."},
    {"unit speed", [](World& w) { w.units.front()->speed = 1e4f; }, "{unit} has speed 10000."},
    {"unit top speed", [](World& w) { w.units.front()->maxSpeedPx = -1e6f; }, "{unit} has top speed -1e+06."},
    // A value some type could give, only not its own, in a file made with the data the game
    // has now: the file is damaged, and its refusal names the type.
    {"unit type's speed", [](World& w) { w.units.front()->maxSpeed *= 2.0f; },
     "{unit} ({type}) has top speed"},
    {"unit acceleration", [](World& w) { w.units.front()->accelerationPx = -1e6f; },
     "{unit} has acceleration -1e+06."},
    // A unit that slowed or turned less than its type would swing farther from its cell.
    {"unit acceleration below its type's", [](World& w) { w.units.front()->acceleration *= 0.5f; },
     "{unit} ({type}) has acceleration"},
    {"unit turn rate", [](World& w) { w.units.front()->turnRate = 0.25f; },
     "{unit} ({type}) has turn rate 0.25, where its type now gives"},
    {"unit ground factor", [](World& w) { w.units.front()->terrainSpeedFactor = 50.0f; },
     "{unit} has ground speed factor 50."},
    {"unit speed share", [](World& w) { w.units.front()->speedShare = -0.5f; }, "{unit} has speed share -0.5."},
    {"unit rounds", [](World& w) { w.units.front()->ammoCount[0][0] = -3; }, "{unit} has rounds -3."},
    {"unit kills", [](World& w) { w.units.front()->kills = -1; }, "{unit} has kills -1."},
    {"aircraft speed", [](World& w) { w.aircraft.front()->speed = 1e4f; }, "{aircraft} has speed 10000."},
    {"aircraft acceleration", [](World& w) { w.aircraft.front()->accelerationPx = -1e6f; },
     "{aircraft} has acceleration -1e+06."},
    {"aircraft leg", [](World& w) { w.aircraft.front()->legDistance = 1e7f; }, "{aircraft} has leg 1e+07."},
    {"aircraft rounds", [](World& w) { w.aircraft.front()->ammoCount[0][0] = -1; }, "{aircraft} has rounds -1."},
    {"aircraft faster than its type", [](World& w) { w.aircraft.front()->maxSpeed *= 1.5f; },
     "{aircraft} (A-10A Thunderbolt II, aircraft type"},
    {"round speed", [](World& w) { w.projectiles.front()->speedPx = 1e6f; },
     "the file's 1st projectile has speed 1e+06."},
    {"round flown", [](World& w) { w.projectiles.front()->distanceFlown = -300.0f; },
     "the file's 1st projectile has distance flown -300."},
    {"round range", [](World& w) { w.projectiles.front()->flightRange = 9e6f; },
     "the file's 1st projectile has flight range 9e+06."},
    {"countdown",
     [](World& w) {
         w.battleResult = RESULT_TACTICAL_VICTORY;
         w.battleEndTimer = 0.0f;
     },
     "the battle is decided but never reaches its report."},
    // The occupancy layers close the cells units, hulls and wrecks hold, in the holder's
    // side's layer (a hull's in both), and the terrain's closures; nothing else. The
    // game writes only 0 or 1 there.
    {"layer byte of 64",
     [](World& w) {
         const Unit& unit = firstOfSideA(w, true);
         w.occupiedA[unit.cellX][unit.cellY] = 64;
     },
     "holds 64 in side A's occupied layer, which holds only 0 or 1."},
    {"layer closing a free cell",
     [](World& w) { setCellBytes(w.occupiedB, w.blockedB, firstFreeCell(w), 1); },
     "is closed in side B's occupied layer with no unit, hull or wreck holding it."},
    {"held cell opened in its side's layer",
     [](World& w) {
         const Unit& unit = firstOfSideA(w, false);
         setCellBytes(w.occupiedA, w.blockedA, {unit.cellX, unit.cellY}, 0);
     },
     "stands on, is open in side A's occupied layer."},
    {"hull's cell opened in the other side's layer",
     [](World& w) {
         const Unit& hull = abandonFirstVehicle(w);
         ASSERT_TRUE(hull.ownerIsSideA);
         setCellBytes(w.occupiedB, w.blockedB, {hull.cellX, hull.cellY}, 0);
     },
     "lies abandoned on, is open in side B's occupied layer."},
    {"terrain's closure opened in a side's layer",
     [](World& w) {
         const auto [column, row] = putUpABuilding(w);
         w.blockedA[column][row] = 0;
     },
     "which the terrain closes, is open in side A's blocked layer."},
    {"terrain's layer closing a free cell",
     [](World& w) { setCellBytes(w.occupiedAny, w.blockedAny, firstFreeCell(w), 1); },
     "is closed in the terrain's occupied layer, where the map's terrain leaves it open."},
    // Where a unit the enemy sees stands, both sides' layers close the cell: the
    // terrain's closing it too breaks no rule of theirs, only the map's.
    {"terrain's layer closing a cell both sides' layers close",
     [](World& w) {
         const Unit& unit = firstOfSideA(w, true);
         updateCellOccupancy(w, unit.cellX, unit.cellY, 1, unit.side, true, true);
         setCellBytes(w.occupiedAny, w.blockedAny, {unit.cellX, unit.cellY}, 1);
     },
     "is closed in the terrain's occupied layer, where the map's terrain leaves it open."},
    // Units and aircraft hold the ids 1 up to the last one given, each one id: the
    // slow-tick rota would wait for ever at an id nobody holds.
    {"last id past every unit's", [](World& w) { ++w.lastId; }, "yet no unit or aircraft holds id"},
    // Both holders of the id are named, by their places in the file and their types.
    {"two units with one id", [](World& w) { w.units[1]->id = w.units[0]->id; },
     "the file's 1st unit (M577 command post) and the file's 2nd unit (Platoon headquarters) both have id 1."},
    {"an aircraft with a unit's id", [](World& w) { w.aircraft.front()->id = w.units.back()->id; },
     "the file's 62nd unit (BRDM-2) and the file's 1st aircraft (A-10A Thunderbolt II) both have id 62."},
    {"a unit with an aircraft's id", [](World& w) { w.units.back()->id = w.aircraft.front()->id; },
     "the file's 62nd unit (BRDM-2) and the file's 1st aircraft (A-10A Thunderbolt II) both have id 63."},
    // A loss takes its share of the force value the set-up summed from its side's pool:
    // a unit worth less than nothing would fill the pool past its start. The side's force
    // value follows the unit's here, so that only the unit's own rule can refuse it.
    {"unit worth less than nothing", [](World& w) { revalue(w, *w.units.front(), -1); }, "{unit} has value -1."},
    {"unit worth other than its type",
     [](World& w) { revalue(w, *w.units.front(), w.units.front()->pointValue + 1); },
     "{unit} ({type}) has value"},
    {"force value of side A", [](World& w) { w.totalValueA += 1; }, "the battle has force value"},
    {"force value of side B", [](World& w) { w.totalValueB = 0; }, "the battle has force value 0 for side B"},
    // A unit's sizes are its type's and its exposure what they and its men give: a
    // damaged one carried into its signature in view and past what a save holds.
    {"unit exposure", [](World& w) { w.units.front()->exposureOpen = -1e7f; }, "{unit} has exposure -1e+07."},
    {"unit with a plough its type lacks",
     [](World& w) { w.units.front()->plowSprite = std::make_unique<platform::Sprite>(); },
     "{unit} ({type}) carries a mine plough, which its type no longer has."},
    {"unit hull", [](World& w) { w.units.front()->hullLength += 0.5f; },
     "{unit} ({type}) has hull length"},
    {"unit suppressed past the most", [](World& w) { w.units.front()->suppression = 1e7f; },
     "{unit} has suppression 1e+07."},
    {"unit's most suppression", [](World& w) { w.units.front()->suppressionMax = 1e7f; },
     "{unit} has most suppression 1e+07."},
    // Puffs drift with the wind, no faster than a fire's in the strongest; a flare's
    // light shrinks with the share of its burn time left.
    {"smoke drift", [](World& w) { w.smokeCells.front()->driftX = 1e7f; },
     "the file's 1st smoke cell has drift 1e+07."},
    {"flare burn time", [](World& w) { w.flares.front()->duration = 0.0f; }, "the file's 1st flare has burn time 0."},
    {"plume drift", [](World& w) { w.smokePlumes.front()->driftY = -1e7f; },
     "the file's 1st smoke plume has drift -1e+07."},
    {"sprite effect fading the other way", [](World& w) { w.spriteEffects.front()->fadeOutRate = -0.5f; },
     "the file's 1st sprite effect of type 5 fades in at 2, out at -0.5 and grows at 0.5, not as its type does."},
    {"owner of neither side", [](World& w) { changeOwner(w, *w.units.front(), 2); }, "{unit} has owner 2."},
    {"owner of the other side",
     [](World& w) { changeOwner(w, firstOfSideA(w, true), 0); }, "is on side A but owned by side B"},
    // Every halt gives the path cell up or takes it: at rest, nothing would ever start
    // the unit again, and it would hold the second cell for good.
    {"unit at rest holding two cells",
     [](World& w) {
         auto [unit, column, row] = vehicleOfSideABesideAFreeCell(w);
         unit->pathCellX = column;
         unit->pathCellY = row;
         updateCellOccupancy(w, column, row, 1, unit->side, false, true);
     },
     "rests holding two cells"},
    // A path is named by the unit of the file that follows it, else by its slot: slot 73
    // is no unit's (the battle's last id is 66), slot 63 that of an aircraft's id. Its
    // nodes count from 1.
    {"path of a unit stepping apart", [](World& w) { putFoundPath(w, firstUnitsPathSlot(w), {1, 1, 3, 1}); },
     "the path of {unit} steps from (1, 1) to (3, 1), not a cell next to it."},
    {"path of no unit stepping apart", [](World& w) { putFoundPath(w, 73, {1, 1, 3, 1}); },
     "path slot 73 steps from (1, 1) to (3, 1), not a cell next to it."},
    {"path of an aircraft's id stepping apart",
     [](World& w) { putFoundPath(w, unitPathSlot(w, w.aircraft.front()->id), {1, 1, 3, 1}); },
     "path slot 63 steps from (1, 1) to (3, 1), not a cell next to it."},
    {"path of a unit off the map", [](World& w) { putFoundPath(w, firstUnitsPathSlot(w), {0, 1, -1, 1}); },
     "node 2 of the path of {unit} lies off the map (-1, 1)."},
    {"path of no unit off the map", [](World& w) { putFoundPath(w, 73, {14, 1, 15, 1, 16, 1}); },
     "node 3 of path slot 73 lies off the map (16, 1)."},
    {"path of no unit at a node past its end",
     [](World& w) {
         putFoundPath(w, 73, {1, 1, 2, 1});
         w.pathNodeIndex[73] = 3;
     },
     "path slot 73 is at node 3."},
    {"path of no unit at node 2 steering elsewhere",
     [](World& w) {
         putFoundPath(w, 73, {1, 1, 2, 1});
         w.pathNodeIndex[73] = 2;
     },
     "path slot 73 at node 2 (2, 1) steers to (1, 1)."},
    {"path of no unit before node 1 steering away from it",
     [](World& w) {
         putFoundPath(w, 73, {1, 1, 2, 1});
         w.pathNodeIndex[73] = 0;
         w.pathTargetX[73] = 5;
     },
     "path slot 73 has not reached node 1 (1, 1) and steers to (5, 1), not a cell next to it."},
};

// A row as a failing test names it.
void PrintTo(const DamagedValue& value, std::ostream* out) { *out << value.field; }

// The reason with the first unit, its type and the first aircraft put in.
std::string expectedReason(const World& world, const std::string& reason)
{
    const Unit& unit = *world.units.front();
    const std::pair<std::string, std::string> names[] = {
        {"{unit}", platform::format("unit %1", unit.id)},
        {"{type}", platform::format("%1, unit type %2", unit.name, unit.unitTypeId)},
        {"{aircraft}", platform::format("aircraft %1", world.aircraft.front()->id)},
    };
    std::string expected = reason;
    for (const auto& [key, name] : names) {
        if (const std::size_t at = expected.find(key); at != std::string::npos)
            expected.replace(at, key.size(), name);
    }
    return expected;
}

// Each row on a battle of its own: a damage taken by mistake fails its own row alone.
class DamagedValues : public SavedBattle, public testing::WithParamInterface<DamagedValue> {};

TEST_P(DamagedValues, AreRefusedWithTheirReasonAndTheFilesKept)
{
    const DamagedValue& c = GetParam();
    battle.setUpNewBattle(16, 12);
    addOneOfEverything(world);
    world.spawnArtilleryShell(8, 4, -1.0f, -1.0f, 0.0f, ARTY_AMMO_DPICM, SIDE_B, true, true);
    ASSERT_FALSE(world.aircraft.empty());
    const std::string reason = expectedReason(world, c.reason);
    ASSERT_TRUE(world.saveBattle());
    const SavedBattleContents previous = readSavedBattle();
    c.damage(world);
    EXPECT_FALSE(world.saveBattle());
    EXPECT_TRUE(readSavedBattle() == previous);
    battle.leaveSavingUnchecked();
    const auto scenario = readFileBytes(savedScenarioPath());
    const auto map = readFileBytes(savedMapPath());
    const auto state = readFileBytes(savedStatePath());
    world.resumeBattle = 1;
    EXPECT_FALSE(world.setUpBattle());
    EXPECT_TRUE(toldDamaged(world.menuNotice, c.file, reason));
    EXPECT_EQ(world.mode, GAMEMODE_MENU);
    EXPECT_TRUE(world.units.empty());
    EXPECT_EQ(readFileBytes(savedScenarioPath()), scenario);
    EXPECT_EQ(readFileBytes(savedMapPath()), map);
    EXPECT_EQ(readFileBytes(savedStatePath()), state);
}

INSTANTIATE_TEST_SUITE_P(SavedBattle, DamagedValues, testing::ValuesIn(kDamagedValues),
                         [](const testing::TestParamInfo<DamagedValue>& info) {
                             std::string name;
                             for (const char* p = info.param.field; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A projectile's target id that names no unit, which no rule refuses: in a battle saved
// before battle.sav kept the data's fingerprint and its checks, the link is left empty
// (the rules' fallback for every link), and the battle runs on with the round flying
// blind; in one saved with them, the check of the records refuses the file as damaged.
TEST_F(SavedBattle, ALinkToNothingIsLeftEmptyAndTheBattleRunsOn)
{
    battle.setUpNewBattle(16, 12);
    addOneOfEverything(world);
    world.mode = GAMEMODE_BATTLE;
    world.closeBattle();
    auto state = readFileBytes(savedStatePath());
    // The projectile's links (firer, target, firing and target aircraft) come last but for
    // the computer opponent's block of three four-byte fields.
    ASSERT_GE(endOfRecords(state), std::size_t{12 + 16});
    const std::size_t targetId = endOfRecords(state) - 12 - 16 + 4;
    putInt32(state, targetId, 999999);
    writeFileBytes(savedStatePath(), state);
    world.resumeBattle = 1;
    EXPECT_FALSE(world.setUpBattle());
    EXPECT_TRUE(toldDamaged(world.menuNotice, "battle.sav", "its bytes are not as its save wrote them."));

    state.resize(endOfRecords(state));
    writeFileBytes(savedStatePath(), state);
    world.resumeBattle = 1;
    ASSERT_TRUE(world.setUpBattle()) << world.menuNotice;
    ASSERT_EQ(world.projectiles.size(), 1u);
    EXPECT_EQ(world.projectiles.front()->targetUnit, nullptr);
    EXPECT_NE(world.projectiles.front()->firerUnit, nullptr);
    ASSERT_EQ(world.mode, GAMEMODE_BATTLE);
    if (world.timeStopped)
        world.onStopButton();
    const float start = world.battleTime;
    std::uint64_t now = 1000;
    platform::ScopedClockSource clock([&now] { return now; });
    for (int frame = 0; frame < 600 && world.mode == GAMEMODE_BATTLE; ++frame) {
        now += 50;
        world.update();
        world.applyFrameRequests();
    }
    EXPECT_GT(world.battleTime, start + 20.0f);
}

// One field of one record of a database in the game folder's data/xml set anew, as a
// player edits it.
void editDatabaseField(const std::string& database, int record, const std::string& key, const std::string& value)
{
    const std::string path = "data/xml/" + database;
    const std::vector<std::uint8_t> bytes = readFileBytes(path);
    std::string text(bytes.begin(), bytes.end());
    const std::size_t section = text.find(platform::format("<section name=\"%1\">", record));
    ASSERT_NE(section, std::string::npos) << record;
    const std::string field = "name=\"" + key + "\" value=\"";
    const std::size_t at = text.find(field, section);
    ASSERT_NE(at, std::string::npos) << key;
    const std::size_t start = at + field.size();
    text.replace(start, text.find('"', start) - start, value);
    writeFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The first unit of the file that drives: the first a refusal of its type names.
const Unit& firstDrivingUnit(const World& world)
{
    for (const auto& unit : world.units) {
        if (unit->isVehicle && unit->maxSpeed > 0.0f && unit->hullLength > 0.0f)
            return *unit;
    }
    throw std::runtime_error("no unit drives");
}

// What "Resume Battle" says of files made with other data than data/xml held when the game
// started, and what the player can do.
constexpr const char* kPutTheDataBack =
    " Put data/xml back as it was and start the game again to resume the battle, or start a new one.";
const std::string kDataChangedSinceSaved =
    "The saved battle cannot be resumed: the data in data/xml changed since the battle was saved (%1), and "
    "battle.sav no longer reads with it: %2." + std::string(kPutTheDataBack);

// battle.sav as a save made before it kept the fingerprint of its data had it.
void dropDataFingerprint()
{
    std::vector<std::uint8_t> state = readFileBytes(savedStatePath());
    state.resize(endOfRecords(state));
    writeFileBytes(savedStatePath(), state);
}

// The checks that close the data's fingerprint in battle.sav: the records', battle.sce's,
// battle.map's and the block's own.
constexpr std::size_t kBlockChecksBytes = 32;
// The block's size and closing tag.
constexpr std::size_t kBlockClosingBytes = 12;

// battle.sav's data fingerprint as earlier saves wrote it: the fingerprints, then with
// recordsChecked the FNV-1a checks of the records before the block and of the block,
// without them nothing; its size counting what it holds.
void asSavedEarlier(bool recordsChecked)
{
    const std::vector<std::uint8_t> state = readFileBytes(savedStatePath());
    const std::size_t closing = state.size() - kBlockClosingBytes;
    const std::size_t start = closing - static_cast<std::size_t>(int32At(state, closing));
    const auto at = [&state](std::size_t offset) { return state.begin() + static_cast<long>(offset); };
    platform::BinaryWriter block;
    block.writeBytes(&*at(start), closing - kBlockChecksBytes - start);
    if (recordsChecked) {
        block.write(platform::contentHash(std::span(state).first(start)));
        block.write(platform::contentHash(block.bytes()));
    }
    std::vector<std::uint8_t> earlier(state.begin(), at(start));
    earlier.insert(earlier.end(), block.bytes().begin(), block.bytes().end());
    earlier.resize(earlier.size() + 4);
    putInt32(earlier, earlier.size() - 4, static_cast<std::int32_t>(block.size()));
    earlier.insert(earlier.end(), state.end() - 8, state.end());
    writeFileBytes(savedStatePath(), earlier);
}

// The game as the player starts it again: a World of its own in the game folder, its
// resources and data/xml read as the start-up reads them.
std::unique_ptr<World> startedAgain()
{
    platform::DisplayWindowDescription description;
    description.size = {800, 600};
    auto started = std::make_unique<World>(description, true);
    started->loadResources();
    return started;
}

// The weapon of the first unit that shows a muzzle flash.
int firstWeaponWithAFlash(const World& world)
{
    for (const auto& unit : world.units) {
        for (std::size_t slot = 0; slot < unit->muzzleFlashSprites.size(); ++slot) {
            if (unit->muzzleFlashSprites[slot])
                return unitTypeOf(world, unit->unitTypeId)->weaponIds[slot];
        }
    }
    throw std::runtime_error("no unit shows a muzzle flash");
}

// A unit type's top speed raised in data/xml/units.xml, after the battle was saved, raises
// its cost: the next start-up's "Resume Battle" says the data changed, naming units.xml,
// the unit, its type, the value the battle holds and the one its type gives now, and what
// to do; it does not call the files damaged, and keeps them. Saves made before the data's
// fingerprint kept the checks of all three files (with the records' check alone, or none)
// are told the same, and one made before the fingerprint was kept by the unit's rule
// alone.
TEST_F(SavedBattle, ABattleSavedBeforeItsUnitDataChangedIsToldSo)
{
    battle.setUpNewBattle(16, 12);
    const Unit& unit = firstDrivingUnit(world);
    const int id = unit.id;
    const int typeId = unit.unitTypeId;
    const std::string name = unit.name;
    const int value = unit.pointValue;
    const float topSpeed = unitTypeOf(world, typeId)->maxSpeed;
    world.closeBattle();
    const SavedBattleContents saved = readSavedBattle();

    ASSERT_NO_FATAL_FAILURE(editDatabaseField("units.xml", typeId, "maxSpeed", platform::toText(topSpeed + 10.0f)));
    world.loadGameData();  // as the next start-up reads them
    const int cost = unitTypeOf(world, typeId)->cost;
    ASSERT_NE(cost, value);
    const std::string what =
        platform::format("unit %1 (%2, unit type %3) has value %4, where its type now gives %5", id, name, typeId,
                         value, cost);
    world.resumeBattle = 1;
    EXPECT_FALSE(world.setUpBattle());
    EXPECT_EQ(world.menuNotice, platform::format(kDataChangedSinceSaved, "units.xml", what));
    EXPECT_TRUE(readSavedBattle() == saved);

    for (const bool recordsChecked : {true, false}) {
        writeFileBytes(savedStatePath(), saved.state);
        asSavedEarlier(recordsChecked);
        world.resumeBattle = 1;
        EXPECT_FALSE(world.setUpBattle());
        EXPECT_EQ(world.menuNotice, platform::format(kDataChangedSinceSaved, "units.xml", what)) << recordsChecked;
    }

    dropDataFingerprint();
    world.resumeBattle = 1;
    EXPECT_FALSE(world.setUpBattle());
    EXPECT_EQ(world.menuNotice, "The saved battle cannot be resumed: the unit data in data/xml changed since the "
                                "battle was saved: " + what + "." + kPutTheDataBack);
}

// A weapon's muzzle flash taken away in data/xml/weapons.xml after the battle was saved:
// each unit that carries the weapon held one angle more than its record now has, so the
// file no longer reads. "Resume Battle" says the data changed, naming weapons.xml and what
// the read found, never that the file is damaged; with weapons.xml put back, the battle
// resumes.
TEST_F(SavedBattle, ABattleSavedBeforeAWeaponLostItsMuzzleFlashIsToldTheDataChanged)
{
    battle.setUpNewBattle(16, 12);
    const int weapon = firstWeaponWithAFlash(world);
    world.closeBattle();
    const SavedBattleContents saved = readSavedBattle();
    const std::vector<std::uint8_t> weapons = readFileBytes("data/xml/weapons.xml");

    ASSERT_NO_FATAL_FAILURE(editDatabaseField("weapons.xml", weapon, "muzzleFlashSprite", ""));
    world.loadGameData();
    world.resumeBattle = 1;
    EXPECT_FALSE(world.setUpBattle());
    const std::string told = platform::format(kDataChangedSinceSaved, "weapons.xml", "what the read found");
    const std::string opening = told.substr(0, told.find("what the read found"));
    const std::string closing = told.substr(opening.size() + std::string("what the read found").size());
    EXPECT_TRUE(world.menuNotice.starts_with(opening)) << world.menuNotice;
    EXPECT_TRUE(world.menuNotice.ends_with(closing)) << world.menuNotice;
    EXPECT_EQ(world.menuNotice.find("damaged"), std::string::npos) << world.menuNotice;
    EXPECT_TRUE(readSavedBattle() == saved);

    writeFileBytes("data/xml/weapons.xml", weapons);
    world.loadGameData();
    world.resumeBattle = 1;
    EXPECT_TRUE(world.setUpBattle()) << world.menuNotice;
}

// A unit type edited in data/xml/units.xml while its battle runs: leaving the battle still
// saves it, read back with the data it was made with, and the main menu and standard error
// say that data/xml changed, naming units.xml, that "Resume Battle" takes the battle up
// while the game runs, and to put data/xml back before the game is started again. So it
// is: the same game resumes the battle where it was left. A game started with the edit
// refuses it saying so and what to do, and keeps the files; it goes on refusing once
// units.xml is put back, since a game keeps the data it started with, as the refusal says;
// a game started after that takes the battle up where it was left.
TEST_F(SavedBattle, ABattleLeftAfterItsDataChangedResumesWhileTheGameRunsAndOnceTheDataIsBack)
{
    battle.setUpNewBattle(16, 12);
    ASSERT_TRUE(world.saveBattle());
    const SavedBattleContents previous = readSavedBattle();
    const Unit& unit = firstDrivingUnit(world);
    const std::vector<std::uint8_t> units = readFileBytes("data/xml/units.xml");
    ASSERT_NO_FATAL_FAILURE(
        editDatabaseField("units.xml", unit.unitTypeId, "hullLength", platform::toText(unit.hullLength + 0.5f)));
    battle.playOn(30.0f);
    const float leftAt = world.battleTime;

    testing::internal::CaptureStderr();
    world.closeBattle();
    const std::string printed = testing::internal::GetCapturedStderr();
    const std::string told = "The battle is saved, but the data in data/xml changed since the game started "
                             "(units.xml). \"Resume Battle\" takes it up while the game runs; before the game is "
                             "started again, put data/xml back as it was, or the battle may not resume.";
    EXPECT_EQ(world.menuNotice, told);
    EXPECT_NE(printed.find(told), std::string::npos) << printed;
    EXPECT_FALSE(readSavedBattle() == previous);

    world.resumeBattle = 1;
    ASSERT_TRUE(world.setUpBattle()) << world.menuNotice;
    EXPECT_EQ(world.battleTime, leftAt);
    world.closeBattle();
    const SavedBattleContents saved = readSavedBattle();

    const std::unique_ptr<World> withTheEdit = startedAgain();
    withTheEdit->resumeBattle = 1;
    EXPECT_FALSE(withTheEdit->setUpBattle());
    const std::string refused = withTheEdit->menuNotice;
    EXPECT_TRUE(refused.starts_with("The saved battle cannot be resumed: the data in data/xml changed since the "
                                    "battle was saved (units.xml), and battle.sav no longer reads with it: "))
        << refused;
    EXPECT_TRUE(refused.ends_with(kPutTheDataBack)) << refused;
    EXPECT_TRUE(readSavedBattle() == saved);

    writeFileBytes("data/xml/units.xml", units);
    withTheEdit->resumeBattle = 1;
    EXPECT_FALSE(withTheEdit->setUpBattle());
    EXPECT_EQ(withTheEdit->menuNotice, refused);

    const std::unique_ptr<World> withTheDataBack = startedAgain();
    withTheDataBack->resumeBattle = 1;
    ASSERT_TRUE(withTheDataBack->setUpBattle()) << withTheDataBack->menuNotice;
    EXPECT_EQ(withTheDataBack->battleTime, leftAt);
}

// The first unit's value set to what another unit's type gives, as a damaged disk could
// leave it in battle.sav: the unit's bytes, as its own writer gives them, before and after,
// and what a refusal says of it.
struct UnitValueDamage {
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
    std::string what;
};

UnitValueDamage unitValueDamage(World& world)
{
    Unit& unit = *world.units.front();
    const auto other = std::find_if(world.units.begin(), world.units.end(),
                                    [&unit](const auto& u) { return u->pointValue != unit.pointValue; });
    if (other == world.units.end())
        throw std::runtime_error("every unit has the same value");
    UnitValueDamage damage;
    damage.before = savedBytes(unit);
    const int value = unit.pointValue;
    unit.pointValue = (*other)->pointValue;
    damage.after = savedBytes(unit);
    damage.what = platform::format("unit %1 (%2, unit type %3) has value %4, where its type now gives %5", unit.id,
                                   unit.name, unit.unitTypeId, unit.pointValue, value);
    unit.pointValue = value;
    return damage;
}

// battle.sav damaged after its save, in its records, in the data's fingerprint or both:
// with data/xml as the battle was made with and with a space added to units.xml (the
// data's fingerprint differs, what it holds does not), "Resume Battle" says the file is
// damaged, naming the fingerprint where it is damaged itself and found from the file's end
// (before anything else is read), else what the read found first, else that its bytes are
// not as saved, which is all a failing check says with the data's fingerprint changed;
// never that the data changed. The same battle undamaged resumes with
// either, also with its fingerprint as saves wrote it before it kept its checks, which
// takes up a change no rule refuses as before.
TEST_F(SavedBattle, ADamagedBattleStateIsToldDamagedWhateverTheData)
{
    battle.setUpNewBattle(16, 12);
    const UnitValueDamage unitValue = unitValueDamage(world);
    world.closeBattle();
    const std::vector<std::uint8_t> state = readFileBytes(savedStatePath());
    const std::vector<std::uint8_t> units = readFileBytes("data/xml/units.xml");
    const std::size_t unitAt = placeInFile(state, unitValue.before);
    ASSERT_NE(unitAt, std::string::npos);
    const std::size_t block = endOfRecords(state);
    const std::size_t dismountRange = block - kComputerOpponentBytes;
    const auto edit = [](std::function<void(std::vector<std::uint8_t>&)> change) {
        std::vector<std::uint8_t> bytes = readFileBytes(savedStatePath());
        change(bytes);
        writeFileBytes(savedStatePath(), bytes);
    };
    const auto damageTheRange = [&] { edit([&](auto& bytes) { putInt32(bytes, dismountRange, -1); }); };
    const std::string rangeDamaged = "the computer opponent has dismount range -1";
    const std::string blockDamaged = "the battle's data fingerprint does not hold what it says";
    const std::string notAsSaved = "its bytes are not as its save wrote them";
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string what;  // "": the battle resumes
        // The records' check fails: with the data's fingerprint changed the fault the read
        // finds may be the data's edit, and the check alone is told.
        bool checkFails = false;
    };
    const std::vector<Case> cases{
        {"nothing", [] {}, ""},
        {"nothing, the fingerprint with the records' check alone as earlier saves wrote it",
         [] { asSavedEarlier(true); }, ""},
        {"nothing, the fingerprint without its checks as earlier saves wrote it", [] { asSavedEarlier(false); }, ""},
        {"a letter of the mission's line, which only the records' check tells", damageTheMissionLine, notAsSaved,
         true},
        {"a letter of the mission's line, the fingerprint with the records' check alone",
         [] {
             asSavedEarlier(true);
             damageTheMissionLine();
         },
         notAsSaved, true},
        {"a letter of the mission's line, the fingerprint without its checks",
         [] {
             asSavedEarlier(false);
             damageTheMissionLine();
         },
         ""},
        {"the computer's dismount range", damageTheRange, rangeDamaged, true},
        {"a unit's value, to one another type gives",
         [&] {
             edit([&](auto& bytes) {
                 std::copy(unitValue.after.begin(), unitValue.after.end(), bytes.begin() + static_cast<long>(unitAt));
             });
         },
         unitValue.what, true},
        {"a byte of a file's fingerprint, and the range",
         [&] {
             damageTheRange();
             edit([&](auto& bytes) { bytes[block + 30] ^= 1; });
         },
         blockDamaged},
        {"the opening tag, and the range",
         [&] {
             damageTheRange();
             edit([&](auto& bytes) { bytes[block] = 'D'; });
         },
         blockDamaged},
        {"the closing tag, and the range",
         [&] {
             damageTheRange();
             edit([&](auto& bytes) { bytes.back() = 'L'; });
         },
         rangeDamaged},
        {"the fingerprint cut after its opening tag, and the range",
         [&] {
             damageTheRange();
             edit([&](auto& bytes) { bytes.resize(block + 9); });
         },
         rangeDamaged},
    };
    for (const bool spaceAdded : {false, true}) {
        std::vector<std::uint8_t> spaced = units;
        if (spaceAdded)
            spaced.push_back(' ');
        writeFileBytes("data/xml/units.xml", spaced);
        world.loadGameData();  // as the next start-up reads them
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (spaceAdded ? ", a space added to units.xml" : ""));
            writeFileBytes(savedStatePath(), state);
            c.damage();
            const std::vector<std::uint8_t> damaged = readFileBytes(savedStatePath());
            world.resumeBattle = 1;
            if (c.what.empty()) {
                EXPECT_TRUE(world.setUpBattle()) << world.menuNotice;
                world.closeBattle();
                continue;
            }
            EXPECT_FALSE(world.setUpBattle());
            const std::string& what = spaceAdded && c.checkFails ? notAsSaved : c.what;
            EXPECT_EQ(world.menuNotice,
                      "The saved battle cannot be resumed: battle.sav is damaged: " + what + "." + kKeptTillANewSave);
            EXPECT_TRUE(readFileBytes(savedStatePath()) == damaged);
        }
    }
    writeFileBytes("data/xml/units.xml", units);
}

// Every side A vehicle that can drive, away from the map's first rows, sent eight cells
// toward the middle of the map, and the battle played on until one of them is on its way
// between two cells: that one, or null when none gets there.
Unit* unitOnItsWay(SampleBattle& battle)
{
    World& world = battle.world;
    battle.playOn(0.0f);
    std::vector<Unit*> sent;
    for (const auto& unit : world.units) {
        if (unit->side == SIDE_A && unit->isVehicle && !unit->isFortification && unit->effectiveMaxSpeed() > 0.0f &&
            unit->cellY >= 3) {
            const int way = unit->cellX < world.mapWidth / 2 ? 1 : -1;
            unit->addWaypoint(ORDER_ADVANCE, true, unit->cellX + 8 * way, unit->cellY, 0.0f);
            sent.push_back(unit.get());
        }
    }
    const auto betweenCells = [](const Unit* unit) {
        return unit->moving && (unit->cellX != unit->pathCellX || unit->cellY != unit->pathCellY) &&
               std::fabs(unit->posX - cellCentre(unit->cellX)) > kHalfCell / 2;
    };
    const auto anyBetween = [&] { return std::find_if(sent.begin(), sent.end(), betweenCells); };
    battle.playOn(60.0f, [&] { return anyBetween() != sent.end(); });
    return anyBetween() != sent.end() ? *anyBetween() : nullptr;
}

// A unit on its way between two cells resumes, and so does one as far outside its cell as
// a unit swinging round a step target may be with its speed spent; each plays on for two
// game minutes into a save that resumes. One farther from its cell (a world unit more, or
// 47 cells as a damaged save had it) is refused, as is one that its speed and heading
// would carry past that limit, a step target where no step of its way puts it (where it
// stands, 47 world units farther out, the map's corner, three cells past its path cell), a
// path cell not next to its cell (a cell beyond it, or (57, 5) of a unit whose cell a
// damaged save had put at (0, 0)), and a path whose nodes a damaged save has zeroed or
// moved off its way. The game's own save refuses every one of them too, and the previous
// save stays.
TEST_F(SavedBattle, AUnitOnItsWayResumesOnlyNearItsCellAndOnItsPath)
{
    // World units along x from the unit's cell toward the far side of the map.
    static const auto farther = [](const Unit& u, float reach) {
        return u.cellX < 32 ? static_cast<float>(cellCorner(u.cellX + 1)) + reach
                            : static_cast<float>(cellCorner(u.cellX)) - reach;
    };
    // The unit's path: its slot and its nodes, two numbers each.
    static const auto pathOf = [](World& w, const Unit& u) -> std::vector<std::int32_t>& {
        return w.pathNodes[static_cast<std::size_t>(unitPathSlot(w, u.id))];
    };
    static const auto nodeIndexOf = [](World& w, const Unit& u) -> std::int32_t& {
        return w.pathNodeIndex[static_cast<std::size_t>(unitPathSlot(w, u.id))];
    };
    struct Case {
        const char* name;
        void (*change)(World&, Unit&);
        const char* reason;  // null: the battle resumes
    };
    const Case cases[] = {
        {"on its way", [](World&, Unit&) {}, nullptr},
        // At the far end of its swing its speed is spent; driving on, it would get farther.
        {"as far outside its cell as a swinging unit",
         [](World& w, Unit& u) {
             u.posX = farther(u, farthestFromCellOf(w, *unitTypeOf(w, u.unitTypeId)));
             u.speed = 0.0f;
         },
         nullptr},
        // Out there and just inside, driving on away from its step target at its top speed,
        // it would swing past its limit.
        {"as far outside its cell as a swinging unit, driving on",
         [](World& w, Unit& u) {
             u.posX = farther(u, farthestFromCellOf(w, *unitTypeOf(w, u.unitTypeId)));
             u.speed = u.maxSpeedPx;
         },
         "and can still get"},
        {"just inside its limit, driving on",
         [](World& w, Unit& u) {
             u.posX = farther(u, farthestFromCellOf(w, *unitTypeOf(w, u.unitTypeId)) - 2.0f);
             u.speed = u.maxSpeedPx;
         },
         "and can still get"},
        // No step sets a target beyond its path cell, from where it would drive past its
        // limit on its way.
        {"just inside its limit, its step target 47 world units farther out",
         [](World& w, Unit& u) {
             u.posX = farther(u, farthestFromCellOf(w, *unitTypeOf(w, u.unitTypeId)) - 2.0f);
             u.stepTargetX = u.posX + (u.posX > u.stepTargetX ? 47.0f : -47.0f);
             u.hullHeading = u.desiredHullHeading = bearing(u.posX, u.posY, u.stepTargetX, u.stepTargetY);
         },
         "not the centre, an edge or a corner of its path cell"},
        {"farther outside its cell",
         [](World& w, Unit& u) { u.posX = farther(u, farthestFromCellOf(w, *unitTypeOf(w, u.unitTypeId)) + 1.0f); },
         "cells from its cell ("},
        {"47 cells from its cell", [](World&, Unit& u) { u.posX = farther(u, 46.5f * kCellSizeF); },
         "cells from its cell ("},
        {"step target 0",
         [](World&, Unit& u) {
             u.stepTargetX = 0.0f;
             u.stepTargetY = 0.0f;
         },
         "drives to (0, 0), not the centre, an edge or a corner of its path cell"},
        {"step target past its path cell",
         [](World&, Unit& u) { u.stepTargetX = cellCentre(u.pathCellX + 3 * (u.destX > u.cellX ? 1 : -1)); },
         "not the centre, an edge or a corner of its path cell"},
        // A halt leaves no unit driving to where it stands: it rests there or drives back
        // to its cell's centre.
        {"step target where it stands",
         [](World&, Unit& u) {
             u.stepTargetX = u.posX;
             u.stepTargetY = u.posY;
         },
         "not the centre, an edge or a corner of its path cell"},
        {"path cell a cell beyond its cell",
         [](World&, Unit& u) { u.pathCellX += u.pathCellX > u.cellX ? 1 : -1; }, "not next to its cell"},
        {"cell (0, 0) and path cell (57, 5)",
         [](World&, Unit& u) {
             u.cellX = 0;
             u.cellY = 0;
             u.posX = u.stepTargetX = cellCentre(0);
             u.posY = u.stepTargetY = cellCentre(0);
             u.pathCellX = 57;
             u.pathCellY = 5;
         },
         "drives to path cell (57, 5), not next to its cell (0, 0)"},
        {"path nodes zeroed",
         [](World& w, Unit& u) { std::fill(pathOf(w, u).begin() + 2, pathOf(w, u).end(), 0); },
         "not a cell next to it"},
        {"path node off its way",
         [](World& w, Unit& u) {
             std::int32_t& row = pathOf(w, u).back();
             row += row >= 2 ? -2 : 2;
         },
         "not a cell next to it"},
        {"path at a node it does not steer to", [](World& w, Unit& u) { ++nodeIndexOf(w, u); }, "steers to"},
        {"path cell on the far side of its cell from its path",
         [](World&, Unit& u) {
             u.pathCellX = 2 * u.cellX - u.pathCellX;
             u.stepTargetX = cellCentre(u.pathCellX);
         },
         "follows its path to ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.setUpNewBattle(64, 32);
        Unit* unit = unitOnItsWay(battle);
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(unit->cellX <= 16 || unit->cellX >= 47) << "no room for 47 cells: " << unit->cellX;
        const int slot = unitPathSlot(world, unit->id);
        ASSERT_EQ(world.pathStatusOf(slot), 1);
        ASSERT_GE(world.pathLength[static_cast<std::size_t>(slot)], 3);
        const int id = unit->id;
        const std::pair<int, int> pathCell{unit->pathCellX, unit->pathCellY};
        const std::pair<int, int> cell{unit->cellX, unit->cellY};
        if (c.reason) {
            ASSERT_TRUE(world.saveBattle());
            const SavedBattleContents previous = readSavedBattle();
            c.change(world, *unit);
            EXPECT_FALSE(world.saveBattle());
            EXPECT_TRUE(readSavedBattle() == previous);
            battle.leaveSavingUnchecked();
            EXPECT_FALSE(battle.resumeSaved());
            // The unit, or its path, by the unit's id.
            EXPECT_NE(world.menuNotice.find(platform::format("unit %1 ", id)), std::string::npos) << world.menuNotice;
            EXPECT_NE(world.menuNotice.find(c.reason), std::string::npos) << world.menuNotice;
            continue;
        }
        c.change(world, *unit);
        const float x = unit->posX;
        world.closeBattle();
        ASSERT_EQ(world.menuNotice, "");
        ASSERT_TRUE(battle.resumeSaved()) << world.menuNotice;
        const Unit* resumed = world.unitAt(id);
        ASSERT_NE(resumed, nullptr);
        EXPECT_TRUE(resumed->moving);
        EXPECT_FLOAT_EQ(resumed->posX, x);
        EXPECT_EQ(std::make_pair(resumed->cellX, resumed->cellY), cell);
        EXPECT_EQ(std::make_pair(resumed->pathCellX, resumed->pathCellY), pathCell);
        battle.playOn(120.0f);
        ASSERT_TRUE(battle.leaveAndResume()) << world.menuNotice;
        world.mode = GAMEMODE_MENU;
        world.closeBattle();
    }
}

// Values at the ends of what a save accepts: the battle resumes with them, plays on for two
// game minutes, and the save it makes then resumes too (nothing was taken where its own
// save refuses it).
TEST_F(SavedBattle, ValuesAtTheEndsOfTheirRangesPlayOnIntoASaveThatResumes)
{
    struct Case {
        const char* field;
        void (*set)(World&);
    };
    const Case cases[] = {
        // A path cell is next to the unit's cell: a unit driving into a corner of the map.
        {"path cell in the far corner",
         [](World& w) { sendIntoCorner(w, *w.units.front(), w.mapWidth - 1, w.mapHeight - 1, -1); }},
        {"path cell in the near corner", [](World& w) { sendIntoCorner(w, *w.units.back(), 0, 0, 1); }},
        {"step target on the far edges",
         [](World& w) {
             w.units.front()->stepTargetX = static_cast<float>(w.mapWidth * 48);
             w.units.front()->stepTargetY = static_cast<float>(w.mapHeight * 48);
         }},
        {"speed of the fastest ground",
         [](World& w) {
             Unit& unit = *w.units.front();
             unit.speed = unit.maxSpeed * 1.6f * static_cast<float>(fastestGroundFactor(w));
             unit.terrainSpeedFactor = static_cast<float>(fastestGroundFactor(w));
         }},
        {"plan cells on the last cell of the largest map",
         [](World& w) {
             w.aiPlans[0].route[0] = RoutePoint{kLargestMapSide - 1, kLargestMapSide - 1};
             w.aiPlans[0].smokeRequests[0].x = kLargestMapSide - 1;
             w.aiPlans[0].smokeRequests[0].y = kLargestMapSide - 1;
         }},
        // A unit at rest stands within the arrival reach of its cell, as does an
        // immobilised one and a hull its crew left.
        {"unit at rest at the arrival reach",
         [](World& w) { standOutsideItsCell(w, *w.units.front(), kArrivalReach); }},
        {"immobilised vehicle at the arrival reach",
         [](World& w) {
             Unit& unit = firstOnMap(w, true);
             unit.immobilised = 1;
             standOutsideItsCell(w, unit, kArrivalReach);
         }},
        {"abandoned hull at the arrival reach",
         [](World& w) { standOutsideItsCell(w, abandonFirstVehicle(w), kArrivalReach); }},
        // Hazards a cell entry leaves for its frame's end, resolved in the first frame.
        {"a mine's greatest hazard",
         [](World& w) { setHazard(firstOnMap(w, true), kMostMinePenetration, kMostMineSoftDamage); }},
        {"a mine's least hazard", [](World& w) { setHazard(firstOnMap(w, false), 1.0f, 1.0f); }},
        {"a vehicle stopped for good", [](World& w) { setHazard(firstOnMap(w, true), -1.0f, 0.0f); }},
        {"wire on a team", [](World& w) { setHazard(firstOnMap(w, false), 0.0f, 1.0f); }},
        {"aircraft at its top speed", [](World& w) { w.aircraft.front()->speed = w.aircraft.front()->cruiseSpeed; }},
        {"round at its longest flight",
         [](World& w) {
             Projectile& round = *w.projectiles.front();
             round.speedPx = 2000.0f;
             round.distanceFlown = 0.0f;
             round.flightRange = static_cast<float>(3 * std::hypot(w.mapWidth * 48.0, w.mapHeight * 48.0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        battle.setUpNewBattle(16, 12);
        addOneOfEverything(world);
        world.mode = GAMEMODE_BATTLE;
        c.set(world);
        world.closeBattle();
        ASSERT_TRUE(battle.resumeSaved()) << world.menuNotice;
        const float resumedAt = world.battleTime;
        battle.playOn(120.0f);
        EXPECT_GE(world.battleTime, resumedAt + 120.0f);
        ASSERT_EQ(world.mode, GAMEMODE_BATTLE);
        ASSERT_TRUE(battle.leaveAndResume()) << world.menuNotice;
        world.mode = GAMEMODE_MENU;
        world.closeBattle();
    }
}

// Which of the side's occupied and blocked layers leave the cell open.
std::vector<std::string> sideLayersOpenAt(const World& world, int side, int column, int row)
{
    const bool sideA = side == SIDE_A;
    std::vector<std::string> open;
    if ((sideA ? world.occupiedA : world.occupiedB)[column][row] == 0)
        open.emplace_back("occupied");
    if ((sideA ? world.blockedA : world.blockedB)[column][row] == 0)
        open.emplace_back("blocked");
    return open;
}

// What the load's rules of the layers find in the battle as it stands, as a refusal tells it.
std::vector<std::string> occupancyBreaches(const World& world)
{
    std::vector<std::string> found;
    findOccupancyBreaches(world, [&](const OccupancyBreach& breach) { found.push_back(occupancyBreachText(breach)); });
    return found;
}

// With its top left corner here on sample map 1, a 16 x 12 battle area has on its top edge
// a cell of grass just north of a bridge: the terrain closes it, so that the bridge is only
// entered and left along its road.
constexpr std::pair<int, int> kBridgeWindow{304, 402};
constexpr std::pair<int, int> kBesideTheBridge{8, 0};

// The free cell nearest to the one given, ring by ring.
std::pair<int, int> freeCellNear(const World& world, int column, int row)
{
    for (int ring = 1; ring < 4; ++ring) {
        for (int r = row - ring; r <= row + ring; ++r) {
            for (int c = column - ring; c <= column + ring; ++c) {
                if (std::max(std::abs(c - column), std::abs(r - row)) == ring && isFreeCell(world, c, r))
                    return {c, r};
            }
        }
    }
    throw std::logic_error("no free cell near the wreck");
}

const Aircraft* aircraftWithId(const World& world, int id)
{
    for (const auto& plane : world.aircraft) {
        if (plane->id == id)
            return plane.get();
    }
    return nullptr;
}

// An aircraft shot down in battle falls on through the frames; over a map this small it
// drifts off the edge before it reaches the ground and comes down on the edge: on a free
// cell of the top edge, on a hull abandoned there, or on a cell beside a bridge that the
// terrain closes. Its wreck closes the cell in its own side's layers and, once the enemy
// sees it, in the enemy's; a hull there keeps it closed to both sides, and so does the
// terrain beside a bridge, seen or not. The game's save takes the battle, which resumes
// with its layers as they were, saved again gives the same bytes, and the saves of the
// battle played on are taken. On open ground the wreck alone holds the cell. A hull never
// leaves its cell in the game, so the hull's case takes it away for a moment (as if
// knocked out, which holds no cell) to show the wreck holds the cell too. What the checks
// need of the aircraft is kept by value: the resume makes the battle's records anew.
TEST_F(SavedBattle, ABattleWithTheWreckOfAnAircraftShotDownResumes)
{
    enum class Ground { open, hull, besideABridge };
    struct Case {
        const char* name;
        Ground ground;
        bool enemyComesBy;  // an enemy team placed beside the cell after the crash
    };
    // A case that fails returns from here, and the next one still runs.
    const auto play = [this](const Case& c) {
        const bool besideABridge = c.ground == Ground::besideABridge;
        battle.mapWindow = besideABridge ? std::optional(kBridgeWindow) : std::nullopt;
        battle.setUpNewBattle(16, 12);
        battle.playOn(0.0f);
        const auto [column, row] = besideABridge ? kBesideTheBridge : freeCellOnTopEdge(world);
        if (besideABridge) {
            ASSERT_TRUE(isBesideABridge(world, column, row));
        }
        int hullId = 0;
        // Units are put down as deployment puts them down, at rest: one still driving
        // would leave the cell it drove to closed with nothing holding it.
        if (c.ground == Ground::hull) {
            Unit& vehicle = firstOnMap(world, true);
            vehicle.haltWhereItStands(world);
            world.placeUnitOnCell(vehicle, column, row);
            const Unit& hull = abandonFirstVehicle(world);
            ASSERT_EQ(std::make_pair(hull.cellX, hull.cellY), std::make_pair(column, row));
            hullId = hull.id;
        }
        ASSERT_FALSE(world.aircraft.empty());
        Aircraft& plane = *world.aircraft.front();
        const int planeId = plane.id;
        const int planeSide = plane.side;
        const int enemy = planeSide == SIDE_A ? SIDE_B : SIDE_A;
        arriveOver(world, plane, column, world.mapHeight - 1, kHeadingNorth);
        shootDown(world, plane);
        ASSERT_TRUE(plane.goingDown);
        battle.playOn(60.0f, [&plane] { return plane.crashed != 0; });
        ASSERT_TRUE(plane.crashed);
        ASSERT_EQ(std::make_pair(plane.cellX, plane.cellY), std::make_pair(column, row));
        std::uint8_t& seenByEnemy = enemy == SIDE_A ? plane.seenBySideA : plane.seenBySideB;
        ASSERT_FALSE(seenByEnemy);
        if (c.enemyComesBy) {
            const auto [teamColumn, teamRow] = freeCellNear(world, column, row);
            Unit* team = nullptr;
            for (const auto& unit : world.units) {
                if (unit->side == enemy && !unit->isVehicle && !team)
                    team = unit.get();
            }
            ASSERT_NE(team, nullptr);
            team->haltWhereItStands(world);
            world.placeUnitOnCell(*team, teamColumn, teamRow);
            battle.playOn(30.0f, [&seenByEnemy] { return seenByEnemy != 0; });
            ASSERT_TRUE(seenByEnemy);
        }
        const bool openToTheEnemy = c.ground == Ground::open && !c.enemyComesBy;
        const std::vector<std::string> enemysOpenLayers =
            openToTheEnemy ? std::vector<std::string>{"occupied", "blocked"} : std::vector<std::string>{};
        const auto wreckHoldsItsCell = [&, column = column, row = row](const char* when) {
            SCOPED_TRACE(when);
            const Aircraft* wreck = aircraftWithId(world, planeId);
            ASSERT_NE(wreck, nullptr);
            ASSERT_TRUE(wreck->crashed);
            EXPECT_EQ(std::make_pair(wreck->cellX, wreck->cellY), std::make_pair(column, row));
            EXPECT_EQ(sideLayersOpenAt(world, planeSide, column, row), std::vector<std::string>{});
            EXPECT_EQ(sideLayersOpenAt(world, enemy, column, row), enemysOpenLayers);
            EXPECT_EQ(occupancyBreaches(world), std::vector<std::string>{});
            if (c.ground != Ground::hull)
                return;
            const auto hull = std::find_if(world.units.begin(), world.units.end(),
                                           [hullId](const auto& unit) { return unit->id == hullId; });
            ASSERT_NE(hull, world.units.end());
            ASSERT_TRUE((*hull)->isAbandonedHull());
            (*hull)->moraleState = MORALE_STEADY;
            EXPECT_EQ(occupancyBreaches(world), std::vector<std::string>{}) << "with the hull taken away";
            (*hull)->moraleState = MORALE_ROUTED;
        };
        wreckHoldsItsCell("as it came down");
        const auto layers = byteLayerBytes(world);

        // A resumed battle opens with time stopped: so left, it saves the battle it read.
        if (!world.timeStopped)
            world.onStopButton();
        world.closeBattle();
        ASSERT_EQ(world.menuNotice, "") << "the save was refused";
        ASSERT_TRUE(battle.resumeSaved()) << world.menuNotice;
        ASSERT_EQ(world.mode, GAMEMODE_BATTLE);
        EXPECT_TRUE(byteLayerBytes(world) == layers);
        wreckHoldsItsCell("resumed");
        const SavedBattleContents saved = readSavedBattle();
        ASSERT_TRUE(world.saveBattle());
        EXPECT_EQ(firstDifference(saved, readSavedBattle()), "");

        // Played on, the enemy may come to see the wreck; its saves are taken all the same.
        battle.playOn(30.0f);
        EXPECT_EQ(occupancyBreaches(world), std::vector<std::string>{}) << "played on";
        EXPECT_TRUE(world.saveBattle()) << "played on";
    };
    for (const Case& c : {Case{"on open ground, unseen by the enemy", Ground::open, false},
                          Case{"on open ground, seen by the enemy", Ground::open, true},
                          Case{"on an abandoned hull", Ground::hull, false},
                          Case{"beside a bridge, unseen by the enemy", Ground::besideABridge, false},
                          Case{"beside a bridge, seen by the enemy", Ground::besideABridge, true}}) {
        SCOPED_TRACE(c.name);
        play(c);
        // Closed unsaved, and no notice of a refused save left for the next case.
        world.mode = GAMEMODE_MENU;
        world.closeBattle();
        world.menuNotice.clear();
    }
}

// The terrain's layers are marked from the map at the set-up and nothing changes them;
// each side's layers are held to them. A byte of them closed on a cell a unit drives to or
// stands on, where the enemy sees it, breaks no rule of the sides' layers: such a battle
// would resume, and once the unit drove on, every later save would be refused. Each such
// byte, and one opened where the map's terrain closes the cell, is refused at "Resume
// Battle" by its cell and layer, the files untouched; the battle as the game saved it
// resumes and plays on into a save that is taken.
TEST_F(SavedBattle, ATerrainLayerByteAwayFromTheMapIsRefusedByItsCellAndLayer)
{
    battle.setUpNewBattle(64, 32);
    Unit* unit = unitOnItsWay(battle);
    ASSERT_NE(unit, nullptr);
    const std::pair<int, int> cell{unit->cellX, unit->cellY};
    const std::pair<int, int> pathCell{unit->pathCellX, unit->pathCellY};
    ASSERT_NE(cell, pathCell);
    for (const auto& [column, row] : {cell, pathCell})
        updateCellOccupancy(world, column, row, 1, unit->side, true, true);
    const std::pair<int, int> blockedCell = putUpABuilding(world);
    const int mapWidth = world.mapWidth;
    world.closeBattle();
    ASSERT_EQ(world.menuNotice, "") << "the save was refused";
    const auto state = readFileBytes(savedStatePath());

    struct Case {
        const char* name;
        std::pair<int, int> cell;
        int layer;
        std::uint8_t value;
        const char* words;
    };
    const Case cases[] = {
        {"occupied byte closed on the cell it drives to", pathCell, kOccupiedAnyLayer, 1,
         "is closed in the terrain's occupied layer, where the map's terrain leaves it open."},
        {"blocked byte closed on the cell it stands on", cell, kBlockedAnyLayer, 1,
         "is closed in the terrain's blocked layer, where the map's terrain leaves it open."},
        {"blocked byte opened where the terrain closes the cell", blockedCell, kBlockedAnyLayer, 0,
         "is open in the terrain's blocked layer, where the map's terrain closes it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto damaged = state;
        const std::size_t offset = layerByteOffset(mapWidth, c.cell, c.layer);
        ASSERT_LT(offset, damaged.size());
        ASSERT_NE(damaged[offset], c.value);
        damaged[offset] = c.value;
        writeFileBytes(savedStatePath(), damaged);
        EXPECT_FALSE(battle.resumeSaved());
        const std::string reason = platform::format("cell (%1, %2) %3", c.cell.first, c.cell.second, c.words);
        EXPECT_NE(world.menuNotice.find(reason), std::string::npos) << world.menuNotice;
        EXPECT_TRUE(world.units.empty());
        EXPECT_EQ(readFileBytes(savedStatePath()), damaged);
    }

    writeFileBytes(savedStatePath(), state);
    ASSERT_TRUE(battle.resumeSaved()) << world.menuNotice;
    battle.playOn(60.0f);
    ASSERT_TRUE(battle.leaveAndResume()) << world.menuNotice;
    world.mode = GAMEMODE_MENU;
    world.closeBattle();
}

// The game puts no unit where the terrain closes the cell to it: not beside a bridge, nor a
// vehicle into a building. A battle.sav with one there is refused at "Resume Battle" by the
// unit and the cell, the files untouched; the battle as the game saved it resumes.
TEST_F(SavedBattle, AUnitOnACellTheTerrainClosesToItIsRefused)
{
    struct Case {
        const char* name;
        bool vehicle;
        CellHold hold;
        bool inABuilding;  // else beside the bridge
        const char* words;
    };
    const Case cases[] = {
        {"a team standing beside a bridge", false, CellHold::standsOn, false,
         "stands on, is closed in the terrain's occupied layer."},
        {"a vehicle driving to a cell beside a bridge", true, CellHold::drivesTo, false,
         "drives to, is closed in the terrain's blocked layer."},
        {"a vehicle standing in a building", true, CellHold::standsOn, true,
         "stands on, is closed in the terrain's blocked layer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.mapWindow = kBridgeWindow;
        battle.setUpNewBattle(16, 12);
        const auto [column, row] = kBesideTheBridge;
        ASSERT_TRUE(isBesideABridge(world, column, row));
        std::vector<std::pair<int, int>> around;
        for (int r = row; r <= row + 2; ++r) {
            for (int col = column - 1; col <= column + 1; ++col)
                around.emplace_back(col, r);
        }
        vacate(world, around);
        world.closeBattle();
        ASSERT_EQ(world.menuNotice, "") << "the save was refused";
        const SavedBattleContents saved = readSavedBattle();
        ASSERT_TRUE(battle.resumeSaved()) << world.menuNotice;

        Unit& unit = firstOfSideA(world, c.vehicle);
        const int unitId = unit.id;
        std::pair<int, int> cell{column, row};
        if (c.inABuilding) {
            cell = putUpABuilding(world);
            world.placeUnitOnCell(unit, cell.first, cell.second);
        } else if (c.hold == CellHold::drivesTo) {
            world.placeUnitOnCell(unit, column, row + 1);  // on the bridge
            driveIntoCellNextTo(world, unit, column, row);
        } else {
            world.placeUnitOnCell(unit, column, row);
        }
        battle.leaveSavingUnchecked();
        const SavedBattleContents damaged = readSavedBattle();
        EXPECT_FALSE(battle.resumeSaved());
        const std::string reason =
            platform::format("cell (%1, %2), which unit %3 %4", cell.first, cell.second, unitId, c.words);
        EXPECT_NE(world.menuNotice.find(reason), std::string::npos) << world.menuNotice;
        EXPECT_TRUE(world.units.empty());
        EXPECT_EQ(firstDifference(damaged, readSavedBattle()), "");

        writeFileBytes(savedScenarioPath(), saved.scenario);
        writeFileBytes(savedMapPath(), saved.map);
        writeFileBytes(savedStatePath(), saved.state);
        ASSERT_TRUE(battle.resumeSaved()) << world.menuNotice;
        world.mode = GAMEMODE_MENU;
        world.closeBattle();
        world.menuNotice.clear();
    }
}

TEST_F(SavedBattle, AFailedSaveKeepsThePreviousFiles)
{
    battle.setUpNewBattle(16, 12);
    std::filesystem::remove_all("data/saved");
    world.closeBattle();  // the folder is made again
    const auto scenario = readFileBytes(savedScenarioPath());
    const auto map = readFileBytes(savedMapPath());
    const auto state = readFileBytes(savedStatePath());
    ASSERT_FALSE(state.empty());

    ASSERT_TRUE(battle.leaveAndResume());
    world.battleTime = 99.0f;
    std::filesystem::create_directory(platform::temporaryPathFor(savedMapPath()));
    testing::internal::CaptureStdout();
    world.headless = true;
    EXPECT_FALSE(world.saveBattle());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(readFileBytes(savedScenarioPath()), scenario);
    EXPECT_EQ(readFileBytes(savedMapPath()), map);
    EXPECT_EQ(readFileBytes(savedStatePath()), state);
    EXPECT_FALSE(std::filesystem::exists(platform::temporaryPathFor(savedStatePath())));
}

TEST_F(SavedBattle, ResumeBattleNeedsAllThreeFiles)
{
    onResumeBattle(world);
    EXPECT_EQ(world.resumeBattle, 0);
    EXPECT_EQ(world.menuNotice, "There is no saved battle to resume.");
    battle.setUpNewBattle(16, 12);
    world.closeBattle();
    onResumeBattle(world);
    EXPECT_EQ(world.resumeBattle, 1);
    EXPECT_TRUE(world.menuNotice.empty());
}

}  // namespace
