// Battles played at Slow, normal and Fast time on frames of a few milliseconds up, their frames read back as a save reads its files back and the frames where a record's clock starts saved and resumed; and the first game second of every such start met at the fine paces with every frame read back.
#include "frame_check.h"
#include "fuzz_inputs.h"
#include "generated_battle.h"
#include "large_battle.h"
#include "seed_battle.h"

#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/flight.h"
#include "formations/formation.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/saved_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/objective.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "terrain/map_cell.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// "Slow on 16 ms frames" where a test names its pace.
void PrintTo(const FramePace& pace, std::ostream* out) { *out << describePace(pace); }

namespace {

// An advance on a small map: side A's fire meets the defence within a game minute.
constexpr GeneratorChoices kSmallAdvance{MISSION_ADVANCE, EDGE_SOUTH, 64, 64, 0, 0, 0, 0};
constexpr float kApproachSeconds = 60.0f;

// The battle, in a World of its own, played at Fast for a game minute and on until it is
// in contact.
struct BattleInContact {
    BattleInContact()
    {
        world.enterFrontEnd();
        fault = setUpGeneratedBattle(world, kSmallAdvance);
        if (fault.empty() && !playGeneratedBattleIntoContact(world, kApproachSeconds))
            fault = "the battle is not in contact";
    }

