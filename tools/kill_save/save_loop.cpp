// save_loop: a battle saved again and again without a screen, and left (which saves it) and resumed every few saves, for run.sh, which kills it at random moments; each start checks the save the last run left.
//
//   save_loop FOLDER [--check]
//
// FOLDER is a game folder of its own that outlives each run (made on the first). Before
// each save the loop appends the fingerprints of the three files it is about to write to
// FOLDER/saves.log. A start looks at what data/saved holds before the game's start-up puts
// it in order, then checks that after the start-up the three files are exactly those of
// the last logged save or of the one before (the save a kill cut short, or the one before
// it), that nothing else is left in data/saved, and that "Resume Battle" brings back that
// very battle; it logs what it found, the starting point of the next save. Then it plays
// and saves on until killed; with --check it ends there.
// Two battles of different map sizes take turns, so a mix could join files of two battles.
// Exit codes: 0 checked (--check); 1 a check failed; 2 bad arguments; 3 the files are one
// save's, whole, but the loader refuses them (--check).

#include "large_battle.h"
#include "scratch_game_folder.h"

#include "platform/clock.h"
#include "platform/file_steps.h"
#include "platform/file_transaction.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLogFile = "saves.log";
constexpr const char* kSavedFolder = "data/saved";
constexpr std::uint64_t kFrameMs = 17;
constexpr int kFramesBetweenSaves = 5;
constexpr int kSavesPerLeave = 16;   // the saves between are made while the battle plays on
constexpr int kLeavesPerBattle = 2;  // then the other battle is set up

struct BattleShape {
    int width;
    int height;
    int mission;
};
// The two battles that take turns: maps of different sizes, so that the files of two
// saves mixed together cannot pass for one battle.
constexpr BattleShape kBattles[] = {{256, 256, MISSION_ADVANCE}, {256, 192, MISSION_DEFEND}};
constexpr int kUnitsPerSide = 24;

// The three files' fingerprints, battle.sav, battle.sce, battle.map in turn.
struct Prints {
    std::uint64_t state = 0;
    std::uint64_t scenario = 0;
    std::uint64_t map = 0;
    bool operator==(const Prints&) const = default;
};

// What the log says for "no saved battle".
constexpr Prints kNoSave{};

Prints printsOf(const SavedBattleContents& contents)
{
    return {platform::contentHash(contents.state), platform::contentHash(contents.scenario),
            platform::contentHash(contents.map)};
}

// The files on disk, or nothing when not all three are there.
std::optional<SavedBattleContents> savedOnDisk()
{
    const auto state = platform::readWholeFile(savedStatePath());
    const auto scenario = platform::readWholeFile(savedScenarioPath());
    const auto map = platform::readWholeFile(savedMapPath());
    if (!state || !scenario || !map)
        return std::nullopt;
    return SavedBattleContents{*state, *scenario, *map};
}

// Every whole line of the log: a kill may cut the last one short.
std::vector<Prints> readLog()
{
    std::vector<Prints> saves;
    std::ifstream in(kLogFile);
    std::string line;
    while (std::getline(in, line) && !in.eof()) {
        std::istringstream fields(line);
        Prints prints;
        if (fields >> std::hex >> prints.state >> prints.scenario >> prints.map)
            saves.push_back(prints);
    }
    return saves;
}

// One write of a whole line, so a kill leaves the line whole or cut short, never mixed.
void appendToLog(const Prints& prints)
{
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%016llx %016llx %016llx\n",
                                     static_cast<unsigned long long>(prints.state),
                                     static_cast<unsigned long long>(prints.scenario),
                                     static_cast<unsigned long long>(prints.map));
    const int fd = ::open(kLogFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, line, static_cast<std::size_t>(length)) != length) {
        std::fprintf(stderr, "save_loop: %s cannot be written\n", kLogFile);
        std::exit(1);
    }
    ::close(fd);
}

// What the last run left in data/saved, before the start-up puts it in order.
std::string leftBehind()
{
    bool record = false;
    bool temporaries = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSavedFolder)) {
        const std::string name = entry.path().filename().string();
        record = record || name == "battle.commit";
        temporaries = temporaries || name.ends_with(".tmp");
    }
    if (record)
        return "a commit record (cut after the commit point)";
    return temporaries ? "temporary files (cut before the commit point)" : "no save under way";
}

bool onlyTheThreeFiles()
{
    for (const fs::directory_entry& entry : fs::directory_iterator(kSavedFolder)) {
        const std::string name = entry.path().filename().string();
        if (name != "battle.sav" && name != "battle.sce" && name != "battle.map")
            return false;
    }
    return true;
}

// A whole save the loader refuses is no fault of the saving: the loop goes on with a new
// battle, and the start says so.
enum class Verdict { Whole, Refused, Failed };

