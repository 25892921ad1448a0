// Falling munitions: their timing, the strike of every kind, submunitions, smoke screens
// drifting with the wind, and their battle-file record.
#include "firesupport/artillery_shell.h"
#include "shell/saved_battle_io.h"

#include "database/database_words.h"
#include "firesupport/fire_mission.h"
#include "platform/binary_io.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/flare.h"
#include "screen/particle.h"
#include "screen/smoke_plume.h"
#include "screen/sprite_effect.h"
#include "screen/sound_event.h"
#include "shell/game_modes.h"
#include "shell/saved_battle_io.h"
#include "simulation/obstacle.h"
#include "simulation/unit_battle.h"
#include "support/seeded_random.h"
#include "terrain/map_cell.h"
#include "terrain/terrain_type_table.h"
#include "terrain/weather.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <ostream>

namespace {

class Shells : public UnitBattle {
protected:
    Shells()
    {
        world.viewCol = 0;
        world.viewRow = 0;
        world.viewCols = 20;
        world.viewRows = 20;
        world.windDirection = 0;
        world.windStrength = WINDSTRENGTH_CALM;
    }

    // A shell of the kind that struck the cell's centre; the result of its strike.
    bool strike(int kind, int column, int row, int side = SIDE_A)
    {
        shell = ArtilleryShell(false, true, kind, column, row, static_cast<float>(column * 48 + 24),
                               static_cast<float>(row * 48 + 24), 0.0f, side, &world);
        EXPECT_TRUE(shell.update(0.05f, world));  // the flight ends
        return shell.update(0.05f, world);
    }

    bool played(int soundEventType) const
    {
        return std::any_of(world.sounds.begin(), world.sounds.end(),
                           [&](const auto& sound) { return sound->type == soundEventType; });
    }

    int smokeAt(int column, int row) const
    {
        const CellEffect* smoke = world.cells[row][column].smoke;
        return smoke ? smoke->percent : 0;
    }

    int smokyCells() const { return static_cast<int>(world.smokeCells.size()); }

    ArtilleryShell shell;
};

TEST_F(Shells, RoundsStrikeAfterTheirFlightAndDelay)
{
    // A fire mission's round: the incoming sound at 30 s, the strike at 32 s.
    ArtilleryShell round(true, true, ARTY_AMMO_HE, 5, 5, -1.0f, -1.0f, 30.0f, SIDE_A, &world);
    EXPECT_GE(round.x, 5 * 48.0f);
    EXPECT_LT(round.x, 6 * 48.0f);
    EXPECT_GE(round.y, 5 * 48.0f);
    EXPECT_LT(round.y, 6 * 48.0f);
    for (int second = 1; second < 30; ++second)
        ASSERT_TRUE(round.update(1.0f, world)) << second;
    EXPECT_FALSE(played(SOUND_EVENT_INCOMING));
    EXPECT_TRUE(round.update(1.0f, world));
    EXPECT_TRUE(played(SOUND_EVENT_INCOMING));
    EXPECT_TRUE(round.update(1.0f, world));
    EXPECT_FALSE(played(SOUND_EVENT_EXPLOSION_15));
    EXPECT_FALSE(round.update(1.0f, world));
    EXPECT_TRUE(played(SOUND_EVENT_EXPLOSION_15));

    // A bomb strikes on the frame after its flight ends; a flight of 0 ends at once.
    world.sounds.clear();
    ArtilleryShell bomb(false, true, BOMB_IRON, 5, 5, 250.0f, 250.0f, 0.0f, SIDE_B, &world);
    EXPECT_TRUE(bomb.update(0.02f, world));
    EXPECT_FALSE(played(SOUND_EVENT_INCOMING));
    EXPECT_FALSE(bomb.update(0.02f, world));
    EXPECT_TRUE(played(SOUND_EVENT_EXPLOSION_15));
}

// High explosive on land: a blast that suppresses the men beneath it, dust on the nine
// cells around, debris and screen shake. On water: half a blast and a splash only.
TEST_F(Shells, HighExplosiveOnLandAndOnWater)
{
    Unit& squad = addUnit(kRifleSquad, SIDE_B, 10, 10);
    EXPECT_FALSE(strike(ARTY_AMMO_HE, 10, 10));
    EXPECT_GT(squad.suppression, 0.0f);
    EXPECT_EQ(smokyCells(), 9);
    EXPECT_EQ(world.particles.size(), 10u);
    EXPECT_GT(world.screenShake, 0.0f);
    EXPECT_FALSE(world.spriteEffects.empty());

    world.smokeCells.clear();
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 20; ++column)
            world.cells[row][column].smoke = nullptr;
    world.particles.clear();
    world.craters.clear();
    world.screenShake = 0.0f;
    world.sounds.clear();
    world.cells[3][3].terrain = TERRAIN_WATER;
    for (int k = 0; k < 20; ++k) {
        world.particles.clear();
        EXPECT_FALSE(strike(ARTY_AMMO_HE, 3, 3));
        EXPECT_EQ(world.particles.size(), 10u);
    }
    EXPECT_EQ(smokyCells(), 0);
    EXPECT_TRUE(world.craters.empty());
    EXPECT_EQ(world.screenShake, 0.0f);
    EXPECT_TRUE(world.fireCells.empty());
    EXPECT_TRUE(played(SOUND_EVENT_EXPLOSION_15));
}

