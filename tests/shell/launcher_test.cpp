// Tests of the display-mode launcher: the modes it offers, the stored choice (also one that cannot be stored) and its ends.
#include "shell/application.h"

#include "platform/display_window.h"
#include "platform/headless.h"
#include "shell/display_mode_file.h"
#include "support/headless_world.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// A point in the launcher window where click() presses the windowed button; the tests see this
// press as a chosen mode without fullscreen and with decorations.
const platform::Point kWindowedButton{245, 35};
const platform::Point kFullscreenButton{245, 95};

// Reads the whole file as raw bytes, so the stored index can be compared byte for byte; a file
// that cannot be opened reads as an empty string.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a fresh temporary game folder and a fresh Application, and calls open() before
// click(), because click() drives the launcherWindow that the launcher opens.
class LauncherTest : public ::testing::Test {
protected:
    // Fills the temporary folder with what the launcher needs to start; no stored-mode file exists
    // until a test writes one, which the first-start tests rely on.
    void SetUp() override { prepareGameFolder(dir); }

    void open()
    {
        // The mode table is filled before the launcher opens, so the list has modes to filter and
        // to preselect from.
        application.addDisplayModes();
        application.openLauncher();
    }

    void click(platform::Point point)
    {
        // The injected click is handled only by the launcher frame that follows, so launcherDone
        // and chosenMode change only after runLauncherFrame().
        application.launcherWindow->injectClick(point);
        application.runLauncherFrame();
    }

    TempDir dir;
    Application application;
};

// Collects the popup menu's texts in order: the modes offered on this screen, not the whole table.
std::vector<std::string> listItems(const platform::ComboBox& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.getPopupMenu().getItemCount(); ++i)
        items.push_back(list.getPopupMenu().getItemText(i));
    return items;
}

// The table keeps its nine modes (their index is what is stored); the list offers those
// that fit the headless 1280 x 1024 desktop.
TEST_F(LauncherTest, TheListOffersTheModesOfTheTableThatFitTheScreen)
{
    open();
    // The table keeps all nine entries whatever the screen; entries 6 and 8 are wider or taller
    // than the 1280 x 1024 desktop, so only five reach the list.
    ASSERT_EQ(application.modes.size(), 9u);
    EXPECT_EQ(application.modes[6].size, (platform::Size{1600, 1200}));
    EXPECT_EQ(application.modes[8].size, (platform::Size{1920, 1080}));
    EXPECT_EQ(application.modes[0].title, "Korvanth");
    // With no stored file, the first mode is shown.
    EXPECT_EQ(application.modeList->getText(), "800 x 600");
    EXPECT_EQ(listItems(*application.modeList),
              (std::vector<std::string>{"800 x 600", "1024 x 768", "1280 x 720", "1280 x 800", "1280 x 960"}));
}

// A mode remembered from a larger screen is not opened off this one: the largest mode
// that fits is preselected, and choosing it stores its own index.
TEST_F(LauncherTest, ARememberedModeThatNoLongerFitsGivesWayToTheLargestThatDoes)
{
    // Each run builds a new Application, so no state carries over between runs, but all runs share
    // kDisplayModeFile, which the loop rewrites first.
    for (const int stored : {5, 6, 7, 8}) {
        SCOPED_TRACE(stored);
        writeDisplayModeIndex(stored);
        Application launcher;
        launcher.addDisplayModes();
        launcher.openLauncher();
        // 1280 x 960 is entry 4, the largest that fits, so the click stores 4 and not the
        // remembered index.
        EXPECT_EQ(launcher.modeList->getText(), "1280 x 960");
        launcher.launcherWindow->injectClick(kWindowedButton);
        launcher.runLauncherFrame();
        ASSERT_EQ(launcher.chosenMode, &launcher.modes[4]);
        EXPECT_EQ(fileBytes(kDisplayModeFile), std::string("\x04\0\0\0", 4));
    }
}

