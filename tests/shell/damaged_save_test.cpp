// A saved battle with one bit flipped anywhere in any of its three files: "Resume Battle" refuses it as damaged, whatever the data in data/xml, and never tells it as a change of the data.
#include "shell/sample_battle.h"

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
    const std::string what = notice.substr(verdict + 13, notice.size() - kKeptTillANewSave.size() - verdict - 13);
    if (what == kNotAsSaved && file != flipped)
        return testing::AssertionFailure() << "names " << file << " for a bit of " << flipped;
    return testing::AssertionSuccess();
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
