// Fire missions in the battle frame: adjustment, fire for effect, volleys, minefields,
// stocks, response times, the computer's requests and the warnings they raise.
#include "firesupport/fire_mission.h"

#include "database/army.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/target_reference_point.h"
#include "firesupport/trp_coverage.h"
#include "menus/force_purchase.h"
#include "platform/clock.h"
#include "screen/map_ping.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit_battle.h"
#include "support/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A 20 x 20 battle with reference-point radii of 200 m (about 6.7 cells) and 300 m.
class FireMissions : public UnitBattle {
protected:
    FireMissions()
    {
        world.artilleryTRPRadius = 200.0f;
        world.artilleryAdjustRadius = 300.0f;
        world.artilleryAmmoA.fill(100);
        world.artilleryAmmoB.fill(100);
        world.freeTubesA = 0;
        world.freeTubesB = 8;
        now = world.lastFrameMs;
    }

    FireMission& addPlayerMission(int tubes, int volleys, int ammo, int mode, int column, int row)
    {
        world.fireMissions.push_back(
            std::make_unique<FireMission>(tubes, 1, SIDE_A, column, row, 5, 5, ammo, volleys, mode));
        FireMission& mission = *world.fireMissions.back();
        mission.state = FM_STATE_ADJUSTING;
        mission.adjustTimeLeft = 1.0f;
        return mission;
    }

    // One battle frame of the given length: the clock stands still while the frame runs.
    void frame(float seconds)
    {
        now += static_cast<std::uint64_t>(seconds * 1000.0f);
        platform::ScopedClockSource clock([&] { return now; });
        world.update();
    }

    // The texts of the message log, oldest first, without their clock stamps.
    std::vector<std::string> logged() const
    {
        std::vector<std::string> lines;
        for (const LogLine& line : world.longLog) {
            if (line.kind != 0)
                lines.push_back(line.text.substr(line.text.find("] ") + 2));
        }
        return lines;
    }

    std::uint64_t now = 0;
};

// A computer mission of 4 tubes x 3 volleys fires 4 rounds close together, waits 15 to
// 16.5 s, and so on; it ends, and gives its tubes back, only once the pause after its
// 12th round has run out.
TEST_F(FireMissions, VolleysFireTheirRoundsTogetherAndPauseBetween)
{
    world.computerOpponent = 1;
    world.requestAiFireMission(10, 10, ARTY_AMMO_HE, 3, 4, 2.0f, 3);
    ASSERT_EQ(world.aiFireMissions.size(), 1u);
    EXPECT_EQ(world.freeTubesB, 4);
    EXPECT_EQ(world.aiFireMissions.front()->state, FM_STATE_ADJUSTING);

    std::vector<float> roundTimes;
    float endTime = -1.0f;
    for (int k = 0; k < 800 && endTime < 0.0f; ++k) {
        const int before = world.artilleryAmmoB[ARTY_AMMO_HE];
        frame(0.1f);
        const float t = world.battleTime;
        for (int fired = before - world.artilleryAmmoB[ARTY_AMMO_HE]; fired > 0; --fired)
            roundTimes.push_back(t);
        if (world.aiFireMissions.empty())
            endTime = t;
    }
    ASSERT_EQ(roundTimes.size(), 12u);
    EXPECT_GE(roundTimes.front(), 2.0f + 1.0f - 0.01f);  // adjustment, then the fire order's delay
    EXPECT_LE(roundTimes.front(), 2.0f + 5.0f + 0.2f);
    for (int volley = 0; volley < 3; ++volley) {
        const auto first = roundTimes[static_cast<std::size_t>(volley * 4)];
        EXPECT_LE(roundTimes[static_cast<std::size_t>(volley * 4 + 3)] - first, 0.75f) << volley;
        if (volley > 0) {
            const float pause = first - roundTimes[static_cast<std::size_t>(volley * 4 - 1)];
            EXPECT_GE(pause, 14.8f) << volley;
            EXPECT_LE(pause, 16.7f) << volley;
        }
    }
    EXPECT_GE(endTime - roundTimes.back(), 14.8f);
    EXPECT_EQ(world.freeTubesB, 8);
    EXPECT_EQ(world.artilleryAmmoB[ARTY_AMMO_HE], 88);
    // The computer's missions post nothing; the lethal kind warned side A once.
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged().front().rfind("Incoming enemy artillery at", 0), 0u);
}

