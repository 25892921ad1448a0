// The loaders' fuzzing entries replayed (each loader takes its seeds, cut short, and every input the fuzzers once broke), and the oracle and the field sweep they rest on.
#include "battle_oracle.h"
#include "field_damage.h"
#include "fuzz_inputs.h"
#include "stall_watchdog.h"

#include "platform/file_steps.h"
#include "platform/file_transaction.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/saved_battle.h"
#include "shell/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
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

// The fuzzers' oracle over a battle played on tells the game's own save of it refused (a folder where the save writes
// battle.sav first; the save's reason on standard error) from that save not resumed (battle.sav that the disk will not
// read once the save put it in place, after the save's read-back took it), and names each; with nothing in the way the
// battle goes on.
TEST(FuzzInputs, TheOracleTellsASaveRefusedFromASaveNotResumed)
{
    SampleBattle battle;
    World& world = battle.world;
    // Far longer than a save or a resume of this small battle takes.
    fuzz::StallWatchdog watchdog(std::chrono::seconds(60));
    const std::string written = platform::temporaryPathFor(savedStatePath());
    bool inPlace = false;
    const auto refusingTheSavedStateInPlace = [&](const platform::FileStep& step) {
        inPlace = inPlace || (step.kind == platform::FileStepKind::Rename && step.path == written);
        return !(inPlace && step.kind == platform::FileStepKind::Read && step.path == savedStatePath());
    };
    struct InTheWay {
        const char* what;
        std::function<void()> put;
        std::function<void()> clear;
        std::string fault;
        std::string reason;  // on standard error
    };
    const std::vector<InTheWay> cases{
        {"nothing", [] {}, [] {}, "", ""},
        {"a folder where battle.sav is written first", [&] { std::filesystem::create_directories(written); },
         [&] { std::filesystem::remove(written); },
         "the game's save of the battle played on is refused (its reason above)",
         "The battle is not saved: " + written + " cannot be written: Is a directory\n"},
        {"battle.sav unreadable once in place", [&] { platform::setFileStepCheck(refusingTheSavedStateInPlace); },
         [] { platform::setFileStepCheck({}); },
         "the game's save of the battle played on is not resumed: The saved battle cannot be resumed: battle.sav "
         "cannot be read. It is kept as it is; once it can be read, \"Resume Battle\" takes the battle up.",
         ""},
    };
    for (const InTheWay& inTheWay : cases) {
        SCOPED_TRACE(inTheWay.what);
        battle.setUpNewBattle(48, 32);
        const fuzz::SlowTickRotaWatch rota(world);
        inTheWay.put();
        testing::internal::CaptureStderr();
        const std::string fault = fuzz::goesOn(world, rota, watchdog);
        const std::string reason = testing::internal::GetCapturedStderr();
        inTheWay.clear();
        EXPECT_EQ(fault, inTheWay.fault);
        EXPECT_EQ(reason, inTheWay.reason);
        EXPECT_EQ(world.mode, GAMEMODE_MENU);
    }
}

// The field sweep damages every field of the first record of a kind but text, each by its place there, those that
// share a name among them too (the sides' force values; a unit's four headings, its men and its men at the start), and
// no field of a later record; a damage's description tells which of the fields so named it hit.
TEST(FuzzInputs, TheFieldSweepTakesEveryFieldOfARecordAndTellsSameNamedOnesApart)
{
    SampleBattle battle;
    World& world = battle.world;
    battle.setUpNewBattle(48, 32);
    const std::vector<fuzz::FieldDamage> swept = fuzz::sweepDamages(world);
    struct Group {
        std::uint8_t group;
        std::vector<std::string> sameNamed;  // as the descriptions name them
    };
    const Group groups[] = {
        {2, {"force value (1 of 2 so named)", "force value (2 of 2 so named)"}},
        {5, {"heading (1 of 4 so named)", "heading (2 of 4 so named)", "heading (3 of 4 so named)",
             "heading (4 of 4 so named)", "men (1 of 2 so named)", "men (2 of 2 so named)"}},
    };
    for (const Group& group : groups) {
        SCOPED_TRACE(static_cast<int>(group.group));
        std::set<std::uint32_t> sweptPlaces;
        for (const fuzz::FieldDamage& damage : swept) {
            if (damage.group == group.group)
                sweptPlaces.insert(damage.place);
        }
        std::set<std::uint32_t> numericPlaces;  // of the first record
        std::set<std::string> names;
        for (std::uint32_t place = 0;; ++place) {
            const fuzz::DamagedField damaged =
                fuzz::damageField(world, fuzz::FieldDamage{group.group, place, fuzz::kDamageNone, 0});
            if (damaged.restore)
                damaged.restore();
            const std::string& described = damaged.description;
            const bool inFirstRecord = described.find("place " + std::to_string(place) + " of the group") !=
                                           std::string::npos &&
                                       (described.find("(record ") == std::string::npos ||
                                        described.find("(record 1 of ") != std::string::npos);
            if (!inFirstRecord)
                break;
            if (damaged.restore)
                numericPlaces.insert(place);
            names.insert(described.substr(0, described.find(", field ")));
        }
        EXPECT_FALSE(numericPlaces.empty());
        EXPECT_EQ(sweptPlaces, numericPlaces);
        for (const std::string& name : group.sameNamed)
            EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                    [&](const std::string& named) { return named.ends_with(": " + name); }),
                      1)
                << name;
    }
}

}  // namespace
