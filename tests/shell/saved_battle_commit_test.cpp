// A saved battle's three files replaced as one: a save stopped at any step, or recovered while a file cannot be read, resumes as the previous battle or the new one, never a mix, and a failed save is told at the main menu, with why on standard error.
#include "large_battle.h"

#include "menus/main_menu.h"
#include "platform/file_steps.h"
#include "platform/file_transaction.h"
#include "platform/random.h"
#include "platform/text.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/saved_battle.h"
#include "simulation/unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using platform::FileStep;
using platform::FileStepKind;

namespace {

// Thrown by a step check: the save stops there, as a killed program does.
struct Stopped {};

constexpr const char* kSavedFolder = "data/saved";

std::set<std::string> savedFolderNames()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kSavedFolder))
        names.insert(entry.path().filename().string());
    return names;
}

const std::set<std::string> kThreeFiles{"battle.sav", "battle.sce", "battle.map"};

// What the main menu says, at the start-up or after "Resume Battle", while a save cut short
// cannot be put in order because a file cannot be read, and what the player can do.
constexpr const char* kCannotBeReadNow =
    "The saved battle cannot be resumed: its files in data/saved cannot be read or written now. They are kept as "
    "they are; once they can be, \"Resume Battle\" takes the battle up.";

// Every file of data/saved by name, with its bytes.
std::map<std::string, std::vector<std::uint8_t>> savedFolder()
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const std::string& name : savedFolderNames())
        files[name] = readFileBytes(std::string(kSavedFolder) + "/" + name);
    return files;
}

// The steps of the work that change the disk (reads are not counted); it is stopped
// before step stopAt.
std::vector<FileStep> stepsStoppedAt(const std::function<void()>& work,
                                     std::size_t stopAt = std::numeric_limits<std::size_t>::max())
{
    std::vector<FileStep> steps;
    platform::ScopedFileStepCheck check([&](const FileStep& step) {
        if (step.kind == FileStepKind::Read)
            return true;
        if (steps.size() == stopAt)
            throw Stopped{};
        steps.push_back(step);
        return true;
    });
    try {
        work();
    } catch (const Stopped&) {
    }
    return steps;
}

// A second program in the same game folder, started after the first was killed.
std::unique_ptr<World> startAgain()
{
    platform::DisplayWindowDescription description;
    description.size = {800, 600};
    auto world = std::make_unique<World>(description, true);
    world->loadResources();
    return world;
}

class SavedBattleCommit : public testing::Test {
protected:
    // A 16 x 12 battle left and saved: the previous save. A 20 x 14 battle in deployment:
    // every one of its three files differs from the previous save's.
    void SetUp() override
    {
        battle.setUpNewBattle(16, 12);
        world.closeBattle();
        previous = readSavedBattle();
        battle.setUpNewBattle(20, 14);
        next = savedBattleContents(world);
        ASSERT_NE(previous.state, next.state);
        ASSERT_NE(previous.scenario, next.scenario);
        ASSERT_NE(previous.map, next.map);
    }

    void putPreviousBack()
    {
        std::filesystem::remove_all(kSavedFolder);
        std::filesystem::create_directory(kSavedFolder);
        writeFileBytes(savedStatePath(), previous.state);
        writeFileBytes(savedScenarioPath(), previous.scenario);
        writeFileBytes(savedMapPath(), previous.map);
    }

    // The steps of a whole save of the new battle and where its commit point lies: the
    // step that puts the commit record into place.
    std::vector<FileStep> stepsOfASave(std::size_t& commitPoint)
    {
        putPreviousBack();
        const std::vector<FileStep> steps = stepsStoppedAt([&] { EXPECT_TRUE(world.saveBattle()); });
        commitPoint = steps.size();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].kind == FileStepKind::Rename && steps[i].path == "data/saved/battle.commit.tmp")
                commitPoint = i;
        }
        EXPECT_LT(commitPoint, steps.size());
        return steps;
    }

    // What "Resume Battle" brings back, saved again as it was resumed.
    SavedBattleContents resumed(World& resuming)
    {
        resuming.resumeBattle = 1;
        if (!resuming.setUpBattle()) {
            ADD_FAILURE() << resuming.menuNotice;
            return {};
        }
        SavedBattleContents contents = savedBattleContents(resuming);
        resuming.mode = GAMEMODE_MENU;  // left without a save
        resuming.closeBattle();
        return contents;
    }

    SampleBattle battle;
    World& world = battle.world;
    SavedBattleContents previous;
    SavedBattleContents next;
};

