// The saved battle's scenario and map files (battle.sce, battle.map), the save of all three files as one commit once they read back as a resume reads them (and why a save failed, on standard error), and the resumption of a battle from them.
#include "shell/saved_battle.h"

#include "database/army.h"
#include "database/data_fingerprint.h"
#include "platform/binary_io.h"
#include "platform/exception.h"
#include "platform/file_steps.h"
#include "platform/file_transaction.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "screen/fatal_error.h"
#include "shell/battle_state_file.h"
#include "shell/scenario_codes.h"
#include "shell/saved_battle_io.h"
#include "shell/saved_data_fingerprint.h"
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

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

const std::string kScenarioFile = "battle.sce";
const std::string kMapFile = "battle.map";
// The record battle.sce holds, as its refusals name it.
const std::string kScenario = "the scenario";
// Present only while a save puts its files into place, and after a save cut short then.
const std::string kCommitRecordFile = "battle.commit";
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
    requireComplete(in, kMapFile, "the map's size");
    if (width <= 0 || height <= 0 || width > kMaxMapSide || height > kMaxMapSide)
        savedBattleFault(kMapFile, platform::format("the map has %1 x %2 cells, which cannot be", width, height));
    if (in.remaining() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        savedBattleFault(kMapFile,
                         platform::format("the map's cells do not fit a map of %1 x %2 cells", width, height));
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

// The objective at its place among the file's (1 the first), each sample of its history
// named by its place in it.
std::unique_ptr<Objective> readObjective(World& world, platform::BinaryReader& in, int place)
{
    const std::string name = recordInFile("objective", place);
    const std::string history = name + "'s history";
    auto objective = std::make_unique<Objective>();
    objective->fields(in);
    requireComplete(in, kScenarioFile, name);
    checkSavedFields(world, kScenarioFile, name, *objective);
    const int count = readCountOfFixedRecords(in, kScenarioFile, history + " samples", 2, [&history](int sample) {
        return recordWithin("sample", sample, history);
    });
    objective->ownerHistory.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < objective->ownerHistory.size(); ++i) {
        ObjectiveSample& sample = objective->ownerHistory[i];
        objectiveSampleFields(in, sample);
        SavedFieldCheck check(world, kScenarioFile, recordWithin("sample", static_cast<int>(i) + 1, history));
        objectiveSampleFields(check, sample);
    }
    requireComplete(in, kScenarioFile, history);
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
    SavedFieldCheck check(world, kScenarioFile, kScenario);
    weatherFields(check, world);
    scenarioFields(check, world);
    for (const auto* zone : {&world.zoneA, &world.reconZoneA, &world.zoneB, &world.reconZoneB})
        check.require((*zone)[0] <= (*zone)[2] && (*zone)[1] <= (*zone)[3], "has a deployment zone turned inside out");
}

// Everything of battle.sce after the ground condition, which is read before the map.
void readScenario(World& world, platform::BinaryReader& in)
{
    weatherFields(in, world);
    requireComplete(in, kScenarioFile, kScenario);
    world.objectiveCount = readCount(in, kScenarioFile, "the scenario's objectives", recordSize<Objective>() + 4);
    for (int i = 0; i < world.objectiveCount; ++i)
        world.addObjective(readObjective(world, in, i + 1));
    scenarioFields(in, world);
    requireComplete(in, kScenarioFile, kScenario);
    if (!in.atEnd())
        savedBattleFault(kScenarioFile, "it goes on past its last field");
    checkScenario(world);
}

platform::BinaryReader openSaved(const std::string& path, const std::string& file)
{
    std::optional<platform::BinaryReader> reader = platform::BinaryReader::fromFile(path);
    if (!reader)
        throw SavedBattleError{platform::format("%1 cannot be read.", file), file, ""};
    return std::move(*reader);
}

void readGroundCondition(World& world, platform::BinaryReader& in)
{
    std::int32_t condition = 0;
    in.read(condition);
    requireComplete(in, kScenarioFile, kScenario);
    if (condition < GROUNDCOND_GOOD || condition > GROUNDCOND_BAD)
        savedBattleFault(kScenarioFile, platform::format("%1 has ground condition %2", kScenario, condition));
    setGroundCondition(world, condition);
}

// A file that cannot even be looked for may be there: the read that follows says why it
// cannot be had, where "no saved battle" would not be true.
bool mayBeThere(const std::string& path)
{
    return platform::presenceOf(path) != platform::FilePresence::Missing;
}

// The three files are only ever replaced together, in the order the save opens them.
const platform::FileSet& savedBattleFiles()
{
    static const platform::FileSet files{platform::dataPath(".\\data\\saved"), kCommitRecordFile,
                                         {BATTLE_STATE_FILE, kScenarioFile, kMapFile}};
    return files;
}

