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
#include <string>

namespace {

const platform::Point kWindowedButton{245, 35};
const platform::Point kFullscreenButton{245, 95};

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override { prepareGameFolder(dir); }

    void open()
    {
        application.addDisplayModes();
        application.openLauncher();
    }

    void click(platform::Point point)
    {
        application.launcherWindow->injectClick(point);
        application.runLauncherFrame();
    }

    TempDir dir;
    Application application;
};

TEST_F(LauncherTest, OffersNineModesWithTheSeventhAt1600By1200)
{
    open();
    ASSERT_EQ(application.modes.size(), 9u);
    EXPECT_EQ(application.modes[6].size, (platform::Size{1600, 1200}));
    EXPECT_EQ(application.modes[8].size, (platform::Size{1920, 1080}));
    EXPECT_EQ(application.modes[0].title, "Korvanth");
    EXPECT_EQ(application.modeList->getText(), "800 x 600");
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
    EXPECT_EQ(fileBytes(kDisplayModeFile), std::string(4, '\0'));
}

TEST_F(LauncherTest, TheStoredChoiceIsPreselectedAtTheNextStart)
{
    writeDisplayModeIndex(6);
    open();
    EXPECT_EQ(application.modeList->getSelectedItem(), 6);
    click(kFullscreenButton);

    ASSERT_EQ(application.chosenMode, &application.modes[6]);
    EXPECT_EQ(application.chosenMode->size, (platform::Size{1600, 1200}));
    EXPECT_TRUE(application.chosenMode->fullscreen);
    EXPECT_FALSE(application.chosenMode->decorations);
    EXPECT_EQ(fileBytes(kDisplayModeFile), std::string("\x06\0\0\0", 4));
}

TEST_F(LauncherTest, NoSelectedModeLeavesTheLauncherOpen)
{
    open();
    application.modeList->setSelectedItem(-1);
    click(kWindowedButton);
    EXPECT_FALSE(application.launcherDone);
    EXPECT_EQ(application.chosenMode, nullptr);
    EXPECT_FALSE(std::filesystem::exists(kDisplayModeFile));
}

TEST_F(LauncherTest, ClosingTheLauncherQuitsAndWritesNothing)
{
    open();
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
        dir.write(kDisplayModeFile, c.bytes);
        EXPECT_EQ(readDisplayModeIndex(), c.expected) << c.what;
    }
}

TEST(Application, MissingThemeEndsTheStartWithExitCode1)
{
    TempDir dir;
    dir.enter();
    Application application;
    testing::internal::CaptureStderr();
    const int exitCode = application.run();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(errors.find("Not themes found"), std::string::npos);
    EXPECT_EQ(application.launcherWindow, nullptr);
}

// Without a display the start says why on one line and ends with exit code 1.
TEST(Application, NoWindowEndsTheStartWithExitCode1)
{
    TempDir dir;
    prepareGameFolder(dir);
    platform::setHeadless(false);  // the tests' video driver is "dummy"
    Application application;
    testing::internal::CaptureStderr();
    const int exitCode = application.run();
    const std::string errors = testing::internal::GetCapturedStderr();
    platform::setHeadless(true);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(errors.rfind("Cannot open a window: ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_FALSE(std::filesystem::exists(kDisplayModeFile));
}

}  // namespace