// modesThatFit returns table indexes in table order. A mode fits when both its width and its
// height fit, and equal sizes count as fitting. An unknown desktop offers every mode, and a
// desktop smaller than every mode still offers index 0.
TEST(DisplayModes, OnlyWindowsThatFitTheDesktopAreOffered)
{
    Application application;
    application.addDisplayModes();
    struct Case {
        const char* what;
        std::optional<platform::Size> desktop;
        std::vector<int> offered;
    };
    // For example, on a 1280 x 720 desktop, 1024 x 768 is 48 pixels too high, while 1280 x 720
    // fits exactly, which gives {0, 2}.
    const Case cases[] = {
        {"a desktop that cannot tell", std::nullopt, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"as large as the largest mode", platform::Size{1920, 1200}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"full HD: 1600 x 1200 is too high", platform::Size{1920, 1080}, {0, 1, 2, 3, 4, 5, 7, 8}},
        {"exactly 1280 x 720: 1024 x 768 is too high", platform::Size{1280, 720}, {0, 2}},
        {"one pixel too narrow for 1024 x 768", platform::Size{1023, 800}, {0}},
        {"smaller than every mode: the smallest still", platform::Size{640, 480}, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modesThatFit(application.modes, c.desktop), c.offered) << c.what;
}

TEST_F(LauncherTest, FirstStartWindowedChoosesAndStoresTheFirstMode)
{
    open();
    EXPECT_EQ(application.modeList->getSelectedItem(), 0);
    click(kWindowedButton);

    ASSERT_TRUE(application.launcherDone);
    EXPECT_FALSE(application.quitRequested);
    ASSERT_EQ(application.chosenMode, &application.modes[0]);
    EXPECT_FALSE(application.chosenMode->fullscreen);
    EXPECT_TRUE(application.chosenMode->decorations);
    // Index 0 is stored as four zero bytes.
    EXPECT_EQ(fileBytes(kDisplayModeFile), std::string(4, '\0'));
}

// A choice that cannot be stored (a folder in the file's place) still starts the chosen
// mode; standard error says which file could not be written and why.
TEST_F(LauncherTest, AChoiceThatCannotBeStoredStillStartsAndSaysWhy)
{
    // A folder with a child stands at the file's path, so renaming the .tmp file onto it fails;
    // the last check shows that the failed save leaves that folder and its content in place.
    std::filesystem::create_directories(std::string(kDisplayModeFile) + "/kept");
    open();
    testing::internal::CaptureStderr();
    click(kWindowedButton);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The display mode is not saved: data/cfg/displaymode.cfg.tmp cannot be renamed to "
              "data/cfg/displaymode.cfg: Is a directory\n");
    ASSERT_TRUE(application.launcherDone);
    EXPECT_EQ(application.chosenMode, &application.modes[0]);
    EXPECT_TRUE(std::filesystem::is_directory(std::string(kDisplayModeFile) + "/kept"));
}

TEST_F(LauncherTest, TheStoredChoiceIsPreselectedAtTheNextStart)
{
    writeDisplayModeIndex(3);
    open();
    // The stored 3 selects list item 3; here the list holds table entries 0 to 4 in order, so list
    // position equals table index.
    EXPECT_EQ(application.modeList->getSelectedItem(), 3);
    click(kFullscreenButton);

    ASSERT_EQ(application.chosenMode, &application.modes[3]);
    EXPECT_EQ(application.chosenMode->size, (platform::Size{1280, 800}));
    EXPECT_TRUE(application.chosenMode->fullscreen);
    EXPECT_FALSE(application.chosenMode->decorations);
    EXPECT_EQ(fileBytes(kDisplayModeFile), std::string("\x03\0\0\0", 4));
}

TEST_F(LauncherTest, NoSelectedModeLeavesTheLauncherOpen)
{
    open();
    // Item -1 leaves nothing selected, so the click chooses nothing and writes no file.
    application.modeList->setSelectedItem(-1);
    click(kWindowedButton);
    EXPECT_FALSE(application.launcherDone);
    EXPECT_EQ(application.chosenMode, nullptr);
    EXPECT_FALSE(std::filesystem::exists(kDisplayModeFile));
}