// The program killed before any write, rename, removal or sync of the save: the next
// program resumes the previous battle whole until the commit record is in place, the new
// one from then on, and data/saved holds the three files and nothing else after.
TEST_F(SavedBattleCommit, ASaveStoppedAtAnyStepResumesThePreviousBattleOrTheNewOne)
{
    std::size_t commitPoint = 0;
    const std::vector<FileStep> steps = stepsOfASave(commitPoint);
    const std::unique_ptr<World> later = startAgain();
    for (std::size_t stop = 0; stop < steps.size(); ++stop) {
        putPreviousBack();
        stepsStoppedAt([&] { world.saveBattle(); }, stop);
        const SavedBattleContents& expected = stop <= commitPoint ? previous : next;
        EXPECT_TRUE(resumed(*later) == expected) << "stopped before step " << stop;
        EXPECT_TRUE(readSavedBattle() == expected) << "stopped before step " << stop;
        EXPECT_EQ(savedFolderNames(), kThreeFiles) << "stopped before step " << stop;
    }
}

// The start-up puts the files in order before the main menu: a save cut short before its
// commit record leaves no temporary file, one cut short after it is finished.
TEST_F(SavedBattleCommit, TheStartUpFinishesOrUndoesASaveCutShort)
{
    std::size_t commitPoint = 0;
    stepsOfASave(commitPoint);
    for (const std::size_t stop : {commitPoint, commitPoint + 1}) {
        putPreviousBack();
        stepsStoppedAt([&] { world.saveBattle(); }, stop);
        EXPECT_GT(savedFolderNames().size(), kThreeFiles.size());
        const std::unique_ptr<World> later = startAgain();
        later->prepareMainLoop();
        EXPECT_EQ(later->menuNotice, "") << "stopped before step " << stop;
        EXPECT_EQ(savedFolderNames(), kThreeFiles) << "stopped before step " << stop;
        EXPECT_TRUE(readSavedBattle() == (stop == commitPoint ? previous : next)) << "stopped before step " << stop;
    }
}

// Files a save cut short left from two saves (a temporary file lost after the first
// rename) are refused, not resumed as one battle; the next save replaces them whole.
TEST_F(SavedBattleCommit, FilesLeftFromTwoSavesAreRefusedUntilTheNextSave)
{
    std::size_t commitPoint = 0;
    stepsOfASave(commitPoint);
    putPreviousBack();
    stepsStoppedAt([&] { world.saveBattle(); }, commitPoint + 3);
    ASSERT_EQ(readFileBytes(savedStatePath()), next.state);
    std::filesystem::remove("data/saved/battle.sce.tmp");

    const std::unique_ptr<World> later = startAgain();
    later->prepareMainLoop();
    const std::string leftFromTwoSaves = "The saved battle cannot be resumed: battle.sav, battle.sce and battle.map "
                                         "are left from two saves by a save cut short. The files are kept as they "
                                         "are; start a new battle to play on, and its save replaces them.";
    EXPECT_EQ(later->menuNotice, leftFromTwoSaves);
    onResumeBattle(*later);
    ASSERT_EQ(later->resumeBattle, 1);
    EXPECT_FALSE(later->setUpBattle());
    EXPECT_EQ(later->menuNotice, leftFromTwoSaves);
    EXPECT_EQ(readFileBytes(savedScenarioPath()), previous.scenario);

    world.closeBattle();
    EXPECT_EQ(world.menuNotice, "");
    EXPECT_EQ(savedFolderNames(), kThreeFiles);
    EXPECT_TRUE(resumed(*later) == next);
}

