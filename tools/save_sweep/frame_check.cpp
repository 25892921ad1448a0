// The time rate set as the player sets it, and the frame-by-frame check of a battle against the load's rules, with a save and resume on each frame where a record's clock starts.
#include "frame_check.h"

#include "large_battle.h"

#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "screen/cell_effect.h"
#include "screen/flare.h"
#include "screen/map_ping.h"
#include "screen/particle.h"
#include "screen/smoke_plume.h"
#include "screen/sprite_effect.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"

#include <algorithm>
#include <cctype>
#include <numeric>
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

constexpr std::array<const char*, kBeginningKinds> kBeginningNames{
    "rounds fired",          "shells fired",       "shells landed",       "shells struck",
    "fire missions called",  "fires for effect",   "warnings posted",     "warnings shown",
    "fixed-wing aircraft arrived", "helicopters arrived",  "aircraft attacks",  "aircraft shot down",
    "aircraft crashed",            "aircraft home",        "flights regrouping", "dismounts begun",
    "units dismounted",            "flares lit",           "wrecks' glows lit",  "smoke cells",
    "fire cells",                  "contamination cells",  "sprite effects",     "particles",
    "smoke plumes",                "map pings",
};

// The records of a list by where they are held, sorted to be looked up.
template <class List>
std::vector<const void*> heldIn(const List& list)
{
    std::vector<const void*> held;
    held.reserve(list.size());
    for (const auto& record : list)
        held.push_back(record.get());
    std::sort(held.begin(), held.end());
    return held;
}

template <class T>
bool holds(const std::vector<T>& sorted, const T& x)
{
    return std::binary_search(sorted.begin(), sorted.end(), x);
}

// How many of after's are not among before's (sorted).
template <class T>
int newcomers(const std::vector<T>& before, const std::vector<T>& after)
{
    return static_cast<int>(
        std::count_if(after.begin(), after.end(), [&before](const T& x) { return !holds(before, x); }));
}

// A record held by its place in a sorted list of (place, value), or null.
template <class Value>
const Value* valueOf(const std::vector<std::pair<const void*, Value>>& sorted, const void* place)
{
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), place,
                                     [](const auto& entry, const void* p) { return entry.first < p; });
    return at != sorted.end() && at->first == place ? &at->second : nullptr;
}

// A shell's part of its life: in the air, counting its impact delay down, or struck and
// still releasing submunitions or burning smoke.
enum ShellPhase : int { SHELL_FLYING = 0, SHELL_LANDED = 1, SHELL_STRUCK = 2 };

int phaseOf(const ArtilleryShell& shell)
{
    if (shell.inFlight)
        return SHELL_FLYING;
    return shell.impactPending ? SHELL_LANDED : SHELL_STRUCK;
}

// An aircraft's flags as the beginnings read them.
enum AircraftFlag : std::uint8_t {
    AIRCRAFT_OVER_BATTLEFIELD = 1,
    AIRCRAFT_BURST = 2,
    AIRCRAFT_FALLING = 4,
    AIRCRAFT_CRASHED = 8,
    AIRCRAFT_HELICOPTER = 16,
};

std::uint8_t flagsOf(const Aircraft& plane)
{
    const bool burst = std::any_of(plane.burstActive.begin(), plane.burstActive.end(), [](auto b) { return b != 0; });
    return static_cast<std::uint8_t>((plane.onMission ? AIRCRAFT_OVER_BATTLEFIELD : 0) | (burst ? AIRCRAFT_BURST : 0) |
                                     (plane.goingDown ? AIRCRAFT_FALLING : 0) |
                                     (plane.crashed ? AIRCRAFT_CRASHED : 0) |
                                     (plane.isHelicopter ? AIRCRAFT_HELICOPTER : 0));
}

// The flares that drift (an illumination round's) or those that glow beside a wreck, by
// where they are held, sorted.
std::vector<const void*> flaresHeldIn(const BattleList<Flare>& flares, bool drifting)
{
    std::vector<const void*> held;
    for (const auto& flare : flares) {
        if ((flare->drifting != 0) == drifting)
            held.push_back(flare.get());
    }
    std::sort(held.begin(), held.end());
    return held;
}

