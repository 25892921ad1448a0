// The loaders' fuzzing entries replayed: each loader takes its seeds, cut short, and every input the fuzzers once broke.
#include "battle_oracle.h"
#include "fuzz_inputs.h"

#include "platform/file_steps.h"
#include "shell/sample_battle.h"
#include "shell/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> fileBytes(const fs::path& path)
{
    return platform::readWholeFile(path.string()).value_or(std::vector<std::uint8_t>{});
}

// The seeds are taken whole. A damaged file must be refused or read as the game's rules say, and a battle it lets
// through must play on with its slow-tick rota coming round, into a save of the game's that resumes (a battle that
// does not throws fuzz::BrokenBattle); a crash, a stall, a sanitizer report or an exception the game does not catch
// ends this test.
TEST(FuzzInputs, EveryLoaderTakesItsSeedsCutShortAndThePastFindings)
{
    const fs::path regressions = fs::path(KORVANTH_SOURCE_DIR) / "tools/fuzz/regressions";
    fuzz::enterWorkingFolder(KORVANTH_SOURCE_DIR);
    // A resumed battle plays on long enough for what a damaged value does at once; the
    // fuzzers play each for three game minutes.
    fuzz::setPlayOn(fuzz::PlayOn{10.0f, 10.0f});
    for (const fuzz::Target& target : fuzz::targets()) {
        SCOPED_TRACE(target.name);
        const fs::path seeds = fs::path("seeds") / target.name;
        ASSERT_GT(fuzz::writeSeeds(target, seeds.string()), 0);
        for (const auto& entry : fs::directory_iterator(seeds)) {
            const std::vector<std::uint8_t> seed = fileBytes(entry.path());
            EXPECT_TRUE(target.run(seed.data(), seed.size())) << entry.path();
            for (std::size_t size : {seed.size() / 2, seed.size() * 9 / 10, std::size_t{1}, std::size_t{0}})
                target.run(seed.data(), std::min(size, seed.size()));
        }
        if (fs::is_directory(regressions / target.name)) {
            for (const auto& entry : fs::directory_iterator(regressions / target.name)) {
                const std::vector<std::uint8_t> input = fileBytes(entry.path());
                target.run(input.data(), input.size());
            }
        }
    }
    fuzz::setPlayOn(fuzz::PlayOn{});
    fuzz::leaveWorkingFolder();
}

// The fuzzers' watch over the slow-tick rota tells a rota that comes round from one that waits for ever at an id
// nobody holds, as a last id past every unit's left it before the load refused that.
TEST(FuzzInputs, TheSlowTickRotaWatchTellsARotaThatStopped)
{
    SampleBattle battle;
    World& world = battle.world;
    battle.setUpNewBattle(48, 32);
    battle.playOn(0.0f);
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped);
        if (stopped)
            world.slowTickId = ++world.lastId;
        fuzz::SlowTickRotaWatch watch(world);
        battle.playOn(2 * fuzz::kLongestSlowTickRound, [&] {
            watch.afterFrame(world);
            return false;
        });
        EXPECT_EQ(watch.fault().empty(), !stopped) << watch.fault();
    }
}

}  // namespace
