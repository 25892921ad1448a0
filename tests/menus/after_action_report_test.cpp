// Tests of the end of a battle: the decision by objectives, the report's figures and buttons, and the replay.
#include "firesupport/aircraft.h"
#include "menus/lighting_history.h"
#include "menus/menu_summary.h"
#include "menus/replay_recorder.h"
#include "platform/clock.h"
#include "platform/display_fixtures.h"
#include "platform/push_button.h"
#include "screen/gui_helpers.h"
#include "shell/game_modes.h"
#include "simulation/battle_result.h"
#include "simulation/combat_battle.h"
#include "simulation/objective.h"
#include "terrain/daylight.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A battle screen with its buttons and sprites, its clock moved by the test.
class BattleEnd : public CombatBattle {
protected:
    BattleEnd()
    {
        world.buildGuiButtons();
        world.loadBattleSprites();
    }

    // One frame of the battle loop, the clock moving on by the milliseconds.
    void frame(std::uint64_t milliseconds)
    {
        clockMs += milliseconds;
        world.runBattleFrame();
    }

    MenuSummary& report() { return *world.menuSummary; }

    std::uint64_t clockMs = 1000;
    platform::ScopedClockSource clock{[this] { return clockMs; }};
};

// Side A takes both of side B's objectives against an advance; side B's pool drains away
// and, 5 game seconds after the decision, the report takes the screen.
TEST_F(BattleEnd, HoldingEveryObjectiveWinsTheBattleAndTheReportFollows)
{
    world.mission = MISSION_ADVANCE;
    world.victoryStartA = 20.0f;
    world.addObjectiveAt(4, 4, SIDE_B, 1, "HILL 1");
    world.addObjectiveAt(15, 15, SIDE_B, 2, "OBJ 1");
    world.objectiveCount = 2;
    world.nextObjectiveCheck = 1;
    addCombatUnit(kTank, SIDE_A, 5, 4);
    addCombatUnit(kTank, SIDE_A, 15, 13);
    world.initVictoryPools();
    world.lastFrameMs = clockMs;

    float decidedAt = -1.0f;
    for (int k = 0; k < 200 && world.mode == GAMEMODE_BATTLE; ++k) {
        frame(250);
        if (decidedAt < 0.0f && world.battleResult != 0)
            decidedAt = world.battleTime;
    }
    ASSERT_EQ(world.mode, GAMEMODE_SUMMARY);
    EXPECT_EQ(world.battleResult, RESULT_TOTAL_VICTORY);
    // Twenty frames of a quarter second count the 5 s down to exactly 0.
    EXPECT_FLOAT_EQ(world.battleTime - decidedAt, 5.0f);
    EXPECT_NEAR(decidedAt, 10.5f, 0.3f);  // side B's 10 points at one a second, once both are held
    for (const auto& objective : world.objectives)
        EXPECT_EQ(objective->owner, SIDE_A);
    const std::vector<std::string> log = messages();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "Our forces occupied HILL 1!");
    EXPECT_EQ(log[1], "Our forces occupied OBJ 1!");
    EXPECT_EQ(log.back(), "------------ TOTAL VICTORY ------------");

    // The report is shown with the side panel of the finished battle.
    EXPECT_TRUE(report().shown);
    EXPECT_EQ(report().resultText, "TOTAL VICTORY");
    EXPECT_EQ(report().figures.deployedA[SUMMARY_VEHICLES], 2);
    EXPECT_EQ(report().figures.survivorsA[SUMMARY_VEHICLES], 2);
    for (platform::PushButton* shown : {world.exitButton, world.aarButton, world.orderOfBattleButton,
                                        world.zoomInButton, world.zoomOutButton, report().viewReplayButton})
        EXPECT_TRUE(isShown(shown)) << shown->getText();
    for (platform::PushButton* hidden : {world.slowButton, world.fastButton, world.drawButton, world.losButton,
                                         world.helpButton, report().playButton})
        EXPECT_FALSE(isShown(hidden)) << hidden->getText();
    EXPECT_TRUE(world.aarButton->isPushed());
    EXPECT_EQ(world.statusLine, "");

    // The report's frames keep the battle still: nothing is examined or recorded.
    const float time = world.battleTime;
    const std::size_t snapshots = world.lightingHistory.size();
    frame(250);
    EXPECT_EQ(world.battleTime, time);
    EXPECT_EQ(world.lightingHistory.size(), snapshots);

    // "AAR" puts the report away and brings it back.
    world.aarButton->setPushed(false);
    world.onAarButton();
    EXPECT_FALSE(report().shown);
    EXPECT_FALSE(isShown(report().viewReplayButton));
    world.aarButton->setPushed(true);
    world.onAarButton();
    EXPECT_TRUE(report().shown);
    EXPECT_TRUE(world.aarButton->isPushed());
    EXPECT_EQ(world.notice, "AFTER ACTION REPORT");
    // Any other panel closes it.
    world.closeAllTools();
    EXPECT_FALSE(report().shown);
}