    SampleBattle sample;
    World& world = sample.world;
    std::string fault;
};

// "Slow16ms": the pace in the test's name.
std::string paceName(const FramePace& pace)
{
    return std::string(timeRateName(pace.rate)) + std::to_string(pace.frameMs) + "ms";
}

// A round that left its firer behind its position and has not yet flown past it.
bool roundShortOfItsFirer(const World& world)
{
    return std::any_of(world.projectiles.begin(), world.projectiles.end(),
                       [](const auto& round) { return round->distanceFlown < 0.0f; });
}

class RoundJustFired : public testing::TestWithParam<FramePace> {};

// On frames this short a round fired from a muzzle behind its firer holds a distance
// flown below 0 when the frame ends: the game's save of that frame is taken, resumes, and
// the resumed battle saves the same files.
TEST_P(RoundJustFired, IsSavedResumedAndSavedAgainByteForByte)
{
    BattleInContact battle;
    ASSERT_EQ(battle.fault, "");
    World& world = battle.world;
    constexpr float kLongestWait = 20.0f;  // game seconds
    const float end = world.battleTime + kLongestWait;
    playGeneratedBattleWhile(world, GetParam(),
                             [&world, end] { return world.battleTime < end && !roundShortOfItsFirer(world); });
    ASSERT_TRUE(roundShortOfItsFirer(world)) << "no round was seen short of its firer";
    world.onStopButton();  // as a resumed battle opens, so that the two saves compare
    ASSERT_EQ(whySaveWouldBeRefused(world, savedBattleContents(world)), "");
    ASSERT_TRUE(world.saveBattle());
    const SavedBattleContents saved = readSavedBattle();

    std::unique_ptr<World> resumed = makeGameWorld();
    resumed->enterFrontEnd();
    EXPECT_EQ(resumeAndSaveAgain(*resumed, saved), "");
    EXPECT_TRUE(roundShortOfItsFirer(*resumed));
}

// The two fine paces: a game step of 4 ms, and one of 7 ms in real time.
constexpr FramePace kSlow16{16, TimeRate::Slow};
constexpr FramePace kNormal7{7, TimeRate::Normal};

INSTANTIATE_TEST_SUITE_P(FineFrames, RoundJustFired, testing::Values(kSlow16, kNormal7),
                         [](const testing::TestParamInfo<FramePace>& info) { return paceName(info.param); });

// The game step of a frame at the pace.
float gameStep(const FramePace& pace)
{
    const float scale = pace.rate == TimeRate::Slow     ? kSlowTimeScale
                        : pace.rate == TimeRate::Normal ? kNormalTimeScale
                                                        : fastTimeScale(1);
    return std::clamp(scale * static_cast<float>(pace.frameMs) / 1000.0f, kMinGameStep, kMaxGameStep);
}

// Each time rate on frames of about 7, 16, 33 and 100 ms, but Fast on 100 ms frames: its
// steps are cut to the longest, 0.4 s, as are those of Fast on the 50 ms frames every
// battle of the other tests is played on.
std::vector<FramePace> everyPace()
{
    std::vector<FramePace> paces;
    for (const TimeRate rate : {TimeRate::Slow, TimeRate::Normal, TimeRate::Fast}) {
        for (const std::uint64_t frameMs : {7u, 16u, 33u, 100u}) {
            if (gameStep({frameMs, rate}) < kMaxGameStep)
                paces.push_back({frameMs, rate});
        }
    }
    return paces;
}

// The sweep reads back about this many frames a game second at any pace; the first
// seconds of every record's clock are read back whole by MomentOnFineFrames below, and
// their other fine frames about half as many.
constexpr float kSweepReadBacksPerSecond = 20.0f;
constexpr float kMomentReadBacksPerSecond = 10.0f;

// One frame in how many to read back for about that many a game second.
int readBackEvery(const FramePace& pace, float perSecond)
{
    return std::max(static_cast<int>(1.0f / gameStep(pace) / perSecond), 1);
}

class FineFrameSweep : public testing::TestWithParam<FramePace> {};

// A few game seconds at the pace: no frame read back holds a state the load refuses, and
// the frames where a record's clock starts (a round fired above all; of each kind one a
// game second at most) are saved, taken and resumed into a World of their own that saves
// the same files.
TEST_P(FineFrameSweep, FramesReadBackAndBeginningsAreSavedAndResumed)
{
    BattleInContact battle;
    ASSERT_EQ(battle.fault, "");
    const FramePace pace = GetParam();
    constexpr float kPlaySeconds = 3.0f;
    FrameCheckOptions options;
    options.readBack = true;
    options.readBackEvery = readBackEvery(pace, kSweepReadBacksPerSecond);
    options.saveOnBeginnings = true;
    options.saved = everyRareBeginning();
    FrameCheck check(battle.world, pace.rate, options);
    playGeneratedBattle(battle.world, kPlaySeconds, pace, [&check] { check.afterFrame(); });
    ASSERT_EQ(battle.world.mode, GAMEMODE_BATTLE);

    const FrameCheckCounts& counts = check.counts();
    EXPECT_GT(counts.framesReadBack, 0);
    EXPECT_GT(counts.roundFiredSaves, 0) << "no round was fired in " << kPlaySeconds << " game seconds";
    EXPECT_EQ(counts.framesRefused, 0);
    EXPECT_EQ(counts.savesRefused, 0);
    EXPECT_EQ(counts.resumesFailed, 0);
    for (const auto& [rule, seen] : counts.refusals)
        ADD_FAILURE() << seen.first << " x " << seen.second;
}

INSTANTIATE_TEST_SUITE_P(Paces, FineFrameSweep, testing::ValuesIn(everyPace()),
                         [](const testing::TestParamInfo<FramePace>& info) { return paceName(info.param); });

// ---- The first second of each record's clock ------------------------------------------

// How far off (game seconds) the soonest beginning of a kind is by the battle's clocks;
// none while nothing counts down to one.
using Countdown = std::optional<float> (*)(const World& world);

template <class Objects, class Within>
std::optional<float> soonestOf(const Objects& objects, Within within)
{
    std::optional<float> soonest;
    for (const auto& object : objects) {
        const std::optional<float> in = object ? within(*object) : std::nullopt;
        if (in && (!soonest || *in < *soonest))
            soonest = in;
    }
    return soonest;
}

std::optional<float> soonestLanding(const World& world)
{
    return soonestOf(world.artilleryShells, [](const ArtilleryShell& shell) -> std::optional<float> {
        return shell.inFlight ? std::optional<float>(shell.flightTime) : std::nullopt;
    });
}

template <int kind>
std::optional<float> soonestLandingOf(const World& world)
{
    return soonestOf(world.artilleryShells, [](const ArtilleryShell& shell) -> std::optional<float> {
        return shell.kind == kind && shell.inFlight ? std::optional<float>(shell.flightTime) : std::nullopt;
    });
}

std::optional<float> untilStrike(const ArtilleryShell& shell)
{
    if (shell.inFlight)
        return shell.flightTime + shell.impactDelay;
    if (shell.impactPending)
        return shell.impactDelay;
    return std::nullopt;
}

std::optional<float> soonestStrike(const World& world)
{
    return soonestOf(world.artilleryShells, untilStrike);
}

template <int kind>
std::optional<float> soonestStrikeOf(const World& world)
{
    return soonestOf(world.artilleryShells, [](const ArtilleryShell& shell) {
        return shell.kind == kind ? untilStrike(shell) : std::nullopt;
    });
}

// A forest or a town catches fire most readily: one shell of high explosive in thirty
// that falls in a forest sets it on fire.
constexpr int kReadilyBurning = 5;  // flammability

// Explosives that fall where a fire catches most readily (forests, towns), and napalm
// anywhere.
std::optional<float> soonestStrikeThatMayBurn(const World& world)
{
    return soonestOf(world.artilleryShells, [&world](const ArtilleryShell& shell) -> std::optional<float> {
        const bool explosive = shell.kind == ARTY_AMMO_HE || shell.kind == BOMB_IRON ||
                               shell.kind == ROUND_MORTAR_HEAVY_HE || shell.kind == ROUND_MORTAR_MEDIUM_HE;
        const int terrain = world.cells[shell.cellY][shell.cellX].terrain;
        const bool burns = world.terrainTypes.flammability[static_cast<std::size_t>(terrain)] >= kReadilyBurning;
        return shell.kind == BOMB_NAPALM || (explosive && burns) ? untilStrike(shell) : std::nullopt;
    });
}

std::optional<float> untilFireForEffect(const FireMission& mission)
{
    const bool adjusting = mission.state == FM_STATE_ADJUSTING && mission.mode == FM_MODE_WHEN_READY;
    return adjusting ? std::optional<float>(mission.adjustTimeLeft) : std::nullopt;
}

// The computer's missions warn side A as they fire for effect.
std::optional<float> soonestWarningPosted(const World& world)
{
    return soonestOf(world.aiFireMissions, untilFireForEffect);
}

std::optional<float> soonestWarningShown(const World& world)
{
    return soonestOf(world.artilleryWarnings, [](const ArtilleryWarning& warning) -> std::optional<float> {
        return warning.delay != 0.0f ? std::optional<float>(warning.delay) : std::nullopt;
    });
}

// A helicopter's delay counts only once it sets off.
std::optional<float> untilArrival(const Aircraft& plane)
{
    const bool counting = plane.arrivalDelay > 0.0f && (!plane.isHelicopter || plane.movingToPosition);
    return counting && !plane.onMission ? std::optional<float>(plane.arrivalDelay) : std::nullopt;
}

std::optional<float> soonestArrival(const World& world)
{
    return soonestOf(world.aircraft, untilArrival);
}

template <bool helicopters>
std::optional<float> soonestArrivalOf(const World& world)
{
    return soonestOf(world.aircraft, [](const Aircraft& plane) {
        return (plane.isHelicopter != 0) == helicopters ? untilArrival(plane) : std::nullopt;
    });
}

// An aircraft with a target opens fire once some slot's aim and reload are done.
std::optional<float> soonestAttack(const World& world)
{
    return soonestOf(world.aircraft, [](const Aircraft& plane) -> std::optional<float> {
        if (!plane.canBeEngaged() || !plane.hasTarget() || plane.isFiring(-1))
            return std::nullopt;
        std::optional<float> soonest;
        for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS; ++slot) {
            const float ready = std::max(plane.aimTimer[slot], plane.fireTimer[slot]);
            if (plane.weapons[slot] && (!soonest || ready < *soonest))
                soonest = ready;
        }
        return soonest;
    });
}