int roundsAboard(const Aircraft& plane)
{
    int rounds = 0;
    for (const auto& slot : plane.ammoCount)
        rounds = std::accumulate(slot.begin(), slot.end(), rounds);
    return rounds;
}

}  // namespace

const char* beginningName(Beginning beginning) { return kBeginningNames[static_cast<std::size_t>(beginning)]; }

Beginnings everyRareBeginning()
{
    return Beginnings()
        .set()
        .reset(static_cast<std::size_t>(Beginning::SpriteEffectBegun))
        .reset(static_cast<std::size_t>(Beginning::ParticleBegun))
        .reset(static_cast<std::size_t>(Beginning::MapPingBegun));
}

Beginnings FrameBeginnings::kinds() const
{
    Beginnings kinds;
    for (std::size_t k = 0; k < kBeginningKinds; ++k)
        kinds.set(k, counts[k] > 0);
    return kinds;
}

FrameBeginnings& FrameBeginnings::operator+=(const FrameBeginnings& other)
{
    for (std::size_t k = 0; k < kBeginningKinds; ++k)
        counts[k] += other.counts[k];
    return *this;
}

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
    framesReadBack += other.framesReadBack;
    framesRefused += other.framesRefused;
    saves += other.saves;
    savesRefused += other.savesRefused;
    resumesFailed += other.resumesFailed;
    roundFiredSaves += other.roundFiredSaves;
    roundFiredSavesRefused += other.roundFiredSavesRefused;
    began += other.began;
    for (std::size_t k = 0; k < kBeginningKinds; ++k) {
        beginningsSaved[k] += other.beginningsSaved[k];
        secondsReadBack[k] += other.secondsReadBack[k];
    }
    for (const auto& [rule, seen] : other.refusals) {
        auto& mine = refusals[rule];
        if (mine.first == 0)
            mine.second = seen.second;
        mine.first += seen.first;
    }
    return *this;
}

FrameCheck::FrameCheck(World& world, TimeRate rate, const FrameCheckOptions& options)
    : world_(world), rate_(rate), options_(options), frameStart_(standing())
{
    options_.readBackEvery = std::max(options_.readBackEvery, 1);
    secondBegun_.fill(-1.0f);
    lastSaved_.fill(-1.0f);
}

FrameCheck::~FrameCheck() = default;

FrameCheck::Standing FrameCheck::standing() const
{
    Standing now;
    now.battleTime = world_.battleTime;
    now.rounds = heldIn(world_.projectiles);
    for (const auto& shell : world_.artilleryShells)
        now.shells.emplace_back(shell.get(), phaseOf(*shell));
    for (const auto* missions : {&world_.fireMissions, &world_.aiFireMissions}) {
        for (const auto& mission : *missions)
            now.fireMissions.emplace_back(mission.get(), mission->state);
    }
    for (const auto& warning : world_.artilleryWarnings)
        now.warnings.emplace_back(warning.get(), warning->delay == 0.0f);
    std::sort(now.shells.begin(), now.shells.end());
    std::sort(now.fireMissions.begin(), now.fireMissions.end());
    std::sort(now.warnings.begin(), now.warnings.end());
    for (const auto& plane : world_.aircraft) {
        now.aircraft.push_back(plane ? flagsOf(*plane) : 0);
        now.roundsAboard.push_back(plane ? roundsAboard(*plane) : 0);
    }
    for (const auto& flight : world_.flights)
        now.flights.push_back(flight ? flight->state : FLIGHT_STATE_NONE);
    for (const auto& unit : world_.units) {
        if (!unit)
            continue;
        if (isPassenger(unit->side))
            now.passengers.push_back(unit->id);
        else if (unit->standsOnMap())
            now.unitsOnMap.push_back(unit->id);
        if (unit->dismounting)
            now.dismounting.push_back(unit->id);
    }
    std::sort(now.passengers.begin(), now.passengers.end());
    std::sort(now.unitsOnMap.begin(), now.unitsOnMap.end());
    std::sort(now.dismounting.begin(), now.dismounting.end());
    now.flares = flaresHeldIn(world_.flares, true);
    now.glows = flaresHeldIn(world_.flares, false);
    now.smokeCells = heldIn(world_.smokeCells);
    now.fireCells = heldIn(world_.fireCells);
    now.contaminationCells = heldIn(world_.contaminationCells);
    now.spriteEffects = heldIn(world_.spriteEffects);
    now.particles = heldIn(world_.particles);
    now.smokePlumes = heldIn(world_.smokePlumes);
    now.mapPings = heldIn(world_.mapPings);
    return now;
}