// "Draw" ends a battle that is still undecided, and the report follows as for any result.
TEST_F(BattleEnd, ADrawEndsTheBattleAfterTheSameCountdown)
{
    world.victoryStartA = 500.0f;
    world.initVictoryPools();
    world.lastFrameMs = clockMs;
    frame(250);
    world.drawButton->setPushed(true);
    world.onDrawButton();
    world.onDrawConfirm();
    EXPECT_EQ(world.battleResult, RESULT_DRAW);
    int frames = 0;
    while (world.mode == GAMEMODE_BATTLE && frames < 100) {
        frame(100);  // 0.1 game seconds
        ++frames;
    }
    EXPECT_GE(frames, 50);  // 5 game seconds, give or take the rounding of the steps
    EXPECT_LE(frames, 51);
    EXPECT_EQ(report().resultText, "DRAW");
    // A draw asked for once the battle is decided changes nothing.
    world.onDrawConfirm();
    EXPECT_EQ(world.battleResult, RESULT_DRAW);
}

// Everything is revealed and counted by side and kind: teams in men, the rest in units; a
// routed unit is routed and still there, never lost.
TEST_F(BattleEnd, TheReportCountsBothForcesByKind)
{
    Unit& team = addCombatUnit(kRifleSquad, SIDE_A, 2, 2);
    team.menStart = 5;
    team.men = 3;
    team.moraleState = MORALE_ROUTED;
    team.operational = 0;
    Unit& wreck = addCombatUnit(kTank, SIDE_A, 4, 2);
    wreck.operational = 0;
    wreck.side = SIDE_NONE;
    Unit& abandoned = addCombatUnit(kTank, SIDE_A, 6, 2);
    abandoned.moraleState = MORALE_ROUTED;
    abandoned.operational = 0;
    addCombatUnit(kMortarCarrier, SIDE_A, 8, 2);  // a mortar before a vehicle
    Unit& gun = addCombatUnit(kFieldGun, SIDE_B, 10, 12);
    Unit& pillbox = addCombatUnit(kPillbox, SIDE_B, 12, 12);
    pillbox.operational = 0;
    Unit& enemy = addCombatUnit(kTank, SIDE_B, 14, 12);
    enemy.visibleToSideA = 0;
    enemy.identifiedBySideA = 0;
    enemy.targetUnit = &team;
    world.spawnAircraft(0, SIDE_B, nullptr);
    world.spawnAircraft(0, SIDE_B, nullptr);
    world.aircraft.back()->inPlay = false;
    world.aircraft.back()->crashed = 1;
    world.battleResult = RESULT_MAJOR_DEFEAT;

    world.endBattle();
    const BattleFigures& f = report().figures;
    EXPECT_EQ(f.deployedA, (SummaryColumn{5, 2, 0, 1, 0, 0}));
    EXPECT_EQ(f.survivorsA, (SummaryColumn{3, 1, 0, 1, 0, 0}));
    EXPECT_EQ(f.routedA, (SummaryColumn{3, 1, 0, 0, 0, 0}));
    EXPECT_EQ(f.deployedB, (SummaryColumn{0, 1, 1, 0, 1, 2}));
    EXPECT_EQ(f.survivorsB, (SummaryColumn{0, 1, 1, 0, 0, 1}));
    EXPECT_EQ(f.routedB, (SummaryColumn{}));
    EXPECT_EQ(report().resultText, "MAJOR DEFEAT");
    EXPECT_EQ(enemy.visibleToSideA, 1);
    EXPECT_EQ(enemy.identifiedBySideA, 2);
    EXPECT_EQ(gun.identifiedBySideA, 2);
    EXPECT_EQ(wreck.visibleToSideB, 1);  // wrecks are shown too
    EXPECT_EQ(enemy.targetUnit, nullptr);
    EXPECT_EQ(world.timeScale, 1.0f);
}