// An aircraft over the battlefield goes home as it flies off the map: how long it takes
// on its heading at its speed.
std::optional<float> soonestHome(const World& world)
{
    const float width = static_cast<float>(world.mapWidth * kCellSize);
    const float height = static_cast<float>(world.mapHeight * kCellSize);
    return soonestOf(world.aircraft, [width, height](const Aircraft& plane) -> std::optional<float> {
        if (!plane.canBeEngaged() || plane.speed <= 0.0f)
            return std::nullopt;
        const float radians = plane.heading * std::numbers::pi_v<float> / 180.0f;
        const float vx = std::sin(radians) * plane.speed;
        const float vy = -std::cos(radians) * plane.speed;
        float out = std::numeric_limits<float>::max();
        if (vx != 0.0f)
            out = std::min(out, ((vx > 0.0f ? width : 0.0f) - plane.posX) / vx);
        if (vy != 0.0f)
            out = std::min(out, ((vy > 0.0f ? height : 0.0f) - plane.posY) / vy);
        return std::max(out, 0.0f);
    });
}

// An aircraft going down may hit the ground on any frame of its fall.
std::optional<float> soonestCrash(const World& world)
{
    return soonestOf(world.aircraft, [](const Aircraft& plane) -> std::optional<float> {
        return plane.goingDown && !plane.crashed ? std::optional<float>(0.0f) : std::nullopt;
    });
}

