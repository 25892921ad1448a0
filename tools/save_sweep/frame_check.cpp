// The time rate set as the player sets it, and the frame-by-frame check of a battle against the load's rules, with a save and resume on each frame where something begins.
#include "frame_check.h"

#include "large_battle.h"

#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace {

bool isPassenger(int side) { return side == SIDE_A_PASSENGER || side == SIDE_B_PASSENGER; }

// A refusal with its numbers taken out (each word holding a digit: "the 2nd projectile",
// "-4.56."), so that the refusals of one rule count together.
std::string ruleOf(const std::string& refusal)
{
    std::istringstream words(refusal);
    std::string rule;
    std::string word;
    while (words >> word) {
        const bool number =
            std::any_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        rule += rule.empty() ? "" : " ";
        rule += number ? "#" : word;
    }
    return rule;
}

// How many of after's are not among before's.
template <class T>
int newcomers(const std::set<T>& before, const std::set<T>& after)
{
    return static_cast<int>(
        std::count_if(after.begin(), after.end(), [&before](const T& x) { return before.count(x) == 0; }));
}

}  // namespace

bool readTimeRate(const std::string& text, TimeRate& rate)
{
    if (text == "slow")
        rate = TimeRate::Slow;
    else if (text == "normal")
        rate = TimeRate::Normal;
    else if (text == "fast")
        rate = TimeRate::Fast;
    else
        return false;
    return true;
}

const char* timeRateName(TimeRate rate)
{
    switch (rate) {
    case TimeRate::Slow: return "Slow";
    case TimeRate::Normal: return "normal";
    case TimeRate::Fast: return "Fast";
    }
    return "";
}

void runAtTimeRate(World& world, TimeRate rate)
{
    if (rate == TimeRate::Fast) {
        runAtFastTime(world);
        return;
    }
    if (world.timeStopped)
        world.onStopButton();  // time runs again at normal speed
    if (rate == TimeRate::Slow && world.timeScale != kSlowTimeScale)
        world.onSlowButton();
    else if (rate == TimeRate::Normal && world.timeScale == kSlowTimeScale)
        world.onSlowButton();
    else if (rate == TimeRate::Normal && world.timeScale != kNormalTimeScale)
        world.onFastButton();
}

std::string describePace(const FramePace& pace)
{
    return std::string(timeRateName(pace.rate)) + " on " + std::to_string(pace.frameMs) + " ms frames";
}

FrameCheckCounts& FrameCheckCounts::operator+=(const FrameCheckCounts& other)
{
    frames += other.frames;
    framesRefused += other.framesRefused;
    saves += other.saves;
    savesRefused += other.savesRefused;
    resumesFailed += other.resumesFailed;
    roundFiredSaves += other.roundFiredSaves;
    roundFiredSavesRefused += other.roundFiredSavesRefused;
    began.roundsFired += other.began.roundsFired;
    began.shellsLanded += other.began.shellsLanded;
    began.aircraftArrived += other.began.aircraftArrived;
    began.unitsDismounted += other.began.unitsDismounted;
    for (const auto& [rule, seen] : other.refusals) {
        auto& mine = refusals[rule];
        if (mine.first == 0)
            mine.second = seen.second;
        mine.first += seen.first;
    }
    return *this;
}

FrameCheck::FrameCheck(World& world, TimeRate rate, bool everyFrame, bool saveOnBeginnings)
    : world_(world), rate_(rate), everyFrame_(everyFrame), saveOnBeginnings_(saveOnBeginnings), frameStart_(standing())
{
}

FrameCheck::~FrameCheck() = default;

FrameCheck::Standing FrameCheck::standing() const
{
    Standing now;
    for (const auto& round : world_.projectiles)
        now.rounds.insert(round.get());
    for (const auto& shell : world_.artilleryShells) {
        if (shell->inFlight || shell->impactPending)
            now.shellsToLand.insert(shell.get());
    }
    for (const auto& plane : world_.aircraft) {
        if (plane && plane->onMission)
            now.aircraftOverBattlefield.insert(plane->id);
    }
    for (const auto& unit : world_.units) {
        if (unit && isPassenger(unit->side))
            now.passengers.insert(unit->id);
        else if (unit && unit->standsOnMap())
            now.unitsOnMap.insert(unit->id);
    }
    return now;
}