// ---- Replay -------------------------------------------------------------------------

class Replay : public BattleEnd {
protected:
    // Every frame of a running battle counts the snapshot timer down.
    void runFor(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.01f; t += 0.25f)
            frame(250);
    }

    // The viewer at ">" from the first snapshot.
    void viewReplay()
    {
        report().show();
        report().viewReplayButton->setPushed(true);
        report().onViewReplay();
    }

    platform::Pixel at(int x, int y) const { return world.gc.readPixel(x, y); }
};

// Snapshots are taken on the first running frame and every 10 game seconds after; played
// back, each shows the units where they stood, in their side's colour while in action and
// grey after.
TEST_F(Replay, TheViewerShowsTheRecordedPositionsAtEachSnapshot)
{
    world.victoryStartA = 1000.0f;
    world.initVictoryPools();
    Unit& tank = addCombatUnit(kTank, SIDE_A, 2, 3);
    world.lastFrameMs = clockMs;
    frame(250);  // snapshot 0
    world.placeUnitOnCell(tank, 8, 3);
    runFor(10.0f);  // snapshot 1
    world.placeUnitOnCell(tank, 8, 9);
    tank.operational = 0;
    runFor(10.0f);  // snapshot 2
    ASSERT_EQ(tank.replayTrack.size(), 3u);
    ASSERT_EQ(world.lightingHistory.size(), 3u);
    EXPECT_FLOAT_EQ(lightingSnapshotAt(world, 1).battleTime - lightingSnapshotAt(world, 0).battleTime, 10.0f);
    EXPECT_EQ(lightingSnapshotAt(world, 3).battleTime, 0.0f);  // past the end

    viewReplay();
    EXPECT_EQ(report().replayLength(), 3);
    EXPECT_TRUE(isShown(report().playButton));
    EXPECT_TRUE(report().playButton->isPushed());
    struct Expected {
        int column, row;
        platform::Colorf colour;
    };
    const Expected expected[] = {
        {2, 3, {0.0f, 0.56f, 0.88f, 1.0f}},
        {8, 3, {0.0f, 0.56f, 0.88f, 1.0f}},
        {8, 9, {0.6f, 0.6f, 0.6f, 1.0f}},
    };
    constexpr float kCell = 20.0f;
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(report().replayStep, step);
        world.gc.clear({0.0f, 0.0f, 0.0f, 1.0f});
        world.drawReplayFrame(report().replayStep, 0.0f, 0.0f, kCell);
        const Expected& e = expected[step];
        const platform::Colorf& c = e.colour;
        EXPECT_TRUE(pixelNear(at(static_cast<int>((static_cast<float>(e.column) + 0.5f) * kCell),
                                 static_cast<int>((static_cast<float>(e.row) + 0.5f) * kCell)),
                              static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255), 3));
        if (step > 0) {
            EXPECT_TRUE(pixelNear(at(static_cast<int>(2.5f * kCell), static_cast<int>(3.5f * kCell)), 0, 0, 0));
        }
        world.dtReal = 0.25f;
        world.menuSummary->updateReplay(0.25f);
    }
    // It stops on the last snapshot with "||" pushed.
    EXPECT_EQ(report().replayStep, 2);
    EXPECT_TRUE(report().pauseButton->isPushed());
    EXPECT_FALSE(report().playButton->isPushed());
    EXPECT_EQ(report().stepInterval, 0.0f);
}

