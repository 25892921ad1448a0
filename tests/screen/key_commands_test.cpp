// Tests of the battle screen's keys: the stages of a key-down by game mode, pause and
// modifiers, and the flags the key-ups clear.
#include "platform/input.h"
#include "screen/battle_screen.h"
#include "shell/game_modes.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Fixture for the key tests, built on BattleScreen. The tests use world, key, addFormation,
// addUnit, move and frame from it.
class KeyCommands : public BattleScreen {
protected:
    // Every test starts in GAMEMODE_BATTLE. Tests that need deployment, the summary or the menu
    // set world.mode themselves.
    KeyCommands() : BattleScreen(GAMEMODE_BATTLE) {}
};

// One row of the table test: the mode, pause state and modifiers to set up, the key and text to
// send, and what the world must show after the key.
struct KeyCase {
    std::string name;
    int mode;
    bool paused;
    bool shift;
    bool ctrl;
    int key;
    // The text sent with the key-down follows the rows' pattern. Plain letters carry lower case
    // and Shift carries upper case. Ctrl, Ctrl+Shift, the F keys and Tab carry "".
    std::string text;
    // The predicate sees the whole World after the key. A row can therefore also assert what must
    // not change, such as noOrder for keys that may not arm an order, or a path type left alone by
    // Ctrl+Shift+S.
    std::function<bool(const World&)> changed;  // what the key did
    std::string notice;                         // the notice it left ("" none)
};

