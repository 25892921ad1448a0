// Tests of leaving a battle: saving, freeing and the reset to the front end.
#include "database/database_fixtures.h"
#include "database/formation_template.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/target_reference_point.h"
#include "formations/battle_group_plan.h"
#include "formations/formation.h"
#include "formations/formation_fixtures.h"
#include "formations/roster_formation.h"
#include "menus/lighting_history.h"
#include "menus/menu_summary.h"
#include "platform/binary_io.h"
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

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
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
    X(selectionRefCol) X(selectionRefRow) X(selectionChanged) X(hqLineTimer) X(helpPage) X(unsavedExitOffered)  \
    X(saveFailure) X(earlierSaveKept) X(screenMarkers)                                                          \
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
// the mouse presses under way and every widget of the window, walked in the order they
// were made. The time rate and the rest are front-end state; the preferences stay from
// battle to battle.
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

// The buttons pushed but hidden, by their path: one shows pushed when the battle shows it
// again.
std::string hiddenButtonsPushed(const platform::Component& component, const std::string& path)
{
    std::string pushed;
    const auto* button = dynamic_cast<const platform::PushButton*>(&component);
    if (button && button->isPushed() && !component.isVisibleInTree())
        pushed += " " + path;
    const auto& children = component.getChildren();
    for (std::size_t k = 0; k < children.size(); ++k)
        pushed += hiddenButtonsPushed(*children[k], path + "/" + std::to_string(k));
    return pushed;
}

// The front end's screen: every widget of the window.
ScreenValues widgetsOf(const World& world)
{
    ScreenValues values;
    if (world.rootWindow)
        addWidgets(*world.rootWindow, "root", values);
    return values;
}

// The battle screen: its view, selection, panels and presses, then every widget.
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
        {"presses in progress", shownValue(world.leftButtonDown) + shownValue(world.pressedOnObject) +
                                    shownValue(world.dragSelect) + shownValue(world.buildDragActive) +
                                    shownValue(world.minimapDrag)},
        {"hidden buttons pushed", world.rootWindow ? hiddenButtonsPushed(*world.rootWindow, "root") : ""},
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

// The numbers of a table, one after another.
template <class Table>
std::string joined(const Table& table)
{
    std::ostringstream text;
    for (const auto& entry : table) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(entry)>>)
            text << +entry << ' ';
        else
            text << joined(entry) << "| ";
    }
    return text.str();
}

// The computer's plans, which the battle keeps beside the front-end state and, but for
// the battle-group plans, outside its saved files: the plans, each side-B formation's
// place on them and offset there, the formations it may lead, its tubes at the start
// and its fire missions.
ScreenValues computerPlansOf(const World& world)
{
    ScreenValues values;
    for (std::size_t k = 0; k < world.aiPlans.size(); ++k) {
        platform::BinaryWriter fields;
        BattleGroupPlan plan = world.aiPlans[k];
        plan.fields(fields);
        values.emplace_back("aiPlans[" + std::to_string(k) + "]", joined(fields.bytes()));
    }
    values.emplace_back("aiFormationPlanPoint", joined(world.aiFormationPlanPoint));
    values.emplace_back("aiFormationOffset", joined(world.aiFormationOffset));
    values.emplace_back("aiFormationGroupTypes", joined(world.aiFormationGroupTypes));
    values.emplace_back("aiFormationSizes", joined(world.aiFormationSizes));
    values.emplace_back("aiManeuverPlatoons", shownValue(world.aiManeuverPlatoons));
    values.emplace_back("aiStartTubes", shownValue(world.aiStartTubes));
    values.emplace_back("aiFireMissions", shownValue(world.aiFireMissions.size()));
    return values;
}

// The front-end state and the screen at one moment; in a battle, the computer's plans too.
struct Look {
    FrontEndState frontEnd;
    ScreenValues screen;
    ScreenValues computerPlans;
};

Look frontEndLook(const World& world) { return {world, widgetsOf(world), {}}; }
Look battleLook(const World& world) { return {world, battleScreenOf(world), computerPlansOf(world)}; }

