// A saved battle with one bit flipped anywhere in any of its three files: "Resume Battle" refuses it as damaged, whatever the data in data/xml, and never tells it as a change of the data.
#include "shell/sample_battle.h"

#include "large_battle.h"

#include "platform/binary_io.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "shell/saved_data_fingerprint.h"
#include "shell/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kRefused = "The saved battle cannot be resumed: ";
const std::string kKeptTillANewSave =
    " The files are kept as they are; start a new battle to play on, and its save replaces them.";
const std::string kNotAsSaved = "its bytes are not as its save wrote them.";

// A flip that the load's rules take is told by the file it is in.
struct SavedFile {
    std::string name;
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> places;  // where a bit is flipped
};

// Every byte of a run of places, or every stride-th with the run's last.
void addPlaces(std::vector<std::size_t>& places, std::size_t from, std::size_t to, std::size_t stride)
{
    for (std::size_t at = from; at < to; at += stride)
        places.push_back(at);
    if (to > from && (to - 1 - from) % stride != 0)
        places.push_back(to - 1);
}

// A unit type's record with a comment added in data/xml/units.xml: the data's fingerprint
// is no longer the one saved, what the data gives is the same.
void commentUnits()
{
    const std::string path = "data/xml/units.xml";
    std::vector<std::uint8_t> bytes = readFileBytes(path);
    std::string text(bytes.begin(), bytes.end());
    const std::size_t section = text.find("<section ");
    ASSERT_NE(section, std::string::npos);
    text.insert(section, "<!-- the type below, as it was -->\n");
    writeFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The notice names the file damaged and says what to do, never that the data changed: the
// first fault the load's rules find, wherever the bit lies, or that the file flipped is not
// as saved.
testing::AssertionResult toldDamaged(const std::string& notice, const std::string& flipped)
{
    if (!notice.starts_with(kRefused) || !notice.ends_with(kKeptTillANewSave))
        return testing::AssertionFailure() << "not told as damaged files kept: " << notice;
    if (notice.find("data/xml") != std::string::npos)
        return testing::AssertionFailure() << "told with the data: " << notice;
    const std::size_t verdict = notice.find(" is damaged: ");
    if (verdict == std::string::npos)
        return testing::AssertionFailure() << "no verdict: " << notice;
    const std::string file = notice.substr(kRefused.size(), verdict - kRefused.size());
    if (file != flipped)
        return testing::AssertionFailure() << "names " << file << " for a bit of " << flipped << ": " << notice;
    return testing::AssertionSuccess();
}

// Every hull length in data/xml/units.xml half a metre longer: the battle's units no
// longer read with the data.
void lengthenHulls()
{
    const std::string path = "data/xml/units.xml";
    std::vector<std::uint8_t> bytes = readFileBytes(path);
    std::string text(bytes.begin(), bytes.end());
    const std::string key = "<float name=\"hullLength\" value=\"";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const std::size_t from = at + key.size();
        const std::size_t to = text.find('"', from);
        ASSERT_NE(to, std::string::npos);
        text.replace(from, to - from, std::to_string(std::stod(text.substr(from, to - from)) + 0.5));
    }
    writeFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The three files put in place as given.
void putInPlace(const std::vector<std::uint8_t>& state, const std::vector<std::uint8_t>& scenario,
                const std::vector<std::uint8_t>& map)
{
    writeFileBytes(savedStatePath(), state);
    writeFileBytes(savedScenarioPath(), scenario);
    writeFileBytes(savedMapPath(), map);
}

}  // namespace