// A round in flight now that was not at the frame's start was fired in it (a spent round
// goes to the spares after every round of the frame was fired); a shell still to strike at
// the start that is not now has struck.
FrameBeginnings FrameCheck::beginnings(const Standing& now) const
{
    FrameBeginnings began;
    began.roundsFired = newcomers(frameStart_.rounds, now.rounds);
    began.shellsLanded = newcomers(now.shellsToLand, frameStart_.shellsToLand);
    began.aircraftArrived = newcomers(frameStart_.aircraftOverBattlefield, now.aircraftOverBattlefield);
    began.unitsDismounted = static_cast<int>(std::count_if(frameStart_.passengers.begin(), frameStart_.passengers.end(),
                                                           [&now](int id) { return now.unitsOnMap.count(id) != 0; }));
    return began;
}

void FrameCheck::noteRefusal(const std::string& refusal)
{
    auto& seen = counts_.refusals[ruleOf(refusal)];
    if (seen.first++ == 0)
        seen.second = refusal;
}

void FrameCheck::afterFrame()
{
    ++counts_.frames;
    if (everyFrame_) {
        const std::string refusal = whySaveWouldBeRefused(world_, savedBattleContents(world_));
        if (!refusal.empty()) {
            ++counts_.framesRefused;
            noteRefusal(refusal);
        }
    }
    const Standing now = standing();
    const FrameBeginnings began = beginnings(now);
    counts_.began.roundsFired += began.roundsFired;
    counts_.began.shellsLanded += began.shellsLanded;
    counts_.began.aircraftArrived += began.aircraftArrived;
    counts_.began.unitsDismounted += began.unitsDismounted;
    if (saveOnBeginnings_ && began.any() && world_.mode == GAMEMODE_BATTLE)
        saveAndResume(began);
    frameStart_ = now;
}

void FrameCheck::saveAndResume(const FrameBeginnings& began)
{
    ++counts_.saves;
    counts_.roundFiredSaves += began.roundsFired > 0 ? 1 : 0;
    // A resumed battle opens with time stopped, which its save holds (the panel's line
    // says so): the battle is saved so too, and time runs on at its rate afterwards.
    world_.onStopButton();
    saveStoppedAndResume(began);
    runAtTimeRate(world_, rate_);
}

void FrameCheck::saveStoppedAndResume(const FrameBeginnings& began)
{
    std::string failure;
    if (!world_.saveBattle(nullptr, &failure)) {
        ++counts_.savesRefused;
        counts_.roundFiredSavesRefused += began.roundsFired > 0 ? 1 : 0;
        noteRefusal("save refused: " + failure);
        return;
    }
    const SavedBattleContents saved = readSavedBattle();
    if (!resumer_) {
        resumer_ = makeGameWorld();
        resumer_->enterFrontEnd();
    }
    const std::string fault = resumeAndSaveAgain(*resumer_, saved);
    if (!fault.empty()) {
        ++counts_.resumesFailed;
        noteRefusal("resume: " + fault);
    }
    // Left as the player leaves it, ready for the next resume; its save is the same files.
    resumer_->closeBattle();
    resumer_->enterFrontEnd();
}

std::string resumeAndSaveAgain(World& resumer, const SavedBattleContents& saved)
{
    resumer.resumeBattle = 1;
    if (!resumer.setUpBattle())
        return resumer.menuNotice.empty() ? "the saved battle could not be resumed" : resumer.menuNotice;
    resumer.applyFrameRequests();
    if (!resumer.saveBattle())
        return "the resumed battle could not be saved";
    const std::string difference = firstDifference(saved, readSavedBattle());
    if (!difference.empty())
        return "the resumed battle differs from the saved one: " + difference;
    return "";
}