std::optional<float> soonestDismount(const World& world)
{
    return soonestOf(world.units, [](const Unit& carrier) -> std::optional<float> {
        if (!carrier.dismounting || !carrier.carriedPassenger)
            return std::nullopt;
        return std::max(carrier.transferTime - carrier.transferClock, 0.0f);
    });
}

// An aircraft over the battlefield that can be shot at, now or when the soonest arrives.
std::optional<float> soonestInTheAir(const World& world)
{
    const bool over = std::any_of(world.aircraft.begin(), world.aircraft.end(), [&world](const auto& plane) {
        return plane->canBeEngaged() && isOnMap(world, plane->cellX, plane->cellY);
    });
    return over ? std::optional<float>(0.0f) : soonestArrival(world);
}

// Side A has a tube free for a new fire mission.
std::optional<float> whileTubesAreFree(const World& world)
{
    return world.freeTubesA > 0 ? std::optional<float>(0.0f) : std::nullopt;
}

// A carrier of side A holds a team it has not begun to unload.
bool carriesTeam(const Unit* unit)
{
    return unit && unit->side == SIDE_A && unit->carriedPassenger && unit->carriedPassenger->id != 0 &&
           !unit->dismounting && unit->moraleState == MORALE_STEADY;
}

std::optional<float> whileTeamsAreCarried(const World& world)
{
    const bool carried =
        std::any_of(world.units.begin(), world.units.end(), [](const auto& unit) { return carriesTeam(unit.get()); });
    return carried ? std::optional<float>(0.0f) : std::nullopt;
}

// It comes with the beginnings before it.
std::optional<float> withTheOthers(const World&) { return std::nullopt; }

// ---- The battles and the orders -------------------------------------------------------

// The save fuzzers' seed battle (fire missions, shells in the air, flights inbound,
// aircraft on a mission, an objective taken) resumed into a World of its own, on a
// scripted clock: the program seeds its random generator from the clock at start-up and
// as the battle's map is read.
struct SeedBattleResumed {
    SeedBattleResumed()
    {
        fuzz::enterWorkingFolder(KORVANTH_SOURCE_DIR);
        const fuzz::SeedBattle seed = fuzz::playSeedBattle();
        writeFileBytes(savedScenarioPath(), seed.scenario);
        writeFileBytes(savedMapPath(), seed.map);
        writeFileBytes(savedStatePath(), seed.state);
        world = makeGameWorld();
        world->enterFrontEnd();
        world->resumeBattle = 1;
        if (world->setUpBattle())
            world->applyFrameRequests();
    }
    ~SeedBattleResumed()
    {
        world.reset();
        fuzz::leaveWorkingFolder();
    }

    std::uint64_t clockMs = kSampleClockStartMs;
    platform::ScopedClockSource clock{[this] { return clockMs; }};
    std::unique_ptr<World> world;
};

// The seed battle's set-up (the default scenario's meeting battle on a 64 x 48 part of
// sample map 1, 60 units a side, its decision slowed) started fresh, side A's artillery
// and aircraft as a scenario's forces may give them: ten tubes, chemical rounds and high
// explosive enough for a long barrage, and the helicopter flights its army has at the
// date, their positions planned in deployment.
struct ScenarioArtilleryBattle {
    ScenarioArtilleryBattle()
    {
        world.enterFrontEnd();
        fault = prepareScriptedScenario(world, 64, 48, 60, MISSION_MEETING);
        if (!fault.empty())
            return;
        world.freeTubesA = 10;
        world.artilleryAmmoA[ARTY_AMMO_HE] = 400;
        world.artilleryAmmoA[ARTY_AMMO_CHEMICAL] = 20;
        addHelicopterFlights(world, SIDE_A);
        fault = setUpAndStartBattle(world);
        slowTheDecision(world);
    }

    SampleBattle sample;
    World& world = sample.world;
    std::string fault;
};

enum class BattleOf { Seed, ScenarioArtillery };

// The battle a moment is met in, in a World of its own.
struct MomentBattle {
    explicit MomentBattle(BattleOf which)
    {
        if (which == BattleOf::Seed) {
            seed.emplace();
            world = seed->world.get();
        } else {
            artillery.emplace();
            fault = artillery->fault;
            world = fault.empty() ? &artillery->world : nullptr;
        }
        if (world && world->mode != GAMEMODE_BATTLE)
            fault = "the battle is not under way";
    }

    std::optional<SeedBattleResumed> seed;
    std::optional<ScenarioArtilleryBattle> artillery;
    World* world = nullptr;
    std::string fault;
};

