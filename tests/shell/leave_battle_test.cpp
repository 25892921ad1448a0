// Tests of leaving a battle: saving, freeing and the reset to the front end.
#include "database/database_fixtures.h"
#include "database/formation_template.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "formations/formation_fixtures.h"
#include "formations/roster_formation.h"
#include "menus/lighting_history.h"
#include "menus/menu_summary.h"
#include "platform/clock.h"
#include "platform/display_window.h"
#include "platform/file_steps.h"
#include "platform/gui_component.h"
#include "platform/input.h"
#include "platform/push_button.h"
#include "platform/random.h"
#include "platform/wav_fixtures.h"
#include "screen/cell_effect.h"
#include "screen/debug_line.h"
#include "screen/map_ping.h"
#include "screen/message_log.h"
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
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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
// after-action report keeps the previous save. The bare objects of this battle name no
// unit type and this folder holds no databases, so the save's read-back refuses them:
// the save is begun and told as failed.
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
        int writes = 0;
        platform::ScopedFileStepCheck counted([&writes](const platform::FileStep& step) {
            writes += step.kind == platform::FileStepKind::Write ? 1 : 0;
            return true;
        });
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        world.closeBattle();
        const std::string shown = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(shown, c.saved ? "Saving...\nSaving... failed\n" : "") << c.mode << (c.quitting ? " quitting" : "");
        EXPECT_EQ(writes > 0, c.saved) << c.mode << (c.quitting ? " quitting" : "");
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
// Ten minutes of a defence: the computer's attack, fire missions and timers have run.
constexpr float kLeftBattleSeconds = 600.0f;

// Every member of FrontEndState, in its order: the walk that names the first one two
// states differ in. A member missing here is still compared (by operator==), only
// without its name.
#define FRONT_END_MEMBERS(X)                                                                                    \
    X(mode) X(nextMode) X(paused) X(timeStopped) X(stopAtStart) X(resumeBattle) X(timeScale) X(dayPhase)       \
    X(timeOfDay) X(dawnTime) X(sunriseTime) X(sunsetTime) X(nightTime) X(relightTimer) X(detectionSweepPending) \
    X(detectContaminationTurn) X(detectObstaclesTurn) X(groundIlluminatedAttenuation)                           \
    X(airIlluminatedAttenuation) X(slowTickAccumulator) X(slowTickId) X(nextObjectiveCheck) X(spareInt1)        \
    X(aiUpdateDue) X(replayTimer) X(groundCondition) X(mapWidth) X(mapHeight) X(forceTypeA) X(forceTypeB)       \
    X(visibility) X(temperature) X(windDirection) X(windStrength) X(computerOpponent) X(zoomLevel)              \
    X(zoomDragLevel) X(zoom) X(scrollSpeed) X(viewOffsetX) X(viewOffsetY) X(hoverCol) X(hoverRow)               \
    X(screenShake) X(mouseX) X(mouseY) X(pointerCol) X(pointerRow) X(shiftHeld) X(ctrlHeld) X(scrollUp)         \
    X(scrollDown) X(scrollLeft) X(scrollRight) X(inputLocked) X(pointerOverMap) X(losClickLatch)                \
    X(pressedLogRow) X(edgeScrollUp) X(edgeScrollDown) X(edgeScrollLeft) X(edgeScrollRight)                     \
    X(edgeScrollMargin) X(scrollDirections) X(scrollJumpX) X(scrollJumpY) X(buildStartCol) X(buildStartRow)     \
    X(buttonRepeatTimer) X(losToolActive) X(elevationMapMode) X(losMapViewX) X(losMapViewY)                     \
    X(losReadoutDistance) X(losReadoutVisible) X(trpToolOn) X(trpToolKind) X(buildToolOn) X(buildObstacleType)  \
    X(fireSupportPanelOpen) X(airTaskingStep) X(orderOfBattleOpen) X(orderOfBattleTop) X(orderOfBattleSide)     \
    X(fireTargetAmmo) X(specsShown) X(specsUnit) X(specsWeaponSlot) X(specsAmmoIndex) X(specsHoverWeapon)       \
    X(specsHoverAmmo) X(specsArmourEffect) X(commandMenuOpen) X(hideCommandMenuRequest) X(orderMode)            \
    X(selectionRefCol) X(selectionRefRow) X(selectionChanged) X(hqLineTimer) X(helpPage) X(screenMarkers)       \
    X(selectedUnitIds) X(selectedUnitCount) X(selectedFormationIds) X(selectedFormationCount)                  \
    X(pickedWaypointCol) X(pickedWaypointRow) X(zoneBlinkTimer) X(zoneBlinkCount) X(zoneArrowsShown)           \
    X(airRosterA) X(airRosterB) X(obstacleStockA) X(obstacleStockB) X(fortificationCountA) X(pillboxCountA)     \
    X(fortificationCountB) X(pillboxCountB) X(nextFireMissionIdA) X(nextFireMissionIdB) X(fireMissionListTop)   \
    X(flightListTop) X(fireMissionWidth) X(fireMissionLength) X(fireMissionTubes) X(fireMissionAmmo)           \
    X(fireMissionVolleys) X(fireMissionMode) X(forceShareA) X(forceShareB) X(lastFlightId)                      \
    X(nextFormationLetterA) X(nextFormationLetterB) X(spareInt5) X(spareInt6) X(aiFireSupportTimer)             \
    X(aiFireRequestTimer) X(aiReactionTimer) X(aiPlanTimer) X(aiHelicoptersScheduled) X(aiTimeThreshold)        \
    X(aiAttackOrdered) X(aiIlluminationInterval) X(aiIlluminationCooldown) X(aiDismountRange)                  \
    X(victoryFactorA) X(victoryFactorB) X(shortLog) X(longLog) X(statusLine) X(notice) X(noticeTimer)           \
    X(messageDisplayTimer) X(messagesMaximized) X(formationHoverText) X(unitHoverText) X(aircraftHoverText)    \
    X(hoveredUnit) X(pressedUnit) X(unitDetailsShown) X(hoveredAircraft) X(pressedAircraft)                     \
    X(aircraftDetailsShown) X(windAmbienceReady) X(windFlipTimer) X(ambientTimer) X(ambientFlash)