// Where the three files are read from: where the save puts them, or where it writes them
// first.
struct BattleFilePaths {
    std::string state;
    std::string scenario;
    std::string map;
};

BattleFilePaths savedPaths() { return {savedStatePath(), savedScenarioPath(), savedMapPath()}; }

BattleFilePaths writtenPaths()
{
    return {platform::temporaryPathFor(savedStatePath()), platform::temporaryPathFor(savedScenarioPath()),
            platform::temporaryPathFor(savedMapPath())};
}

// What the player can do about files made with other data than the game's now. The game
// reads data/xml once, as it starts: the data put back counts from the next start on.
constexpr const char* kPutTheDataBack =
    "Put data/xml back as it was and start the game again to resume the battle, or start a new one.";
// What the player can do about files that are damaged, or left from two saves.
constexpr const char* kKeptTillANewSave =
    "The files are kept as they are; start a new battle to play on, and its save replaces them.";
// What the player can do about a file that cannot be read now.
constexpr const char* kKeptTillItReads =
    "It is kept as it is; once it can be read, \"Resume Battle\" takes the battle up.";

// Why a file whose every value passes is refused all the same: its check fails.
const std::string kNotAsSaved = "its bytes are not as its save wrote them";

// Files made with other data than the game's now, which no longer read with it.
struct DataChangedRefusal : SavedBattleError {};

// The files of data/xml that differ from the data the files were made with, as far as
// their end tells: none for a file saved before it kept the data's fingerprint.
std::vector<std::string> dataChangedSince(const DataOfSave& saved, const DataFingerprint& readWith)
{
    return saved.madeWith ? changedDataFiles(*saved.madeWith, readWith) : std::vector<std::string>{};
}

// Why the files cannot be resumed, told with what the file's end says of the data they
// were made with (saved) and the data they were read with: where the two differ, whatever
// rule refused them, the data changed, naming the files, and what the rule found; where
// they are the same, a value its unit's type no longer gives was never copied from the
// type: the file is damaged. Files whose check fails are refused before (refuseNotAsSaved).
[[noreturn]] void refuseWithTheData(const SavedBattleError& error, bool typeValue, const DataOfSave& saved,
                                    const DataFingerprint& readWith)
{
    const std::vector<std::string> changed = dataChangedSince(saved, readWith);
    if (!changed.empty() && !error.what.empty()) {
        DataChangedRefusal refusal;
        refusal.message = platform::format(
            "the data in data/xml changed since the battle was saved (%1), and %2 no longer reads with it: %3.",
            listOfFiles(changed), error.file, error.what);
        refusal.file = error.file;
        refusal.what = error.what;
        throw refusal;
    }
    if (typeValue)
        savedBattleFault(error.file, error.what);
    throw error;
}

// Files whose check fails, told by the checks alone, which never name a file that passes
// its own. battle.sav's records failing their check, or its block's lost close, say that
// battle.sav is damaged; battle.sce or battle.map failing alone says that file is not the
// one battle.sav's save wrote. Where both fail the checks cannot tell two damaged files
// from a battle.sav of another save. A fault the load's rules found (fault, or nothing) is
// quoted only where it lies in the one file at fault and the data is the data the files
// were made with: otherwise it may come of a file read beside a foreign one, or of the
// data's edit, and the file is told as not what its save wrote.
[[noreturn]] void refuseNotAsSaved(const DataOfSave& saved, const SavedBattleError* fault, bool dataChanged)
{
    const bool state = saved.recordsDamaged || saved.closeLost;
    if (saved.scenarioDamaged && saved.mapDamaged) {
        const std::string others = platform::format("neither %1 nor %2 is the file %3 was saved with", kScenarioFile,
                                                    kMapFile, BATTLE_STATE_FILE);
        if (state)
            savedBattleFault(BATTLE_STATE_FILE, kNotAsSaved + ", and " + others);
        const std::string what = others + ": the three files are not of one save, or both are damaged";
        throw SavedBattleError{what + ".", BATTLE_STATE_FILE, what};
    }
    const std::string* other = saved.scenarioDamaged ? &kScenarioFile : saved.mapDamaged ? &kMapFile : nullptr;
    if (state && other)
        throw SavedBattleError{platform::format("%1 and %2 are damaged: their bytes are not as their save wrote them.",
                                                BATTLE_STATE_FILE, *other),
                               BATTLE_STATE_FILE, kNotAsSaved};
    const std::string& file = state ? BATTLE_STATE_FILE : *other;
    const bool quoted = fault && fault->file == file && !fault->what.empty() && !dataChanged;
    savedBattleFault(file, quoted ? fault->what : kNotAsSaved);
}

// The three files' bytes, each read from its start.
struct BattleFileReaders {
    platform::BinaryReader state;
    platform::BinaryReader scenario;
    platform::BinaryReader map;
};