// The objectives' owners are played back as they were; what side A never saw is not shown.
TEST_F(Replay, ObjectivesShowTheirOwnerOfEachSnapshot)
{
    world.addObjectiveAt(10, 10, SIDE_B, 1, "OBJ 1");
    Unit& unseen = addCombatUnit(kTank, SIDE_B, 16, 16);
    unseen.visibleToSideA = 0;
    recordReplaySnapshot(world, 0.0f);
    world.objectives[0]->owner = SIDE_A;
    world.objectives[0]->changedHands = 1;
    world.replayTimer = 0.0f;
    recordReplaySnapshot(world, 0.0f);
    ASSERT_EQ(world.objectives[0]->ownerHistory.size(), 2u);
    constexpr float kCell = 10.0f;
    // The left edge of the square, 3 cells left of the objective's cell.
    const int edgeX = 70;
    const int edgeY = 105;
    world.gc.clear({0.0f, 0.0f, 0.0f, 1.0f});
    world.drawReplayFrame(0, 0.0f, 0.0f, kCell);
    EXPECT_TRUE(pixelNear(at(edgeX, edgeY), 255, 0, 0));
    EXPECT_TRUE(pixelNear(at(165, 165), 0, 0, 0));
    world.gc.clear({0.0f, 0.0f, 0.0f, 1.0f});
    world.drawReplayFrame(1, 0.0f, 0.0f, kCell);
    EXPECT_TRUE(pixelNear(at(edgeX, edgeY), 0, 255, 0));
    world.gc.clear({0.0f, 0.0f, 0.0f, 1.0f});
    world.drawReplayFrame(2, 0.0f, 0.0f, kCell);
    EXPECT_TRUE(pixelNear(at(edgeX, edgeY), 0, 0, 0));
}

// The light of each snapshot: reddened at dawn and dusk, bluer by night.
TEST_F(Replay, TheLightOfASnapshotFollowsTheDayPhase)
{
    struct Case {
        int phase;
        float red, green, blue;
    };
    const Case cases[] = {
        {DAYPHASE_DAY, 0.8f, 0.8f, 0.8f},
        {DAYPHASE_DAWN, 0.88f, 0.8f, 0.8f},
        {DAYPHASE_DUSK, 0.88f, 0.8f, 0.8f},
        {DAYPHASE_NIGHT, 0.8f, 0.8f, 0.96f},
    };
    world.ambientLight = 0.8f;
    for (const Case& c : cases) {
        world.dayPhase = c.phase;
        world.replayTimer = 0.0f;
        recordReplaySnapshot(world, 0.1f);
        const LightingSnapshot& light = world.lightingHistory.back();
        EXPECT_FLOAT_EQ(light.red, c.red);
        EXPECT_FLOAT_EQ(light.green, c.green);
        EXPECT_FLOAT_EQ(light.blue, c.blue);
        EXPECT_FLOAT_EQ(world.replayTimer, 10.0f);
    }
    world.ambientLight = 0.95f;
    world.dayPhase = DAYPHASE_NIGHT;
    world.replayTimer = 0.0f;
    recordReplaySnapshot(world, 0.1f);
    EXPECT_FLOAT_EQ(world.lightingHistory.back().blue, 1.0f);
    // Between snapshots nothing is taken.
    recordReplaySnapshot(world, 9.0f);
    EXPECT_EQ(world.lightingHistory.size(), 5u);
}