// A record held now where none was at the frame's start was made in it. A spent round, a
// finished effect or ping goes to the back of its list's spares, which the battle fills
// before its first frame, so the next one made takes another (only a battle whose spares
// ran out could make one again in the place it ended in, and count it as none); a struck
// shell is deleted, and the next one made in its frame may be given its place: a shell
// whose phase went back is a new one there.
FrameBeginnings FrameCheck::beginnings(const Standing& now) const
{
    const Standing& start = frameStart_;
    FrameBeginnings began;
    began[Beginning::RoundFired] = newcomers(start.rounds, now.rounds);
    for (const auto& [place, phase] : now.shells) {
        const int* before = valueOf(start.shells, place);
        const bool made = !before || *before > phase;
        began[Beginning::ShellFired] += made ? 1 : 0;
        began[Beginning::ShellLanded] += phase == SHELL_LANDED && (made || *before == SHELL_FLYING) ? 1 : 0;
        began[Beginning::ShellStruck] += before && *before < SHELL_STRUCK && (phase == SHELL_STRUCK || made) ? 1 : 0;
    }
    for (const auto& [place, phase] : start.shells) {
        if (phase < SHELL_STRUCK && !valueOf(now.shells, place))
            ++began[Beginning::ShellStruck];  // and finished with it
    }
    for (const auto& [place, state] : now.fireMissions) {
        const int* before = valueOf(start.fireMissions, place);
        began[Beginning::FireMissionCalled] += state == FM_STATE_ADJUSTING && (!before || *before != state) ? 1 : 0;
        began[Beginning::FireForEffect] += state == FM_STATE_FIRING && (!before || *before != state) ? 1 : 0;
    }
    for (const auto& [place, shown] : now.warnings) {
        const bool* before = valueOf(start.warnings, place);
        began[Beginning::WarningPosted] += before ? 0 : 1;
        began[Beginning::WarningShown] += shown && (!before || !*before) ? 1 : 0;
    }
    for (std::size_t i = 0; i < now.aircraft.size(); ++i) {
        const std::uint8_t was = i < start.aircraft.size() ? start.aircraft[i] : 0;
        const std::uint8_t is = now.aircraft[i];
        const auto turnedOn = [was, is](AircraftFlag flag) { return !(was & flag) && (is & flag); };
        const bool fired = i < start.roundsAboard.size() && now.roundsAboard[i] < start.roundsAboard[i];
        const bool arrived = turnedOn(AIRCRAFT_OVER_BATTLEFIELD);
        began[Beginning::FixedWingArrived] += arrived && !(is & AIRCRAFT_HELICOPTER) ? 1 : 0;
        began[Beginning::HelicopterArrived] += arrived && (is & AIRCRAFT_HELICOPTER) ? 1 : 0;
        // A bomb's burst is released and over within its frame: its rounds are gone.
        began[Beginning::AircraftAttacked] += turnedOn(AIRCRAFT_BURST) || fired ? 1 : 0;
        began[Beginning::AircraftShotDown] += turnedOn(AIRCRAFT_FALLING) && !(is & AIRCRAFT_CRASHED) ? 1 : 0;
        began[Beginning::AircraftCrashed] += turnedOn(AIRCRAFT_CRASHED) ? 1 : 0;
        began[Beginning::AircraftHome] +=
            (was & AIRCRAFT_OVER_BATTLEFIELD) && !(is & AIRCRAFT_OVER_BATTLEFIELD) && !(is & AIRCRAFT_CRASHED) ? 1 : 0;
    }
    for (std::size_t i = 0; i < now.flights.size(); ++i) {
        const bool was = i < start.flights.size() && start.flights[i] == FLIGHT_STATE_REGROUPING;
        began[Beginning::FlightRegrouping] += !was && now.flights[i] == FLIGHT_STATE_REGROUPING ? 1 : 0;
    }
    began[Beginning::DismountBegun] = newcomers(start.dismounting, now.dismounting);
    began[Beginning::UnitDismounted] = static_cast<int>(std::count_if(
        start.passengers.begin(), start.passengers.end(), [&now](int id) { return holds(now.unitsOnMap, id); }));
    began[Beginning::FlareLit] = newcomers(start.flares, now.flares);
    began[Beginning::WreckGlowLit] = newcomers(start.glows, now.glows);
    began[Beginning::SmokeBegun] = newcomers(start.smokeCells, now.smokeCells);
    began[Beginning::FireBegun] = newcomers(start.fireCells, now.fireCells);
    began[Beginning::ContaminationBegun] = newcomers(start.contaminationCells, now.contaminationCells);
    began[Beginning::SpriteEffectBegun] = newcomers(start.spriteEffects, now.spriteEffects);
    began[Beginning::ParticleBegun] = newcomers(start.particles, now.particles);
    began[Beginning::SmokePlumeBegun] = newcomers(start.smokePlumes, now.smokePlumes);
    began[Beginning::MapPingBegun] = newcomers(start.mapPings, now.mapPings);
    return began;
}