// The player's missions report as they go: a mission that fires when ready says first
// that it is firing, one at the player's command says it is ready and waits.
TEST_F(FireMissions, PlayerMissionsReportTheirStates)
{
    FireMission& whenReady = addPlayerMission(1, 1, ARTY_AMMO_SMOKE, FM_MODE_WHEN_READY, 5, 5);
    FireMission& atCommand = addPlayerMission(1, 1, ARTY_AMMO_HE, FM_MODE_AT_MY_COMMAND, 12, 12);
    atCommand.id = 2;
    frame(0.4f);
    frame(0.4f);
    frame(0.4f);
    EXPECT_EQ(whenReady.state, FM_STATE_FIRING);
    EXPECT_EQ(atCommand.state, FM_STATE_READY);
    EXPECT_EQ(logged(), (std::vector<std::string>{"FM 1 firing Smoke", "FM 2 ready to fire"}));
    ASSERT_GE(world.mapPings.size(), 2u);
    EXPECT_EQ(world.mapPings.back()->green, 255);
    EXPECT_EQ(world.mapPings.back()->red, 0);

    for (int k = 0; k < 100; ++k)
        frame(0.4f);
    EXPECT_EQ(atCommand.state, FM_STATE_READY);  // still waiting for the order
    EXPECT_EQ(whenReady.state, FM_STATE_READY);  // fired its one round and is ready again
    EXPECT_EQ(logged().back(), "FM 1 done");
    EXPECT_EQ(whenReady.roundsLeft, 1);
}

// A kind that runs out ends the mission even while it only waits, with "Out of ..." for
// side A and silently for side B; the tubes come back either way.
TEST_F(FireMissions, AMissionWhoseKindRunsOutEnds)
{
    FireMission& mission = addPlayerMission(3, 2, ARTY_AMMO_DPICM, FM_MODE_AT_MY_COMMAND, 5, 5);
    mission.state = FM_STATE_READY;
    world.requestAiFireMission(10, 10, ARTY_AMMO_HE, 1, 5, 30.0f, 1);
    world.artilleryAmmoA[ARTY_AMMO_DPICM] = 0;
    world.artilleryAmmoB[ARTY_AMMO_HE] = 0;
    frame(0.1f);
    EXPECT_TRUE(world.fireMissions.empty());
    EXPECT_TRUE(world.aiFireMissions.empty());
    EXPECT_EQ(world.freeTubesA, 3);
    EXPECT_EQ(world.freeTubesB, 8);
    EXPECT_EQ(logged(), (std::vector<std::string>{"Out of DPICM"}));
}

// 4 tubes x 12 volleys of mines near a mine point needing 40 rounds: the 41st round finds
// no point, "Minefield emplaced" is posted and the mission ends with 8 rounds unfired.
TEST_F(FireMissions, AMineMissionEndsWhenItsMinefieldIsComplete)
{
    world.trpsAltA.push_back(TargetReferencePoint{0, 8, 8, TRP_KIND_MINES, 40});
    FireMission& mission = addPlayerMission(4, 12, ARTY_AMMO_MINES, FM_MODE_WHEN_READY, 9, 8);
    mission.width = 1;  // every round lands on the map
    mission.length = 1;
    world.freeTubesA = 0;
    for (int k = 0; k < 2000 && !world.fireMissions.empty(); ++k)
        frame(0.4f);
    EXPECT_TRUE(world.fireMissions.empty());
    EXPECT_EQ(world.trpsAltA.front().roundsNeeded, 0);
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_MINES], 60);
    EXPECT_EQ(world.freeTubesA, 4);
    EXPECT_EQ(logged().back(), "Minefield emplaced");
}