// A save cut short after its commit record (before any of its files is renamed, after some,
// after all) while one file the recovery rests on cannot be read (the record, a saved file,
// a temporary one), as a file without read permission refuses: the start-up and "Resume
// Battle" leave every file as it is, and "Resume Battle" says the files cannot be read now.
// Once the read works, the next start finishes the save and "Resume Battle" brings the new
// battle back whole, never the new battle.sav beside the old battle.sce. A save that
// cannot read an old file for its record writes nothing and keeps the previous battle.
TEST_F(SavedBattleCommit, AFileThatCannotBeReadIsKeptUntilItCanAndNeverResumedAsAMix)
{
    std::size_t commitPoint = 0;
    const std::vector<FileStep> steps = stepsOfASave(commitPoint);
    const std::vector<std::string> oldFiles{savedStatePath(), savedScenarioPath(), savedMapPath()};
    std::vector<std::string> unreadable{std::string(kSavedFolder) + "/battle.commit"};
    for (const std::string& path : oldFiles) {
        unreadable.push_back(path);
        unreadable.push_back(platform::temporaryPathFor(path));
    }
    auto refusingReadsOf = [](const std::string& path) {
        return [path](const FileStep& step) { return step.kind != FileStepKind::Read || step.path != path; };
    };
    const std::unique_ptr<World> later = startAgain();
    // The record is in place from the step after the commit point up to the last step,
    // which removes it.
    for (std::size_t stop = commitPoint + 1; stop < steps.size(); ++stop) {
        for (const std::string& path : unreadable) {
            const std::string what = "stopped before step " + std::to_string(stop) + ", " + path + " cannot be read";
            putPreviousBack();
            stepsStoppedAt([&] { world.saveBattle(); }, stop);
            const std::map<std::string, std::vector<std::uint8_t>> cutShort = savedFolder();
            ASSERT_EQ(cutShort.count("battle.commit"), 1u) << what;
            {
                platform::ScopedFileStepCheck refused(refusingReadsOf(path));
                const std::unique_ptr<World> started = startAgain();
                started->prepareMainLoop();
                EXPECT_EQ(started->menuNotice, kCannotBeReadNow) << what;
                onResumeBattle(*later);
                ASSERT_EQ(later->resumeBattle, 1) << what;
                EXPECT_FALSE(later->setUpBattle()) << what;
            }
            EXPECT_EQ(later->menuNotice, kCannotBeReadNow) << what;
            EXPECT_EQ(savedFolder(), cutShort) << what;

            startAgain()->prepareMainLoop();
            EXPECT_EQ(savedFolderNames(), kThreeFiles) << what;
            EXPECT_TRUE(readSavedBattle() == next) << what;
            EXPECT_TRUE(resumed(*later) == next) << what;
        }
    }

    // The record, an old file it names, or a new one the save reads back before its commit.
    for (const std::string& path : unreadable) {
        putPreviousBack();
        {
            platform::ScopedFileStepCheck refused(refusingReadsOf(path));
            EXPECT_FALSE(world.saveBattle()) << path << " cannot be read";
        }
        EXPECT_EQ(savedFolderNames(), kThreeFiles) << path << " cannot be read";
        EXPECT_TRUE(readSavedBattle() == previous) << path << " cannot be read";
    }
}

