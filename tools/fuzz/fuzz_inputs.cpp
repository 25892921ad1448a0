// The game's file loaders as fuzzing entries: the targets, their working folder and their seeds; saved battles are resumed and played on.
#include "fuzz_inputs.h"

#include "battle_oracle.h"
#include "field_damage.h"
#include "scratch_game_folder.h"
#include "seed_battle.h"
#include "stall_watchdog.h"

#include "database/databases.h"
#include "firesupport/artillery_shell.h"
#include "menus/battle_generator.h"
#include "menus/default_scenario.h"
#include "menus/generator_settings_file.h"
#include "menus/percentages_file.h"
#include "menus/preferences.h"
#include "platform/binary_io.h"
#include "platform/exception.h"
#include "platform/file_steps.h"
#include "platform/gui_theme.h"
#include "platform/headless.h"
#include "platform/resource_document.h"
#include "platform/wav_file.h"
#include "screen/fatal_error.h"
#include "shell/display_mode_file.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "shell/world.h"
#include "terrain/bmp_image.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

std::string sourceFolder;
std::unique_ptr<ScratchGameFolder> workingFolder;  // removed when the program ends
PlayOn playOnLength;
// A resume or a frame that makes no progress this long is a finding.
constexpr std::chrono::seconds kLongestStall{20};

Bytes readBytes(const fs::path& path)
{
    return platform::readWholeFile(path.string()).value_or(Bytes{});
}