BattleFileReaders openBattleFiles(const BattleFilePaths& paths)
{
    return {openSaved(paths.state, BATTLE_STATE_FILE), openSaved(paths.scenario, kScenarioFile),
            openSaved(paths.map, kMapFile)};
}

// The files read into a World without a battle, every record checked as it is read; a
// file that may not be resumed throws SavedBattleError. A file whose check fails is
// damaged whatever the data, and refused by its check (refuseNotAsSaved); a file that
// keeps the fingerprint of the data it was made with (dataOfSave) is otherwise refused
// with it; one saved before the fingerprint was kept is told as the rule that refused it
// says.
void readBattleFiles(World& world, BattleFileReaders files)
{
    platform::BinaryReader& state = files.state;
    platform::BinaryReader& scenario = files.scenario;
    platform::BinaryReader& map = files.map;
    const DataOfSave saved = dataOfSave(state, scenario.bytes(), map.bytes());
    const bool toldWithTheData = saved.madeWith || saved.damaged();
    std::optional<SavedBattleError> fault;
    bool typeValue = false;
    try {
        readGroundCondition(world, scenario);
        readMap(world, map);
        readScenario(world, scenario);
        readBattleState(world, state);
    } catch (const DatabaseChangedError& error) {
        if (!toldWithTheData)
            throw;
        fault = error;
        typeValue = true;
    } catch (const SavedBattleError& error) {
        if (!toldWithTheData)
            throw;
        fault = error;
    }
    if (saved.damaged())
        refuseNotAsSaved(saved, fault ? &*fault : nullptr,
                         !dataChangedSince(saved, loadedDataFingerprint(world)).empty());
    if (fault)
        refuseWithTheData(*fault, typeValue, saved, loadedDataFingerprint(world));
}

// The contents as "Resume Battle" would read them from their files.
BattleFileReaders readersOf(const SavedBattleContents& contents)
{
    return {platform::BinaryReader(contents.state), platform::BinaryReader(contents.scenario),
            platform::BinaryReader(contents.map)};
}

// How a save tells why the read-back refused what it wrote: of this battle's save, never
// as a saved battle found damaged, which the player would take for the earlier save kept.
const std::string kWouldNotResume = "the battle's save would not resume: ";

std::string saveWouldNotResume(const SavedBattleError& error)
{
    if (error.what.empty())
        return kWouldNotResume + error.message;
    return kWouldNotResume + platform::format("in %1, %2.", error.file, error.what);
}

// A save puts in place only files that resume: those it has just written are read back
// whole, then as "Resume Battle" reads them (whySaveWouldBeRefused). `refusal` says why
// they are refused.
bool writtenBattleResumes(const World& battle, std::string& refusal)
{
    try {
        const BattleFileReaders written = openBattleFiles(writtenPaths());
        refusal = whySaveWouldBeRefused(battle, {written.state.bytes(), written.scenario.bytes(), written.map.bytes()});
    } catch (const SavedBattleError& error) {
        refusal = saveWouldNotResume(error);
    }
    return refusal.empty();
}

// What the player must know of data/xml to resume the battle just saved: nothing while it
// holds the data the battle was made with. The running game keeps the data it started
// with, so "Resume Battle" takes the battle up until the game ends; the next start reads
// data/xml as it is then.
std::string dataOnDiskNotice(const World& battle)
{
    std::string failure;
    const std::optional<DataFingerprint> onDisk = dataFingerprintOnDisk(&failure);
    if (!onDisk)
        return platform::format("The battle is saved, but the data in data/xml cannot be read now (%1). \"Resume "
                                "Battle\" takes it up while the game runs; before the game is started again, put "
                                "data/xml back as it was when the game started.",
                                failure);
    const std::vector<std::string> changed = changedDataFiles(loadedDataFingerprint(battle), *onDisk);
    if (changed.empty())
        return "";
    return platform::format("The battle is saved, but the data in data/xml changed since the game started (%1). "
                            "\"Resume Battle\" takes it up while the game runs; before the game is started again, "
                            "put data/xml back as it was, or the battle may not resume.",
                            listOfFiles(changed));
}

// The contents in the order of the file set's names, moved there: a list in braces would
// copy each file.
std::vector<std::vector<std::uint8_t>> inFileSetOrder(SavedBattleContents&& contents)
{
    std::vector<std::vector<std::uint8_t>> files;
    files.reserve(savedBattleFiles().names.size());
    files.push_back(std::move(contents.state));
    files.push_back(std::move(contents.scenario));
    files.push_back(std::move(contents.map));
    return files;
}

}  // namespace

