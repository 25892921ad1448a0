// Tests of the data paths, the writable folders and the scripted clock.
#include "platform/paths.h"

#include "platform/clock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

// Backslashes become slashes, a leading "./" or ".\" is dropped, and a path already in the plain
// form is returned unchanged.
TEST(Paths, BackslashPathsMapUnderTheWorkingDirectory)
{
    EXPECT_EQ(platform::dataPath(".\\data\\cfg\\displaymode.cfg"), "data/cfg/displaymode.cfg");
    EXPECT_EQ(platform::dataPath("./data/sound/wind.wav"), "data/sound/wind.wav");
    EXPECT_EQ(platform::dataPath("data/xml/units.xml"), "data/xml/units.xml");
}

TEST(Paths, WritableFoldersAreCreatedWhenMissing)
{
    TempDir dir;
    dir.enter();
    // Nested folders such as data/graphics/temp are created along with their parents. fileExists
    // is false for a directory, so it reports files only.
    platform::ensureDataFolders();
    EXPECT_TRUE(std::filesystem::is_directory("data/cfg"));
    EXPECT_TRUE(std::filesystem::is_directory("data/saved"));
    EXPECT_TRUE(std::filesystem::is_directory("data/graphics/temp"));
    EXPECT_FALSE(platform::fileExists("data/cfg"));
}

TEST(Clock, ScriptedReadingsReplaceTheRealClock)
{
    std::uint64_t now = 1000;
    {
        // Only inside this scope does getTimeMs return the lambda's reading. Once the scope ends,
        // the real clock is restored and reads below the scripted value.
        platform::ScopedClockSource scripted([&] { return now; });
        EXPECT_EQ(platform::getTimeMs(), 1000u);
        now = 5000000000ull;  // beyond 32 bits: kept exact
        EXPECT_EQ(platform::getTimeMs(), 5000000000ull);
        platform::sleepMs(10000);  // returns at once under a scripted clock
    }
    EXPECT_LT(platform::getTimeMs(), 5000000000ull);
}
