// The pace a battle is played at (frame length and time rate), and the check that holds every frame's state to the load's rules and saves and resumes the frames where something begins.
#pragma once

#include "shell/saved_battle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

class World;

// The time rate the panel's buttons set: "Slow", normal (neither pressed) or "Fast".
enum class TimeRate { Slow, Normal, Fast };

// "slow", "normal" or "fast", as the tools' options write it; false for any other text.
bool readTimeRate(const std::string& text, TimeRate& rate);
const char* timeRateName(TimeRate rate);

// Time runs at the rate, set as the player sets it: "Stop" released, then "Slow" or "Fast"
// pressed, or the pressed one released for normal time ("Fast" at its first level).
void runAtTimeRate(World& world, TimeRate rate);

// How a battle is played: each frame frameMs on the scripted clock, at the time rate.
struct FramePace {
    std::uint64_t frameMs = 50;
    TimeRate rate = TimeRate::Fast;
};

// "Slow on 16 ms frames".
std::string describePace(const FramePace& pace);

// What began in one frame: rounds fired, shells that struck, aircraft arrived over the
// battlefield, units dismounted onto the map.
struct FrameBeginnings {
    int roundsFired = 0;
    int shellsLanded = 0;
    int aircraftArrived = 0;
    int unitsDismounted = 0;
    bool any() const { return roundsFired + shellsLanded + aircraftArrived + unitsDismounted > 0; }
};

// Counts of a played stretch of battle: the frames whose state the load would refuse, and
// the saves on frames where something began, taken or not, and how their resumes went.
struct FrameCheckCounts {
    int frames = 0;
    int framesRefused = 0;
    int saves = 0;           // on frames where something began
    int savesRefused = 0;
    int resumesFailed = 0;   // taken, but refused by "Resume Battle" or saved again into other files
    int roundFiredSaves = 0;
    int roundFiredSavesRefused = 0;
    FrameBeginnings began;   // summed over the frames
    // Each distinct refusal, with its numbers left out, and how many frames gave it, with
    // the first such refusal whole.
    std::map<std::string, std::pair<int, std::string>> refusals;

    FrameCheckCounts& operator+=(const FrameCheckCounts& other);
    bool clean() const { return framesRefused == 0 && savesRefused == 0 && resumesFailed == 0; }
};

// Watches a battle frame by frame. After each frame (afterFrame): the files a save would
// write are read back as a save reads its files back (whySaveWouldBeRefused), when
// everyFrame is set; and on a frame where something began the game saves the battle
// (World::saveBattle, which refuses what its resume would refuse), resumes that save into
// a World of its own as "Resume Battle" does and saves it again, which must give the same
// files. The watched battle plays on from where it was, its time stopped for the save (as
// a resumed battle opens) and started again at its rate; the Worlds the read-backs and
// resumes make draw on the game's one random generator, so it plays on otherwise than it
// would unwatched.
class FrameCheck {
public:
    // rate: the time rate the battle is played at, set again after each save.
    FrameCheck(World& world, TimeRate rate, bool everyFrame, bool saveOnBeginnings);
    ~FrameCheck();

    void afterFrame();
    const FrameCheckCounts& counts() const { return counts_; }

private:
    // What stands in the battle at a frame's start or end.
    struct Standing {
        std::set<const void*> rounds;        // in flight
        std::set<const void*> shellsToLand;  // in the air or about to strike
        std::set<int> aircraftOverBattlefield;  // ids
        std::set<int> passengers;               // ids
        std::set<int> unitsOnMap;               // ids
    };
    Standing standing() const;
    FrameBeginnings beginnings(const Standing& now) const;
    void noteRefusal(const std::string& refusal);
    void saveAndResume(const FrameBeginnings& began);
    void saveStoppedAndResume(const FrameBeginnings& began);

    World& world_;
    TimeRate rate_;
    bool everyFrame_;
    bool saveOnBeginnings_;
    FrameCheckCounts counts_;
    Standing frameStart_;
    // The World saves are resumed into, made at the first resume and kept for the next.
    std::unique_ptr<World> resumer_;
};

// Resumes the saved battle into `resumer`, a World in the front end, and saves it again:
// an empty text when "Resume Battle" took it and its save gave `saved` byte for byte,
// else why not. The resumed battle is left open in `resumer`.
std::string resumeAndSaveAgain(World& resumer, const SavedBattleContents& saved);
