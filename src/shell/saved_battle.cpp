// The saved battle's scenario and map files (battle.sce, battle.map) and the resumption of a battle from its three files.
#include "shell/saved_battle.h"

#include "database/army.h"
#include "platform/binary_io.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/battle_state_file.h"
#include "shell/scenario_codes.h"
#include "shell/saved_battle_io.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_fields.h"
#include "shell/world.h"
#include "simulation/objective.h"
#include "terrain/bmp_image.h"
#include "terrain/daylight.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_grid.h"
#include "terrain/cell_pieces.h"
#include "terrain/terrain_type_table.h"
#include "terrainsets/season.h"
#include "terrain/weather.h"

namespace {

const std::string kScenarioFile = "battle.sce";
const std::string kMapFile = "battle.map";
// No map is larger than the largest map image.
constexpr int kMaxMapSide = BMP_MAX_SIDE;

// ---- battle.map ---------------------------------------------------------------------

template <class A>
void cellFields(A& a, MapCell& cell)
{
    a.field(cell.terrain);
    a.field(cell.height);
}

void writeMap(World& world, platform::BinaryWriter& out)
{
    out.write(world.mapWidth);
    out.write(world.mapHeight);
    for (MapCell& cell : world.cells.elements())
        cellFields(out, cell);
}

// The map is allocated afresh at the stored size; nothing of the old grid is kept.
void readMap(World& world, platform::BinaryReader& in)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    in.read(width);
    in.read(height);
    requireComplete(in, kMapFile);
    if (width <= 0 || height <= 0 || width > kMaxMapSide || height > kMaxMapSide)
        savedBattleFault(kMapFile, platform::format("a map of %1 x %2 cells cannot be", width, height));
    if (in.remaining() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        savedBattleFault(kMapFile, platform::format("its size does not fit a map of %1 x %2 cells", width, height));
    allocateMapGrid(world, width, height);
    world.allocatePathBuffers();
    for (MapCell& cell : world.cells.elements()) {
        cellFields(in, cell);
        cell.effectiveHeight =
            static_cast<std::int16_t>(cell.height + world.terrainTypes.objectHeight[cell.terrain]);
    }
    markTerrainChanged(world);
    computeHeightRange(world);
}

// ---- battle.sce ---------------------------------------------------------------------

void writeObjective(platform::BinaryWriter& out, Objective& objective)
{
    objective.fields(out);
    out.write(static_cast<std::int32_t>(objective.ownerHistory.size()));
    for (ObjectiveSample& sample : objective.ownerHistory)
        objectiveSampleFields(out, sample);
}

std::unique_ptr<Objective> readObjective(World& world, platform::BinaryReader& in)
{
    auto objective = std::make_unique<Objective>();
    objective->fields(in);
    requireComplete(in, kScenarioFile);
    checkSavedFields(world, kScenarioFile, "an objective", *objective);
    const int count = readCount(in, kScenarioFile, "objective history samples", 2);
    objective->ownerHistory.resize(static_cast<std::size_t>(count));
    SavedFieldCheck check(world, kScenarioFile, "an objective's history");
    for (ObjectiveSample& sample : objective->ownerHistory) {
        objectiveSampleFields(in, sample);
        objectiveSampleFields(check, sample);
    }
    requireComplete(in, kScenarioFile);
    return objective;
}

void writeScenario(World& world, platform::BinaryWriter& out)
{
    out.write(world.groundCondition);
    weatherFields(out, world);
    // The count is the scenario's own; the set-up makes exactly that many objectives.
    out.write(world.objectiveCount);
    for (auto& objective : world.objectives)
        writeObjective(out, *objective);
    scenarioFields(out, world);
}

// What the scenario's fields may hold, and the zones' corners in order.
void checkScenario(World& world)
{
    SavedFieldCheck check(world, kScenarioFile, "the scenario");
    weatherFields(check, world);
    scenarioFields(check, world);
    for (const auto* zone : {&world.zoneA, &world.reconZoneA, &world.zoneB, &world.reconZoneB})
        check.require((*zone)[0] <= (*zone)[2] && (*zone)[1] <= (*zone)[3], "has a deployment zone turned inside out");
}

// Everything of battle.sce after the ground condition, which is read before the map.
void readScenario(World& world, platform::BinaryReader& in)
{
    weatherFields(in, world);
    in.read(world.objectiveCount);
    requireComplete(in, kScenarioFile);
    const std::size_t objectiveSize = recordSize<Objective>() + 4;
    if (world.objectiveCount < 0 || static_cast<std::size_t>(world.objectiveCount) * objectiveSize > in.remaining())
        savedBattleFault(kScenarioFile, platform::format("%1 objectives cannot be", world.objectiveCount));
    for (int i = 0; i < world.objectiveCount; ++i)
        world.addObjective(readObjective(world, in));
    scenarioFields(in, world);
    requireComplete(in, kScenarioFile);
    if (!in.atEnd())
        savedBattleFault(kScenarioFile, "it goes on past its last field");
    checkScenario(world);
}

platform::BinaryReader openSaved(const std::string& path, const std::string& file)
{
    std::optional<platform::BinaryReader> reader = platform::BinaryReader::fromFile(path);
    if (!reader)
        throw SavedBattleError{platform::format("%1 cannot be read.", file)};
    return std::move(*reader);
}

void readGroundCondition(World& world, platform::BinaryReader& in)
{
    std::int32_t condition = 0;
    in.read(condition);
    requireComplete(in, kScenarioFile);
    if (condition < GROUNDCOND_GOOD || condition > GROUNDCOND_BAD)
        savedBattleFault(kScenarioFile, platform::format("the scenario has ground condition %1", condition));
    setGroundCondition(world, condition);
}

}  // namespace

