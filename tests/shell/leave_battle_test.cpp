// Tests of leaving a battle: saving, freeing and the reset to the front end.
#include "database/database_fixtures.h"
#include "database/formation_template.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation_fixtures.h"
#include "formations/roster_formation.h"
#include "menus/lighting_history.h"
#include "platform/clock.h"
#include "screen/cell_effect.h"
#include "platform/random.h"
#include "platform/wav_fixtures.h"
#include "screen/debug_line.h"
#include "screen/map_ping.h"
#include "screen/sprite_effect.h"
#include "shell/force_labels.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "simulation/obstacle.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "support/temp_dir.h"
#include "terrain/map_grid.h"

#include "large_battle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

// A battle with one object or more in every container, and a World whose front-end
// members all hold battle values.
class LeaveBattle : public testing::Test {
protected:
    void SetUp() override
    {
        folder.enter();  // leaving a battle saves it under data/saved
        world.viewportWidth = 800;
        world.windowHeight = 600;
        world.scrollMinCol = 2;
        world.scrollMinRow = 3;
        fillFormationLetters(world);
        fillGroupTypeOrders(world);
        createShellPrototypes(world);
        allocateMapGrid(world, 12, 10);
        world.allocatePathBuffers();
        world.mode = GAMEMODE_BATTLE;
        fillContainers();
        dirtyFrontEndMembers();
    }

    void fillContainers()
    {
        auto unit = std::make_unique<Unit>();
        unit->id = 1;
        unit->side = SIDE_B;
        world.cells[2][2].occupant = unit.get();
        Unit* listed = unit.get();
        world.units.push_back(std::move(unit));
        world.coverUnits.push_back(listed);
        world.orderOfBattleB.push_back(listed);
        world.orderOfBattleShown.push_back(listed);
        world.specsUnit = listed;
        world.pressedUnit = listed;
        world.unitDetailsShown = 1;

        world.spawnFlight(0, SIDE_A);
        world.spawnAircraft(1, SIDE_A, world.flights.front().get());
        world.addObjectiveAt(5, 5, SIDE_B, 2, "Hill");
        world.spawnCrater(1, 1, 60.0f, 60.0f, 1.0f);
        world.trpsA.push_back(TargetReferencePoint{});
        world.trpsB.push_back(TargetReferencePoint{});
        world.trpsAltA.push_back(TargetReferencePoint{0, -1, -1, TRP_KIND_MINES, 40});
        world.trpsAltB.push_back(TargetReferencePoint{0, -1, -1, TRP_KIND_MINES, 40});
        addLightingSnapshot(world, 12.0f, 0.5f, 0.5f, 0.6f);
        world.debugLines.push_back(DebugLine{});
        world.addProjectile(std::make_unique<Projectile>());
        world.spawnArtilleryShell(3, 3, -1.0f, -1.0f, 30.0f, 0, SIDE_A, true, true);
        world.fireMissions.push_back(std::make_unique<FireMission>(4, 1, SIDE_A, -1, -1, 5, 5, ARTY_AMMO_HE, 1, FM_MODE_WHEN_READY));
        world.addAiFireMission(std::make_unique<FireMission>(2, 1, SIDE_B, 5, 5, 5, 5, ARTY_AMMO_HE, 1, FM_MODE_WHEN_READY));
        world.artilleryWarnings.push_back(std::make_unique<ArtilleryWarning>(3, 3, 30.0f));
        world.placeObstacle(OBSTACLE_WIRE, SIDE_A, 4, 4, false);
        world.setCellEffect(CELLEFFECT_SMOKE, false, 6, 6, 50, SIDE_A, 0.0f);
        world.setCellEffect(CELLEFFECT_FIRE, false, 6, 6, 50, SIDE_A, 0.0f);
        world.setCellEffect(CELLEFFECT_CONTAMINATION, false, 6, 6, 0, SIDE_A, 20.0f);
        world.spawnFlare(100.0f, 100.0f, true, 0.0f);
        world.spawnSpriteEffect(16, 100.0f, 100.0f, 1.0f, 1.0f);
        world.spareSpriteEffects.push_back(std::make_unique<SpriteEffect>());
        world.spawnParticle(100.0f, 100.0f, 90.0f, 10.0f, 2);
        world.spawnSmokePlume(100.0f, 100.0f, 0.0f, 60.0f);
        world.playSound(100.0f, 100.0f, -3.2f, 14);
        world.mapPings.push_back(std::make_unique<MapPing>(255, 0, 0, 3.0f, 3.0f));

        world.formationsResources = document(section("1", formationFields().xml()), "formations.xml");
        loadFormationTemplate(world, "1", 1);
        addFormationSprites(world);
        world.rosterA[0] = std::make_unique<RosterFormation>(world, 1, SIDE_A);
        world.rosterB[99] = std::make_unique<RosterFormation>(world, 1, SIDE_B);
        RosterFormation company(world, 1, SIDE_A);
        world.spawnFormation(company, SIDE_A);
    }

