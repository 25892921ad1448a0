// A battle left by Exit whose save fails stays in play, time stopped and the reason on the screen, until the player leaves it unsaved, the previous save kept for "Resume Battle", or plays on, after which Exit saves; closing the window or stopping the program ends it all the same.
#include "large_battle.h"

#include "menus/battle_generator.h"
#include "menus/default_scenario.h"
#include "platform/clock.h"
#include "platform/display_window.h"
#include "platform/file_steps.h"
#include "screen/unsaved_exit.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/saved_battle.h"
#include "simulation/unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* kSavedFolder = "data/saved";
constexpr const char* kTemporaryState = "data/saved/battle.sav.tmp";
constexpr const char* kFolderRefusal = "data/saved/battle.sav.tmp cannot be written: Is a directory";

// A run still going after this many frames does not end by itself (a battle that can
// neither be saved nor left): it is ended unsaved, and the test fails.
constexpr int kEnoughFrames = 400;

void endTheRun(World& world)
{
    world.leaveUnsaved = 1;
    world.leaveBattle = 1;
    world.window->injectClose();
}

// The whole program on the test's scripted clock, without sound: what it printed on
// standard error.
std::string runTheProgram(World& world)
{
    world.fmodSystem = FMOD::System{};
    testing::internal::CaptureStderr();
    world.run();
    return testing::internal::GetCapturedStderr();
}