// A battle played on for a while, left and saved, and one bit flipped at a time: every
// byte of battle.sav's data fingerprint and its close, a stride over its records, over
// battle.sce and over battle.map with their first and last bytes. Each is refused as
// damaged and its files kept, with data/xml as the battle was made with and with a comment
// added to units.xml, which changes the data's fingerprint and nothing the battle reads;
// the files whole resume with either.
TEST(DamagedSave, OneBitFlippedAnywhereIsRefusedAsDamagedWhateverTheData)
{
    SampleBattle battle;
    World& world = battle.world;
    battle.setUpNewBattle(16, 12);
    battle.playOn(40.0f);
    world.closeBattle();

    std::vector<SavedFile> files{{"battle.sav", savedStatePath(), readFileBytes(savedStatePath()), {}},
                                 {"battle.sce", savedScenarioPath(), readFileBytes(savedScenarioPath()), {}},
                                 {"battle.map", savedMapPath(), readFileBytes(savedMapPath()), {}}};
    std::vector<std::uint8_t>& state = files[0].bytes;
    const std::size_t block = state.size() - dataFingerprintSize(platform::BinaryReader(state));
    ASSERT_LT(block, state.size());
    addPlaces(files[0].places, 0, block, 997);
    addPlaces(files[0].places, block, state.size(), 1);
    addPlaces(files[1].places, 0, files[1].bytes.size(), 7);
    addPlaces(files[2].places, 0, files[2].bytes.size(), 23);

    for (const bool commented : {false, true}) {
        SCOPED_TRACE(commented ? "a comment added to units.xml" : "data/xml as saved");
        if (commented) {
            ASSERT_NO_FATAL_FAILURE(commentUnits());
            world.loadGameData();  // as the next start-up reads it
        }
        ASSERT_TRUE(battle.resumeSaved()) << world.menuNotice;
        world.mode = GAMEMODE_MENU;  // left without a save of its own
        world.closeBattle();
        for (const SavedFile& file : files) {
            for (const std::size_t at : file.places) {
                std::vector<std::uint8_t> damaged = file.bytes;
                damaged[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
                writeFileBytes(file.path, damaged);
                EXPECT_FALSE(battle.resumeSaved()) << file.name << ", byte " << at;
                EXPECT_TRUE(toldDamaged(world.menuNotice, file.name)) << file.name << ", byte " << at;
                EXPECT_EQ(readFileBytes(file.path), damaged) << file.name << ", byte " << at;
                writeFileBytes(file.path, file.bytes);
            }
        }
    }
}

// Files of two saves put together, battle.sav's records damaged or not: the refusal names
// the file whose check fails, never one whose check passes, and never the data's reason,
// with data/xml as saved, with a harmless comment added and with every hull length
// changed, which the whole files are refused for as a data change. Where both of
// battle.sav's checks of the other files fail, the checks cannot tell a battle.sav of
// another save from two damaged files, and say so.
TEST(DamagedSave, FilesOfTwoSavesAreRefusedNamingTheFileWhoseCheckFails)
{
    SampleBattle battle;
    World& world = battle.world;
    battle.setUpNewBattle(16, 12);
    battle.playOn(20.0f);
    world.closeBattle();
    const SavedBattleContents first = readSavedBattle();
    battle.mapWindow = std::pair{2, 3};
    battle.setUpNewBattle(20, 14, MISSION_DEFEND);
    world.closeBattle();
    const SavedBattleContents second = readSavedBattle();
    std::vector<std::uint8_t> damagedState = first.state;
    damagedState[damagedState.size() / 2] ^= 0x10;

    const std::string neither = "neither battle.sce nor battle.map is the file battle.sav was saved with";
    struct Case {
        const char* name;
        const std::vector<std::uint8_t>* state;
        const std::vector<std::uint8_t>* scenario;
        const std::vector<std::uint8_t>* map;
        std::string told;  // after "The saved battle cannot be resumed: "; a fault may follow a trailing ": "
    };
    const Case cases[] = {
        {"another save's battle.map", &first.state, &first.scenario, &second.map,
         "battle.map is damaged: " + kNotAsSaved},
        {"another save's battle.sce", &first.state, &second.scenario, &first.map, "battle.sce is damaged: "},
        {"another save's battle.sav", &second.state, &first.scenario, &first.map,
         neither + ": the three files are not of one save, or both are damaged."},
        {"battle.sav damaged, another save's battle.map", &damagedState, &first.scenario, &second.map,
         "battle.sav and battle.map are damaged: their bytes are not as their save wrote them."},
        {"battle.sav damaged, another save's battle.sce and battle.map", &damagedState, &second.scenario,
         &second.map, "battle.sav is damaged: its bytes are not as its save wrote them, and " + neither + "."},
    };
    for (const int data : {0, 1, 2}) {
        SCOPED_TRACE(data == 0 ? "data/xml as saved" : data == 1 ? "a comment added" : "hull lengths changed");
        if (data == 1) {
            ASSERT_NO_FATAL_FAILURE(commentUnits());
        } else if (data == 2) {
            ASSERT_NO_FATAL_FAILURE(lengthenHulls());
        }
        world.loadGameData();  // as the next start-up reads it
        putInPlace(first.state, first.scenario, first.map);
        if (data == 2) {
            EXPECT_FALSE(battle.resumeSaved());
            EXPECT_NE(world.menuNotice.find("the data in data/xml changed since the battle was saved (units.xml)"),
                      std::string::npos)
                << world.menuNotice;
        } else {
            EXPECT_TRUE(battle.resumeSaved()) << world.menuNotice;
            world.mode = GAMEMODE_MENU;  // left without a save of its own
            world.closeBattle();
        }
        for (const Case& c : cases) {
            putInPlace(*c.state, *c.scenario, *c.map);
            EXPECT_FALSE(battle.resumeSaved()) << c.name;
            const std::string& notice = world.menuNotice;
            EXPECT_TRUE(notice.starts_with(kRefused + c.told)) << c.name << ": " << notice;
            EXPECT_TRUE(notice.ends_with(kKeptTillANewSave)) << c.name << ": " << notice;
            EXPECT_EQ(notice.find("data/xml"), std::string::npos) << c.name << ": " << notice;
            if (data != 0 || c.told.ends_with(".")) {
                EXPECT_EQ(notice, kRefused + (c.told.ends_with(".") ? c.told : c.told + kNotAsSaved) +
                                      kKeptTillANewSave)
                    << c.name << ": no fault is quoted but the file's own with the data as saved";
            }
            EXPECT_EQ(readSavedBattle().map, *c.map) << c.name;
        }
    }
}