    void dirtyFrontEndMembers()
    {
        world.nextMode = GAMEMODE_SUMMARY;
        world.paused = 1;
        world.stopAtStart = 0;
        world.mouseX = 33;
        world.buildDragActive = 1;
        world.selectedUnitIds[700] = 5;
        world.screenMarkers[3] = {1, 2, 3};
        world.zoom = 0.5f;
        world.zoomLevel = 2;
        world.airRosterA[3] = 2;
        world.shortLog[0] = LogLine{"[00:10] Contact", 2, 4, 5};
        world.longLog[24] = LogLine{"[00:10] Contact", 2, 4, 5};
        world.notice = "TIME: FAST";
        world.statusLine = "TIME: FAST";
        world.setUnitHoverText("A/1", 10, 10, nullptr);
        world.nextFireMissionIdA = 7;
        world.lastFlightId = 4;
        world.nextFormationLetterA = 3;
        world.nextFormationLetterB = 5;
        world.timeScale = 10.0f;
        world.computerOpponent = 0;
        world.windDirection = 2;
        world.groundCondition = 3;
        world.timeOfDay = 50000.0f;
        world.fireMissionTubes = 6;
        world.lastId = 40;
        world.mission = MISSION_DEFEND;
    }

    // The number of objects left in every battle container.
    std::map<std::string, std::size_t> containerSizes() const
    {
        return {
            {"units", world.units.size()},
            {"formations", world.formations.size()},
            {"flights", world.flights.size()},
            {"aircraft", world.aircraft.size()},
            {"objectives", world.objectives.size()},
            {"craters", world.craters.size()},
            {"trpsA", world.trpsA.size()},
            {"trpsB", world.trpsB.size()},
            {"trpsAltA", world.trpsAltA.size()},
            {"trpsAltB", world.trpsAltB.size()},
            {"lightingHistory", world.lightingHistory.size()},
            {"debugLines", world.debugLines.size()},
            {"projectiles", world.projectiles.size()},
            {"artilleryShells", world.artilleryShells.size()},
            {"fireMissions", world.fireMissions.size()},
            {"aiFireMissions", world.aiFireMissions.size()},
            {"artilleryWarnings", world.artilleryWarnings.size()},
            {"obstacles", world.obstacles.size()},
            {"smokeCells", world.smokeCells.size()},
            {"fireCells", world.fireCells.size()},
            {"contaminationCells", world.contaminationCells.size()},
            {"flares", world.flares.size()},
            {"spriteEffects", world.spriteEffects.size()},
            {"spareSpriteEffects", world.spareSpriteEffects.size()},
            {"particles", world.particles.size()},
            {"smokePlumes", world.smokePlumes.size()},
            {"sounds", world.sounds.size()},
            {"mapPings", world.mapPings.size()},
            {"coverUnits", world.coverUnits.size()},
            {"orderOfBattleB", world.orderOfBattleB.size()},
            {"orderOfBattleShown", world.orderOfBattleShown.size()},
        };
    }

    TempDir folder;
    World world;
};

}  // namespace

TEST_F(LeaveBattle, EveryContainerIsFilledByTheFixture)
{
    for (const auto& [name, size] : containerSizes())
        EXPECT_GT(size, 0u) << name;
}

TEST_F(LeaveBattle, EveryBattleObjectIsGoneAndTheMapFreed)
{
    world.closeBattle();
    for (const auto& [name, size] : containerSizes())
        EXPECT_EQ(size, 0u) << name;
    EXPECT_TRUE(world.cells.empty());
    EXPECT_TRUE(world.pathNodes.empty());
    EXPECT_FALSE(isOnMap(world, 0, 0));
    EXPECT_EQ(world.specsUnit, nullptr);
    EXPECT_EQ(world.pressedUnit, nullptr) << "no detail box names a deleted unit";
    EXPECT_EQ(world.unitDetailsShown, 0);
    // Nothing refers to the roster companies any more: they are freed with their entries.
    for (std::size_t i = 0; i < world.rosterA.size(); ++i) {
        EXPECT_EQ(world.rosterA[i], nullptr);
        EXPECT_EQ(world.rosterB[i], nullptr);
    }
    EXPECT_EQ(world.airRosterA[3], 0);
}

// Whoever deletes the battle objects also drops the cells' links to them.
TEST_F(LeaveBattle, ClearingLeavesNoCellLinkBehind)
{
    world.clearBattleEntities();
    EXPECT_FALSE(world.cells.empty());
    for (const MapCell& cell : world.cells.elements()) {
        EXPECT_EQ(cell.occupant, nullptr);
        EXPECT_EQ(cell.smoke, nullptr);
        EXPECT_EQ(cell.fire, nullptr);
        EXPECT_EQ(cell.contamination, nullptr);
        EXPECT_EQ(cell.obstacle, nullptr);
    }
}