TEST_F(LauncherTest, ClosingTheLauncherQuitsAndWritesNothing)
{
    open();
    // The close event is handled by the next frame; it quits with no chosen mode and no file.
    application.launcherWindow->injectClose();
    application.runLauncherFrame();
    EXPECT_TRUE(application.launcherDone);
    EXPECT_TRUE(application.quitRequested);
    EXPECT_EQ(application.chosenMode, nullptr);
    EXPECT_FALSE(std::filesystem::exists(kDisplayModeFile));
}

// Ctrl+C in the terminal, or the session ending, takes the close button's road.
TEST_F(LauncherTest, AQuitRequestQuitsAndWritesNothing)
{
    open();
    // The quit request is picked up by the next launcher frame, which ends the launcher as the
    // close button does.
    platform::requestQuit();
    application.runLauncherFrame();
    EXPECT_TRUE(application.launcherDone);
    EXPECT_TRUE(application.quitRequested);
    EXPECT_FALSE(std::filesystem::exists(kDisplayModeFile));
}

TEST(DisplayModeFile, ADamagedFilePreselectsTheFirstMode)
{
    struct Case {
        const char* what;
        std::string bytes;
        int expected;
    };
    // A result other than 0 needs at least four bytes naming an index from 0 to 8; only the first
    // four bytes count, as the longer-file case shows.
    const Case cases[] = {
        {"stored index", std::string("\x03\0\0\0", 4), 3},
        {"last index", std::string("\x08\0\0\0", 4), 8},
        {"longer file", std::string("\x05\0\0\0\x07\0\0\0", 8), 5},
        {"short file", std::string("\x05\0", 2), 0},
        {"empty file", std::string(), 0},
        {"index past the table", std::string("\x09\0\0\0", 4), 0},
        {"negative index", std::string("\xff\xff\xff\xff", 4), 0},
        {"huge index", std::string("\0\0\0\x40", 4), 0},
    };
    TempDir dir;
    dir.enter();
    EXPECT_EQ(readDisplayModeIndex(), 0) << "missing file";
    for (const Case& c : cases) {
        // Every case overwrites the same file, so no case depends on an earlier one.
        dir.write(kDisplayModeFile, c.bytes);
        EXPECT_EQ(readDisplayModeIndex(), c.expected) << c.what;
    }
}

TEST(Application, MissingThemeEndsTheStartWithExitCode1)
{
    TempDir dir;
    // The temporary folder is empty, so run() stops at the missing theme with exit code 1 before
    // any window opens, which leaves launcherWindow null.
    dir.enter();
    Application application;
    testing::internal::CaptureStderr();
    const int exitCode = application.run();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(errors, "Not themes found: data/gui/GUITheme/theme.css cannot be read: No such file or directory\n");
    EXPECT_EQ(application.launcherWindow, nullptr);
}

// Without a display the start says why on one line and ends with exit code 1.
TEST(Application, NoWindowEndsTheStartWithExitCode1)
{
    TempDir dir;
    prepareGameFolder(dir);
    // Headless mode is turned off so that opening the window goes to the tests' video driver; it
    // is turned back on right after run(), before the checks, so later tests run headless again.
    platform::setHeadless(false);  // the tests' video driver is "dummy"
    Application application;
    testing::internal::CaptureStderr();
    const int exitCode = application.run();
    const std::string errors = testing::internal::GetCapturedStderr();
    platform::setHeadless(true);
    EXPECT_EQ(exitCode, 1);
    // Only the prefix and a single line ending are fixed, because the rest of the line is the
    // driver's own message.
    EXPECT_EQ(errors.rfind("Cannot open a window: ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_FALSE(std::filesystem::exists(kDisplayModeFile));
}

}  // namespace
