// Tests of the mouse on the battle screen: the selection band and clicks, the deployment
// pick and drag, the waypoint switch, the deployment tools, the minimap and the log.
#include "firesupport/target_reference_point.h"
#include "platform/input.h"
#include "screen/battle_screen.h"
#include "shell/game_modes.h"
#include "simulation/obstacle.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class MouseInBattle : public BattleScreen {
protected:
    MouseInBattle() : BattleScreen(GAMEMODE_BATTLE) {}
};

class MouseInDeployment : public BattleScreen {
protected:
    MouseInDeployment() : BattleScreen(GAMEMODE_DEPLOYMENT) {}
};

struct BandCase {
    std::string name;
    platform::Point from;
    platform::Point to;
    bool shift;
    std::vector<bool> selected;  // the three tanks, west to east
};

// Three tanks at cells (2, 2), (4, 2) and (6, 2); the first starts selected.
TEST_F(MouseInBattle, TheBandSelectsWhatItTouches)
{
    Unit* tanks[3] = {&addUnit(kScreenTank, SIDE_A, 2, 2), &addUnit(kScreenTank, SIDE_A, 4, 2),
                      &addUnit(kScreenTank, SIDE_A, 6, 2)};
    ASSERT_GT(tanks[0]->screenRect(world).right - tanks[0]->screenRect(world).left, 4.0f);
    const int middleLeft = static_cast<int>(tanks[1]->screenRect(world).left);
    const std::vector<BandCase> cases{
        {"a band over the middle tank", {150, 60}, {250, 150}, false, {false, true, false}},
        {"the same band dragged the other way", {250, 150}, {150, 60}, false, {false, true, false}},
        {"with Shift the band only adds", {250, 150}, {150, 60}, true, {true, true, false}},
        {"a band only touching the symbol's edge", {middleLeft - 40, 60}, {middleLeft, 150}, false,
         {false, true, false}},
        {"a click on empty ground deselects", {400, 400}, {400, 400}, false, {false, false, false}},
        {"a click with Shift on empty ground keeps the selection", {400, 400}, {400, 400}, true,
         {true, false, false}},
        {"a click on a tank selects it alone", {6 * 48 + 24, 2 * 48 + 24}, {6 * 48 + 24, 2 * 48 + 24}, false,
         {false, false, true}},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (Unit* tank : tanks)
            tank->selected = 0;
        tanks[0]->selected = 1;
        if (c.shift)
            world.window->injectKeyDown(platform::KEY_SHIFT);
        drag(c.from, c.to);
        release(c.to);
        if (c.shift)
            world.window->injectKeyUp(platform::KEY_SHIFT);
        frame();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tanks[i]->selected != 0, c.selected[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(world.dragSelect, 0);
    }
}

// The selection follows the band while it is dragged: a tank it no longer covers drops
// out again.
TEST_F(MouseInBattle, AShrinkingBandLetsGoOfWhatItLeaves)
{
    Unit& near = addUnit(kScreenTank, SIDE_A, 2, 2);
    Unit& far = addUnit(kScreenTank, SIDE_A, 6, 2);
    drag({60, 60}, {350, 150});
    EXPECT_EQ(far.selected, 1);
    move({150, 150});
    frame();
    EXPECT_EQ(near.selected, 1);
    EXPECT_EQ(far.selected, 0);
    release({150, 150});
}

// A press the map took ends with its release wherever it lands, also over a side-panel
// button, which is not clicked; the band stops following the pointer.
TEST_F(MouseInBattle, ABandLetGoOverAButtonEnds)
{
    Unit& tank = addUnit(kScreenTank, SIDE_A, 2, 2);
    const platform::Rect draw = world.drawButton->getWindowGeometry();
    const platform::Point overDraw{(draw.left + draw.right) / 2, (draw.top + draw.bottom) / 2};
    drag({60, 60}, {150, 150});
    EXPECT_EQ(tank.selected, 1);
    move(overDraw);
    release(overDraw);
    EXPECT_EQ(world.leftButtonDown, 0);
    EXPECT_EQ(world.dragSelect, 0);
    EXPECT_FALSE(world.drawOkButton->isVisible());  // "Draw" was not clicked
    move({400, 400});
    frame();
    EXPECT_EQ(tank.selected, 1);  // the band is gone: nothing follows the pointer

    // The wheel zooms over a button as over the rest of the side panel.
    const int level = world.zoomLevel;
    world.window->injectMouseDown(platform::MOUSE_WHEEL_UP, overDraw);
    release(overDraw, platform::MOUSE_WHEEL_UP);
    EXPECT_EQ(world.zoomLevel, level + 1);
}

// Members are selected through their formation when the band reaches its symbol, never
// one by one as well; a band over some members alone selects just those.
TEST_F(MouseInBattle, AFormationIsSelectedThroughItsSymbol)
{
    Formation& platoon = addFormation(kScreenTankPlatoon, 6, 8);
    const platform::Rect symbol = platoon.screenRect(world);
    drag({symbol.left - 5, symbol.top - 5}, {symbol.right + 5, symbol.bottom + 200});
    release({symbol.right + 5, symbol.bottom + 200});
    EXPECT_EQ(platoon.selected, 1);
    for (Unit* member : platoon.members) {
        if (member) {
            EXPECT_EQ(member->selected, 0);
        }
    }

    world.deselectAll();
    const Unit* south = platoon.members[0];
    for (const Unit* member : platoon.members) {
        if (member && member->posY > south->posY)
            south = member;
    }
    const platform::Pointf at = south->screenPosition(world);
    const platform::Point x{static_cast<int>(at.x), static_cast<int>(at.y)};
    drag({x.x - 6, x.y - 6}, {x.x + 6, x.y + 6});
    EXPECT_EQ(platoon.selected, 0);
    EXPECT_EQ(south->selected, 1);
}

// In deployment a press on a unit picks it (or keeps the selection it belongs to), and the
// drag moves the whole selection cell by cell.
TEST_F(MouseInDeployment, PressingOnTheSelectionDragsIt)
{
    Unit& a = addUnit(kScreenTank, SIDE_A, 3, 3);
    Unit& b = addUnit(kScreenTank, SIDE_A, 3, 5);
    a.selected = 1;
    b.selected = 1;
    drag(centreOf(3, 5), centreOf(5, 6));
    EXPECT_EQ(world.pressedOnObject, 1);
    EXPECT_EQ(world.dragSelect, 0);
    release(centreOf(5, 6));
    EXPECT_EQ(a.cellX, 5);
    EXPECT_EQ(a.cellY, 4);
    EXPECT_EQ(b.cellX, 5);
    EXPECT_EQ(b.cellY, 6);

    // An unselected formation is picked alone.
    Formation& platoon = addFormation(kScreenTankPlatoon, 6, 15);
    click(symbolOf(platoon));
    EXPECT_EQ(platoon.selected, 1);
    EXPECT_EQ(a.selected, 0);
}

// With Ctrl held over a waypoint of the selection a click switches it off, the next click
// on again; the waypoints of a retreating unit are never picked.
TEST_F(MouseInBattle, CtrlClickSwitchesAWaypoint)
{
    Formation& platoon = addFormation(kScreenTankPlatoon, 3, 10);
    platoon.select(world);
    platoon.addWaypoint(ORDER_ADVANCE, true, 10, 10, 5.0f);
    Unit& retreating = addUnit(kScreenTank, SIDE_A, 3, 3);
    retreating.selected = 1;
    retreating.moraleState = MORALE_RETREATING;
    retreating.addWaypoint(ORDER_ADVANCE, true, 10, 3, 0.0f);

    world.window->injectKeyDown(platform::KEY_CONTROL);
    click(centreOf(10, 10));
    EXPECT_EQ(platoon.waypoints[0].enabled, 0);
    EXPECT_EQ(world.notice, "WAYPOINT DISABLED");
    click(centreOf(10, 10));
    EXPECT_EQ(platoon.waypoints[0].enabled, 1);
    EXPECT_EQ(world.notice, "WAYPOINT ENABLED");

    click(centreOf(10, 3));
    EXPECT_EQ(world.pickedWaypointCol, -1);
    EXPECT_EQ(retreating.waypointEnabled[0], 1);
}

// One drag builds on the empty cells of the zone and clears the player's own obstacle,
// each from or back to its own stock (the one the purchase filled and the side panel
// shows); a right click steps the kind of obstacle.
TEST_F(MouseInDeployment, AnObstacleDragBuildsAndClears)
{
    world.onBuildButton();
    ASSERT_EQ(world.buildToolOn, 1);
    world.buildObstacleType = OBSTACLE_MINES;
    world.obstacleStockA = {5, 7, 9, 0};
    world.placeObstacle(OBSTACLE_MINES, SIDE_A, 4, 4, false);
    world.cells[4][4].obstacle->knownToA = 1;
    drag(centreOf(3, 4), centreOf(5, 4));
    release(centreOf(5, 4));
    EXPECT_EQ(world.cells[4][3].obstacle != nullptr, true);
    EXPECT_EQ(world.cells[4][4].obstacle, nullptr);
    EXPECT_EQ(world.cells[4][5].obstacle != nullptr, true);
    EXPECT_EQ(world.obstacleStockA, (std::array<int, 4>{5 - 2 + 1, 7, 9, 0}));

    click(centreOf(8, 8), platform::MOUSE_RIGHT);
    EXPECT_EQ(world.buildObstacleType, OBSTACLE_AT);
    EXPECT_EQ(world.notice, "ANTITANK OBSTACLE");
    EXPECT_EQ(world.commandMenuOpen, 0);
}

// A click on a target reference point takes it away; the next click puts one back.
// Right after each right-click type change the next click builds the new type on a plain
// cell, out of that type's own stock.
TEST_F(MouseInDeployment, EveryTypeBuildsRightAfterTheTypeChange)
{
    world.onBuildButton();
    world.buildObstacleType = OBSTACLE_MINES;
    world.obstacleStockA = {2, 2, 2, 0};
    struct Step {
        int type;
        int column;
        std::array<int, 4> stock;
    };
    const Step steps[] = {
        {OBSTACLE_AT, 2, {2, 1, 2, 0}},
        {OBSTACLE_WIRE, 3, {2, 1, 1, 0}},
        {OBSTACLE_MINES, 4, {1, 1, 1, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.type);
        click(centreOf(8, 8), platform::MOUSE_RIGHT);
        ASSERT_EQ(world.buildObstacleType, step.type);
        click(centreOf(step.column, 6));
        ASSERT_NE(world.cells[6][step.column].obstacle, nullptr);
        EXPECT_EQ(world.cells[6][step.column].obstacle->type, step.type);
        EXPECT_EQ(world.obstacleStockA, step.stock);
    }
}

TEST_F(MouseInDeployment, TheTrpToolPlacesAndRemovesPoints)
{
    world.trpsA.assign(1, TargetReferencePoint{});
    world.trpsAltA.assign(1, TargetReferencePoint{});
    world.trpsAltA[0].kind = TRP_KIND_MINES;
    world.onTrpButton();
    ASSERT_EQ(world.trpToolOn, 1);
    click(centreOf(6, 6));
    EXPECT_EQ(world.trpsA[0].x, 6);
    click(centreOf(6, 6));
    EXPECT_EQ(world.trpsA[0].x, -1);
    click(centreOf(2, 2), platform::MOUSE_RIGHT);
    EXPECT_EQ(world.notice, "TARGET REFERENCE POINT [MINE]");
    click(centreOf(6, 6));
    EXPECT_EQ(world.trpsAltA[0].x, 6);
    EXPECT_EQ(world.trpsA[0].x, -1);
}

// Right clicks: nothing selected recentres the view; a waiting range order is cancelled
// and the ranges of its kind cleared.
TEST_F(MouseInBattle, ARightClickRecentresOrCancelsTheWaitingOrder)
{
    click({700, 500}, platform::MOUSE_RIGHT);
    EXPECT_EQ(world.commandMenuOpen, 0);
    EXPECT_EQ(world.scrollJumpX, 700 - world.viewportWidth / 2);
    EXPECT_EQ(world.scrollJumpY, 500 - 768 / 2);

    Unit& tank = addUnit(kScreenTank, SIDE_A, 3, 3);
    tank.selected = 1;
    tank.engagementRangeSoft = 300.0f;
    world.orderRangeSoft();
    ASSERT_EQ(world.orderMode, ORDER_SET_RANGE_SOFT);
    click({600, 500}, platform::MOUSE_RIGHT);
    EXPECT_EQ(world.orderMode, ORDER_NONE);
    EXPECT_FLOAT_EQ(tank.engagementRangeSoft, 0.0f);
    EXPECT_EQ(world.commandMenuOpen, 0);
}

// A move, rotate or defend order stays for further waypoints: a click meant to select
// another unit gives the selection one more waypoint instead, so each click tells that
// the order is still on and how to end it. Range and fire-target orders end with their
// click; a right click, Esc, another command or an empty selection end any order, and
// the prompt goes with the order it was about.
TEST_F(MouseInBattle, AnOrderStaysForFurtherWaypointsAndSaysHowToEndIt)
{
    world.statusLine = "TIME: NORMAL";
    Unit& tank = addUnit(kScreenTank, SIDE_A, 3, 3);
    Unit& other = addUnit(kScreenTank, SIDE_A, 9, 6);
    tank.selected = 1;
    key('A', false, false, "a");
    EXPECT_EQ(world.notice, "ADVANCE");
    click(centreOf(6, 3));
    EXPECT_EQ(tank.waypoints[0].x, 6);
    ASSERT_EQ(world.orderMode, ORDER_ADVANCE);
    EXPECT_EQ(world.notice, "ADVANCE: CLICK FOR ANOTHER WAYPOINT, RIGHT-CLICK TO END");

    click(centreOf(9, 6));  // on the other tank: no selection, the order still waits
    EXPECT_EQ(other.selected, 0);
    EXPECT_EQ(world.orderMode, ORDER_ADVANCE);
    click(centreOf(7, 8));
    EXPECT_EQ(tank.waypoints[1].x, 7);
    EXPECT_EQ(tank.waypoints[1].y, 8);

    click(centreOf(12, 12), platform::MOUSE_RIGHT);
    EXPECT_EQ(world.orderMode, ORDER_NONE);
    EXPECT_EQ(world.notice, world.statusLine) << "the prompt went with the order";
    EXPECT_EQ(world.commandMenuOpen, 0) << "the right click only ended the order";
    move(centreOf(9, 6));
    press(centreOf(9, 6));
    frame();
    release(centreOf(9, 6));
    EXPECT_EQ(other.selected, 1) << "now a click selects";
    EXPECT_EQ(tank.selected, 0);
    EXPECT_EQ(tank.waypoints[2].type, ORDER_NONE);

    struct Case {
        const char* what;
        int key;
        bool shift;
        std::function<void()> then;
        int modeAfter;
        std::string noticeAfter;  // "" for the status line
    };
    const std::string prompt = ": CLICK FOR ANOTHER WAYPOINT, RIGHT-CLICK TO END";
    const Case cases[] = {
        {"reverse stays", 'R', false, [] {}, ORDER_REVERSE, "REVERSE" + prompt},
        {"rotate stays", 'W', false, [] {}, ORDER_ROTATE, "ROTATE" + prompt},
        {"a soft range ends with its click", 'X', false, [] {}, ORDER_NONE, "ENGAGEMENT RANGE VS SOFT TARGETS"},
        {"a hard range too", 'X', true, [] {}, ORDER_NONE, "ENGAGEMENT RANGE VS HARD TARGETS"},
        {"a fire target too", 'T', false, [] {}, ORDER_NONE, ""},
        {"Esc ends it", 'A', false, [this] { key(platform::KEY_ESCAPE); }, ORDER_NONE, ""},
        {"a right click ends it", 'A', false, [this] { click(centreOf(12, 12), platform::MOUSE_RIGHT); },
         ORDER_NONE, ""},
        {"another command takes over", 'A', false, [this] { key('D', false, false, "d"); }, ORDER_DEFEND,
         "DEFEND"},
        {"an empty selection ends it", 'A', false,
         [this, &other] {
             other.clearSelected(world);
             frame();
         },
         ORDER_NONE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.closeAllTools();
        other.setSelected(world);
        key(c.key, c.shift);
        click(centreOf(12, 8));
        c.then();
        EXPECT_EQ(world.orderMode, c.modeAfter);
        EXPECT_EQ(world.notice, c.noticeAfter.empty() ? world.statusLine : c.noticeAfter);
    }
}

// A press and release on the same log row centres the view on the line's place; a release
// on another row, or a row without a place, does nothing.
TEST_F(MouseInBattle, ALogLineWithAPlaceCentresTheView)
{
    world.postMessage("Contact", MESSAGE_COLOR_YELLOW, 30, 20);
    world.postMessage("Hello", MESSAGE_COLOR_WHITE, -1, -1);
    int placed = -1;
    for (int row = 0; row < 5; ++row) {
        if (world.shortLog[static_cast<std::size_t>(row)].x == 30)
            placed = row;
    }
    ASSERT_GE(placed, 0);
    const platform::Point onRow{100, 14 + 15 * placed + 5};
    const platform::Point otherRow{100, 14 + 15 * (placed == 0 ? 1 : 0) + 5};
    move(onRow);
    press(onRow);
    release(otherRow);
    EXPECT_EQ(world.scrollJumpX, 0);
    click(onRow);
    EXPECT_EQ(world.scrollJumpX, 30 * 48 + 24 - world.viewportWidth / 2);
    EXPECT_EQ(world.scrollJumpY, 20 * 48 + 24 - 768 / 2);
}

// The minimap moves the view to the cell pressed; the press on it is no band.
TEST_F(MouseInBattle, TheMinimapJumpsTheView)
{
    world.miniMapX = 886;
    world.miniMapY = 588;
    world.miniMapScale = 3.0f;
    press({886 + 3 * 20, 588 + 3 * 15});
    EXPECT_EQ(world.minimapDrag, 1);
    EXPECT_EQ(world.scrollJumpX, 48 * (20 - world.viewCols / 2));
    EXPECT_EQ(world.scrollJumpY, 48 * (15 - world.viewRows / 2));
    EXPECT_EQ(world.dragSelect, 0);
    release({886 + 3 * 20, 588 + 3 * 15});
    EXPECT_EQ(world.minimapDrag, 0);
}

// The pointer at a window edge scrolls the view that way.
TEST_F(MouseInBattle, TheWindowEdgesScroll)
{
    world.viewCol = 10;
    world.viewRow = 10;
    move({3, 300});
    EXPECT_EQ(world.edgeScrollLeft, 1);
    frame(100);
    EXPECT_LT(world.viewCol, 10);
    move({500, 766});
    EXPECT_EQ(world.edgeScrollLeft, 0);
    EXPECT_EQ(world.edgeScrollDown, 1);
    const int row = world.viewRow;
    frame(100);
    EXPECT_GT(world.viewRow, row);
}

}  // namespace