// The first of side B's units on the map, or none.
const Unit* firstOfSideB(const World& world)
{
    for (const auto& unit : world.units) {
        if (unit->side == SIDE_B)
            return unit.get();
    }
    return nullptr;
}

// A new mission of the fire-support panel, its settings stepped by `settings`, aimed by a
// click on the cell; an empty text, or why it was not called.
template <class Settings>
std::string fireMissionAt(World& world, int column, int row, Settings settings)
{
    if (world.freeTubesA == 0)
        return "side A has no free tubes";
    world.closeAllTools();
    world.toggleFireSupportPanel();
    onNewFireMission(world);
    settings(world);
    onTargetFireMission(world);
    pointAtCell(world, column, row);
    world.onFireSupportMapClick();
    world.closeAllTools();
    if (world.fireMissions.back()->state != FM_STATE_ADJUSTING)
        return "the fire mission was not aimed";
    return "";
}

// One round of the ammunition on side B's first unit, wherever it stands.
std::string oneRoundOnSideB(World& world, void (*chooseAmmunition)(World&))
{
    const Unit* target = firstOfSideB(world);
    if (!target)
        return "side B has no unit on the map";
    return fireMissionAt(world, target->cellX, target->cellY, chooseAmmunition);
}

// One round of the ammunition on the first objective, where side A's reference point
// shortens the mission's adjustment.
std::string oneRoundOnTheFirstObjective(World& world, void (*chooseAmmunition)(World&))
{
    if (world.objectives.empty())
        return "the battle has no objective";
    return fireMissionAt(world, world.objectives.front()->x, world.objectives.front()->y, chooseAmmunition);
}

std::string chemicalRound(World& world) { return oneRoundOnTheFirstObjective(world, onAmmoChemical); }

// A volley of illumination rounds from two tubes on the first objective.
std::string twoIlluminationRounds(World& world)
{
    if (world.objectives.empty())
        return "the battle has no objective";
    return fireMissionAt(world, world.objectives.front()->x, world.objectives.front()->y, [](World& w) {
        onAmmoIllumination(w);
        onTubesUp(w);
    });
}

bool highExplosiveRound(World& world) { return oneRoundOnSideB(world, onAmmoHE).empty(); }

// Cells from side A's units that a barrage leaves them unharmed.
constexpr int kWellAwayFromSideA = 8;

// The cell whose 5 x 5 block (where a mission of the narrowest pattern scatters its
// rounds) holds the most cells that burn readily, the first of them, of those well away
// from side A's units.
std::pair<int, int> mostFlammableBlock(const World& world)
{
    const auto nearSideA = [&world](int column, int row) {
        return std::any_of(world.units.begin(), world.units.end(), [&](const auto& unit) {
            return unit->side == SIDE_A && std::abs(unit->cellX - column) < kWellAwayFromSideA &&
                   std::abs(unit->cellY - row) < kWellAwayFromSideA;
        });
    };
    std::pair<int, int> best{world.mapWidth / 2, world.mapHeight / 2};
    int most = -1;
    for (int row = 2; row + 2 < world.mapHeight; ++row) {
        for (int column = 2; column + 2 < world.mapWidth; ++column) {
            int burning = 0;
            for (int r = row - 2; r <= row + 2; ++r) {
                for (int c = column - 2; c <= column + 2; ++c)
                    burning += world.terrainTypes.flammability[world.cells[r][c].terrain] >= kReadilyBurning ? 1 : 0;
            }
            if (burning > most && !nearSideA(column, row)) {
                most = burning;
                best = {column, row};
            }
        }
    }
    return best;
}

// Every free tube fires high explosive, volley after volley into the narrowest pattern,
// on the block of the map that burns most readily: each shell that falls there may set
// its cell on fire, and a few hundred fall there.
std::string barrageOnTheMostFlammableBlock(World& world)
{
    constexpr int kVolleys = 40;
    const auto [column, row] = mostFlammableBlock(world);
    return fireMissionAt(world, column, row, [](World& w) {
        onAmmoHE(w);
        while (w.freeTubesA > 0)
            onTubesUp(w);
        for (int press = 1; press < kVolleys; ++press)
            onVolleysUp(w);
        for (int press = 0; press < FIRE_MISSION_MAX_PATTERN; ++press) {
            onWidthDown(w);
            onLengthDown(w);
        }
    });
}