// A regular file of its own: a link into the repository is replaced, never written through.
void writeBytes(const fs::path& path, const std::uint8_t* data, std::size_t size)
{
    std::error_code ignored;
    if (fs::is_symlink(path, ignored))
        fs::remove(path, ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeBytes(const fs::path& path, const Bytes& bytes) { writeBytes(path, bytes.data(), bytes.size()); }

SeedBattle& seedBattle()
{
    static SeedBattle seed = playSeedBattle();
    return seed;
}

StallWatchdog& watchdog()
{
    static StallWatchdog dog(kLongestStall);
    return dog;
}

void writeSeedFiles()
{
    const SeedBattle& seed = seedBattle();
    writeBytes(savedScenarioPath(), seed.scenario);
    writeBytes(savedMapPath(), seed.map);
    writeBytes(savedStatePath(), seed.state);
}

// "Resume Battle" from the files as they stand; false when the resume refused them.
bool resume(World& world)
{
    world.resumeBattle = 1;
    const bool resumed = world.setUpBattle();
    world.resumeBattle = 0;
    return resumed;
}

// Leaving the battle without saving over the files.
void leave(World& world)
{
    world.mode = GAMEMODE_MENU;
    world.closeBattle();
}

// The seed battle resumed from its own files, as the game saved them: a refusal there is
// no finding but a broken seed.
World& resumeSeedBattle()
{
    World& world = *seedBattle().world;
    writeSeedFiles();
    if (!resume(world))
        throw std::runtime_error("the seed battle cannot be resumed: " + world.menuNotice);
    return world;
}

// The resume, then the battle played on and saved, then leaving it; the watchdog hears the
// whole. A battle the game cannot go on with is a finding (BrokenBattle), named by the
// damage given.
bool resumeAndPlayOn(World& world, const std::string& damage)
{
    watchdog().arm("the resume");
    const bool resumed = resume(world);
    std::string fault;
    if (resumed) {
        watchdog().arm("a frame of the resumed battle");
        SlowTickRotaWatch rota(world);
        playOn(world, playOnLength, watchdog(), [&] { rota.afterFrame(world); });
        fault = goesOn(world, rota, watchdog());
    }
    watchdog().disarm();
    if (!fault.empty())
        throw BrokenBattle(damage + ": " + fault);
    return resumed;
}

// "Resume Battle" with one of the three files replaced, played on.
enum class SavedFile { Scenario, Map, State };

bool resumeWith(SavedFile replaced, const std::uint8_t* data, std::size_t size)
{
    World& world = *seedBattle().world;
    writeSeedFiles();
    const char* damaged = "";
    switch (replaced) {
    case SavedFile::Scenario:
        writeBytes(savedScenarioPath(), data, size);
        damaged = "battle.sce as the input holds it";
        break;
    case SavedFile::Map:
        writeBytes(savedMapPath(), data, size);
        damaged = "battle.map as the input holds it";
        break;
    case SavedFile::State:
        writeBytes(savedStatePath(), data, size);
        damaged = "battle.sav as the input holds it";
        break;
    }
    return resumeAndPlayOn(world, damaged);
}

bool runScenarioFile(const std::uint8_t* data, std::size_t size) { return resumeWith(SavedFile::Scenario, data, size); }
bool runMapFile(const std::uint8_t* data, std::size_t size) { return resumeWith(SavedFile::Map, data, size); }
bool runStateFile(const std::uint8_t* data, std::size_t size) { return resumeWith(SavedFile::State, data, size); }

// The seed battle resumed, one field of its records damaged, saved by the game, and
// resumed from what it saved and played on. The resumed World gets the value back before
// it is left, so that only the loader and the battle it lets through meet the damage.
bool runFieldDamage(const std::uint8_t* data, std::size_t size)
{
    World& world = resumeSeedBattle();
    const DamagedField damaged = damageField(world, fieldDamageFrom(data, size));
    const bool saved = damaged.restore && world.saveBattle();
    if (damaged.restore)
        damaged.restore();
    leave(world);
    return !saved || resumeAndPlayOn(world, damaged.description);
}

bool runGeneratorSettings(const std::uint8_t* data, std::size_t size)
{
    World& world = *seedBattle().world;
    writeBytes(kGeneratorSettingsFile, data, size);
    onLoadGeneratorSettings(world);
    return world.battleGenerator->notice == "Settings loaded.";
}

// These settings files have no refusal: a damaged one gives defaults.
bool runPercentages(const std::uint8_t* data, std::size_t size)
{
    writeBytes(kPercentagesFile, data, size);
    readPercentagesFile(kPercentagesFile, ForceShares{});
    return true;
}

bool runPreferences(const std::uint8_t* data, std::size_t size)
{
    auto world = std::make_unique<World>();
    writeBytes(kPreferencesFile, data, size);
    setPreferenceDefaults(*world);
    readPreferences(*world);
    return true;
}

bool runDisplayMode(const std::uint8_t* data, std::size_t size)
{
    writeBytes(kDisplayModeFile, data, size);
    readDisplayModeIndex();
    return true;
}

// Every database is read as the start-up reads them, one of them replaced; the game's
// refusal of bad data ends the start-up with its database error (FatalExit).
bool loadDatabasesWith(const char* file, const std::uint8_t* data, std::size_t size)
{
    const fs::path path = fs::path("data/xml") / file;
    const Bytes original = readBytes(fs::path(sourceFolder) / "data/xml" / file);
    writeBytes(path, data, size);
    auto world = std::make_unique<World>();
    bool loaded = false;
    try {
        world->resources = platform::ResourceDocument("data/graphics/resources.xml");
        world->customResources = platform::ResourceDocument("data/graphics/resources_custom.xml");
        openDatabaseDocuments(*world);
        createShellPrototypes(*world);
        loadDatabases(*world);
        loaded = true;
    } catch (const FatalExit&) {
    } catch (const platform::Exception&) {
    }
    writeBytes(path, original);
    return loaded;
}

template <const char* File>
bool runDatabase(const std::uint8_t* data, std::size_t size)
{
    return loadDatabasesWith(File, data, size);
}

constexpr char kAmmunition[] = "ammunition.xml";
constexpr char kWeapons[] = "weapons.xml";
constexpr char kUnits[] = "units.xml";
constexpr char kAircraft[] = "aircraft.xml";
constexpr char kFormations[] = "formations.xml";
constexpr char kFlights[] = "flights.xml";
constexpr char kArmies[] = "armies.xml";
constexpr char kEras[] = "eras.xml";

bool runBmp(const std::uint8_t* data, std::size_t size)
{
    writeBytes("fuzz.bmp", data, size);
    BmpImage image;
    return readBmpImage("fuzz.bmp", image).empty();
}

bool runWav(const std::uint8_t* data, std::size_t size)
{
    platform::WavSound sound;
    return platform::decodeWav(Bytes(data, data + size), sound) == platform::WavError::none;
}

bool runGuiTheme(const std::uint8_t* data, std::size_t size)
{
    try {
        const platform::Theme theme =
            platform::Theme::parse(std::string_view(reinterpret_cast<const char*>(data), size), "theme.css");
        for (const char* type : {"button", "label", "frame", "combobox"}) {
            for (platform::WidgetState state : {platform::WidgetState::Normal, platform::WidgetState::Hover,
                                                platform::WidgetState::Pressed, platform::WidgetState::Disabled})
                theme.style(type, "button1", state);
        }
        return true;
    } catch (const platform::Exception&) {
        return false;
    }
}

const std::array kTargets{
    Target{"battle_sce", "", runScenarioFile},
    Target{"battle_map", "", runMapFile},
    Target{"battle_sav", "", runStateFile},
    Target{"battle_field", "", runFieldDamage},
    Target{"generator_cfg", "", runGeneratorSettings},
    Target{"percentages_cfg", "", runPercentages},
    Target{"preferences_cfg", "", runPreferences},
    Target{"displaymode_cfg", "", runDisplayMode},
    Target{"ammunition_xml", "data/xml/ammunition.xml", runDatabase<kAmmunition>},
    Target{"weapons_xml", "data/xml/weapons.xml", runDatabase<kWeapons>},
    Target{"units_xml", "data/xml/units.xml", runDatabase<kUnits>},
    Target{"aircraft_xml", "data/xml/aircraft.xml", runDatabase<kAircraft>},
    Target{"formations_xml", "data/xml/formations.xml", runDatabase<kFormations>},
    Target{"flights_xml", "data/xml/flights.xml", runDatabase<kFlights>},
    Target{"armies_xml", "data/xml/armies.xml", runDatabase<kArmies>},
    Target{"eras_xml", "data/xml/eras.xml", runDatabase<kEras>},
    Target{"bmp", "", runBmp},
    Target{"wav", "", runWav},
    Target{"gui_theme", "data/gui/GUITheme/theme.css", runGuiTheme},
};

// The seeds of a target that are files of the data folder or made by the game.
std::vector<Bytes> seedInputs(const Target& target)
{
    const fs::path data = fs::path(sourceFolder) / "data";
    const std::string name = target.name;
    std::vector<Bytes> seeds;
    if (target.dataFile[0] != '\0') {
        seeds.push_back(readBytes(fs::path(sourceFolder) / target.dataFile));
    } else if (name == "battle_sce") {
        seeds.push_back(seedBattle().scenario);
    } else if (name == "battle_map") {
        seeds.push_back(seedBattle().map);
    } else if (name == "battle_sav") {
        seeds.push_back(seedBattle().state);
    } else if (name == "battle_field") {
        // The first field of the scenario as it stands: the fuzzer's mutations pick the
        // group, the field and the damage.
        std::uint8_t bytes[10];
        writeFieldDamage(FieldDamage{0, 0, kDamageNone, 0}, bytes);
        seeds.emplace_back(std::begin(bytes), std::end(bytes));
    } else if (name == "generator_cfg") {
        platform::BinaryWriter out;
        writeGeneratorSettings(*seedBattle().world->battleGenerator, out);
        seeds.push_back(out.bytes());
    } else if (name == "percentages_cfg") {
        StoredForceSettings settings{};
        for (ForceShares& shares : settings)
            shares.fill(0.25f);
        writePercentagesFile(kPercentagesFile, settings);
        seeds.push_back(readBytes(kPercentagesFile));
    } else if (name == "preferences_cfg") {
        auto world = std::make_unique<World>();
        setPreferenceDefaults(*world);
        writePreferences(*world);
        seeds.push_back(readBytes(kPreferencesFile));
    } else if (name == "displaymode_cfg") {
        seeds.push_back({3, 0, 0, 0});
    } else if (name == "bmp") {
        // The smallest map's two images keep the inputs short.
        for (const char* folder : {"map/height", "map/terrain"}) {
            for (const auto& entry : fs::directory_iterator(data / folder)) {
                if (fs::file_size(entry.path()) <= 64 * 1024)
                    seeds.push_back(readBytes(entry.path()));
            }
        }
    } else if (name == "wav") {
        for (const auto& entry : fs::directory_iterator(data / "sound")) {
            if (entry.is_regular_file() && entry.path().extension() == ".wav" && fs::file_size(entry.path()) <= 96 * 1024)
                seeds.push_back(readBytes(entry.path()));
            if (seeds.size() == 8)
                break;
        }
    }
    return seeds;
}

}  // namespace

std::string goesOn(World& world, const SlowTickRotaWatch& rota, StallWatchdog& watchdog)
{
    std::string fault = rota.fault();
    if (!fault.empty() || (world.mode != GAMEMODE_BATTLE && world.mode != GAMEMODE_DEPLOYMENT)) {
        leave(world);
        return fault;
    }
    watchdog.arm("the save of the battle played on");
    const bool saved = world.saveBattle();
    leave(world);
    if (!saved)
        return "the game's save of the battle played on is refused (its reason above)";
    watchdog.arm("the resume of the battle's own save");
    if (!resume(world))
        return "the game's save of the battle played on is not resumed: " + world.menuNotice;
    leave(world);
    return "";
}

std::span<const Target> targets() { return kTargets; }

void setPlayOn(const PlayOn& length) { playOnLength = length; }

const Target* findTarget(std::string_view name)
{
    for (const Target& target : kTargets) {
        if (name == target.name)
            return &target;
    }
    return nullptr;
}

void enterWorkingFolder(const std::string& sourceDir)
{
    sourceFolder = fs::absolute(sourceDir).string();
    workingFolder = std::make_unique<ScratchGameFolder>(sourceFolder, "korvanth-fuzz");
}

void leaveWorkingFolder() { workingFolder.reset(); }

std::vector<FieldDamage> fieldSweepDamages()
{
    World& world = resumeSeedBattle();
    std::vector<FieldDamage> damages = sweepDamages(world);
    leave(world);
    return damages;
}

std::vector<std::string> describeFieldDamages(const std::vector<FieldDamage>& damages)
{
    World& world = resumeSeedBattle();
    std::vector<std::string> descriptions;
    for (const FieldDamage& damage : damages) {
        const DamagedField damaged = damageField(world, damage);
        if (damaged.restore)
            damaged.restore();
        descriptions.push_back(damaged.description);
    }
    leave(world);
    return descriptions;
}

int writeSeeds(const Target& target, const std::string& folder)
{
    fs::create_directories(folder);
    const std::vector<Bytes> seeds = seedInputs(target);
    int number = 0;
    for (const Bytes& seed : seeds)
        writeBytes(fs::path(folder) / ("seed-" + std::to_string(++number)), seed);
    return number;
}

}  // namespace fuzz