std::string savedScenarioPath() { return platform::dataPath(".\\data\\saved\\battle.sce"); }
std::string savedMapPath() { return platform::dataPath(".\\data\\saved\\battle.map"); }
std::string savedStatePath() { return platform::dataPath(".\\data\\saved\\battle.sav"); }

bool savedBattleExists()
{
    return platform::fileExists(savedStatePath()) && platform::fileExists(savedScenarioPath()) &&
           platform::fileExists(savedMapPath());
}

bool World::saveBattle()
{
    // Without the battle's map there is no battle to save.
    if (cells.outerCount() != mapHeight || cells.innerCount() != mapWidth || mapWidth <= 0 || mapHeight <= 0)
        return false;
    platform::BinaryWriter scenario;
    platform::BinaryWriter map;
    platform::BinaryWriter state;
    writeScenario(*this, scenario);
    writeMap(*this, map);
    writeBattleState(*this, state);
    platform::ensureDirectory(platform::dataPath(".\\data\\saved"));
    platform::FileTransaction transaction;
    transaction.add(savedStatePath(), state.bytes());
    transaction.add(savedScenarioPath(), scenario.bytes());
    transaction.add(savedMapPath(), map.bytes());
    return transaction.commit();
}

std::string World::loadBattle()
{
    showProgressText("Loading...");
    try {
        platform::BinaryReader state = openSaved(savedStatePath(), "battle.sav");
        platform::BinaryReader scenario = openSaved(savedScenarioPath(), kScenarioFile);
        platform::BinaryReader map = openSaved(savedMapPath(), kMapFile);
        readGroundCondition(*this, scenario);
        readMap(*this, map);
        readScenario(*this, scenario);
        readBattleState(*this, state);
    } catch (const SavedBattleError& error) {
        return error.message;
    }
    collectOrderOfBattleB();
    markSteepCells(*this);
    buildCellPieces(*this);
    setDustFactor(*this);
    terrainSpriteLoader.loadTerrainSpriteSet(terrain);
    return "";
}