// The four random draws of the reset come in a fixed order.
TEST_F(LeaveBattle, TimersAreDrawnInOrder)
{
    platform::srand(1234);
    const int fireSupport = 10 + platform::rand() % 10;
    const int plan = 60 + platform::rand() % 60;
    const int ambient = platform::rand() % 15;
    const float volume = static_cast<float>(platform::rand() % 10) / 10.0f;

    platform::srand(1234);
    world.resetForFrontEnd();
    EXPECT_EQ(world.aiFireSupportTimer, static_cast<float>(fireSupport));
    EXPECT_EQ(world.aiPlanTimer, static_cast<float>(plan));
    EXPECT_EQ(world.ambientTimer, static_cast<float>(ambient));
    EXPECT_EQ(world.ambientFlash, volume);
}

// A battle that can be resumed is saved on leaving, also when the program quits; the
// after-action report keeps the previous save.
TEST_F(LeaveBattle, SavesOnlyAResumableBattle)
{
    struct Case {
        int mode;
        bool quitting;
        bool saved;
    };
    const Case cases[] = {{GAMEMODE_BATTLE, false, true},
                          {GAMEMODE_DEPLOYMENT, false, true},
                          {GAMEMODE_SUMMARY, false, false},
                          {GAMEMODE_BATTLE, true, true},
                          {GAMEMODE_SUMMARY, true, false}};
    for (const Case& c : cases) {
        allocateMapGrid(world, 12, 10);
        world.allocatePathBuffers();
        world.mode = c.mode;
        world.quitProgram = c.quitting ? 1 : 0;
        testing::internal::CaptureStdout();
        world.closeBattle();
        const std::string shown = testing::internal::GetCapturedStdout();
        EXPECT_EQ(shown, c.saved ? "Saving...\nSaving... done!\n" : "") << c.mode << (c.quitting ? " quitting" : "");
    }
}

// Leaving stops the wind and releases its sound; without wind no sound call is made.
TEST_F(LeaveBattle, StopsTheWind)
{
    world.fmodResult = FMOD_ERR_FORMAT;
    world.closeBattle();
    EXPECT_EQ(world.fmodResult, FMOD_ERR_FORMAT);

    TempDir soundFolder;
    const std::string wind = soundFolder.write("wind.wav", toneFile(500));
    FMOD::System system;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    ASSERT_EQ(system.setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
    ASSERT_EQ(system.init(8, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    ASSERT_EQ(system.createSound(wind, FMOD_2D | FMOD_LOOP_NORMAL, &world.windSound), FMOD_OK);
    ASSERT_EQ(system.playSound(world.windSound, false, &world.windChannel), FMOD_OK);
    const FMOD::Channel channel = world.windChannel;

    world.closeBattle();
    EXPECT_EQ(world.fmodResult, FMOD_OK);
    EXPECT_FALSE(world.windChannel);
    EXPECT_FALSE(world.windSound);
    bool playing = true;
    channel.isPlaying(&playing);
    EXPECT_FALSE(playing);
    system.release();
}

namespace {

constexpr std::uint32_t kFrontEndSeed = 7;  // the draws of the front end's reset
constexpr std::uint32_t kBattleSeed = 11;   // the draws of the new battle's set-up
constexpr std::uint64_t kSetUpClockMs = 5000;
constexpr float kFirstMinute = 60.0f;

// The default scenario on a 40 x 30 area set up with the seed and the clock above, its
// first game minute played, then saved: the saved files.
SavedBattleContents firstMinuteOfNewBattle(SampleBattle& sample)
{
    sample.world.enterFrontEnd();
    const platform::ScopedClockSource clock([] { return kSetUpClockMs; });
    platform::srand(kBattleSeed);
    sample.setUpNewBattle(40, 30);
    if (testing::Test::HasFatalFailure())
        return {};
    // The first frame's time step, taken from when the World was prepared, is the same
    // however long the process has run.
    sample.world.lastFrameMs = kSetUpClockMs;
    sample.playOn(kFirstMinute);
    EXPECT_TRUE(sample.world.saveBattle());
    return readSavedBattle();
}

}  // namespace

// A battle of another mission and map size, played and left with a panel open, the view
// zoomed, a unit selected and a message posted, leaves nothing behind that the next
// battle reads: the next one, set up with the same settings and seeds, plays its first
// minute and saves it as it does in a fresh program.
TEST(LeaveBattleForANewOne, TheNextBattlePlaysAsInAFreshProgram)
{
    SavedBattleContents fresh;
    {
        SampleBattle sample(kFrontEndSeed);
        fresh = firstMinuteOfNewBattle(sample);
    }
    ASSERT_FALSE(fresh.state.empty());

    SampleBattle sample;
    World& world = sample.world;
    sample.setUpNewBattle(64, 48, MISSION_DEFEND);
    sample.playOn(90.0f);
    world.zoomIn(false);
    world.toggleFireSupportPanel();
    world.onHelpButton();
    for (const auto& unit : world.units) {
        if (unit->side == SIDE_A) {
            unit->selected = 1;
            break;
        }
    }
    world.postMessage("left behind", 2, 3, 4);
    platform::srand(kFrontEndSeed);
    world.closeBattle();

    EXPECT_EQ(firstDifference(fresh, firstMinuteOfNewBattle(sample)), "");
}