// A value as a reader of the test's failure wants it: numbers and texts as they are, a
// pointer by whether it is set; a table or record only by its name.
template <class T>
std::string shownValue(const T& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        return '"' + value + '"';
    else if constexpr (std::is_pointer_v<T>)
        return value ? "an object" : "none";
    else if constexpr (std::is_arithmetic_v<T>) {
        std::ostringstream text;
        text << +value;
        return text.str();
    } else
        return "another value";
}

// The first member two front-end states differ in, with both values; empty when none.
std::string firstFrontEndDifference(const FrontEndState& fresh, const FrontEndState& here)
{
#define COMPARE_FRONT_END_MEMBER(name)                                                                        \
    if (!(fresh.name == here.name))                                                                           \
        return #name ": " + shownValue(fresh.name) + " in a fresh program, " + shownValue(here.name) + " here";
    FRONT_END_MEMBERS(COMPARE_FRONT_END_MEMBER)
#undef COMPARE_FRONT_END_MEMBER
    return fresh == here ? "" : "a member the walk does not name";
}

// What the player sees, by name: the values of the map view, the panels, the selection,
// and every widget of the window, walked in the order they were made. The time rate and
// the rest are front-end state; the preferences stay from battle to battle.
using ScreenValues = std::vector<std::pair<std::string, std::string>>;

// Whether each widget is shown and, for one the player can see, whether it is enabled or
// pushed and its text: a hidden one is looked at again when it shows.
void addWidgets(const platform::Component& component, const std::string& path, ScreenValues& values)
{
    std::ostringstream text;
    text << component.typeName() << (component.isVisible() ? " shown" : " hidden");
    if (component.isVisibleInTree()) {
        text << (component.isEnabled() ? "" : " disabled");
        if (const auto* button = dynamic_cast<const platform::PushButton*>(&component))
            text << (button->isPushed() ? " pushed" : "") << " \"" << button->getText() << '"';
        if (const auto* label = dynamic_cast<const platform::Label*>(&component))
            text << " \"" << label->getText() << '"';
    }
    values.emplace_back("widget " + path, text.str());
    const auto& children = component.getChildren();
    for (std::size_t k = 0; k < children.size(); ++k)
        addWidgets(*children[k], path + "/" + std::to_string(k), values);
}