// A first save cut short after its commit record, whose new files are then lost, leaves
// nothing to resume once it is undone: "Resume Battle" says so as when there never was a
// save, and the main menu stays.
TEST_F(SavedBattleCommit, ASaveCutShortThatLeavesNoFilesHasNothingToResume)
{
    std::size_t commitPoint = 0;
    stepsOfASave(commitPoint);
    std::filesystem::remove_all(kSavedFolder);
    std::filesystem::create_directory(kSavedFolder);
    stepsStoppedAt([&] { world.saveBattle(); }, commitPoint + 1);
    for (const char* name : {"battle.sav.tmp", "battle.sce.tmp", "battle.map.tmp"})
        std::filesystem::remove(std::string(kSavedFolder) + "/" + name);
    ASSERT_TRUE(savedBattleToResume());

    const std::unique_ptr<World> later = startAgain();
    onResumeBattle(*later);
    ASSERT_EQ(later->resumeBattle, 1);
    EXPECT_FALSE(later->setUpBattle());
    EXPECT_EQ(later->menuNotice, kNoSavedBattle);
    EXPECT_EQ(later->mode, GAMEMODE_MENU);
}

// A battle saved and resumed, and the files of that save, which a later save may replace.
class SavedBattleCheck : public testing::Test {
protected:
    void SetUp() override
    {
        sample.setUpNewBattle(48, 32);
        world.closeBattle();
        ASSERT_TRUE(sample.resumeSaved()) << world.menuNotice;
        previous = readSavedBattle();
    }

    SampleBattle sample;
    World& world = sample.world;
    SavedBattleContents previous;
};

// The save reads the files it has written back as "Resume Battle" reads them, before it
// puts them in place: a battle its own resume would refuse (a unit whose path cell lies
// five cells from its cell) is not saved, nothing it wrote is left, the previous save stays
// whole and resumes, and the main menu says the save failed. Standard error says why, of
// this battle's save, not as a saved battle found damaged.
TEST_F(SavedBattleCheck, ABattleItsResumeWouldRefuseIsNotSavedAndThePreviousOneResumes)
{
    const auto onMap = std::find_if(world.units.begin(), world.units.end(),
                                    [](const auto& unit) { return unit->standsOnMap(); });
    ASSERT_NE(onMap, world.units.end());
    Unit& unit = **onMap;
    const int id = unit.id;
    const std::pair<int, int> cell{unit.cellX, unit.cellY};
    unit.pathCellX = unit.cellX < world.mapWidth / 2 ? unit.cellX + 5 : unit.cellX - 5;
    const std::string told = platform::format(
        "The battle is not saved: the battle's save would not resume: in battle.sav, unit %1 drives to path cell "
        "(%2, %3), not next to its cell (%4, %5).\n",
        id, unit.pathCellX, unit.pathCellY, cell.first, cell.second);

    testing::internal::CaptureStderr();
    world.closeBattle();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), told);
    EXPECT_EQ(world.menuNotice, "Saving... failed");
    EXPECT_EQ(savedFolderNames(), kThreeFiles);
    EXPECT_TRUE(readSavedBattle() == previous);
    ASSERT_TRUE(sample.resumeSaved()) << world.menuNotice;
    ASSERT_NE(world.unitAt(id), nullptr);
    EXPECT_EQ(std::make_pair(world.unitAt(id)->pathCellX, world.unitAt(id)->pathCellY), cell);
}