// A tank platoon is selected in each case; the notice starts empty.
TEST_F(KeyCommands, EachKeyActsInItsModesWithItsModifiers)
{
    // mode(m) builds a predicate that checks orderMode equals m. Rows that arm an order share one
    // form this way, and noOrder reuses it with ORDER_NONE.
    const auto mode = [](int m) { return [m](const World& w) { return w.orderMode == m; }; };
    const auto noOrder = mode(ORDER_NONE);
    // The rows run in order against one world. Each row starts from the state the loop resets, so
    // no row depends on the one before it.
    const std::vector<KeyCase> cases{
        {"A arms an advance", GAMEMODE_BATTLE, false, false, false, 'A', "a", mode(ORDER_ADVANCE), "ADVANCE"},
        {"Shift+A does nothing", GAMEMODE_BATTLE, false, true, false, 'A', "A", noOrder, ""},
        {"orders are not given while paused", GAMEMODE_BATTLE, true, false, false, 'A', "a", noOrder, ""},
        {"orders wait for the click while deploying", GAMEMODE_DEPLOYMENT, false, false, false, 'C', "c",
         mode(ORDER_CONTACT), "CONTACT"},
        {"no orders in the after-action report", GAMEMODE_SUMMARY, false, false, false, 'A', "a", noOrder, ""},
        {"Shift+X a hard range", GAMEMODE_BATTLE, false, true, false, 'X', "X", mode(ORDER_SET_RANGE_HARD),
         "ENGAGEMENT RANGE VS HARD TARGETS"},
        {"Ctrl+S the shortest path", GAMEMODE_BATTLE, false, false, true, 'S', "",
         [](const World& w) { return w.formations.back()->pathType == PATH_SHORTEST; }, "USE THE SHORTEST PATH"},
        {"Ctrl+E does nothing", GAMEMODE_BATTLE, false, false, true, 'E', "",
         [](const World& w) { return w.formations.back()->pathType != PATH_SHORTEST; }, ""},
        {"Shift+F7 a road march", GAMEMODE_BATTLE, false, true, false, platform::KEY_F1 + 6, "",
         [](const World& w) { return w.formations.back()->shape == FORMATION_MARCH; }, "ROAD MARCH"},
        {"Ctrl+F7 still a wedge", GAMEMODE_DEPLOYMENT, false, false, true, platform::KEY_F1 + 6, "",
         [](const World& w) { return w.formations.back()->shape == FORMATION_WEDGE; }, "FORM WEDGE"},
        {"Y a smoke target", GAMEMODE_BATTLE, false, true, true, 'Y', "",
         [](const World& w) { return w.orderMode == ORDER_FIRE_TARGET && w.fireTargetAmmo == 1; },
         "SET TARGET (SMOKE)"},
        {"Shift+F hides the engagement rings", GAMEMODE_SUMMARY, false, true, false, 'F', "F",
         [](const World& w) { return w.engagementRangeDisplay == 1; }, "HIDE ENGAGEMENT RANGES"},
        {"J shows the ground spotting range", GAMEMODE_BATTLE, false, false, true, 'J', "",
         [](const World& w) { return w.spottingRangeDisplay == 2; }, "SHOW GROUND SPOTTING RANGE"},
        {"Shift+W shows the units' waypoints", GAMEMODE_BATTLE, false, true, false, 'W', "W",
         [](const World& w) { return w.waypointDisplay == 2 && w.orderMode == ORDER_NONE; }, "SHOW UNIT WAYPOINTS"},
        {"Shift+B a medium unit scale", GAMEMODE_DEPLOYMENT, false, true, false, 'B', "B",
         [](const World& w) { return w.unitScale == 0.5f; }, "UNIT SCALE: MEDIUM"},
        {"Ctrl+B hides the target lines", GAMEMODE_BATTLE, false, false, true, 'B', "",
         [](const World& w) { return w.showTargetLines == 0; }, "HIDE TARGET LINES"},
        {"display keys wait while paused", GAMEMODE_BATTLE, true, false, false, 'J', "j",
         [](const World& w) { return w.spottingRangeDisplay == 1; }, ""},
        {"F2 maximises the log", GAMEMODE_SUMMARY, false, false, false, platform::KEY_F1 + 1, "",
         [](const World& w) { return w.messagesMaximized == 1; }, "MESSAGES MAXIMIZED"},
        {"Shift+F10 raises the map-mode distance", GAMEMODE_BATTLE, false, true, false, platform::KEY_F1 + 9, "",
         [](const World& w) { return w.mapModeDistance == 0.4f && w.mapModeDistance3 == 0.6f; },
         "MAP MODE DISTANCE DECREASED"},
        {"Shift+F12 shows the frame rate", GAMEMODE_BATTLE, false, true, false, platform::KEY_F1 + 11, "",
         [](const World& w) { return w.showFps == 1; }, ""},
        {"'=' zooms in", GAMEMODE_SUMMARY, false, false, false, 187, "=",
         [](const World& w) { return w.zoomLevel == 6; }, ""},
        {"the keypad's minus zooms out", GAMEMODE_BATTLE, false, false, false, platform::KEY_SUBTRACT, "-",
         [](const World& w) { return w.zoomLevel == 4; }, ""},
        {"Shift+S switches the sound off", GAMEMODE_BATTLE, true, true, false, 'S', "S",
         [](const World& w) { return w.soundOn == 0 && w.orderMode == ORDER_NONE; }, "SOUND OFF"},
        {"Ctrl+Shift+S switches the sound only", GAMEMODE_DEPLOYMENT, false, true, true, 'S', "",
         [](const World& w) { return w.soundOn == 0 && w.formations.back()->pathType != PATH_SHORTEST; },
         "SOUND OFF"},
        {"Shift+S on the main menu shows nothing", GAMEMODE_MENU, false, true, false, 'S', "S",
         [](const World& w) { return w.soundOn == 0; }, ""},
        {"Tab runs time fast", GAMEMODE_BATTLE, false, false, false, platform::KEY_TAB, "",
         [](const World& w) { return w.timeScale == 7.0f; }, "TIME: FAST"},
        {"Shift+Tab runs it slow", GAMEMODE_BATTLE, false, true, false, platform::KEY_TAB, "",
         [](const World& w) { return w.timeScale == 0.25f; }, "TIME: SLOW"},
        {"I fires one round", GAMEMODE_BATTLE, false, false, false, 'I', "i", noOrder, "FIRE 1 ROUND"},
        {"Shift+I fires for effect", GAMEMODE_BATTLE, false, true, false, 'I', "I", noOrder, "FIRE FOR EFFECT"},
        {"Ctrl+I still one round", GAMEMODE_DEPLOYMENT, false, false, true, 'I', "", noOrder, "FIRE 1 ROUND"},
        {"O holds fire", GAMEMODE_BATTLE, false, false, false, 'O', "o", noOrder, "HOLD FIRE"},
        {"Shift+O cancels the fire", GAMEMODE_BATTLE, false, true, false, 'O', "O", noOrder, "CANCEL"},
        {"Ctrl+Shift+O cancels too", GAMEMODE_DEPLOYMENT, false, true, true, 'O', "", noOrder, "CANCEL"},
        {"fire keys wait while paused", GAMEMODE_BATTLE, true, false, false, 'I', "i", noOrder, ""},
        {"Tab waits while paused", GAMEMODE_BATTLE, true, false, false, platform::KEY_TAB, "",
         [](const World& w) { return w.timeScale == 1.0f; }, ""},
    };
    // The platoon is added once and reselected in every row after deselectAll. Each key therefore
    // acts with it selected.
    Formation& platoon = addFormation(kScreenTankPlatoon, 5, 10);
    for (const KeyCase& c : cases) {
        // All rows share one test, so the trace tags any failure with the row's name.
        SCOPED_TRACE(c.name);
        world.mode = c.mode;
        world.paused = c.paused ? 1 : 0;
        // Closing the tools and rebuilding the selection stops an order mode armed by the previous
        // row from reaching the next row's orderMode check.
        world.closeAllTools();
        world.deselectAll();
        platoon.select(world);
        // Quickest path and line shape are values no row expects. The shortest-path, road-march
        // and wedge rows therefore pass only if their key set the field.
        platoon.pathType = PATH_QUICKEST;
        platoon.shape = FORMATION_LINE;
        world.notice.clear();
        // Fixed before-values give each predicate a known start. spottingRangeDisplay starts at 1,
        // so Ctrl+J must reach 2 while a paused plain J must leave 1.
        world.soundOn = 1;
        world.timeScale = 1.0f;
        world.engagementRangeDisplay = 2;
        world.spottingRangeDisplay = 1;
        world.waypointDisplay = 1;
        world.unitScale = 0.0f;
        world.showTargetLines = 1;
        world.messagesMaximized = 0;
        // From this 0.3 base, the Shift+F10 row expects 0.4, with mapModeDistance3 at 0.6.
        world.mapModeDistance = 0.3f;
        world.showFps = 0;
        // From zoom 5, '=' must reach 6 and the keypad minus must reach 4.
        world.zoomLevel = 5;
        key(c.key, c.shift, c.ctrl, c.text);
        EXPECT_TRUE(c.changed(world));
        EXPECT_EQ(world.notice, c.notice);
    }
}