// The front end's screen: every widget of the window.
ScreenValues widgetsOf(const World& world)
{
    ScreenValues values;
    if (world.rootWindow)
        addWidgets(*world.rootWindow, "root", values);
    return values;
}

// The battle screen: its view, selection and panels, then every widget.
ScreenValues battleScreenOf(const World& world)
{
    std::string selected;
    for (const auto& unit : world.units) {
        if (unit->selected)
            selected += " unit " + std::to_string(unit->id);
    }
    for (const auto& formation : world.formations) {
        if (formation->selected)
            selected += " formation " + std::to_string(formation->id);
    }
    // The panels' lines are filled anew before they are shown again.
    std::string panelLines = world.panelUnitName + "|" + world.panelStateLine + "|" + world.panelHqLine + "|" +
                             world.panelPathLine + "|" + world.panelRangeLine;
    for (const std::string& line : world.panelWeaponLines)
        panelLines += "|" + line;
    ScreenValues values{
        {"tileSize", shownValue(world.tileSize)},
        {"viewCols", shownValue(world.viewCols)},
        {"viewRows", shownValue(world.viewRows)},
        {"scrollMinCol", shownValue(world.scrollMinCol)},
        {"scrollMinRow", shownValue(world.scrollMinRow)},
        {"scrollMaxCol", shownValue(world.scrollMaxCol)},
        {"scrollMaxRow", shownValue(world.scrollMaxRow)},
        {"viewCol", shownValue(world.viewCol)},
        {"viewRow", shownValue(world.viewRow)},
        {"miniMapScale", shownValue(world.miniMapScale)},
        {"miniMapX", shownValue(world.miniMapX)},
        {"miniMapY", shownValue(world.miniMapY)},
        {"elevationSensitivity", shownValue(world.elevationSensitivity)},
        {"selection", selected},
        {"state panel", world.statePanelShown ? panelLines : "hidden"},
        {"order of battle's first band",
         world.orderOfBattleOpen ? shownValue(world.orderOfBattleFirstBand) : "hidden"},
        {"report shown", shownValue(world.menuSummary && world.menuSummary->shown)},
    };
    for (auto& widget : widgetsOf(world))
        values.push_back(std::move(widget));
    return values;
}

std::string firstScreenDifference(const ScreenValues& fresh, const ScreenValues& here)
{
    for (std::size_t k = 0; k < fresh.size() && k < here.size(); ++k) {
        if (fresh[k] != here[k])
            return fresh[k].first + ": " + fresh[k].second + " in a fresh program, " + here[k].second + " here";
    }
    if (fresh.size() < here.size())
        return here[fresh.size()].first + ": " + here[fresh.size()].second + " here, none in a fresh program";
    if (here.size() < fresh.size())
        return fresh[here.size()].first + ": " + fresh[here.size()].second + " in a fresh program, none here";
    return "";
}

// The front-end state and the screen at one moment.
struct Look {
    FrontEndState frontEnd;
    ScreenValues screen;
};

Look frontEndLook(const World& world) { return {world, widgetsOf(world)}; }
Look battleLook(const World& world) { return {world, battleScreenOf(world)}; }

void expectSameLook(const Look& fresh, const Look& here, const char* when)
{
    EXPECT_EQ(firstFrontEndDifference(fresh.frontEnd, here.frontEnd), "") << when;
    EXPECT_EQ(firstScreenDifference(fresh.screen, here.screen), "") << when;
}

// What the front end holds before a new battle is set up, what the battle shows at its
// deployment (before the harness's deployment closes any tool), and what its first
// minute leaves: the front-end state, the screen and the saved files.
struct FirstMinute {
    Look inTheFrontEnd;
    Look atDeployment;
    Look afterTheMinute;
    SavedBattleContents files;
};

// The default scenario on a 40 x 30 area set up with the seed and the clock above, with
// or without the computer, its first game minute played, then saved.
FirstMinute firstMinuteOfNewBattle(SampleBattle& sample, bool computerOpponent)
{
    FirstMinute minute;
    sample.world.enterFrontEnd();
    minute.inTheFrontEnd = frontEndLook(sample.world);
    const platform::ScopedClockSource clock([] { return kSetUpClockMs; });
    platform::srand(kBattleSeed);
    sample.setUpNewBattle(40, 30, kDefaultMission, computerOpponent);
    if (testing::Test::HasFatalFailure())
        return {};
    minute.atDeployment = battleLook(sample.world);
    // The first frame's time step, taken from when the World was prepared, is the same
    // however long the process has run.
    sample.world.lastFrameMs = kSetUpClockMs;
    sample.playOn(kFirstMinute);
    minute.afterTheMinute = battleLook(sample.world);
    EXPECT_TRUE(sample.world.saveBattle());
    minute.files = readSavedBattle();
    return minute;
}