// The save reads its files back with the data the battle was made with, whatever data/xml
// holds now: a database broken since the start-up, or one that cannot be read at all, does
// not cost the battle. It is saved, and the main menu and standard error say what became
// of data/xml (with why it cannot be read), that "Resume Battle" takes the battle up while
// the game runs and to put data/xml back before the game starts again; with the file put
// back, the battle saved resumes. A sprite document is not the
// battle's data: the save says nothing of it (the start-up tells it when it cannot read it).
TEST_F(SavedBattleCheck, DataXmlChangedSinceTheStartUpStillSavesTheBattleAndSaysSo)
{
    const auto breakTopSpeed = [](const std::string& document) {
        const std::vector<std::uint8_t> bytes = readFileBytes(document);
        std::string text(bytes.begin(), bytes.end());
        const std::string field = "name=\"maxSpeed\" value=\"";
        const std::size_t value = text.find(field) + field.size();
        text.replace(value, text.find('"', value) - value, "1e30");  // beyond every range
        writeFileBytes(document, std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    const auto replaceByAFolder = [](const std::string& document) {
        std::filesystem::remove(document);
        std::filesystem::create_directory(document);
    };
    struct Case {
        const char* document;
        std::function<void(const std::string&)> edit;
        const char* told;
    };
    const Case cases[] = {
        {"data/xml/units.xml", breakTopSpeed,
         "The battle is saved, but the data in data/xml changed since the game started (units.xml). \"Resume "
         "Battle\" takes it up while the game runs; before the game is started again, put data/xml back as it was, "
         "or the battle may not resume."},
        {"data/xml/units.xml", replaceByAFolder,
         "The battle is saved, but the data in data/xml cannot be read now (data/xml/units.xml cannot be read: Is a "
         "directory). \"Resume Battle\" takes it up while the game runs; before the game is started again, put "
         "data/xml back as it was when the game started."},
        {"data/graphics/resources.xml", replaceByAFolder, ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = readFileBytes(c.document);
        c.edit(c.document);
        const SavedBattleContents battle = savedBattleContents(world);
        world.menuNotice.clear();  // as "Resume Battle" leaves it
        testing::internal::CaptureStderr();
        world.closeBattle();
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, c.told[0] ? std::string(c.told) + "\n" : "") << c.document;
        EXPECT_EQ(world.menuNotice, c.told) << c.document;
        EXPECT_EQ(savedFolderNames(), kThreeFiles) << c.document;
        EXPECT_TRUE(readSavedBattle() == battle) << c.document;

        std::filesystem::remove_all(c.document);
        writeFileBytes(c.document, bytes);
        ASSERT_TRUE(sample.resumeSaved()) << c.document << ": " << world.menuNotice;
        EXPECT_TRUE(savedBattleContents(world) == battle) << c.document;
    }
}

// A folder in the place of a file the save writes first (a temporary name, the commit
// record's among them): the save fails and the main menu says so, the previous save stays
// whole and resumes, and standard error names the file and why, as it does for files the
// read-back refuses. The folder is the player's: it is left as it is. Once it is gone the
// battle saves again.
TEST_F(SavedBattleCheck, AFolderInATemporaryFilesPlaceFailsTheSaveAndSaysWhy)
{
    for (const char* name : {"battle.sav.tmp", "battle.sce.tmp", "battle.map.tmp", "battle.commit.tmp"}) {
        const std::string folder = std::string(kSavedFolder) + "/" + name;
        std::filesystem::create_directory(folder);
        testing::internal::CaptureStderr();
        world.closeBattle();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "The battle is not saved: " + folder + " cannot be written: Is a directory\n");
        EXPECT_EQ(world.menuNotice, "Saving... failed") << name;
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << name;
        std::set<std::string> left = kThreeFiles;
        left.insert(name);
        EXPECT_EQ(savedFolderNames(), left) << name;
        EXPECT_TRUE(readSavedBattle() == previous) << name;

        std::filesystem::remove(folder);
        ASSERT_TRUE(sample.resumeSaved()) << name << ": " << world.menuNotice;
    }
    const SavedBattleContents resumed = savedBattleContents(world);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(world.saveBattle());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(savedFolderNames(), kThreeFiles);
    EXPECT_TRUE(readSavedBattle() == resumed);
}

// Reading its files back leaves the battle that is saved as it was, down to the next
// random draw: the battle plays on as if it had not been saved.
TEST_F(SavedBattleCheck, ASaveLeavesTheBattleItSavesAsItWas)
{
    sample.playOn(30.0f);
    const SavedBattleContents running = savedBattleContents(world);
    constexpr std::uint32_t kSeed = 20240611;
    platform::srand(kSeed);
    const int nextDraw = platform::rand();
    platform::srand(kSeed);
    ASSERT_TRUE(world.saveBattle());
    EXPECT_EQ(platform::rand(), nextDraw);
    EXPECT_TRUE(savedBattleContents(world) == running);
    EXPECT_TRUE(readSavedBattle() == running);
}

}  // namespace