// Side A's illumination missions firing for effect: how long until the next round leaves
// its tube.
std::optional<float> soonestIlluminationRoundFired(const World& world)
{
    return soonestOf(world.fireMissions, [](const FireMission& mission) -> std::optional<float> {
        if (mission.ammo != ARTY_AMMO_ILLUMINATION || mission.state != FM_STATE_FIRING || mission.roundsLeft == 0)
            return std::nullopt;
        return mission.preFireDelay + std::max(mission.roundInterval - mission.roundClock, 0.0f);
    });
}

// Side A's helicopter flights waiting at their entry, sent on as the move order of the
// fire-support panel sends them once the soonest illumination round is no farther off
// than the soonest of them is from coming over the battlefield: it comes in under the
// flare's light, within the game second after it is lit.
bool helicoptersInUnderTheFlare(World& world)
{
    const std::optional<float> flare = soonestStrikeOf<ARTY_AMMO_ILLUMINATION>(world);
    std::vector<Flight*> waiting;
    std::optional<float> arrival;
    for (const auto& flight : world.flights) {
        if (flight->side != SIDE_A || flight->state != FLIGHT_STATE_INBOUND || !flight->isHelicopterFlight() ||
            flight->anyAircraftMoving() || flight->anyAircraftOnMission())
            continue;
        waiting.push_back(flight.get());
        for (const Aircraft* plane : flight->aircraft) {
            if (plane && (!arrival || plane->arrivalDelay < *arrival))
                arrival = plane->arrivalDelay;
        }
    }
    if (!flare || !arrival || *flare > *arrival)
        return false;
    for (Flight* flight : waiting)
        flight->moveToNextPosition(false);
    return true;
}

// Side A's first formation carrying a team, selected alone and told to unload.
bool unloadPassengers(World& world)
{
    world.deselectAll();
    for (const auto& formation : world.formations) {
        if (formation->side == SIDE_A && std::any_of(formation->members.begin(), formation->members.end(), carriesTeam)) {
            formation->select(world);
            world.unloadPassengers();
            world.deselectAll();
            return true;
        }
    }
    return false;
}

// The first aircraft over the battlefield, brought down by a hit through the damage
// model at the end of a frame, as a round that hits it in the frame's projectile phase
// (after the aircraft have flown) brings it down.
bool bringDownAnAircraft(World& world)
{
    for (const auto& plane : world.aircraft) {
        if (plane->canBeEngaged() && isOnMap(world, plane->cellX, plane->cellY)) {
            shootDown(world, *plane);
            return true;
        }
    }
    return false;
}

// ---- The moments ------------------------------------------------------------------------

// A kind of beginning, what counts down to it, and how many of the frames it begins in
// are met.
struct Cue {
    Beginning kind;
    Countdown soonest;
    int times = 1;
};

// An order given at the end of a frame as soon as it can be (before the frame is looked
// at, so that what it begins comes in that frame, as a click does before the next): false
// while it cannot be given.
using FrameOrder = bool (*)(World& world);

// Beginnings met together in a battle: played at Fast while none of those still to come
// is near, at the fine pace from then on through the first game second after each (after
// as many of the frames a kind begins in as its cue says), every frame of it read back,
// the frame each kind first comes in saved and resumed. Orders may be given at the
// start, on any frame and on the fine frames alone, each as soon as it can be (its kind's
// countdown says when).
struct Moment {
    const char* name;
    BattleOf battle;
    std::vector<Cue> cues;
    // Else played at the fine pace as it comes, its frames read back as the fine frames
    // outside the seconds are: the rounds of one volley fired, and landing, in frames of
    // their own, which Fast's steps would join.
    std::vector<Countdown> playedFinely;
    std::vector<std::string (*)(World& world)> ordersAtStart;  // each an empty text, or why not given
    std::vector<FrameOrder> ordersOnEveryFrame;
    std::vector<FrameOrder> ordersOnFineFrames;
    float longestWait;  // game seconds
};

// Game seconds before a beginning that its fine frames start: more than a step at Fast.
constexpr float kLead = kMaxGameStep + 0.1f;