// With nothing selected, an order key arms no order and sets no notice. It still closes the help
// page that was set open, bringing helpPage back to 0.
TEST_F(KeyCommands, AnOrderKeyWithNothingSelectedOnlyClosesTheTools)
{
    world.helpPage = 1;
    key('A');
    EXPECT_EQ(world.orderMode, ORDER_NONE);
    EXPECT_EQ(world.notice, "");
    EXPECT_EQ(world.helpPage, 0);
}

// These limits are worked from 0.75 and 0.05. The table row steps 0.3 to 0.4, so 0.75 up one step
// would be 0.85 and is held at 0.8. A step down from 0.05 would be -0.05 and is held at 0.0.
// FLOAT_EQ allows the rounding of stepped floats.
TEST_F(KeyCommands, MapModeDistanceStaysBetweenNoneAndEightTenths)
{
    world.mapModeDistance = 0.75f;
    key(platform::KEY_F1 + 9, true);
    EXPECT_FLOAT_EQ(world.mapModeDistance, 0.8f);
    world.mapModeDistance = 0.05f;
    key(platform::KEY_F1 + 9, false, true);
    EXPECT_FLOAT_EQ(world.mapModeDistance, 0.0f);
    EXPECT_FLOAT_EQ(world.mapModeDistance2, 0.1f);
    EXPECT_EQ(world.notice, "MAP MODE DISTANCE INCREASED");
}

