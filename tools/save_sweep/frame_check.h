// The pace a battle is played at (frame length and time rate), and the check that holds every frame's state to the load's rules and saves and resumes the frames where a record's clock starts.
#pragma once

#include "shell/saved_battle.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// What starts the clock of a record the save holds: a record made (a round, a shell, a
// flare, an effect, a warning, a ping), or a record entering a part of its life that runs
// on a clock of its own (a shell's impact delay once its flight is over, a fire mission's
// delay before its first round, an aircraft's attack run, fall and regrouping, a carrier's
// transfer).
enum class Beginning {
    RoundFired,          // a projectile
    ShellFired,          // its flight time
    ShellLanded,         // its flight over: the impact delay
    ShellStruck,         // submunitions, a smoke source's burn
    FireMissionCalled,   // its adjustment
    FireForEffect,       // the delay before its first round, the round clock
    WarningPosted,       // an incoming-artillery warning's delay
    WarningShown,        // its blinking
    FixedWingArrived,    // over its entry cell
    HelicopterArrived,
    AircraftAttacked,    // a burst begun: burst and fire timers
    AircraftShotDown,    // its fall and the trail of a falling aircraft
    AircraftCrashed,
    AircraftHome,        // back with its flight off the map
    FlightRegrouping,    // its regroup time
    DismountBegun,       // a carrier's transfer clock
    UnitDismounted,      // the passenger on the map
    FlareLit,            // an illumination round's
    WreckGlowLit,        // beside a wreck's smoke plume
    SmokeBegun,          // a smoke cell
    FireBegun,           // a fire cell
    ContaminationBegun,  // a contamination cell
    SpriteEffectBegun,
    ParticleBegun,
    SmokePlumeBegun,
    MapPingBegun,
    Count
};
inline constexpr std::size_t kBeginningKinds = static_cast<std::size_t>(Beginning::Count);

// "shells landed", as the counts print it.
const char* beginningName(Beginning beginning);

// A set of kinds of beginning.
using Beginnings = std::bitset<kBeginningKinds>;
// Every kind but the sprite effects, particles and map pings, which a battle in contact
// begins in almost every frame (a moving vehicle's dust, a muzzle's smoke puff).
Beginnings everyRareBeginning();

// How many of each kind began in one frame, or in a stretch of frames.
struct FrameBeginnings {
    std::array<int, kBeginningKinds> counts{};

    int& operator[](Beginning beginning) { return counts[static_cast<std::size_t>(beginning)]; }
    int operator[](Beginning beginning) const { return counts[static_cast<std::size_t>(beginning)]; }
    // The kinds of which one or more began.
    Beginnings kinds() const;
    FrameBeginnings& operator+=(const FrameBeginnings& other);
};

// Counts of a played stretch of battle: the frames whose state the load would refuse, and
// the saves on frames where something began, taken or not, and how their resumes went.
struct FrameCheckCounts {
    int frames = 0;
    int framesReadBack = 0;
    int framesRefused = 0;
    int saves = 0;           // on frames where a saved kind began
    int savesRefused = 0;
    int resumesFailed = 0;   // taken, but refused by "Resume Battle" or saved again into other files
    int roundFiredSaves = 0;
    int roundFiredSavesRefused = 0;
    FrameBeginnings began;   // summed over the frames
    // Of each kind: the frames it began in that were saved, and how often every frame of
    // the game second after a beginning was read back (see secondsToReadBack).
    std::array<int, kBeginningKinds> beginningsSaved{};
    std::array<int, kBeginningKinds> secondsReadBack{};
    // Each distinct refusal, with its numbers left out, and how many frames gave it, with
    // the first such refusal whole.
    std::map<std::string, std::pair<int, std::string>> refusals;

    FrameCheckCounts& operator+=(const FrameCheckCounts& other);
    bool clean() const { return framesRefused == 0 && savesRefused == 0 && resumesFailed == 0; }
};

// What a FrameCheck does after each frame.
struct FrameCheckOptions {
    // Read back the files a save of the frame would write.
    bool readBack = false;
    // Of each kind, how many of the first frames it begins in have every frame of the game
    // second after them read back (kFirstSecond); one within the second of the one before
    // carries the reading on past it. The first frames of a record's clock, which the finer
    // paces reach and Fast's steps of 0.4 s jump over; a later record of a kind may stand
    // otherwise than the first.
    std::array<int, kBeginningKinds> secondsToReadBack{};
    // Outside those seconds only one frame in this many is read back: the frames where
    // no record's clock starts are much alike, and their read-backs are most of a fine
    // pace's cost.
    int readBackEvery = 1;
    // On a frame where one of the saved kinds begins, save, resume and save again: once a
    // game second for each kind (a kind that begins again within the second after its save
    // is not saved again), so that the kinds that begin in most frames cost a save a second.
    bool saveOnBeginnings = false;
    Beginnings saved = Beginnings().set();
    // Of the saved kinds, those saved on every frame they begin in, however close: the
    // kinds that begin now and then (a round fired, a shell's strike), where the once a
    // second of the rest would leave most of their beginnings unsaved.
    Beginnings savedEveryFrame;
    // Instead, each saved kind only on the first frame it begins in whose second is read
    // back (secondsToReadBack).
    bool savedOnFirstSecond = false;
};