// The other kinds, each on open ground and on water.
TEST_F(Shells, EveryKindLeavesItsOwnMark)
{
    world.cells[2][2].terrain = TERRAIN_WATER;

    // Scatterable mines of the firing side; nothing on water.
    EXPECT_FALSE(strike(ARTY_AMMO_MINES, 6, 6, SIDE_B));
    const Obstacle* mines = world.cells[6][6].obstacle;
    ASSERT_NE(mines, nullptr);
    EXPECT_EQ(mines->type, OBSTACLE_MINES);
    EXPECT_EQ(mines->scatterable, 1);
    EXPECT_EQ(mines->knownToB, 1);
    EXPECT_EQ(mines->knownToA, 0);
    EXPECT_FALSE(strike(ARTY_AMMO_MINES, 2, 2));
    EXPECT_EQ(world.cells[2][2].obstacle, nullptr);

    // Illumination: a drifting flare high up.
    EXPECT_FALSE(strike(ARTY_AMMO_ILLUMINATION, 8, 8));
    ASSERT_EQ(world.flares.size(), 1u);
    EXPECT_EQ(world.flares.front()->drifting, 1);

    // Chemical: contamination of the firing side, a little smoke.
    EXPECT_FALSE(strike(ARTY_AMMO_CHEMICAL, 12, 12, SIDE_B));
    const CellEffect* gas = world.cells[12][12].contamination;
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->knownToSideB, 1);
    EXPECT_FLOAT_EQ(gas->concentration, 120.0f);
    EXPECT_EQ(smokeAt(12, 12), 5);

    // Napalm: the impact cell always burns, a water neighbour never does.
    EXPECT_FALSE(strike(BOMB_NAPALM, 3, 2));
    EXPECT_NE(world.cells[2][3].fire, nullptr);
    EXPECT_EQ(world.cells[2][2].fire, nullptr);
    EXPECT_NE(world.cells[2][4].fire, nullptr);

    // Smoke rounds on water only splash; a smoke grenade smokes anyway.
    EXPECT_FALSE(strike(ROUND_MORTAR_SMOKE, 2, 2));
    EXPECT_TRUE(world.smokePlumes.empty());
    EXPECT_TRUE(strike(SHELL_SMOKE_GRENADE, 2, 2));
    EXPECT_EQ(world.smokePlumes.size(), 1u);
    EXPECT_TRUE(shell.update(0.05f, world));  // the first pulse
    EXPECT_EQ(smokeAt(2, 2), 100);
}

// A mine round on a minefield: known to both sides when the enemy knew it, else unchanged.
TEST_F(Shells, MineRoundsOnAMinefieldShareWhatTheEnemyKnows)
{
    world.mode = GAMEMODE_DEPLOYMENT;  // laid before the battle, unseen by anyone
    world.placeObstacle(OBSTACLE_MINES, SIDE_B, 4, 4, false);
    world.placeObstacle(OBSTACLE_MINES, SIDE_A, 6, 4, false);
    world.mode = GAMEMODE_BATTLE;
    strike(ARTY_AMMO_MINES, 4, 4, SIDE_A);  // side B knows its own minefield
    EXPECT_EQ(world.cells[4][4].obstacle->knownToA, 1);
    EXPECT_EQ(world.cells[4][4].obstacle->scatterable, 0);
    strike(ARTY_AMMO_MINES, 6, 4, SIDE_A);  // side B has not found this one
    EXPECT_EQ(world.cells[4][6].obstacle->knownToB, 0);
    EXPECT_EQ(world.obstacles.size(), 2u);
}

// A DPICM round moves idle vehicles away 2 s before its 40 submunitions fall; a frame
// never lets out more submunitions than are left.
TEST_F(Shells, DualPurposeRoundsBurstIntoSubmunitions)
{
    ArtilleryShell round(true, true, ARTY_AMMO_DPICM, 10, 10, 504.0f, 504.0f, 0.0f, SIDE_A, &world);
    Unit& tank = addUnit(kTank, SIDE_B, 11, 10);
    EXPECT_TRUE(round.update(0.1f, world));  // flight over: the vehicles are warned
    EXPECT_TRUE(tank.hasWaypoint());
    EXPECT_EQ(world.spriteEffects.size(), 2u);
    EXPECT_TRUE(round.update(1.0f, world));
    EXPECT_TRUE(round.update(1.0f, world));  // the burst: the submunitions follow
    EXPECT_TRUE(played(SOUND_EVENT_ICM2));
    EXPECT_EQ(round.submunitionCount, 40);
    EXPECT_TRUE(round.update(0.1f, world));
    EXPECT_LT(round.submunitionCount, 40);
    EXPECT_GT(round.submunitionCount, 25);
    EXPECT_GT(smokyCells(), 0);
    round.submunitionCount = 3;
    EXPECT_FALSE(round.update(5.0f, world));
    EXPECT_EQ(round.submunitionCount, 0);
}