// Rounds whose scatter takes them off the map are neither fired nor counted: a mission in
// the map's corner still fires all its rounds, every one onto the map.
TEST_F(FireMissions, RoundsScatteredOffTheMapAreNotFired)
{
    FireMission& mission = addPlayerMission(2, 3, ARTY_AMMO_HE, FM_MODE_WHEN_READY, 0, 0);
    mission.width = 4;
    mission.length = 4;
    int shells = 0;
    for (int k = 0; k < 400 && mission.state != FM_STATE_READY; ++k) {
        frame(0.2f);
        shells += static_cast<int>(world.artilleryShells.size());
        world.artilleryShells.clear();  // counted once, before any strikes
    }
    EXPECT_EQ(mission.state, FM_STATE_READY);
    EXPECT_EQ(shells, 6);
    EXPECT_EQ(world.artilleryAmmoA[ARTY_AMMO_HE], 94);
}

TEST_F(FireMissions, ResponseTimeFollowsReferencePointsAndTheLastTarget)
{
    const Army* army = armyNumbered(world, world.armyA);
    ASSERT_NE(army, nullptr);
    const float shortest = army->artyDelayMinAt(world.year, world.month);
    const float longest = army->artyDelayMaxAt(world.year, world.month);
    ASSERT_GT(longest, shortest);
    world.trpsA.push_back(TargetReferencePoint{0, 2, 2, TRP_KIND_FIRE, 0});
    world.trpsA.push_back(TargetReferencePoint{1, -1, -1, TRP_KIND_FIRE, 0});
    struct Case {
        const char* name;
        int previousX, previousY, x, y, ammo;
        float expected;
    };
    const Case cases[] = {
        {"on a reference point", -1, -1, 6, 2, ARTY_AMMO_HE, shortest},
        {"within the widened radius", -1, -1, 12, 2, ARTY_AMMO_HE, shortest + longest * 0.5f},
        {"a shift of the last target", 19, 10, 19, 19, ARTY_AMMO_HE, longest * 0.5f},
        {"a shift on a point stays short", 5, 5, 3, 3, ARTY_AMMO_HE, shortest},
        {"far from everything", 0, 19, 19, 19, ARTY_AMMO_HE, longest},
        {"mines use the mine points", -1, -1, 3, 2, ARTY_AMMO_MINES, longest},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(fireMissionResponseTime(world, c.previousX, c.previousY, c.x, c.y, c.ammo, true), c.expected)
            << c.name;
    }
    world.mode = GAMEMODE_DEPLOYMENT;
    EXPECT_EQ(fireMissionResponseTime(world, -1, -1, 19, 19, ARTY_AMMO_HE, true), 0.0f);
}

TEST_F(FireMissions, NearestReferencePointSkipsSpentMinePoints)
{
    world.trpsAltA = {TargetReferencePoint{0, 10, 10, TRP_KIND_MINES, 0}, TargetReferencePoint{1, 12, 10, TRP_KIND_MINES, 5},
                      TargetReferencePoint{2, 8, 10, TRP_KIND_MINES, 40}};
    EXPECT_EQ(nearestTrp(world, ARTY_AMMO_MINES, 10, 10, true, false), &world.trpsAltA[1]);  // equal: the earlier
    EXPECT_EQ(nearestTrp(world, ARTY_AMMO_MINES, 19, 19, true, false), nullptr);
    EXPECT_EQ(nearestTrp(world, ARTY_AMMO_HE, 10, 10, true, true), nullptr);  // fire points only
    EXPECT_EQ(trpCoverageAt(world, ARTY_AMMO_MINES, 19, 10, true), 2);
    EXPECT_EQ(trpCoverageAt(world, ARTY_AMMO_MINES, 10, 10, false), 0);  // side B's lists
}