// Space pauses, and pausing drops a press in progress; a battle that starts stopped is
// started and stopped by Space instead.
TEST_F(KeyCommands, SpacePausesOrStopsTheBattle)
{
    // These fields fake a press in progress: button down, drag selection, line-of-sight latch and
    // zoom drag. Pausing must clear all four and set the zoom drag to -1.
    world.leftButtonDown = 1;
    world.dragSelect = 1;
    world.losClickLatch = 1;
    world.zoomDragLevel = 3;
    key(platform::KEY_SPACE);
    EXPECT_EQ(world.paused, 1);
    EXPECT_EQ(world.leftButtonDown + world.dragSelect + world.losClickLatch, 0);
    EXPECT_EQ(world.zoomDragLevel, -1);
    // Up is pressed with no release, so scrollUp staying 1 shows that a held arrow is taken while
    // paused.
    key(platform::KEY_LEFT);  // the arrows still scroll while paused
    world.window->injectKeyDown(platform::KEY_UP);
    platform::keepAlive(0);
    EXPECT_EQ(world.scrollUp, 1);
    // A second Space toggles the pause back off.
    key(platform::KEY_SPACE);
    EXPECT_EQ(world.paused, 0);

    // With stopAtStart set, Space toggles timeStopped instead, and paused stays 0 through both
    // presses.
    world.stopAtStart = 1;
    key(platform::KEY_SPACE);
    EXPECT_EQ(world.timeStopped, 1);
    EXPECT_EQ(world.paused, 0);
    key(platform::KEY_SPACE);
    EXPECT_EQ(world.timeStopped, 0);
}

// Left and right cancel each other; a key released while input is locked is still let go.
TEST_F(KeyCommands, ArrowsHoldTheirScrollUntilReleasedEvenWhileLocked)
{
    // Left, right and Shift are all held down at once. Only scrollRight is expected set, so with
    // both arrows down left is dropped.
    world.window->injectKeyDown(platform::KEY_LEFT);
    world.window->injectKeyDown(platform::KEY_RIGHT);
    world.window->injectKeyDown(platform::KEY_SHIFT);
    platform::keepAlive(0);
    EXPECT_EQ(world.scrollLeft, 0);
    EXPECT_EQ(world.scrollRight, 1);
    // While input is locked, the down press is ignored and scrollDown stays 0. The right and Shift
    // releases still clear their flags, so no key stays stuck across a lock.
    world.inputLocked = 1;
    world.window->injectKeyDown(platform::KEY_DOWN);
    world.window->injectKeyUp(platform::KEY_RIGHT);
    world.window->injectKeyUp(platform::KEY_SHIFT);
    platform::keepAlive(0);
    EXPECT_EQ(world.scrollDown, 0);
    EXPECT_EQ(world.scrollRight, 0);
    EXPECT_EQ(world.shiftHeld, 0);

    // The view follows a held arrow, a little every frame.
    world.inputLocked = 0;
    // Column 10 leaves room to scroll left. EXPECT_LT is used because only the direction of the
    // scroll is pinned, not the distance per frame.
    world.viewCol = 10;
    world.window->injectKeyDown(platform::KEY_LEFT);
    platform::keepAlive(0);
    frame(100);
    EXPECT_LT(world.viewCol, 10);
}