FirstMinute firstMinuteInAFreshProgram(bool computerOpponent)
{
    SampleBattle sample(kFrontEndSeed);
    return firstMinuteOfNewBattle(sample, computerOpponent);
}

void expectAsInAFreshProgram(const FirstMinute& fresh, const FirstMinute& here)
{
    ASSERT_FALSE(fresh.files.state.empty());
    expectSameLook(fresh.inTheFrontEnd, here.inTheFrontEnd, "in the front end");
    expectSameLook(fresh.atDeployment, here.atDeployment, "at deployment");
    expectSameLook(fresh.afterTheMinute, here.afterTheMinute, "after the minute");
    EXPECT_EQ(firstDifference(fresh.files, here.files), "");
}

void selectFirstUnitOfSideA(World& world)
{
    for (const auto& unit : world.units) {
        if (unit->side == SIDE_A) {
            unit->selected = 1;
            world.selectionChanged = 1;
            return;
        }
    }
}

// The player's hands on the battle as it is left: the pointer over the map, Shift and an
// arrow key held (the view scrolls a second), then a frame drawn, which fills the frame's
// lists, labels and panels.
void handsOnTheBattle(SampleBattle& sample)
{
    platform::DisplayWindow& window = *sample.world.window;
    window.injectPointerMove({300, 200});
    window.injectKeyDown(platform::KEY_SHIFT);
    window.injectKeyDown(platform::KEY_RIGHT);
    platform::keepAlive(0);
    sample.playOn(1.0f);
    sample.world.drawBattleFrame();
}

// The battle is left the way the game leaves it, with the reset's draws seeded.
void leaveBattle(World& world)
{
    platform::srand(kFrontEndSeed);
    world.closeBattle();
}

}  // namespace

// Battles of another mission and map size, played and left with the view zoomed, time
// slowed or stopped, a tool or panel open, a unit selected and a notice and a message
// showing, leave nothing behind: the front end holds what a fresh program's holds, and the
// next battle, set up with the same settings and seeds, shows at its deployment and after
// its first minute the front-end state and the screen of a fresh program and saves the
// same files; so does a battle without the computer after one with it.
TEST(LeaveBattleForANewOne, TheNextBattlePlaysAsInAFreshProgram)
{
    const FirstMinute freshWithComputer = firstMinuteInAFreshProgram(true);
    const FirstMinute freshWithoutComputer = firstMinuteInAFreshProgram(false);

    SampleBattle sample;
    World& world = sample.world;
    sample.setUpNewBattle(64, 48, MISSION_DEFEND);
    sample.playOn(kLeftBattleSeconds);
    world.zoomIn(false);
    world.zoomIn(false);
    world.onHeightButton();
    world.onHelpButton();
    world.onHelpNext();
    selectFirstUnitOfSideA(world);
    world.postMessage("left behind", MESSAGE_COLOR_YELLOW, 3, 4);
    handsOnTheBattle(sample);
    world.onSlowButton();
    world.setNotice("LEFT BEHIND");
    leaveBattle(world);
    {
        SCOPED_TRACE("with the computer, after a defence");
        expectAsInAFreshProgram(freshWithComputer, firstMinuteOfNewBattle(sample, true));
    }

    world.zoomOut(false);
    world.toggleFireSupportPanel();
    selectFirstUnitOfSideA(world);
    handsOnTheBattle(sample);
    world.onStopButton();
    leaveBattle(world);
    {
        SCOPED_TRACE("without the computer, after an advance with it");
        expectAsInAFreshProgram(freshWithoutComputer, firstMinuteOfNewBattle(sample, false));
    }

    // Nor does a battle without the computer leave anything in the front end.
    world.toggleOrderOfBattle();
    world.onOrderOfBattlePageDown();
    leaveBattle(world);
    world.enterFrontEnd();
    expectSameLook(freshWithComputer.inTheFrontEnd, frontEndLook(world),
                   "in the front end, after a battle without the computer");
}