// The computer's target moves so that its pattern stays on the map, and it takes no more
// tubes than are free.
TEST_F(FireMissions, ComputerRequestsFitTheMapAndTheFreeTubes)
{
    world.playerStartEdge = 2;
    struct Case {
        int x, y, pattern, tubes;
        int targetX, targetY, width, length, taken;
    };
    const Case cases[] = {
        {0, 0, 1, 3, 4, 4, 5, 5, 3},
        {19, 19, 2, 10, 10, 17, 10, 3, 5},
        {10, 10, 3, 2, 10, 10, 3, 3, 2},
    };
    for (const Case& c : cases) {
        world.aiFireMissions.clear();
        world.freeTubesB = 5;
        world.requestAiFireMission(c.x, c.y, ARTY_AMMO_HE, 2, c.tubes, 1.0f, c.pattern);
        ASSERT_EQ(world.aiFireMissions.size(), 1u);
        const FireMission& mission = *world.aiFireMissions.front();
        EXPECT_EQ(mission.targetX, c.targetX);
        EXPECT_EQ(mission.targetY, c.targetY);
        EXPECT_EQ(mission.width, c.width);
        EXPECT_EQ(mission.length, c.length);
        EXPECT_EQ(mission.tubes, c.taken);
        EXPECT_EQ(mission.roundsLeft, 2 * c.taken);
        EXPECT_EQ(world.freeTubesB, 5 - c.taken);
    }
    // Illumination waits for half the victory pools spread over the rounds left.
    world.victoryPoolA = 300.0f;
    world.victoryPoolB = 500.0f;
    world.artilleryAmmoB[ARTY_AMMO_ILLUMINATION] = 8;
    world.requestAiFireMission(10, 10, ARTY_AMMO_ILLUMINATION, 1, 1, 1.0f, 1);
    EXPECT_FLOAT_EQ(world.aiIlluminationInterval, 50.0f);

    world.aiFireMissions.clear();
    world.freeTubesB = 0;
    world.requestAiFireMission(10, 10, ARTY_AMMO_HE, 2, 2, 1.0f, 1);
    world.freeTubesB = 4;
    world.artilleryAmmoB[ARTY_AMMO_SMOKE] = 0;
    world.requestAiFireMission(10, 10, ARTY_AMMO_SMOKE, 2, 2, 1.0f, 1);
    EXPECT_TRUE(world.aiFireMissions.empty());
}

// Only high explosive, DPICM and chemical fire of the computer warns side A; the warning
// lies within 4 cells of the target and comes 30 s after the first round.
TEST_F(FireMissions, OnlyLethalComputerFireIsAnnounced)
{
    for (const int ammo : {ARTY_AMMO_SMOKE, ARTY_AMMO_ILLUMINATION, ARTY_AMMO_MINES, ARTY_AMMO_HE, ARTY_AMMO_DPICM,
                           ARTY_AMMO_CHEMICAL}) {
        world.artilleryWarnings.clear();
        FireMission mission(2, 1, SIDE_B, 10, 10, 5, 5, ammo, 1, FM_MODE_WHEN_READY);
        mission.fireForEffect(world);
        const bool lethal = ammo == ARTY_AMMO_HE || ammo == ARTY_AMMO_DPICM || ammo == ARTY_AMMO_CHEMICAL;
        ASSERT_EQ(world.artilleryWarnings.size(), lethal ? 1u : 0u) << ammo;
        if (!lethal)
            continue;
        const ArtilleryWarning& warning = *world.artilleryWarnings.front();
        EXPECT_LE(std::abs(warning.cellX - 10), 4);
        EXPECT_LE(std::abs(warning.cellY - 10), 4);
        EXPECT_FLOAT_EQ(warning.delay, mission.preFireDelay + 30.0f);
    }
}

// A warning whose delay comes out at exactly 0 still posts its message; it then blinks 20
// times over 10 s of real time and ends.
TEST_F(FireMissions, AWarningPostsThenBlinksTwentyTimes)
{
    world.spawnArtilleryWarning(3, 4, 0.5f);
    ArtilleryWarning& warning = *world.artilleryWarnings.front();
    EXPECT_TRUE(warning.update(0.25f, 0.25f, world));
    EXPECT_TRUE(logged().empty());
    EXPECT_TRUE(warning.update(0.25f, 0.25f, world));  // 0.5 - 0.25 - 0.25 is exactly 0
    EXPECT_EQ(logged(), (std::vector<std::string>{"Incoming enemy artillery at 3, 4"}));
    EXPECT_EQ(world.longLog[0].x, 3);
    EXPECT_EQ(warning.visible, 1);
    int frames = 0;
    while (warning.update(0.25f, 1.0f, world))
        ++frames;
    EXPECT_EQ(frames, 38);  // the 20th change from shown to hidden ends it
    EXPECT_EQ(warning.blinksLeft, 0);
    EXPECT_EQ(logged().size(), 1u);
}

}  // namespace
