// The computer opponent over a whole battle on a sample map.

#include "formations/formation.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "simulation/objective.h"
#include "simulation/unit.h"
#include "menus/default_scenario.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

int roundsLeft(const World& world, int side)
{
    int rounds = 0;
    for (const auto& unit : world.units) {
        if (unit->side != side && unit->side != side + 1)
            continue;
        for (const auto& slot : unit->ammoCount)
            for (const int count : slot)
                rounds += count;
    }
    return rounds;
}

TEST(ComputerBattleProbe, Probe)
{
    for (int mission : {MISSION_MEETING, MISSION_DEFEND, MISSION_ADVANCE}) {
        SampleBattle battle;
        World& world = battle.world;
        platform::srand(7);
        world.mapWidth = 192;
        world.mapHeight = 96;
        ASSERT_EQ(prepareDefaultScenario(world), "");
        world.mission = mission;
        world.mode = GAMEMODE_DEPLOYMENT;
        ASSERT_TRUE(world.setUpBattle());
        std::printf("mission %d: %d units, %d formations, objectives:", mission, (int)world.units.size(),
                    (int)world.formations.size());
        for (const auto& o : world.objectives)
            std::printf(" (%d,%d owner %d)", o->cellX, o->cellY, o->owner);
        std::printf("\nzoneA %d %d %d %d zoneB %d %d %d %d\n", world.zoneA[0], world.zoneA[1], world.zoneA[2],
                    world.zoneA[3], world.zoneB[0], world.zoneB[1], world.zoneB[2], world.zoneB[3]);
        for (int p = 0; p < 10; ++p) {
            const auto& plan = world.aiPlans[p];
            std::printf("plan %d active %d obj %d last %d entry %d start (%d,%d) end (%d,%d)\n", p, plan.active,
                        plan.objectiveNumber, plan.lastPointIndex, plan.entryIndex, plan.route[0].x, plan.route[0].y,
                        plan.route[plan.lastPointIndex].x, plan.route[plan.lastPointIndex].y);
        }
        std::vector<std::pair<int, int>> start;
        for (const auto& f : world.formations) {
            start.emplace_back(f->cellX, f->cellY);
            std::printf("  f side %d id %d type %d plan %d at (%d,%d) wp %d\n", f->side, f->id, f->groupType,
                        f->aiPlanIndex, f->cellX, f->cellY, f->waypoints[0].type);
        }
        const int roundsA = roundsLeft(world, SIDE_A);
        const int roundsB = roundsLeft(world, SIDE_B);
        world.mode = GAMEMODE_BATTLE;
        world.slowTickId = 1;
        world.placeVehiclesInDefilade();
        // Side A heads for the objectives as a player would send it.
        for (const auto& f : world.formations) {
            if (f->side != SIDE_A)
                continue;
            const Objective* o = world.objectives.front().get();
            world.issueMoveOrder(nullptr, f.get(), ORDER_CONTACT, o->cellX, o->cellY, 0.0f);
        }
        std::uint64_t now = world.lastFrameMs;
        platform::ScopedClockSource clock([&] { return now += 400; });
        world.timeScale = 1.0f;
        int frames = 0;
        while (world.battleTime < 600.0f && frames < 5000) {
            world.update();
            ++frames;
            if (mission == MISSION_MEETING && frames % 100 == 0) {
                std::printf("t %.0f:", world.battleTime);
                for (int p = 0; p < 10; ++p)
                    if (world.aiPlans[p].active) std::printf(" plan %d allIdle %d last %d;", p, world.aiPlans[p].allIdle, world.aiPlans[p].lastPointIndex);
                std::printf("\n");
                for (const auto& f : world.formations) {
                    if (f->side != SIDE_B) continue;
                    const auto& pp = world.aiFormationPlanPoint[f->id];
                    std::printf("   B%d type %d plan %d p %d at (%d,%d) idle %d wp %d (%d,%d) %.0f moving %d asm %d pend %d\n", f->id, f->groupType, pp[0], pp[1], f->cellX, f->cellY, f->isIdle(), f->waypoints[0].type, f->waypoints[0].x, f->waypoints[0].y, f->waypoints[0].delay, f->moving, f->assembling, f->startPending);
                }
            }
            if (frames == -5) {
                const Formation& f = *world.formations[2];
                const Unit* m = f.members[0];
                std::printf("frame %d dt %.3f: f wp %d (%d,%d) delay %.1f moving %d assembling %d pending %d; m cell (%d,%d) path (%d,%d) dest (%d,%d) wp %d speed %.2f op %d side %d maxspeed %.2f\n",
                            frames, world.dtGame, f.waypoints[0].type, f.waypoints[0].x, f.waypoints[0].y, f.waypoints[0].delay, f.moving,
                            f.assembling, f.startPending, m->cellX, m->cellY, m->pathCellX, m->pathCellY, m->destX, m->destY,
                            m->waypoints[0].type, m->speed, m->operational, m->side, m->effectiveMaxSpeed());
                for (const Unit* u : f.members) {
                    if (!u) break;
                    std::printf("   member id %d side %d follows %d cell (%d,%d) path (%d,%d) dest (%d,%d) wp %d (%d,%d) moving %d speed %.2f retry %.1f fails %d\n", u->id, u->side, u->followsFormation, u->cellX, u->cellY, u->pathCellX, u->pathCellY, u->destX, u->destY, u->waypoints[0].type, u->waypoints[0].x, u->waypoints[0].y, u->moving, u->speed, u->pathRetryTimer, u->pathFailures);
                }
            }
        }
        int lostA = 0, lostB = 0;
        for (const auto& u : world.units)
            if (!u->operational)
                (u->ownerIsSideA ? lostA : lostB)++;
        std::printf("after %.0f s (%d frames): rounds A %d -> %d, B %d -> %d, lost A %d B %d\n", world.battleTime, frames,
                    roundsA, roundsLeft(world, SIDE_A), roundsB, roundsLeft(world, SIDE_B), lostA, lostB);
        std::size_t i = 0;
        for (const auto& f : world.formations) {
            std::printf("  f side %d type %d plan %d (%d,%d) -> (%d,%d) members %d\n", f->side, f->groupType,
                        f->aiPlanIndex, start[i].first, start[i].second, f->cellX, f->cellY, f->memberCount);
            ++i;
        }
        for (const auto& o : world.objectives)
            std::printf(" obj owner %d", o->owner);
        std::printf("\n");
    }
}

}  // namespace