const Moment kMoments[] = {
    // The seed battle as it resumes, the player's orders given at once: a fire mission of
    // one round on side B's first unit, a carrier told to unload, and an aircraft over the
    // battlefield brought down. Its fighting throws up dust and smoke puffs; the shells
    // already in the air land, their impact delays are counted down and they strike,
    // raising dust and throwing debris; the aircraft falls and crashes, its wreck's smoke
    // plume glowing, another leaves the map and the next (fixed-wing) comes in, and a
    // flight regroups; a warning of the computer's fire is counting its delay down (its
    // message comes with a map ping); and the unloaded team steps down when the transfer
    // is done.
    {"SeedBattleResumes",
     BattleOf::Seed,
     {{Beginning::FireMissionCalled, whileTubesAreFree},
      {Beginning::DismountBegun, whileTeamsAreCarried},
      {Beginning::AircraftShotDown, soonestInTheAir},
      {Beginning::SpriteEffectBegun, withTheOthers},
      {Beginning::AircraftCrashed, soonestCrash},
      {Beginning::SmokePlumeBegun, soonestCrash},
      {Beginning::WreckGlowLit, soonestCrash},
      {Beginning::FixedWingArrived, soonestArrivalOf<false>},
      {Beginning::AircraftHome, soonestHome},
      {Beginning::FlightRegrouping, soonestHome},
      {Beginning::ShellLanded, soonestLanding},
      {Beginning::ShellStruck, soonestStrike},
      {Beginning::SmokeBegun, soonestStrike},
      {Beginning::ParticleBegun, soonestStrike},
      {Beginning::WarningShown, soonestWarningShown},
      {Beginning::MapPingBegun, soonestWarningShown},
      {Beginning::UnitDismounted, soonestDismount}},
     {},
     {},
     {},
     {highExplosiveRound, unloadPassengers, bringDownAnAircraft},
     120.0f},
    // An aircraft of the seed battle's next sortie attacks, the bombs of its attack are
    // shells in the air; and a mission of the computer's fires for effect, posting a
    // warning to side A as it does.
    {"AirAttackAndComputerFire",
     BattleOf::Seed,
     {{Beginning::AircraftAttacked, soonestAttack},
      {Beginning::ShellFired, withTheOthers},
      {Beginning::FireForEffect, soonestWarningPosted},
      {Beginning::WarningPosted, soonestWarningPosted}},
     {},
     {},
     {},
     {},
     300.0f},
    // Side A's artillery fires a chemical round and a volley of two illumination rounds on
    // the first objective, and its other tubes volleys of high explosive on the most
    // flammable ground of the map; side A's helicopters are sent in under the first flare.
    // The chemical round contaminates the ground it strikes, a flare is lit where each
    // illumination round strikes (played at the fine pace as they are fired and land, the
    // second leaves its tube, lands and strikes in frames of its own), the helicopters come
    // over the battlefield, and the ground catches fire.
    {"ScenarioArtilleryStrikes",
     BattleOf::ScenarioArtillery,
     {{Beginning::ContaminationBegun, soonestStrikeOf<ARTY_AMMO_CHEMICAL>},
      {Beginning::FlareLit, soonestStrikeOf<ARTY_AMMO_ILLUMINATION>, 2},
      {Beginning::HelicopterArrived, soonestArrivalOf<true>},
      {Beginning::FireBegun, soonestStrikeThatMayBurn}},
     {soonestIlluminationRoundFired, soonestLandingOf<ARTY_AMMO_ILLUMINATION>},
     {chemicalRound, twoIlluminationRounds, barrageOnTheMostFlammableBlock},
     {helicoptersInUnderTheFlare},
     {},
     600.0f},
};

struct MomentAtPace {
    Moment moment;
    FramePace pace;
};

void PrintTo(const MomentAtPace& c, std::ostream* out) { *out << c.moment.name << " at " << describePace(c.pace); }

// Of each kind of the moment, how many of its beginnings' seconds are still to be read back.
std::array<int, kBeginningKinds> stillToCome(const Moment& moment, const FrameCheckCounts& counts)
{
    std::array<int, kBeginningKinds> left{};
    for (const Cue& cue : moment.cues) {
        const auto k = static_cast<std::size_t>(cue.kind);
        left[k] = std::max(cue.times - counts.secondsReadBack[k], 0);
    }
    return left;
}

Beginnings kindsOf(const std::array<int, kBeginningKinds>& left)
{
    Beginnings kinds;
    for (std::size_t k = 0; k < kBeginningKinds; ++k)
        kinds.set(k, left[k] > 0);
    return kinds;
}