void expectSameLook(const Look& fresh, const Look& here, const char* when)
{
    EXPECT_EQ(firstFrontEndDifference(fresh.frontEnd, here.frontEnd), "") << when;
    EXPECT_EQ(firstScreenDifference(fresh.screen, here.screen), "") << when;
    EXPECT_EQ(firstScreenDifference(fresh.computerPlans, here.computerPlans), "") << when;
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

// A new battle of the default scenario with the front end's settings, the same on every
// run: set up with the battle seed on the set-up clock (the map's loading seeds the
// generator from the clock), and its first frame's time step taken from that clock, not
// from when the process prepared the World.
void setUpRepeatably(SampleBattle& sample, int width, int height, int mission, bool computerOpponent)
{
    const platform::ScopedClockSource clock([] { return kSetUpClockMs; });
    platform::srand(kBattleSeed);
    sample.setUpNewBattle(width, height, mission, computerOpponent);
    sample.world.lastFrameMs = kSetUpClockMs;
}

// The front end, then the default scenario on a 40 x 30 area set up from it with the seed
// and the clock above, with or without the computer, at its deployment.
FirstMinute deploymentOfNewBattle(SampleBattle& sample, bool computerOpponent)
{
    FirstMinute minute;
    sample.world.enterFrontEnd();
    minute.inTheFrontEnd = frontEndLook(sample.world);
    // The main menu's buttons give way to the set-up screens, as a click on one of them has it.
    sample.world.hideMainMenu();
    setUpRepeatably(sample, 40, 30, kDefaultMission, computerOpponent);
    if (testing::Test::HasFatalFailure())
        return {};
    minute.atDeployment = battleLook(sample.world);
    return minute;
}

// That battle's first game minute played, then saved.
FirstMinute firstMinuteOfNewBattle(SampleBattle& sample, bool computerOpponent)
{
    FirstMinute minute = deploymentOfNewBattle(sample, computerOpponent);
    if (testing::Test::HasFatalFailure())
        return {};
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

void expectDeploymentAsInAFreshProgram(const FirstMinute& fresh, const FirstMinute& here)
{
    expectSameLook(fresh.inTheFrontEnd, here.inTheFrontEnd, "in the front end");
    expectSameLook(fresh.atDeployment, here.atDeployment, "at deployment");
}

void expectAsInAFreshProgram(const FirstMinute& fresh, const FirstMinute& here)
{
    ASSERT_FALSE(fresh.files.state.empty());
    expectDeploymentAsInAFreshProgram(fresh, here);
    expectSameLook(fresh.afterTheMinute, here.afterTheMinute, "after the minute");
    EXPECT_EQ(firstDifference(fresh.files, here.files), "");
}

// ---- The player's hands ----------------------------------------------------------------

platform::Point middleOf(const platform::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

constexpr std::uint64_t kHandFrameMs = 100;  // a frame between the player's moves
constexpr int kBandMargin = 8;               // pixels a selection band reaches round a symbol
constexpr int kOffTheMiddle = 3;             // pixels off a symbol's middle, still on it

// The player's hands on the battle screen: keys pressed, held and let go, the buttons of
// the side panel and the panels clicked or held down, presses and clicks on the map and
// the minimap, all delivered by the window's event pump to the handlers the game connects
// (the GUI first), and the main loop's own battle frames between them. The clock is
// scripted and goes on from the battle's last frame, so that what the hands do is the
// same on every run.
class PlayerHands {
public:
    explicit PlayerHands(World& world) : world_(world), nowMs_(world.lastFrameMs) {}

    void press(int key)
    {
        world_.window->injectKeyDown(key);
        world_.window->injectKeyUp(key);
        deliver();
    }
    void hold(int key)
    {
        world_.window->injectKeyDown(key);
        deliver();
    }
    void letGo(int key)
    {
        world_.window->injectKeyUp(key);
        deliver();
    }
    // A click on a button the player can see; one out of sight would fall on the map.
    void click(const platform::PushButton* button)
    {
        ASSERT_TRUE(button != nullptr && button->isVisibleInTree()) << (button ? button->getText() : "no button");
        clickAt(middleOf(button->getWindowGeometry()));
    }
    // A "+", "-" or list button held down for the frames: it acts as it repeats.
    void holdDown(const platform::PushButton* button, int frames)
    {
        ASSERT_TRUE(button != nullptr && button->isVisibleInTree()) << (button ? button->getText() : "no button");
        const platform::Point at = middleOf(button->getWindowGeometry());
        moveTo(at);
        pressAt(at);
        playFrames(frames);
        releaseAt(at);
    }
    void moveTo(platform::Point at)
    {
        world_.window->injectPointerMove(at);
        deliver();
    }
    void pressAt(platform::Point at, int button = platform::MOUSE_LEFT)
    {
        world_.window->injectMouseDown(button, at);
        deliver();
    }
    void releaseAt(platform::Point at, int button = platform::MOUSE_LEFT)
    {
        world_.window->injectMouseUp(button, at);
        deliver();
    }
    void clickAt(platform::Point at, int button = platform::MOUSE_LEFT)
    {
        moveTo(at);
        pressAt(at, button);
        releaseAt(at, button);
    }
    // A wheel notch: a press and a release of the wheel's code at the pointer.
    void turnWheel(platform::Point at, int notch)
    {
        moveTo(at);
        world_.window->injectClick(at, notch);
        deliver();
    }
    // A selection band dragged round the rectangle, a frame taking it before the release.
    void dragBandRound(const platform::Rect& around)
    {
        const platform::Point from{around.left - kBandMargin, around.top - kBandMargin};
        const platform::Point to{around.right + kBandMargin, around.bottom + kBandMargin};
        moveTo(from);
        pressAt(from);
        moveTo(to);
        playFrames(1);
        releaseAt(to);
    }
    // Frames of the main loop, each on a clock moved on by one frame.
    void playFrames(int count)
    {
        for (int k = 0; k < count; ++k) {
            nowMs_ += kHandFrameMs;
            world_.runBattleFrame();
        }
    }

private:
    void deliver()
    {
        platform::keepAlive(0);
        world_.gui->processMessages();
    }

    World& world_;
    std::uint64_t nowMs_;
    platform::ScopedClockSource clock_{[this] { return nowMs_; }};
};

platform::Point middleOfTheMap(const World& world) { return {world.viewportWidth / 2, world.windowHeight / 2}; }

// Where the side panel's map shows the cell.
platform::Point minimapPointOf(const World& world, int column, int row)
{
    return {world.miniMapX + static_cast<int>((static_cast<float>(column) + 0.5f) * world.miniMapScale),
            world.miniMapY + static_cast<int>((static_cast<float>(row) + 0.5f) * world.miniMapScale)};
}

Unit* selectedUnitOfSideA(World& world)
{
    for (const auto& unit : world.units) {
        if (unit->selected && unit->side == SIDE_A)
            return unit.get();
    }
    return nullptr;
}

// The first side-A formation with members but the one given, or null.
Formation* formationOfSideA(World& world, const Formation* besides = nullptr)
{
    for (const auto& formation : world.formations) {
        if (formation->side == SIDE_A && formation->memberCount > 0 && formation.get() != besides)
            return formation.get();
    }
    return nullptr;
}

// A side-A formation (not the one given) brought into view with a click on its place on
// the side panel's map, then taken with a selection band.
Formation* selectAFormation(PlayerHands& hands, World& world, const Formation* besides = nullptr)
{
    Formation* formation = formationOfSideA(world, besides);
    EXPECT_NE(formation, nullptr);
    if (formation == nullptr)
        return nullptr;
    hands.clickAt(minimapPointOf(world, formation->cellX, formation->cellY));
    hands.playFrames(1);
    hands.dragBandRound(formation->screenRect(world));
    EXPECT_TRUE(formation->selected) << "the band missed the formation";
    return formation;
}

// A point on the shown message log's first line that names a place: a press there
// centres the map on that place when it is released.
std::optional<platform::Point> logLineWithAPlace(const World& world)
{
    const auto lines = world.messagesMaximized ? std::span<const LogLine>(world.longLog)
                                               : std::span<const LogLine>(world.shortLog);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        if (lines[row].kind != 0 && lines[row].x != -1 && lines[row].y != -1)
            return platform::Point{kLogBoxLeft + kLogRowHeight,
                                   kLogBoxTop + static_cast<int>(row) * kLogRowHeight + kLogRowHeight / 2};
    }
    return std::nullopt;
}

// While deploying: the build tool's obstacle kind changed with a right click and an area
// dragged with it, the reference-point tool's kind changed, then the tool put away while
// the zone's arrows blink.
void deployWithTheTools(PlayerHands& hands, World& world)
{
    const platform::Point middle = middleOfTheMap(world);
    hands.click(world.buildButton);
    hands.clickAt(middle, platform::MOUSE_RIGHT);
    hands.moveTo(middle);
    hands.pressAt(middle);
    hands.moveTo({middle.x + 60, middle.y + 40});
    hands.releaseAt({middle.x + 60, middle.y + 40});
    hands.click(world.trpButton);
    hands.clickAt(middle, platform::MOUSE_RIGHT);
    hands.click(world.trpButton);
    hands.playFrames(4);
}

// The fire-support panel's settings changed for the next mission: a new mission made
// wider, longer, with more tubes and volleys, of smoke, at the player's command, then
// aimed with "Target" and a click on the map.
void callForFireByHand(PlayerHands& hands, World& world)
{
    hands.press('V');
    hands.click(world.newFireMissionButton);
    hands.holdDown(world.fireMissionStepButtons[FIRE_STEP_WIDTH_UP], 2);
    hands.holdDown(world.fireMissionStepButtons[FIRE_STEP_LENGTH_UP], 1);
    hands.holdDown(world.fireMissionStepButtons[FIRE_STEP_TUBES_UP], 1);
    hands.holdDown(world.fireMissionStepButtons[FIRE_STEP_VOLLEYS_UP], 2);
    hands.click(world.ammunitionSetButton);
    hands.click(world.ammunitionButtons[ARTY_AMMO_SMOKE]);
    hands.click(world.fireModeSetButton);
    hands.click(world.atMyCommandButton);
    hands.click(world.fireMissionTargetButton);
    hands.clickAt(middleOfTheMap(world));
}

// A defence ten minutes on, at the slow rate: zoomed in twice (the wheel, then "+"), help
// turned to its second page, the log maximized, fire called for, the line of sight looked
// at from a cell, the elevation map opened and its bands narrowed, a formation selected and
// an advance armed, then, with a log line pressed, time set fast and Shift and two arrows
// held, the pointer at the map's bottom-left corner.
void handsOnTheDefence(PlayerHands& hands, World& world)
{
    const platform::Point middle = middleOfTheMap(world);
    hands.click(world.slowButton);
    hands.turnWheel({middle.x - 50, middle.y - 30}, platform::MOUSE_WHEEL_UP);
    hands.click(world.zoomInButton);
    hands.click(world.helpButton);
    hands.click(world.helpNextButton);
    hands.press(platform::KEY_F1 + 1);
    hands.playFrames(2);
    callForFireByHand(hands, world);
    hands.press('L');
    hands.pressAt(middle);
    hands.releaseAt(middle);
    hands.press('H');
    hands.hold(platform::KEY_CONTROL);
    hands.press('H');
    hands.letGo(platform::KEY_CONTROL);
    selectAFormation(hands, world);
    hands.hold(platform::KEY_SHIFT);
    hands.hold(platform::KEY_RIGHT);
    hands.hold(platform::KEY_DOWN);
    hands.playFrames(4);
    hands.letGo(platform::KEY_SHIFT);
    hands.press('A');
    const std::optional<platform::Point> line = logLineWithAPlace(world);
    ASSERT_TRUE(line.has_value()) << "no log line names a place";
    hands.pressAt(*line);
    hands.press(platform::KEY_TAB);
    hands.hold(platform::KEY_SHIFT);
    hands.moveTo({1, world.windowHeight - 2});
}

// The screen point of the cell's centre.
platform::Point cellOnScreen(const World& world, int column, int row)
{
    const float cell = static_cast<float>(world.tileSize);
    const float centre = static_cast<float>(world.cellCentreOffset) * world.zoom;
    return {static_cast<int>(static_cast<float>(column - world.viewCol) * cell + centre + world.viewOffsetX),
            static_cast<int>(static_cast<float>(row - world.viewRow) * cell + centre + world.viewOffsetY)};
}

// The first side-A unit of the order of battle's list chosen with a click on its line,
// which selects it and centres the view on it.
void pickAUnitFromTheOrderOfBattle(PlayerHands& hands, World& world)
{
    hands.click(world.orderOfBattleButton);
    int line = 0;
    for (const Unit* unit : world.orderOfBattleShown) {
        if (unit != nullptr && unit->side == SIDE_A)
            break;
        ++line;
    }
    ASSERT_LT(static_cast<std::size_t>(line), world.orderOfBattleShown.size()) << "no line of side A";
    const platform::Rect& box = world.orderOfBattleListBox;
    hands.clickAt({box.left + 10, box.top + line * world.orderOfBattleRowHeight + world.orderOfBattleRowHeight / 2});
    hands.playFrames(2);
}

// An advance a minute on: a unit picked from the order of battle, its specifications
// opened and their armour button clicked, the view zoomed out with the wheel; a formation
// added to the selection with Shift and sent on with an advance clicked on the map and
// ended with a right click, the pointer on the unit for a frame; time stopped; with Ctrl
// held over the formation's new waypoint (which picks it) and two arrows held, smoke armed
// for a click, then put aside for a click in the fire-support panel's list, and the line
// of sight pressed for from the waypoint, the pointer dragged to the window's top right.
void handsOnTheAdvance(PlayerHands& hands, World& world)
{
    pickAUnitFromTheOrderOfBattle(hands, world);
    Unit* unit = selectedUnitOfSideA(world);
    ASSERT_NE(unit, nullptr);
    hands.press(platform::KEY_ENTER);
    hands.clickAt(middleOf(world.specsArmourButton));
    hands.press(platform::KEY_ENTER);
    hands.turnWheel(middleOfTheMap(world), platform::MOUSE_WHEEL_DOWN);
    hands.hold(platform::KEY_SHIFT);
    const Formation* formation = selectAFormation(hands, world, unit->formation);
    hands.letGo(platform::KEY_SHIFT);
    ASSERT_NE(formation, nullptr);
    ASSERT_TRUE(unit->selected) << "the band with Shift dropped the unit";
    const platform::Point target = cellOnScreen(world, formation->cellX + 4, formation->cellY);
    hands.press('A');
    hands.clickAt(target);
    hands.clickAt(target, platform::MOUSE_RIGHT);
    const Waypoint& given = formation->waypoints[0];
    ASSERT_NE(given.type, ORDER_NONE) << "the advance was not given";
    const platform::Point waypoint = cellOnScreen(world, given.x, given.y);
    // On the unit's symbol, a little off its middle: the read-out measures from there.
    const platform::Pointf onUnit = unit->screenPosition(world);
    hands.moveTo({static_cast<int>(onUnit.x) + kOffTheMiddle, static_cast<int>(onUnit.y)});
    hands.playFrames(1);
    hands.click(world.stopButton);
    hands.hold(platform::KEY_CONTROL);
    hands.moveTo(waypoint);
    hands.hold(platform::KEY_LEFT);
    hands.hold(platform::KEY_UP);
    hands.press('Y');
    hands.press('V');
    hands.clickAt(middleOf(world.fireMissionListBox));
    hands.press('L');
    hands.pressAt(waypoint);
    hands.moveTo({world.windowWidth - 2, 1});
}

constexpr int kMostFramesToReady = 600;

// A click on the fire-support panel's list line of the mission, which selects it alone
// and shows the controls its state allows.
void chooseInTheMissionList(PlayerHands& hands, World& world, const FireMission& chosen)
{
    int line = 0;
    for (const auto& mission : world.fireMissions) {
        if (mission.get() == &chosen)
            break;
        ++line;
    }
    const platform::Rect& box = world.fireMissionListBox;
    hands.clickAt({box.left + 20, box.top + (line - world.fireMissionListTop) * world.fireMissionRowHeight +
                                      world.fireMissionRowHeight / 2});
}

// An advance a minute on, left with the fire-support panel open on a mission that waits
// for the player's "Fire": a new mission set to fire at the player's command, aimed with
// "Target" and a click on a reference point (brought into view on the side panel's map),
// which has it ready soonest, and, once the battle has made it ready, chosen in the
// panel's list (which shows its "Fire" and its mode's "Set") and that "Set" clicked for
// the mode's choices.
void handsOnTheFireSupport(PlayerHands& hands, World& world)
{
    hands.press('V');
    hands.click(world.newFireMissionButton);
    ASSERT_FALSE(world.fireMissions.empty()) << "no tube for a new mission";
    const FireMission& mission = *world.fireMissions.back();
    hands.click(world.fireModeSetButton);
    hands.click(world.atMyCommandButton);
    hands.click(world.fireMissionTargetButton);
    const auto placed = std::find_if(world.trpsA.begin(), world.trpsA.end(),
                                     [](const TargetReferencePoint& point) { return point.x != -1; });
    ASSERT_NE(placed, world.trpsA.end()) << "no reference point to fire on";
    hands.clickAt(minimapPointOf(world, placed->x, placed->y));
    hands.playFrames(1);
    hands.clickAt(cellOnScreen(world, placed->x, placed->y));
    for (int frame = 0; frame < kMostFramesToReady && mission.state != FM_STATE_READY; ++frame)
        hands.playFrames(1);
    ASSERT_EQ(mission.state, FM_STATE_READY) << "the mission never got ready";
    hands.press('V');
    chooseInTheMissionList(hands, world, mission);
    hands.click(world.fireModeSetButton);
}

// An advance without the computer a minute on, left with a unit picked from the order of
// battle (its state panel and "Specs" up) and help open on its second page over a new fire
// mission's ammunition choices, which closing the panel left up.
void handsOnTheHelp(PlayerHands& hands, World& world)
{
    pickAUnitFromTheOrderOfBattle(hands, world);
    hands.click(world.fireSupportButton);
    hands.click(world.newFireMissionButton);
    hands.click(world.ammunitionSetButton);
    hands.click(world.helpButton);
    hands.click(world.helpNextButton);
}

constexpr int kMostFramesToTheReport = 100;

// An advance without the computer a minute on: a unit picked from the order of battle,
// help turned, a new fire mission waiting for its target area, then a draw declared; with
// the report up, the pointer on a formation for a frame, the map recentred with a right
// click, the order of battle opened on the opponent's side and paged down, and the zoom
// gauge pressed.
void handsOnTheAdvanceAlone(PlayerHands& hands, World& world)
{
    pickAUnitFromTheOrderOfBattle(hands, world);
    hands.click(world.helpButton);
    hands.click(world.helpNextButton);
    hands.click(world.fireSupportButton);
    hands.click(world.newFireMissionButton);
    hands.click(world.fireMissionTargetButton);
    hands.click(world.drawButton);
    hands.click(world.drawOkButton);
    for (int frame = 0; frame < kMostFramesToTheReport && world.mode != GAMEMODE_SUMMARY; ++frame)
        hands.playFrames(1);
    ASSERT_EQ(world.mode, GAMEMODE_SUMMARY) << "no report after the draw";
    const Formation* formation = formationOfSideA(world);
    ASSERT_NE(formation, nullptr);
    hands.clickAt(minimapPointOf(world, formation->cellX, formation->cellY));
    hands.playFrames(1);
    hands.moveTo(middleOf(formation->screenRect(world)));
    hands.playFrames(1);
    hands.clickAt({world.viewportWidth / 3, world.windowHeight / 3}, platform::MOUSE_RIGHT);
    hands.click(world.orderOfBattleButton);
    hands.click(world.orbatOpponentButton);
    hands.click(world.orbatPageDownButton);
    const std::array<int, 4>& gauge = world.zoomBarRect;
    hands.pressAt(middleOf({gauge[0], gauge[1], gauge[2], gauge[3]}));
}

// While deploying: the build tool taken up, its obstacle kind changed with a right click,
// and a drag over the map begun, which the battle is left in the middle of.
void handsOnTheBuildTool(PlayerHands& hands, World& world)
{
    const platform::Point middle = middleOfTheMap(world);
    hands.click(world.buildButton);
    hands.clickAt(middle, platform::MOUSE_RIGHT);
    hands.pressAt(middle);
    hands.moveTo({middle.x + 60, middle.y + 40});
}

// While deploying: the reference-point tool taken up, its kind changed with a right click
// and a point of that kind designated with a click.
void handsOnTheTrpTool(PlayerHands& hands, World& world)
{
    const platform::Point middle = middleOfTheMap(world);
    hands.click(world.trpButton);
    hands.clickAt(middle, platform::MOUSE_RIGHT);
    hands.clickAt(middle);
}

// An advance a minute on, left with the specifications of a unit picked from the order of
// battle open (Enter), their armour effect turned with its button and the pointer on the
// weapon list.
void handsOnTheSpecs(PlayerHands& hands, World& world)
{
    pickAUnitFromTheOrderOfBattle(hands, world);
    hands.press(platform::KEY_ENTER);
    hands.clickAt(middleOf(world.specsArmourButton));
    hands.moveTo(middleOf(world.specsWeaponBox));
}

// Side B's battle groups have moved on along their routes: a formation stands further on
// its plan than where the computer deployed it.
bool sideBMovedOnItsPlans(const World& world, const decltype(World::aiFormationPlanPoint)& deployed)
{
    for (std::size_t k = 0; k < deployed.size(); ++k) {
        if (world.aiFormationPlanPoint[k][0] >= 0 && world.aiFormationPlanPoint[k][1] > deployed[k][1])
            return true;
    }
    return false;
}

bool inTheMapView(const World& world, platform::Point p)
{
    return p.x > 0 && p.x < world.viewportWidth && p.y > 0 && p.y < world.windowHeight;
}

platform::Point onScreen(platform::Pointf p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

// The side-B unit side A sees nearest to a formation of side A, and that formation.
std::pair<const Unit*, const Formation*> aSeenEnemyBesideUs(const World& world)
{
    std::pair<const Unit*, const Formation*> nearest{nullptr, nullptr};
    int nearestSteps = 0;
    for (const auto& unit : world.units) {
        if (unit->side != SIDE_B || !unit->visibleToSideA || !unit->operational || !unit->standsOnMap())
            continue;
        for (const auto& formation : world.formations) {
            if (formation->side != SIDE_A || formation->memberCount <= 0)
                continue;
            const int steps = cellsApart(unit->cellX, unit->cellY, formation->cellX, formation->cellY);
            if (!nearest.first || steps < nearestSteps) {
                nearest = {unit.get(), formation.get()};
                nearestSteps = steps;
            }
        }
    }
    return nearest;
}

// A defence of the default area with the computer, set up from the front end (which
// holds what a fresh program's holds) and played for ten minutes, in which side B's
// battle groups attack along their routes.
void defenceUnderAttack(SampleBattle& sample, const Look& freshFrontEnd)
{
    World& world = sample.world;
    world.enterFrontEnd();
    expectSameLook(freshFrontEnd, frontEndLook(world), "in the front end");
    world.hideMainMenu();
    setUpRepeatably(sample, 40, 30, MISSION_DEFEND, true);
    if (testing::Test::HasFatalFailure())
        return;
    const auto deployed = world.aiFormationPlanPoint;
    sample.playOn(kLeftBattleSeconds);
    ASSERT_EQ(world.mode, GAMEMODE_BATTLE) << "the defence was decided before the player's turn";
    ASSERT_TRUE(sideBMovedOnItsPlans(world, deployed)) << "side B never moved on along its routes";
}

constexpr int kMostZoomOutNotches = 4;

// The defence under attack, left with an enemy unit's details open (the view brought
// between it and the nearest formation of side A and zoomed out until both show, the
// pointer on the enemy for a frame, then a click on it) and the command menu opened with a
// right click on that formation.
void handsOnTheAttack(PlayerHands& hands, World& world)
{
    const auto [enemy, ours] = aSeenEnemyBesideUs(world);
    ASSERT_TRUE(enemy != nullptr && ours != nullptr) << "side A sees no unit of side B";
    hands.clickAt(minimapPointOf(world, (enemy->cellX + ours->cellX) / 2, (enemy->cellY + ours->cellY) / 2));
    hands.playFrames(1);
    const auto onEnemy = [&] { return onScreen(enemy->screenPosition(world)); };
    const auto onOurs = [&] { return middleOf(ours->screenRect(world)); };
    const auto bothShow = [&] { return inTheMapView(world, onEnemy()) && inTheMapView(world, onOurs()); };
    for (int notch = 0; notch < kMostZoomOutNotches && !bothShow(); ++notch)
        hands.turnWheel(middleOfTheMap(world), platform::MOUSE_WHEEL_DOWN);
    ASSERT_TRUE(bothShow()) << "the enemy and the formation do not show together";
    hands.moveTo(onEnemy());
    hands.playFrames(1);
    hands.clickAt(onEnemy());
    hands.clickAt(onOurs(), platform::MOUSE_RIGHT);
}

// The members of the front-end state that hold another value than in a fresh program.
std::set<std::string> membersApartFromAFreshProgram(const FrontEndState& here)
{
    const FrontEndState fresh;
    std::set<std::string> apart;
#define NOTE_MEMBER_APART(name)     \
    if (!(fresh.name == here.name)) \
        apart.insert(#name);
    FRONT_END_MEMBERS(NOTE_MEMBER_APART)
#undef NOTE_MEMBER_APART
    return apart;
}

// The player's hands reached what they reach for: as the battle is left, each member
// named holds another value than in a fresh program, so that leaving must put it back. A
// button moved or a click gone astray would otherwise leave its reset untried.
void expectTheHandsLeftTheirMarks(const World& world, std::initializer_list<const char*> members)
{
    const std::set<std::string> apart = membersApartFromAFreshProgram(world);
    for (const char* member : members)
        EXPECT_TRUE(apart.contains(member)) << member << " is as in a fresh program as the battle is left";
}

// The battle is left the way the game leaves it, with the reset's draws seeded.
void leaveBattle(World& world)
{
    platform::srand(kFrontEndSeed);
    world.closeBattle();
}

using HandsOnTheBattle = void (*)(PlayerHands&, World&);

// The battle left after the player's hands have been at it, having left the marks named.
void leaveAfter(World& world, HandsOnTheBattle handsOn, std::initializer_list<const char*> marks)
{
    PlayerHands hands(world);
    handsOn(hands, world);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    expectTheHandsLeftTheirMarks(world, marks);
    leaveBattle(world);
}

}  // namespace

// Battles of another mission and map size, played and left by a player's hands (keys,
// clicks on the side panel's and the panels' buttons, presses and drags on the map and
// the minimap, through the handlers the window's input calls), leave nothing behind: the
// front end holds what a fresh program's holds, and the next battle, set up with the same
// settings and seeds, shows at its deployment and after its first minute the front-end
// state, the screen and the computer's plans of a fresh program and saves the same
// files; so does a battle
// without the computer after one with it, and the front end after a battle left from its
// report. Battles are also left in their deployment with the build tool in the middle of
// a drag and with the reference-point tool, with a unit's specifications open, and, from
// a defence in which side B attacked, with an enemy unit's details and the command menu
// open; the battle without the computer after that one holds nothing of the computer's
// plans. Every battle and every move is seeded and on a scripted clock: the test plays
// the same on every run.
TEST(LeaveBattleForANewOne, TheNextBattlePlaysAsInAFreshProgram)
{
    const FirstMinute freshWithComputer = firstMinuteInAFreshProgram(true);
    const FirstMinute freshWithoutComputer = firstMinuteInAFreshProgram(false);

    SampleBattle sample(kFrontEndSeed);
    World& world = sample.world;
    setUpRepeatably(sample, 64, 48, MISSION_DEFEND, true);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    {
        PlayerHands hands(world);
        deployWithTheTools(hands, world);
    }
    sample.playOn(kLeftBattleSeconds);
    ASSERT_EQ(world.mode, GAMEMODE_BATTLE) << "the defence was decided before the player's turn";
    // A report that names a place, whose log line the player presses.
    world.postMessage("left behind", MESSAGE_COLOR_YELLOW, 3, 4);
    leaveAfter(world, handsOnTheDefence,
               {"buildObstacleType", "buildStartCol", "trpToolKind", "zoneBlinkCount", "timeScale", "zoomLevel",
                "viewOffsetX", "messagesMaximized", "fireMissionWidth", "fireMissionLength", "fireMissionTubes",
                "fireMissionVolleys", "fireMissionAmmo", "fireMissionMode", "nextFireMissionIdA", "losMapViewX",
                "elevationMapMode", "selectedFormationIds", "orderMode", "pressedLogRow", "shiftHeld", "scrollRight",
                "scrollDown", "edgeScrollLeft", "edgeScrollDown"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    {
        SCOPED_TRACE("with the computer, after a defence");
        expectAsInAFreshProgram(freshWithComputer, firstMinuteOfNewBattle(sample, true));
    }

    leaveAfter(world, handsOnTheAdvance,
               {"timeStopped", "zoomLevel", "selectedUnitIds", "selectedFormationIds", "selectionRefCol",
                "losReadoutDistance", "hoveredUnit", "unitHoverText", "pressedUnit", "pickedWaypointCol", "ctrlHeld",
                "scrollLeft", "scrollUp", "fireTargetAmmo", "hideCommandMenuRequest", "losToolActive",
                "losClickLatch", "edgeScrollRight", "edgeScrollUp"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    {
        SCOPED_TRACE("without the computer, after an advance with it");
        expectAsInAFreshProgram(freshWithoutComputer, firstMinuteOfNewBattle(sample, false));
    }

    leaveAfter(world, handsOnTheFireSupport, {"fireSupportPanelOpen", "fireMissionMode", "nextFireMissionIdA"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    {
        SCOPED_TRACE("with the computer, after the fire-support panel was left open");
        expectAsInAFreshProgram(freshWithComputer, firstMinuteOfNewBattle(sample, true));
    }

    leaveAfter(world, handsOnTheHelp, {"helpPage", "nextFireMissionIdA", "selectedUnitIds"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    {
        SCOPED_TRACE("without the computer, after help was left open");
        expectAsInAFreshProgram(freshWithoutComputer, firstMinuteOfNewBattle(sample, false));
    }

    // Nor does a battle without the computer, left from its report, leave anything in the
    // front end.
    leaveAfter(world, handsOnTheAdvanceAlone,
               {"nextFireMissionIdA", "selectionChanged", "formationHoverText", "scrollJumpX", "orderOfBattleOpen",
                "orderOfBattleSide", "orderOfBattleTop", "zoomDragLevel"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    world.enterFrontEnd();
    expectSameLook(freshWithComputer.inTheFrontEnd, frontEndLook(world),
                   "in the front end, after a battle left from its report");

    {
        SCOPED_TRACE("with the computer, deploying after a battle left from its report");
        expectDeploymentAsInAFreshProgram(freshWithComputer, deploymentOfNewBattle(sample, true));
    }
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    leaveAfter(world, handsOnTheBuildTool, {"buildToolOn", "buildObstacleType", "buildStartCol"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    {
        SCOPED_TRACE("with the computer, after a deployment left while building");
        expectAsInAFreshProgram(freshWithComputer, firstMinuteOfNewBattle(sample, true));
    }

    leaveAfter(world, handsOnTheSpecs, {"specsShown", "specsUnit", "specsArmourEffect", "selectedUnitIds"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    {
        SCOPED_TRACE("without the computer, after the specifications were left open");
        expectAsInAFreshProgram(freshWithoutComputer, firstMinuteOfNewBattle(sample, false));
    }

    // The battle of the check is left as it stands, for a deployment set up from the front end.
    leaveBattle(world);
    {
        SCOPED_TRACE("without the computer, deploying");
        expectDeploymentAsInAFreshProgram(freshWithoutComputer, deploymentOfNewBattle(sample, false));
    }
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    leaveAfter(world, handsOnTheTrpTool, {"trpToolOn", "trpToolKind"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    {
        SCOPED_TRACE("with the computer, after a deployment left with the reference-point tool");
        expectAsInAFreshProgram(freshWithComputer, firstMinuteOfNewBattle(sample, true));
    }

    // Nor does a battle without the computer right after one in which side B attacked
    // keep anything of the computer's plans.
    leaveBattle(world);
    {
        SCOPED_TRACE("a defence under attack, after a battle with the computer");
        defenceUnderAttack(sample, freshWithComputer.inTheFrontEnd);
    }
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    leaveAfter(world, handsOnTheAttack, {"unitDetailsShown", "pressedUnit", "hoveredUnit", "commandMenuOpen"});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    {
        SCOPED_TRACE("without the computer, after a defence under attack");
        expectAsInAFreshProgram(freshWithoutComputer, firstMinuteOfNewBattle(sample, false));
    }
}