// Game seconds after a beginning whose every frame is read back.
inline constexpr float kFirstSecond = 1.0f;

// Watches a battle frame by frame. After each frame (afterFrame): the files a save would
// write are read back as a save reads its files back (whySaveWouldBeRefused), every frame
// of the seconds after the beginnings watched so and one in readBackEvery otherwise (a
// frame that is saved is read back by its save); and on a frame where a saved kind begins
// the game saves the battle (World::saveBattle, which refuses what its resume would
// refuse), resumes that save into a World of its own as "Resume Battle" does and saves it
// again, which must give the same files. The watched battle plays on from where it was,
// its time stopped for the save (as a resumed battle opens) and started again at its
// rate; the Worlds the read-backs and resumes make draw on the game's one random
// generator, so it plays on otherwise than it would unwatched.
class FrameCheck {
public:
    // rate: the time rate the battle is played at, set again after each save.
    FrameCheck(World& world, TimeRate rate, const FrameCheckOptions& options);
    ~FrameCheck();

    void afterFrame();
    const FrameCheckCounts& counts() const { return counts_; }
    // The second after some kind's beginning is being read back.
    bool inSecondReadBack() const { return inSecond_.any(); }

private:
    // What stands in the battle at a frame's end, each list's records by where they are
    // held (sorted), aircraft and flights by their place, units by id.
    struct Standing {
        float battleTime = 0.0f;
        std::vector<const void*> rounds;
        std::vector<std::pair<const void*, int>> shells;  // with their phase
        std::vector<std::pair<const void*, int>> fireMissions;  // with their state
        std::vector<std::pair<const void*, bool>> warnings;     // shown yet
        std::vector<std::uint8_t> aircraft;  // their state's flags
        std::vector<int> roundsAboard;
        std::vector<int> flights;            // their states
        std::vector<int> passengers;         // ids
        std::vector<int> unitsOnMap;         // ids
        std::vector<int> dismounting;        // carriers' ids
        std::vector<const void*> flares;
        std::vector<const void*> glows;
        std::vector<const void*> smokeCells;
        std::vector<const void*> fireCells;
        std::vector<const void*> contaminationCells;
        std::vector<const void*> spriteEffects;
        std::vector<const void*> particles;
        std::vector<const void*> smokePlumes;
        std::vector<const void*> mapPings;
    };
    Standing standing() const;
    FrameBeginnings beginnings(const Standing& now) const;
    // Notes the frame's beginnings and opens and closes the seconds read back after them.
    void followBeginnings(const FrameBeginnings& began);
    // The frame's beginnings of the kinds due to be saved, noted as saved.
    FrameBeginnings beginningsToSave(const FrameBeginnings& began);
    void noteRefusal(const std::string& refusal);
    void saveAndResume(const FrameBeginnings& began);
    void saveStoppedAndResume(const FrameBeginnings& began);

    World& world_;
    TimeRate rate_;
    FrameCheckOptions options_;
    FrameCheckCounts counts_;
    Standing frameStart_;
    // Battle time of each kind's last beginning whose second is read back, and of its
    // last save; -1 for none. How many of its beginnings' seconds have been begun, and how
    // many of them are being read back.
    std::array<float, kBeginningKinds> secondBegun_;
    std::array<float, kBeginningKinds> lastSaved_;
    std::array<int, kBeginningKinds> secondsBegun_{};
    std::array<int, kBeginningKinds> secondsOpen_{};
    // The kinds whose second after a beginning is being read back whole, and those whose
    // second the frame just looked at began.
    Beginnings inSecond_;
    Beginnings secondsBegunNow_;
    int framesSinceReadBack_ = 0;
    // The World saves are resumed into, made at the first resume and kept for the next.
    std::unique_ptr<World> resumer_;
};

// Resumes the saved battle into `resumer`, a World in the front end, and saves it again:
// an empty text when "Resume Battle" took it and its save gave `saved` byte for byte,
// else why not. The resumed battle is left open in `resumer`.
std::string resumeAndSaveAgain(World& resumer, const SavedBattleContents& saved);