void FrameCheck::followBeginnings(const FrameBeginnings& began)
{
    const float now = world_.battleTime;
    secondsBegunNow_.reset();
    for (std::size_t k = 0; k < kBeginningKinds; ++k) {
        if (inSecond_.test(k) && now - secondBegun_[k] > kFirstSecond) {
            inSecond_.reset(k);
            counts_.secondsReadBack[k] += options_.readBack ? secondsOpen_[k] : 0;
            secondsOpen_[k] = 0;
        }
        if (began.counts[k] > 0 && secondsBegun_[k] < options_.secondsToReadBack[k]) {
            // One begun within the second of the one before carries the reading on past it.
            secondBegun_[k] = now;
            ++secondsBegun_[k];
            ++secondsOpen_[k];
            inSecond_.set(k);
            secondsBegunNow_.set(k);
        }
    }
}

FrameBeginnings FrameCheck::beginningsToSave(const FrameBeginnings& began)
{
    FrameBeginnings toSave;
    if (!options_.saveOnBeginnings || world_.mode != GAMEMODE_BATTLE)
        return toSave;
    const float now = world_.battleTime;
    for (std::size_t k = 0; k < kBeginningKinds; ++k) {
        const bool due = options_.savedOnFirstSecond ? secondsBegunNow_.test(k) && secondsBegun_[k] == 1
                                                     : options_.savedEveryFrame.test(k) || lastSaved_[k] < 0.0f ||
                                                           now - lastSaved_[k] > kFirstSecond;
        if (began.counts[k] == 0 || !options_.saved.test(k) || !due)
            continue;
        toSave.counts[k] = began.counts[k];
        lastSaved_[k] = now;
        ++counts_.beginningsSaved[k];
    }
    return toSave;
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
    const Standing now = standing();
    const FrameBeginnings began = beginnings(now);
    counts_.began += began;
    followBeginnings(began);
    frameStart_ = now;
    const FrameBeginnings toSave = beginningsToSave(began);
    const bool saving = toSave.kinds().any();
    if (options_.readBack && (inSecondReadBack() || saving || ++framesSinceReadBack_ >= options_.readBackEvery)) {
        framesSinceReadBack_ = 0;
        ++counts_.framesReadBack;
        // The save reads back the files it writes (World::saveBattle) and refuses what the
        // load refuses: a frame it takes is read back there.
        const std::string refusal = saving ? "" : whySaveWouldBeRefused(world_, savedBattleContents(world_));
        if (!refusal.empty()) {
            ++counts_.framesRefused;
            noteRefusal(refusal);
        }
    }
    if (saving)
        saveAndResume(toSave);
}

void FrameCheck::saveAndResume(const FrameBeginnings& began)
{
    ++counts_.saves;
    counts_.roundFiredSaves += began[Beginning::RoundFired] > 0 ? 1 : 0;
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
        counts_.roundFiredSavesRefused += began[Beginning::RoundFired] > 0 ? 1 : 0;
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