class SaveLoop {
public:
    // The saved battle the start finds, checked and resumed. The log's last line is the
    // save the last run began (or what the start before found); the line before it is
    // what data/saved held before that save began.
    Verdict checkStart(const std::string& found)
    {
        const std::vector<Prints> log = readLog();
        const std::optional<SavedBattleContents> files = savedOnDisk();
        if (!onlyTheThreeFiles())
            return fail("data/saved holds more than the three files after the start-up");
        const Prints onDisk = files ? printsOf(*files) : kNoSave;
        std::string which;
        if (log.empty() ? onDisk == kNoSave : onDisk == log.back())
            which = "the last save";
        else if (log.size() > 1 && onDisk == log[log.size() - 2])
            which = "the save before the last";
        if (which.empty())
            return fail("the saved files are not those of the last save or the one before: files of two saves?");
        // Found whole: from here on this is what a save cut short must leave.
        appendToLog(onDisk);
        if (!files)
            return report(found, "no saved battle yet", Verdict::Whole);
        world_->resumeBattle = 1;
        if (!world_->setUpBattle())
            return report(found, which + ", whole, but refused: " + world_->menuNotice, Verdict::Refused);
        if (printsOf(savedBattleContents(*world_)) != onDisk)
            return fail("the resumed battle is not the saved one");
        runAtFastTime(*world_);
        return report(found, which + ", whole, resumed", Verdict::Whole);
    }

    [[noreturn]] void runForever()
    {
        if (world_->mode != GAMEMODE_BATTLE)
            setUpNext();
        for (int saved = 1;; ++saved) {
            int frames = 0;
            playBattleWhile(*world_, clockMs_, kFrameMs, [&frames] { return frames++ < kFramesBetweenSaves; });
            if (world_->mode != GAMEMODE_BATTLE) {
                setUpNext();
                continue;
            }
            // Saved with time stopped, as a resumed battle opens: saved again after the
            // resume, it gives the same bytes.
            if (!world_->timeStopped)
                world_->onStopButton();
            appendToLog(printsOf(savedBattleContents(*world_)));
            if (saved % kSavesPerLeave == 0)
                leaveAndGoOn(saved);
            else if (!world_->saveBattle())
                exitFailed("the save failed");
            runAtFastTime(*world_);
        }
    }

    std::unique_ptr<World>& world() { return world_; }

private:
    // The battle left as the player leaves it (which saves it), then resumed, or every few
    // times left for the other battle.
    void leaveAndGoOn(int saved)
    {
        world_->menuNotice.clear();
        world_->closeBattle();
        if (!world_->menuNotice.empty())
            exitFailed("the save on leaving failed: " + world_->menuNotice);
        world_->resumeBattle = saved % (kSavesPerLeave * kLeavesPerBattle) != 0 ? 1 : 0;
        if (world_->resumeBattle && world_->setUpBattle())
            return;
        if (!world_->menuNotice.empty())
            std::printf("a save just made is refused: %s\n", world_->menuNotice.c_str());
        setUpNext();
    }

    [[noreturn]] static void exitFailed(const std::string& why)
    {
        fail(why);
        std::exit(1);
    }

    void setUpNext()
    {
        if (world_->mode != GAMEMODE_MENU) {
            world_->mode = GAMEMODE_MENU;  // left without a save
            world_->closeBattle();
        }
        const BattleShape& shape = kBattles[nextBattle_++ % 2];
        const std::string fault = setUpScriptedBattle(*world_, shape.width, shape.height, kUnitsPerSide, shape.mission);
        if (!fault.empty())
            exitFailed("a battle cannot be set up: " + fault);
    }

    static Verdict fail(const std::string& why)
    {
        std::fprintf(stderr, "save_loop: %s\n", why.c_str());
        return Verdict::Failed;
    }

    static Verdict report(const std::string& found, const std::string& seen, Verdict verdict)
    {
        std::printf("start after %s: %s\n", found.c_str(), seen.c_str());
        std::fflush(stdout);
        return verdict;
    }

    std::uint64_t clockMs_ = 1000;
    platform::ScopedClockSource clock_{[this] { return clockMs_; }};
    std::unique_ptr<World> world_;
    int nextBattle_ = static_cast<int>(::getpid()) % 2;
};

}  // namespace

int main(int argc, char** argv)
{
    const bool checkOnly = argc == 3 && std::string(argv[2]) == "--check";
    if (argc != 2 && !checkOnly) {
        std::fprintf(stderr, "usage: save_loop FOLDER [--check]\n");
        return 2;
    }
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path folder = fs::absolute(argv[1]);
    if (!fs::exists(folder / "data")) {
        fs::create_directories(folder);
        fillGameFolder(folder, KORVANTH_SOURCE_DIR);
    }
    fs::current_path(folder);
    fs::create_directories(kSavedFolder);
    const std::string found = leftBehind();
    SaveLoop loop;
    loop.world() = makeGameWorld();  // the start-up, which puts data/saved in order
    const Verdict verdict = loop.checkStart(found);
    if (verdict == Verdict::Failed)
        return 1;
    if (checkOnly)
        return verdict == Verdict::Refused ? 3 : 0;
    loop.runForever();
}