struct TrailCase {
    const char* name;
    int kind;
    int windDirection;
    int windStrength;
    int maxLength;
    int density;
    float flankFactor;
};

// A case prints as its name: printed as raw bytes, its padding would be read unset.
void PrintTo(const TrailCase& c, std::ostream* out) { *out << c.name; }

class SmokeTrails : public Shells, public testing::WithParamInterface<TrailCase> {};

TEST_P(SmokeTrails, GrowDownwindOverTheBurn)
{
    const TrailCase& c = GetParam();
    world.windDirection = c.windDirection;
    world.windStrength = c.windStrength;
    EXPECT_TRUE(strike(c.kind, 9, 9));
    EXPECT_EQ(shell.smokeMaxLength, c.maxLength);
    EXPECT_EQ(shell.smokeDensity, c.density);
    EXPECT_FLOAT_EQ(shell.smokeFlankFactor, c.flankFactor);
    EXPECT_TRUE(shell.update(0.05f, world));  // the first pulse: the impact cell only
    EXPECT_EQ(smokeAt(9, 9), c.density);
    EXPECT_EQ(smokyCells(), 1);
    while (shell.update(1.0f, world)) {
    }
    // The last frame pulses at full length: the trail's far end lies downwind.
    EXPECT_EQ(shell.smokeLength, static_cast<float>(c.maxLength));
    const int endX = 9 + shell.driftMainX * c.maxLength;
    const int endY = 9 + shell.driftMainY * c.maxLength;
    if (c.windDirection >= 1 && c.windDirection <= 8) {
        EXPECT_GT(smokeAt(endX, endY), 0) << c.name;
        EXPECT_EQ(smokeAt(endX + shell.driftMainX, endY + shell.driftMainY), 0) << c.name;
    } else {
        EXPECT_EQ(smokyCells(), 1) << c.name;  // no drift: only the impact cell
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shells, SmokeTrails,
    testing::Values(TrailCase{"artillery_weak_east", ARTY_AMMO_SMOKE, 1, WINDSTRENGTH_WEAK, 6, 85, 0.25f},
                    TrailCase{"artillery_medium_south", ARTY_AMMO_SMOKE, 2, WINDSTRENGTH_MEDIUM, 9, 69, 0.25f},
                    TrailCase{"artillery_strong_diagonal", ARTY_AMMO_SMOKE, 5, WINDSTRENGTH_STRONG, 8, 55, 0.5f},
                    TrailCase{"mortar_strong_north", ROUND_MORTAR_SMOKE, 3, WINDSTRENGTH_STRONG, 7, 55, 0.25f},
                    TrailCase{"mortar_calm_diagonal", ROUND_MORTAR_SMOKE, 7, WINDSTRENGTH_CALM, 2, 100, 0.5f},
                    TrailCase{"no_direction", ARTY_AMMO_SMOKE, 0, WINDSTRENGTH_WEAK, 6, 85, 0.25f}),
    [](const testing::TestParamInfo<TrailCase>& info) { return std::string(info.param.name); });

// Why the loader refuses the shell's record; empty when it takes it.
std::string savedFault(const World& world, ArtilleryShell& shell)
{
    try {
        checkSavedFields(world, "battle.sav", "a shell", shell);
    } catch (const SavedBattleError& error) {
        return error.message;
    }
    return "";
}

// A shell saved halfway through its smoke screen or its burst goes on from where it was;
// a record that would divide by zero or loop without end is refused.
TEST_F(Shells, TheRecordKeepsEveryPhase)
{
    world.windDirection = 4;
    world.windStrength = WINDSTRENGTH_MEDIUM;
    strike(ARTY_AMMO_SMOKE, 15, 9);
    for (int k = 0; k < 40; ++k)
        shell.update(1.0f, world);
    platform::BinaryWriter out;
    shell.fields(out);
    EXPECT_EQ(out.size(), 117u);
    platform::BinaryReader in(out.bytes());
    ArtilleryShell loaded;
    loaded.fields(in);
    ASSERT_TRUE(in.ok());
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(savedFault(world, loaded), "");
    platform::BinaryWriter again;
    loaded.fields(again);
    EXPECT_EQ(again.bytes(), out.bytes());
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(loaded.update(1.0f, world), shell.update(1.0f, world));
    EXPECT_FLOAT_EQ(loaded.smokeLength, shell.smokeLength);

    ArtilleryShell burst(false, false, BOMB_CLUSTER, 3, 3, 10.0f, 10.0f, 0.0f, SIDE_B, &world);
    burst.inFlight = false;
    EXPECT_EQ(savedFault(world, burst), "");
    burst.submunitionInterval = 0.0005f;
    EXPECT_NE(savedFault(world, burst), "");
    burst.submunitionInterval = 0.005f;
    burst.submunitionSpread = 0;
    EXPECT_NE(savedFault(world, burst), "");
    burst.submunitionSpread = 2;
    burst.kind = 14;
    EXPECT_NE(savedFault(world, burst), "");
    loaded.smokeLength = 1.0e9f;
    EXPECT_NE(savedFault(world, loaded), "");
}

}  // namespace
