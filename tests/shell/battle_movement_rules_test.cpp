// Generated battles the computer attacks in, with the player's stop orders every 20 s, checked after every frame against the rules of movement.
#include "generated_battle.h"
#include "large_battle.h"

#include "formations/formation.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "shell/game_modes.h"
#include "shell/movement_frame_check.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <ostream>

namespace {

constexpr unsigned kSeed = 1;
constexpr std::uint64_t kFrameMs = 50;  // a 20 fps frame; the battle runs at Fast
constexpr float kPlaySeconds = 600.0f;
// The player's stop order every 20 game seconds, set between side A's orders of every
// minute so that each advance runs a while before it is stopped.
constexpr float kFirstStop = 10.0f;
constexpr float kStopEvery = 20.0f;
constexpr int kEpisodesShown = 8;

struct AttackedBattle {
    const char* name;
    GeneratorChoices choices;
    bool sideAAdvances;  // side A's orders send it forward (a defender holds its objectives)
};

void PrintTo(const AttackedBattle& battle, std::ostream* out) { *out << battle.name; }

// Battles in which the computer attacks, on a medium map: side A defends, or both sides
// advance on each other.
const AttackedBattle kBattles[] = {
    {"defend", {MISSION_DEFEND, EDGE_WEST, 256, 256, 0, 0, 0, 0}, false},
    {"meeting", {MISSION_MEETING, EDGE_NORTH, 256, 256, 0, 0, 0, 0}, true},
};

bool isTakenThroughItsFormation(const Unit& unit)
{
    return unit.followsFormation && unit.formation && unit.formation->side == SIDE_A &&
           unit.formation->memberCount > 0;
}

// The player's stop, as a band over the whole map takes side A (each formation, and each
// unit that does not follow one) and Backspace halts the selection; the selection is let
// go again.
void stopSideA(World& world)
{
    for (const auto& formation : world.formations) {
        if (formation->side == SIDE_A && formation->memberCount > 0)
            formation->select(world);
    }
    for (const auto& unit : world.units) {
        if (unit->side == SIDE_A && !isTakenThroughItsFormation(*unit))
            unit->setSelected(world);
    }
    platform::InputEvent backspace;
    backspace.id = platform::KEY_BACKSPACE;
    world.onKeyDown(backspace);
    world.onKeyUp(backspace);
    world.deselectAll();
}

int movingUnits(const World& world, int side)
{
    int moving = 0;
    for (const auto& unit : world.units)
        moving += unit->side == side && unit->moving && unit->moraleState == MORALE_STEADY ? 1 : 0;
    return moving;
}

// Steady units of the side driving on to another cell: a halted one drives at most back
// into the cell it holds.
int unitsOnTheirWay(const World& world, int side)
{
    int onTheirWay = 0;
    for (const auto& unit : world.units) {
        const bool toAnotherCell = unit->pathCellX != unit->cellX || unit->pathCellY != unit->cellY;
        onTheirWay += unit->side == side && unit->moraleState == MORALE_STEADY && toAnotherCell ? 1 : 0;
    }
    return onTheirWay;
}

// Each battle in a World on a scripted clock of its own from its start-up on, so that it
// plays the same on every run and whatever ran before it.
class BattleMovementRules : public ::testing::TestWithParam<AttackedBattle> {
protected:
    std::uint64_t clockMs_ = scriptedClockStartMs(kSeed);
    platform::ScopedClockSource clock_{[this] { return clockMs_; }};
    SampleBattle sample_{kSeed};
    World& world_ = sample_.world;
};

TEST_P(BattleMovementRules, HoldInEveryFrameWithThePlayersStopOrders)
{
    world_.enterFrontEnd();
    ASSERT_EQ(setUpGeneratedBattle(world_, GetParam().choices), "");
    runAtFastTime(world_);
    const float end = world_.battleTime + kPlaySeconds;
    SideAOrders orders;
    float nextStop = world_.battleTime + kFirstStop;
    MovementFrameCheck check;
    int haltedByStops = 0;
    int framesSideBMoved = 0;
    while (world_.mode == GAMEMODE_BATTLE && world_.battleTime < end) {
        orders.giveWhenDue(world_);
        const bool stopDue = world_.battleTime >= nextStop;
        if (stopDue) {
            haltedByStops += movingUnits(world_, SIDE_A);
            stopSideA(world_);
            EXPECT_EQ(unitsOnTheirWay(world_, SIDE_A), 0) << "at " << world_.battleTime << " s";
            nextStop += kStopEvery;
        }
        check.beforeFrame(world_, stopDue);
        runScriptedFrame(world_, clockMs_, kFrameMs);
        check.afterFrame(world_);
        framesSideBMoved += movingUnits(world_, SIDE_B) > 0 ? 1 : 0;
    }
    std::cout << check.report() << "the player's stop orders halted " << haltedByStops << " moving units\n";

    // The battle is the one meant: it ran its minutes, the computer moved, side A's
    // advances were stopped and the searches were counted.
    EXPECT_GE(world_.battleTime, end);
    EXPECT_GT(framesSideBMoved, check.frames() / 2);
    if (GetParam().sideAAdvances) {
        EXPECT_GT(haltedByStops, 0);
    }
    EXPECT_GT(check.searches(), 0);
    for (int rule = 0; rule < MovementFrameCheck::RULE_COUNT; ++rule) {
        const auto r = static_cast<MovementFrameCheck::Rule>(rule);
        EXPECT_EQ(check.breaches(r), 0) << check.episodesOf(r, kEpisodesShown);
    }
}

INSTANTIATE_TEST_SUITE_P(ComputerAttacks, BattleMovementRules, ::testing::ValuesIn(kBattles),
                         [](const ::testing::TestParamInfo<AttackedBattle>& info) { return info.param.name; });

}  // namespace