platform::Point middleOf(const platform::PushButton* button)
{
    const platform::Rect r = button->getWindowGeometry();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The ways a save fails: the disk refuses a file (a folder where the save writes a
// temporary file; a full disk), or the save's read-back refuses a record (a unit whose path
// cell lies five cells from its cell). Each stays until the test ends.
enum class Failure { FolderInTheWay, FullDisk, RefusedRecord };

class SaveFailure {
public:
    void apply(World& world, Failure failure)
    {
        switch (failure) {
        case Failure::FolderInTheWay:
            std::filesystem::create_directory(kTemporaryState);
            break;
        case Failure::FullDisk:
            refusal_ = std::make_unique<platform::ScopedFileStepCheck>(
                [](const platform::FileStep& step) { return step.kind != platform::FileStepKind::Write; });
            break;
        case Failure::RefusedRecord: {
            const auto onMap = std::find_if(world.units.begin(), world.units.end(),
                                            [](const auto& unit) { return unit->standsOnMap(); });
            ASSERT_NE(onMap, world.units.end());
            Unit& unit = **onMap;
            unit.pathCellX = unit.cellX < world.mapWidth / 2 ? unit.cellX + 5 : unit.cellX - 5;
            break;
        }
        }
    }

private:
    std::unique_ptr<platform::ScopedFileStepCheck> refusal_;
};

// The player's side of a whole run, one step at each frame's clock reading: into a battle
// ("Resume Battle", or a new one that was never saved), time started when it runs, the
// save made to fail, "Exit" and "Ok"; then what the battle screen shows while it stays,
// "Ok" again to leave it unsaved, what the main menu says, "Resume Battle" once more and
// the window closed.
struct ExitRun {
    bool earlierSave = true;
    Failure failure = Failure::FolderInTheWay;

    // What the run saw.
    int frames = 0;
    float timeAtTheExit = 0.0f;
    int framesAfterTheFailure = 0;
    bool stayedInPlay = true;
    bool timeHeld = true;
    std::string reasonOnScreen;
    std::string noticeWhileStaying;
    bool okAndCancelShown = false;
    int lightBoxPixels = 0;
    bool filesKeptWhileStaying = false;
    std::string menuNoticeAfterLeaving;
    int litMenuNoticePixels = 0;
    bool filesKeptAfterLeaving = false;
    std::optional<SavedBattleContents> resumed;
    std::string menuNoticeAfterResume;
    std::string printed;  // on standard error
};

// The battle of a sample World as the run leaves it: a 16 x 12 battle in the given mode
// saved before (or no save), then the script.
void play(SampleBattle& sample, ExitRun& run, const SavedBattleContents& previous)
{
    World& world = sample.world;
    SaveFailure failure;
    std::uint64_t now = 0;
    int reading = 0;
    int battleFrames = 0;
    int step = 0;  // 0 into the battle, 1 staying, 2 on the main menu, 3 resumed
    float heldAt = 0.0f;
    const auto inBattle = [&] { return world.mode == GAMEMODE_BATTLE || world.mode == GAMEMODE_DEPLOYMENT; };
    platform::ScopedClockSource clock([&] {
        ++reading;
        if (step == 0 && reading == 2) {
            if (run.earlierSave) {
                world.window->injectClick({400, 320});  // "Resume Battle"
            } else {
                world.mapWidth = 16;
                world.mapHeight = 12;
                EXPECT_EQ(prepareDefaultScenario(world), "");
                world.battleGenerator->computeVictoryPoints();
                world.nextMode = GAMEMODE_DEPLOYMENT;  // "Generate" and the screens after it
            }
        } else if (step == 0 && inBattle()) {
            ++battleFrames;
            if (battleFrames == 1 && world.mode == GAMEMODE_BATTLE) {
                world.window->injectKeyDown(platform::KEY_SPACE, " ");  // time runs
                world.window->injectKeyUp(platform::KEY_SPACE);
            } else if (battleFrames == 4) {
                world.window->injectClick(middleOf(world.exitButton));
            } else if (battleFrames == 5) {
                failure.apply(world, run.failure);
                run.timeAtTheExit = world.battleTime;
                world.window->injectClick(middleOf(world.exitOkButton));
                step = 1;
            }
        } else if (step == 1) {
            // The frames after the one whose Exit failed.
            // Time stops with the failure: no frame after the first moves the clock on.
            ++run.framesAfterTheFailure;
            run.stayedInPlay = run.stayedInPlay && inBattle();
            if (run.framesAfterTheFailure == 1)
                heldAt = world.battleTime;
            run.timeHeld = run.timeHeld && world.battleTime == heldAt;
            if (run.framesAfterTheFailure == 4) {
                run.reasonOnScreen = world.saveFailure;
                run.noticeWhileStaying = world.notice;
                run.okAndCancelShown = world.exitOkButton->isVisible() && world.exitCancelButton->isVisible();
                // The last frame drawn: the box's rows over its black ground.
                const platform::Rect box = unsavedExitBoxFrame(world);
                for (int x = box.left; x < box.right; ++x) {
                    for (int y = box.top; y < box.bottom; ++y) {
                        const platform::Pixel pixel = world.gc.readPixel(x, y);
                        run.lightBoxPixels += pixel.r + pixel.g + pixel.b > 300 ? 1 : 0;
                    }
                }
                run.filesKeptWhileStaying = readSavedBattle() == previous;
                world.window->injectClick(middleOf(world.exitOkButton));  // leave it unsaved
                step = 2;
            }
        } else if (step == 2 && world.screen == SCREEN_MAIN_MENU && !inBattle()) {
            run.menuNoticeAfterLeaving = world.menuNotice;
            // Drawn below the menu's buttons.
            world.drawMenus();
            for (int x = 300; x < 500; ++x) {
                for (int y = 460; y < 490; ++y) {
                    const platform::Pixel pixel = world.gc.readPixel(x, y);
                    run.litMenuNoticePixels += pixel.r + pixel.g + pixel.b > 300 ? 1 : 0;
                }
            }
            run.filesKeptAfterLeaving = readSavedBattle() == previous;
            world.window->injectClick({400, 320});  // "Resume Battle"
            step = 3;
        } else if (step == 3 && inBattle()) {
            // Read at the resumed battle's first frame, before anything of it moved.
            run.resumed = savedBattleContents(world);
            world.window->injectClose();
            step = 4;
        } else if (step == 3 && !world.menuNotice.empty() && world.menuNotice != run.menuNoticeAfterLeaving) {
            run.menuNoticeAfterResume = world.menuNotice;
            world.window->injectClose();
            step = 4;
        }
        if (reading >= kEnoughFrames)
            endTheRun(world);
        return now += 20;
    });
    run.printed = runTheProgram(world);
    run.frames = reading;
}

// "Exit" and "Ok" in deployment or in battle, in a battle resumed from an earlier save or a
// new one never saved, while the save fails: the battle stays in play with time held, the
// confirmation asks again with the reason on the screen and on standard error (a record
// the read-back refuses told as this battle's save that would not resume, never as a
// damaged file, which the earlier save is not), and the files in data/saved stay as they
// were. "Ok" leaves it unsaved; the main menu says so, and "Resume Battle" takes
// up the earlier save, or says there is none.
TEST(FailedExitSave, KeepsTheBattleInPlayUntilThePlayerLeavesItUnsaved)
{
    struct Case {
        const char* name;
        bool earlierSave;
        int mode;
        Failure failure;
    };
    const Case cases[] = {
        {"in deployment, a folder in a temporary file's place", true, GAMEMODE_DEPLOYMENT, Failure::FolderInTheWay},
        {"in battle, the disk full", true, GAMEMODE_BATTLE, Failure::FullDisk},
        {"in deployment, a record the read-back refuses", true, GAMEMODE_DEPLOYMENT, Failure::RefusedRecord},
        {"in battle, a folder in a temporary file's place", true, GAMEMODE_BATTLE, Failure::FolderInTheWay},
        {"a new battle never saved", false, GAMEMODE_DEPLOYMENT, Failure::FolderInTheWay},
    };
    for (const Case& c : cases) {
        SampleBattle sample;
        World& world = sample.world;
        SavedBattleContents previous;
        if (c.earlierSave) {
            sample.setUpNewBattle(16, 12);
            world.mode = c.mode;
            if (c.mode == GAMEMODE_BATTLE)
                world.onStopButton();  // as the resume opens it: the files read as they were written
            world.closeBattle();
            previous = readSavedBattle();
        }
        ExitRun run;
        run.earlierSave = c.earlierSave;
        run.failure = c.failure;
        play(sample, run, previous);

        EXPECT_LT(run.frames, kEnoughFrames) << c.name;
        EXPECT_EQ(run.framesAfterTheFailure, 4) << c.name;
        if (c.mode == GAMEMODE_BATTLE) {
            EXPECT_GT(run.timeAtTheExit, 0.0f) << c.name << ": time ran until the Exit";
        }
        EXPECT_TRUE(run.stayedInPlay) << c.name;
        EXPECT_TRUE(run.timeHeld) << c.name;
        if (c.failure == Failure::FolderInTheWay)
            EXPECT_EQ(run.reasonOnScreen, kFolderRefusal) << c.name;
        else if (c.failure == Failure::FullDisk)
            EXPECT_TRUE(run.reasonOnScreen.starts_with("data/saved/battle.sav.tmp cannot be written")) << c.name;
        else
            EXPECT_TRUE(run.reasonOnScreen.starts_with("the battle's save would not resume: in battle.sav, unit "))
                << c.name << ": " << run.reasonOnScreen;
        EXPECT_EQ(run.reasonOnScreen.find("damaged"), std::string::npos) << c.name << ": " << run.reasonOnScreen;
        EXPECT_NE(run.printed.find("The battle is not saved: " + run.reasonOnScreen + "\n"), std::string::npos)
            << c.name << ": " << run.printed;
        EXPECT_EQ(run.noticeWhileStaying, "EXIT TO MAIN MENU WITHOUT SAVING") << c.name;
        EXPECT_TRUE(run.okAndCancelShown) << c.name;
        EXPECT_GT(run.lightBoxPixels, 200) << c.name << ": the box and its rows are drawn";
        EXPECT_TRUE(run.filesKeptWhileStaying) << c.name;

        EXPECT_EQ(run.menuNoticeAfterLeaving, "The battle was left without saving.") << c.name;
        EXPECT_GT(run.litMenuNoticePixels, 20) << c.name;
        EXPECT_TRUE(run.filesKeptAfterLeaving) << c.name;
        if (c.earlierSave) {
            ASSERT_TRUE(run.resumed.has_value()) << c.name;
            EXPECT_TRUE(*run.resumed == previous) << c.name << ": " << firstDifference(previous, *run.resumed);
        } else {
            EXPECT_EQ(run.menuNoticeAfterResume, kNoSavedBattle) << c.name;
            EXPECT_FALSE(savedBattleExists()) << c.name;
        }
    }
}

// After a failed Exit the player plays on (time run again, or the battle started from
// deployment), the disk works again, and "Exit" -> "Ok" leaves: the offer ended as play went
// on, so the battle is saved as it was when left, and "Resume Battle" takes that up, not
// the earlier save.
TEST(FailedExitSave, PlayingOnEndsTheOfferAndTheNextExitSaves)
{
    struct Case {
        const char* name;
        int mode;
        std::function<void(World&)> playOn;
    };
    const Case cases[] = {
        {"Space in battle", GAMEMODE_BATTLE,
         [](World& world) {
             world.window->injectKeyDown(platform::KEY_SPACE, " ");
             world.window->injectKeyUp(platform::KEY_SPACE);
         }},
        {"\"Stop\" in battle", GAMEMODE_BATTLE,
         [](World& world) { world.window->injectClick(middleOf(world.stopButton)); }},
        {"\"Start\" in deployment", GAMEMODE_DEPLOYMENT,
         [](World& world) { world.window->injectClick(middleOf(world.startButton)); }},
    };
    for (const Case& c : cases) {
        SampleBattle sample;
        World& world = sample.world;
        sample.setUpNewBattle(16, 12);
        deploySideA(world);
        world.mode = c.mode;
        if (c.mode == GAMEMODE_BATTLE)
            world.onStopButton();
        world.closeBattle();
        const SavedBattleContents previous = readSavedBattle();

        std::uint64_t now = 0;
        int reading = 0;
        int frames = 0;  // of the current step
        int step = 0;    // 0 into the battle and its failed Exit, 1 the offer, 2 played on, 3 left, 4 resumed
        bool offerStood = false;
        bool offerEnded = false;
        float timeOfTheOffer = 0.0f;
        float timePlayedOn = 0.0f;
        float timeAtTheLeaving = 0.0f;
        std::string menuNoticeAfterLeaving = "(the battle was not left)";
        std::optional<float> resumedTime;
        int resumedMode = 0;
        bool resumedTheEarlierSave = true;
        const auto inBattle = [&] { return world.mode == GAMEMODE_BATTLE || world.mode == GAMEMODE_DEPLOYMENT; };
        platform::ScopedClockSource clock([&] {
            ++reading;
            if (step == 0 && reading == 2) {
                world.window->injectClick({400, 320});  // "Resume Battle"
            } else if (step == 0 && inBattle()) {
                ++frames;
                if (frames == 1 && world.mode == GAMEMODE_BATTLE) {
                    world.window->injectKeyDown(platform::KEY_SPACE, " ");  // time runs
                    world.window->injectKeyUp(platform::KEY_SPACE);
                } else if (frames == 4) {
                    world.window->injectClick(middleOf(world.exitButton));
                } else if (frames == 5) {
                    std::filesystem::create_directory(kTemporaryState);
                    world.window->injectClick(middleOf(world.exitOkButton));
                    step = 1;
                    frames = 0;
                }
            } else if (step == 1 && ++frames == 2) {
                offerStood = world.unsavedExitOffered && world.exitOkButton->isVisible();
                timeOfTheOffer = world.battleTime;
                c.playOn(world);
                step = 2;
                frames = 0;
            } else if (step == 2 && ++frames == 25) {
                offerEnded = !world.unsavedExitOffered && !world.exitOkButton->isVisible() &&
                             !world.exitButton->isPushed() && unsavedExitBoxTexts(world).empty();
                timePlayedOn = world.battleTime;
                std::filesystem::remove(kTemporaryState);  // the disk works again
                world.window->injectClick(middleOf(world.exitButton));
            } else if (step == 2 && frames == 26) {
                timeAtTheLeaving = world.battleTime;
                world.window->injectClick(middleOf(world.exitOkButton));
                step = 3;
            } else if (step == 3 && world.screen == SCREEN_MAIN_MENU && !inBattle()) {
                menuNoticeAfterLeaving = world.menuNotice;
                world.window->injectClick({400, 320});  // "Resume Battle"
                step = 4;
            } else if (step == 4 && inBattle()) {
                // The resumed battle's first frame, before anything of it moved.
                resumedTime = world.battleTime;
                resumedMode = world.mode;
                resumedTheEarlierSave = savedBattleContents(world) == previous;
                world.window->injectClose();
                step = 5;
            }
            if (reading >= kEnoughFrames)
                endTheRun(world);
            return now += 20;
        });
        runTheProgram(world);
        std::filesystem::remove(kTemporaryState);

        EXPECT_LT(reading, kEnoughFrames) << c.name;
        EXPECT_TRUE(offerStood) << c.name;
        EXPECT_TRUE(offerEnded) << c.name << ": the box, the question and its \"Ok\" went as play went on";
        EXPECT_GT(timePlayedOn, timeOfTheOffer + 0.3f) << c.name << ": time ran again";
        EXPECT_EQ(menuNoticeAfterLeaving, "") << c.name;
        ASSERT_TRUE(resumedTime.has_value()) << c.name;
        EXPECT_EQ(resumedMode, GAMEMODE_BATTLE) << c.name;
        EXPECT_GE(*resumedTime, timeAtTheLeaving) << c.name;
        EXPECT_LT(*resumedTime, timeAtTheLeaving + 0.1f) << c.name << ": the battle as it was when left";
        EXPECT_FALSE(resumedTheEarlierSave) << c.name;
    }
}

// After a failed Exit, with the offer to leave unsaved still standing, the player does
// what the battle's save keeps without playing on (Ctrl+3 gives a unit group 3), the disk
// works again, and the offer's "Ok" leaves: it tries the save first, so the battle is
// saved with the group, and "Resume Battle" takes that up; with the disk still refusing,
// the same "Ok" leaves unsaved and the earlier save stays.
TEST(FailedExitSave, OkOnTheOfferSavesWhatWasDoneSinceWhereTheSaveNowWorks)
{
    for (const bool mended : {true, false}) {
        SCOPED_TRACE(mended ? "the disk mended" : "the disk still refusing");
        SampleBattle sample;
        World& world = sample.world;
        sample.setUpNewBattle(16, 12);
        deploySideA(world);
        world.mode = GAMEMODE_BATTLE;
        world.onStopButton();
        world.closeBattle();
        const SavedBattleContents previous = readSavedBattle();

        std::uint64_t now = 0;
        int reading = 0;
        int frames = 0;
        int step = 0;  // 0 into the battle and its failed Exit, 1 the offer, 2 left, 3 resumed
        int grouped = 0;  // the id of the unit given group 3
        bool offerStoodAfterTheGroup = false;
        std::string menuNoticeAfterLeaving = "(the battle was not left)";
        int resumedGroup = 0;
        bool resumedTheEarlierSave = false;
        const auto inBattle = [&] { return world.mode == GAMEMODE_BATTLE || world.mode == GAMEMODE_DEPLOYMENT; };
        platform::ScopedClockSource clock([&] {
            ++reading;
            if (step == 0 && reading == 2) {
                world.window->injectClick({400, 320});  // "Resume Battle"
            } else if (step == 0 && inBattle() && ++frames == 3) {
                world.window->injectClick(middleOf(world.exitButton));
            } else if (step == 0 && frames == 4) {
                std::filesystem::create_directory(kTemporaryState);
                world.window->injectClick(middleOf(world.exitOkButton));
                step = 1;
                frames = 0;
            } else if (step == 1 && ++frames == 2) {
                const auto own = std::find_if(world.units.begin(), world.units.end(), [](const auto& unit) {
                    return unit->side == SIDE_A && unit->standsOnMap() && unit->groupNumber != 3;
                });
                EXPECT_NE(own, world.units.end());
                if (own != world.units.end()) {
                    (*own)->selected = 1;
                    grouped = (*own)->id;
                }
                world.window->injectKeyDown(platform::KEY_CONTROL);
                world.window->injectKeyDown('3', "3");
                world.window->injectKeyUp('3');
                world.window->injectKeyUp(platform::KEY_CONTROL);
            } else if (step == 1 && frames == 3) {
                offerStoodAfterTheGroup = world.unsavedExitOffered && world.exitOkButton->isVisible();
                if (mended)
                    std::filesystem::remove(kTemporaryState);
                world.window->injectClick(middleOf(world.exitOkButton));
                step = 2;
            } else if (step == 2 && world.screen == SCREEN_MAIN_MENU && !inBattle()) {
                menuNoticeAfterLeaving = world.menuNotice;
                world.window->injectClick({400, 320});  // "Resume Battle"
                step = 3;
            } else if (step == 3 && inBattle()) {
                resumedTheEarlierSave = savedBattleContents(world) == previous;
                const Unit* unit = grouped > 0 ? world.unitAt(grouped) : nullptr;
                resumedGroup = unit ? unit->groupNumber : 0;
                world.window->injectClose();
                step = 4;
            }
            if (reading >= kEnoughFrames)
                endTheRun(world);
            return now += 20;
        });
        runTheProgram(world);
        std::filesystem::remove(kTemporaryState);

        EXPECT_LT(reading, kEnoughFrames);
        EXPECT_TRUE(offerStoodAfterTheGroup);
        EXPECT_EQ(step, 4);
        if (mended) {
            EXPECT_EQ(menuNoticeAfterLeaving, "");
            EXPECT_FALSE(resumedTheEarlierSave);
            EXPECT_EQ(resumedGroup, 3);
        } else {
            EXPECT_EQ(menuNoticeAfterLeaving, "The battle was left without saving.");
            EXPECT_TRUE(resumedTheEarlierSave);
            EXPECT_NE(resumedGroup, 3);
        }
    }
}

// Closing the window or stopping the program (SIGINT, SIGTERM) in a battle whose save
// fails ends the program all the same: the battle is not kept waiting for a choice nobody
// is there to make, the earlier save stays whole, and standard error says why.
TEST(FailedExitSave, AWindowClosedOrTheProgramStoppedStillEnds)
{
    struct Case {
        const char* name;
        std::function<void(World&)> quit;
    };
    const Case cases[] = {
        {"the window closed", [](World& world) { world.window->injectClose(); }},
        {"the program stopped", [](World&) { platform::requestQuit(); }},
    };
    for (const Case& c : cases) {
        SampleBattle sample;
        World& world = sample.world;
        sample.setUpNewBattle(16, 12);
        world.mode = GAMEMODE_BATTLE;
        world.closeBattle();
        const SavedBattleContents previous = readSavedBattle();

        std::uint64_t now = 0;
        int reading = 0;
        int battleFrames = 0;
        platform::ScopedClockSource clock([&] {
            ++reading;
            if (reading == 2)
                world.window->injectClick({400, 320});  // "Resume Battle"
            if (world.mode == GAMEMODE_BATTLE && ++battleFrames == 3) {
                std::filesystem::create_directory(kTemporaryState);
                c.quit(world);
            }
            if (reading >= kEnoughFrames)
                endTheRun(world);
            return now += 20;
        });
        const std::string printed = runTheProgram(world);
        EXPECT_LT(reading, kEnoughFrames) << c.name;
        EXPECT_EQ(battleFrames, 3) << c.name;
        EXPECT_TRUE(world.quitProgram) << c.name;
        EXPECT_EQ(world.mode, GAMEMODE_MENU) << c.name;
        EXPECT_EQ(printed, std::string("The battle is not saved: ") + kFolderRefusal + "\n") << c.name;
        EXPECT_TRUE(readSavedBattle() == previous) << c.name;
        std::filesystem::remove(kTemporaryState);
    }
}

}  // namespace