// Plays the battle through the moment (see Moment) and returns the fine frames' counts.
FrameCheckCounts playThroughMoment(World& world, const Moment& moment, const FramePace& pace,
                                   std::string& orderFault)
{
    for (const auto order : moment.ordersAtStart) {
        if (orderFault.empty())
            orderFault = order(world);
    }
    FrameCheckCounts counts;
    std::optional<FrameCheck> check;
    const auto soFar = [&] {
        FrameCheckCounts sum = counts;
        if (check)
            sum += check->counts();
        return sum;
    };
    std::vector<FrameOrder> ordersOnEveryFrame = moment.ordersOnEveryFrame;
    std::vector<FrameOrder> ordersOnFineFrames = moment.ordersOnFineFrames;
    const auto give = [&world](std::vector<FrameOrder>& orders) {
        std::erase_if(orders, [&world](FrameOrder order) { return order(world); });
    };
    const auto within = [&world](Countdown soonest) {
        const std::optional<float> in = soonest(world);
        return in && *in <= kLead;
    };
    const auto near = [&](const Beginnings& toCome) {
        return std::any_of(moment.cues.begin(), moment.cues.end(), [&](const Cue& cue) {
                   return toCome.test(static_cast<std::size_t>(cue.kind)) && within(cue.soonest);
               }) ||
               std::any_of(moment.playedFinely.begin(), moment.playedFinely.end(), within);
    };
    const float end = world.battleTime + moment.longestWait;
    playGeneratedBattleWhile(
        world,
        [&] {
            const FrameCheckCounts met = soFar();
            const std::array<int, kBeginningKinds> left = stillToCome(moment, met);
            const Beginnings toCome = kindsOf(left);
            const bool fine = (check && check->inSecondReadBack()) || near(toCome);
            if (fine && !check) {
                FrameCheckOptions options;
                options.readBack = true;
                options.secondsToReadBack = left;
                options.readBackEvery = readBackEvery(pace, kMomentReadBacksPerSecond);
                options.saveOnBeginnings = true;
                // The frame each kind first comes in.
                options.saved.reset();
                for (std::size_t k = 0; k < kBeginningKinds; ++k)
                    options.saved.set(k, toCome.test(k) && met.secondsReadBack[k] == 0);
                options.savedOnFirstSecond = true;
                check.emplace(world, pace.rate, options);
            } else if (!fine && check) {
                counts += check->counts();
                check.reset();
            }
            return fine ? pace : FramePace{};
        },
        [&] { return world.battleTime < end && kindsOf(stillToCome(moment, soFar())).any() && orderFault.empty(); },
        [&] {
            give(ordersOnEveryFrame);
            if (!check)
                return;
            give(ordersOnFineFrames);
            check->afterFrame();
        });
    return soFar();
}

class MomentOnFineFrames : public testing::TestWithParam<MomentAtPace> {};

// Each kind of the moment comes (in as many frames as its cue asks), every frame of the
// game second after each of those reads back, and the frame it first comes in is saved,
// taken and resumed into a World of its own that saves the same files.
TEST_P(MomentOnFineFrames, EveryFrameOfItsFirstSecondReadsBackAndItsFrameIsSavedAndResumed)
{
    const auto [moment, pace] = GetParam();
    MomentBattle battle(moment.battle);
    ASSERT_EQ(battle.fault, "");
    World& world = *battle.world;
    std::string orderFault;
    const FrameCheckCounts counts = playThroughMoment(world, moment, pace, orderFault);
    ASSERT_EQ(orderFault, "");
    for (const Cue& cue : moment.cues) {
        const auto k = static_cast<std::size_t>(cue.kind);
        EXPECT_GE(counts.secondsReadBack[k], cue.times)
            << beginningName(cue.kind) << ": " << counts.secondsReadBack[k] << " of " << cue.times << " came within "
            << moment.longestWait << " game seconds";
        EXPECT_GT(counts.beginningsSaved[k], 0) << beginningName(cue.kind) << ": not saved";
    }
    EXPECT_EQ(counts.framesRefused, 0);
    EXPECT_EQ(counts.savesRefused, 0);
    EXPECT_EQ(counts.resumesFailed, 0);
    for (const auto& [rule, seen] : counts.refusals)
        ADD_FAILURE() << seen.first << " x " << seen.second;
}

std::vector<MomentAtPace> everyMomentAtFinePaces()
{
    std::vector<MomentAtPace> cases;
    for (const Moment& moment : kMoments) {
        for (const FramePace pace : {kSlow16, kNormal7})
            cases.push_back({moment, pace});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Battles, MomentOnFineFrames, testing::ValuesIn(everyMomentAtFinePaces()),
                         [](const testing::TestParamInfo<MomentAtPace>& info) {
                             return std::string(info.param.moment.name) + "At" + paceName(info.param.pace);
                         });

}  // namespace