std::string savedScenarioPath() { return savedBattleFiles().pathOf(kScenarioFile); }
std::string savedMapPath() { return savedBattleFiles().pathOf(kMapFile); }
std::string savedStatePath() { return savedBattleFiles().pathOf(BATTLE_STATE_FILE); }

bool savedBattleExists()
{
    return mayBeThere(savedStatePath()) && mayBeThere(savedScenarioPath()) && mayBeThere(savedMapPath());
}

bool savedBattleToResume()
{
    return savedBattleExists() || mayBeThere(savedBattleFiles().pathOf(kCommitRecordFile));
}

std::string recoverSavedBattle()
{
    switch (platform::recoverFileSet(savedBattleFiles())) {
    case platform::FileSetState::Settled:
        return "";
    case platform::FileSetState::Mixed:
        return platform::format("%1, %2 and %3 are left from two saves by a save cut short. %4", BATTLE_STATE_FILE,
                                kScenarioFile, kMapFile, kKeptTillANewSave);
    case platform::FileSetState::Failed:
        break;
    }
    // A refused read or write: whatever a save cut short left is kept as it is until both work.
    return platform::format("its files in %1 cannot be read or written now. They are kept as they are; once they "
                            "can be, \"Resume Battle\" takes the battle up.",
                            savedBattleFiles().folder);
}

std::string cannotBeResumed(const std::string& reason) { return "The saved battle cannot be resumed: " + reason; }

SavedBattleContents savedBattleContents(World& world)
{
    platform::BinaryWriter scenario;
    platform::BinaryWriter map;
    platform::BinaryWriter state;
    writeScenario(world, scenario);
    writeMap(world, map);
    writeBattleState(world, state, {savedFileCheck(scenario.bytes()), savedFileCheck(map.bytes())});
    return {state.bytes(), scenario.bytes(), map.bytes()};
}

// Read into a World of their own that holds the databases the battle was made with (the
// running World's documents, whatever data/xml holds now), so the battle that is saved
// stays as it is.
std::string whySaveWouldBeRefused(const World& battle, const SavedBattleContents& contents)
{
    const auto reader = std::make_unique<World>();
    try {
        reader->loadGameData(&battle);
        readBattleFiles(*reader, readersOf(contents));
    } catch (const SavedBattleError& error) {
        return saveWouldNotResume(error);
    } catch (const platform::Exception& error) {
        return kWouldNotResume + error.what();
    } catch (const FatalExit&) {
        // The battle's own documents did not load again (the database error is printed):
        // the battle is kept running, only the save fails.
        return kWouldNotResume + "its databases cannot be loaded";
    }
    return "";
}

bool World::saveBattle(std::string* dataNotice, std::string* failure)
{
    // Without the battle's map there is no battle to save.
    if (cells.outerCount() != mapHeight || cells.innerCount() != mapWidth || mapWidth <= 0 || mapHeight <= 0)
        return false;
    const std::vector<std::vector<std::uint8_t>> files = inFileSetOrder(savedBattleContents(*this));
    platform::ensureDirectory(savedBattleFiles().folder);
    // Why the disk or the read-back refused the save goes to standard error, and to the
    // caller for the battle screen.
    std::string refusedOnDisk;
    std::string refusedOnReading;
    if (!platform::commitFileSet(savedBattleFiles(), files,
                                 [&] { return writtenBattleResumes(*this, refusedOnReading); }, &refusedOnDisk)) {
        const std::string& why = refusedOnDisk.empty() ? refusedOnReading : refusedOnDisk;
        if (!why.empty())
            std::fprintf(stderr, "The battle is not saved: %s\n", why.c_str());
        if (failure)
            *failure = why;
        return false;
    }
    const std::string notice = dataOnDiskNotice(*this);
    if (!notice.empty())
        std::fprintf(stderr, "%s\n", notice.c_str());
    if (dataNotice)
        *dataNotice = notice;
    return true;
}

std::string World::loadBattle()
{
    showProgressText("Loading...");
    const std::string unsettled = recoverSavedBattle();
    if (!unsettled.empty())
        return unsettled;
    if (!savedBattleExists())
        return kNoSavedBattle;
    try {
        readBattleFiles(*this, openBattleFiles(savedPaths()));
    } catch (const DataChangedRefusal& refusal) {
        return refusal.message + " " + kPutTheDataBack;
    } catch (const DatabaseChangedError& error) {
        // Only a file saved before the data's fingerprint was kept is told so.
        return error.message + " " + kPutTheDataBack;
    } catch (const SavedBattleError& error) {
        return error.message + " " + (error.what.empty() ? kKeptTillItReads : kKeptTillANewSave);
    }
    collectOrderOfBattleB();
    markSteepCells(*this);
    buildCellPieces(*this);
    setDustFactor(*this);
    terrainSpriteLoader.loadTerrainSpriteSet(terrain);
    return "";
}