// Shift+C picks the fast rate "Fast" runs at: 10x, 4x, 7x in turn; a battle running at
// the old fast rate takes the new one at once.
TEST_F(KeyCommands, ShiftCStepsTheFastRate)
{
    // Fast level 2 with the fast button on starts the battle at 7x.
    world.fastLevel = 2;
    world.onFastButton();
    ASSERT_FLOAT_EQ(world.timeScale, 7.0f);
    const std::vector<std::pair<float, std::string>> steps{{10.0f, "ADJUSTED FAST TIME COMPRESSION: MAX"},
                                                           {4.0f, "ADJUSTED FAST TIME COMPRESSION: MIN"},
                                                           {7.0f, "ADJUSTED FAST TIME COMPRESSION: MEDIUM"}};
    // Each Shift+C moves the fast level. Fast time is running, so timeScale follows at once: 10,
    // then 4, then 7. statusLine names the new level.
    for (const auto& [scale, status] : steps) {
        key('C', true);
        EXPECT_FLOAT_EQ(world.timeScale, scale);
        EXPECT_EQ(world.statusLine, status);
    }
    world.onFastButton();  // back to normal time: only the level changes
    // With time back at 1.0, the next Shift+C only sets fastLevel to 1, and timeScale stays 1.0.
    key('C', true);
    EXPECT_FLOAT_EQ(world.timeScale, 1.0f);
    EXPECT_EQ(world.fastLevel, 1);
}

// A group holds either a formation or single units; selecting a group nobody carries
// clears the selection (unless Shift is held) and says so all the same.
TEST_F(KeyCommands, GroupKeysAssignAndSelect)
{
    Formation& platoon = addFormation(kScreenRiflePlatoon, 5, 10);
    // The platoon is given transports and its passengers are loaded in deployment before the group
    // keys act on it.
    platoon.assignTransports(true, world);
    world.mode = GAMEMODE_DEPLOYMENT;
    world.loadPassengers();
    Unit& member = *platoon.members[0];
    // The member starts in group 2, so the test can see that grouping the whole formation sets the
    // member's own number to -1.
    member.groupNumber = 2;
    Unit& tank = addUnit(kScreenTank, SIDE_A, 3, 3);
    platoon.select(world);
    // Ctrl+2 assigns the selected formation to group 2.
    key('2', false, true);
    EXPECT_EQ(platoon.group, 2);
    EXPECT_EQ(member.groupNumber, -1);  // the formation stands for it
    EXPECT_EQ(world.notice, "ADDED TO GROUP 2");

    platoon.deselect(world);
    tank.selected = 1;
    // Ctrl+Shift+3 assigns the lone selected tank to group 3.
    key('3', true, true);
    EXPECT_EQ(tank.groupNumber, 3);
    // No one is in group 5, yet selecting it still drops the tank's selection and reports the
    // group.
    key('5');
    EXPECT_EQ(tank.selected, 0);
    EXPECT_EQ(world.notice, "SELECTED GROUP 5");

    // Key 2 selects the formation itself, not the member it stands for.
    key('2');
    EXPECT_EQ(platoon.selected, 1);
    EXPECT_EQ(member.selected, 0);
    // With Shift, group 3's tank joins the platoon already selected instead of replacing it.
    key('3', true);
    EXPECT_EQ(platoon.selected, 1);
    EXPECT_EQ(tank.selected, 1);
    EXPECT_EQ(world.notice, "SELECTED GROUP 3");
}

// Ctrl picks the waypoint under the pointer on its first key-down; its release drops the
// pick.
TEST_F(KeyCommands, CtrlPicksTheWaypointUnderThePointer)
{
    // The tank at cell 3,3 gets a single advance waypoint at column 8, row 4.
    Unit& tank = addUnit(kScreenTank, SIDE_A, 3, 3);
    tank.selected = 1;
    tank.addWaypoint(ORDER_ADVANCE, true, 8, 4, 0.0f);
    // 410 / 48 is 8 and 214 / 48 is 4, so with 48-pixel cells the pointer lies inside the
    // waypoint's cell.
    move({8 * 48 + 26, 4 * 48 + 22});
    // Only the Ctrl key-down is sent here; the pick is made before any release.
    world.window->injectKeyDown(platform::KEY_CONTROL);
    platform::keepAlive(0);
    EXPECT_EQ(world.pickedWaypointCol, 8);
    EXPECT_EQ(world.pickedWaypointRow, 4);
    // Releasing Ctrl drops the pick, shown by the column going back to -1.
    world.window->injectKeyUp(platform::KEY_CONTROL);
    platform::keepAlive(0);
    EXPECT_EQ(world.pickedWaypointCol, -1);
}

}  // namespace