// The tape-recorder buttons: one of them pushed at a time; back stops on the first
// snapshot with every button released; a single snapshot stops at once with "||".
TEST_F(Replay, ThePlaybackButtonsStepForwardAndBack)
{
    Unit& tank = addCombatUnit(kTank, SIDE_A, 2, 3);
    for (int k = 0; k < 5; ++k)
        tank.addReplaySample(2 + k, 3, 1, 1);
    viewReplay();
    report().onFastest();
    EXPECT_EQ(report().stepInterval, 0.015625f);
    EXPECT_TRUE(report().fastestButton->isPushed());
    EXPECT_FALSE(report().playButton->isPushed());
    report().onFast();
    EXPECT_EQ(report().stepInterval, 0.0625f);
    report().stepTimer = 0.0f;
    report().updateReplay(0.01f);
    report().updateReplay(0.0625f);
    EXPECT_EQ(report().replayStep, 2);

    report().onRewind();
    report().stepTimer = 0.0f;
    EXPECT_TRUE(report().rewindButton->isPushed());
    EXPECT_FALSE(report().fastButton->isPushed());
    for (int k = 0; k < 4; ++k)
        report().updateReplay(0.015625f);
    EXPECT_EQ(report().replayStep, 0);
    EXPECT_EQ(report().stepInterval, 0.0f);
    for (platform::PushButton* button : {report().playButton, report().fastButton, report().fastestButton,
                                         report().rewindButton, report().pauseButton})
        EXPECT_FALSE(button->isPushed()) << button->getText();

    report().onPlay();
    report().updateReplay(0.25f);
    report().onPause();
    report().updateReplay(0.25f);
    EXPECT_EQ(report().replayStep, 1);
    EXPECT_TRUE(report().pauseButton->isPushed());
    report().onRestart();
    EXPECT_EQ(report().replayStep, 0);
    EXPECT_FALSE(report().pauseButton->isPushed());

    // Releasing "View Replay" hides the playback buttons; the table returns.
    report().viewReplayButton->setPushed(false);
    report().onViewReplay();
    EXPECT_FALSE(isShown(report().playButton));
    EXPECT_FALSE(report().viewingReplay());

    tank.replayTrack.resize(1);
    viewReplay();
    report().updateReplay(0.25f);
    EXPECT_EQ(report().replayStep, 0);
    EXPECT_TRUE(report().pauseButton->isPushed());
}

// A battle without unit 1 takes its length from aircraft 1; with neither it has no replay,
// and the report offers none.
TEST_F(Replay, TheReplayLengthComesFromUnitOneElseAircraftOne)
{
    report().show();
    EXPECT_EQ(report().replayLength(), 0);
    EXPECT_FALSE(isShown(report().viewReplayButton));
    // Should the button be reached anyway, the first step goes back to the start.
    viewReplay();
    report().updateReplay(0.25f);
    EXPECT_EQ(report().replayStep, 0);
    EXPECT_EQ(report().stepInterval, 0.0f);
    EXPECT_FALSE(report().playButton->isPushed());

    world.spawnAircraft(0, SIDE_B, nullptr);
    world.aircraft.back()->onMission = true;
    world.aircraft.back()->cellX = 4;
    world.aircraft.back()->cellY = 5;
    world.aircraft.back()->seenBySideA = true;
    recordReplaySnapshot(world, 0.0f);
    world.aircraft.back()->cellX = -1;  // gone off the map
    world.replayTimer = 0.0f;
    recordReplaySnapshot(world, 0.0f);
    EXPECT_EQ(report().replayLength(), 2);
    const ReplaySample first = world.aircraft.back()->replaySample(0);
    EXPECT_EQ((std::vector<int>{first.column, first.row, first.seen, first.operational}), (std::vector<int>{4, 5, 1, 1}));
    const ReplaySample second = world.aircraft.back()->replaySample(1);
    EXPECT_EQ((std::vector<int>{second.column, second.row}), (std::vector<int>{0, 0}));
    EXPECT_EQ(world.aircraft.back()->replaySample(2).operational, 0);
    report().show();
    EXPECT_TRUE(isShown(report().viewReplayButton));
}

}  // namespace
