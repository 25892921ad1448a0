// Tests of the right-click command menu: what it selects, its grid, the formation header,
// the sub-menus and its closing.
#include "screen/command_menu.h"

#include "platform/input.h"
#include "screen/battle_screen.h"
#include "shell/game_modes.h"

#include <set>

namespace {

class CommandMenu : public BattleScreen {
protected:
    CommandMenu() : BattleScreen(GAMEMODE_BATTLE) {}

    platform::PushButton& button(int command) { return *world.commandButtons[static_cast<std::size_t>(command)]; }

    // A click on a menu button goes to the GUI.
    void clickButton(int command)
    {
        const platform::Rect r = button(command).getWindowGeometry();
        world.window->injectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        platform::keepAlive(0);
        world.gui->processMessages();
    }

    std::set<int> shownCommands()
    {
        std::set<int> shown;
        for (const CommandMenuEntry& entry : COMMAND_MENU) {
            if (button(entry.command).isVisible())
                shown.insert(entry.command);
        }
        return shown;
    }

    // The ten orders of the main block and the headers but "FORM".
    const std::set<int> kMainBlock{22, 24, 27, 26, 29, 28, 25, 30, 31, 32, 46, 14, 0, 10};
};

// A right click on a unit selects it alone and lays the menu out a little up and left of
// the pointer, in columns of 60 and rows of 20 pixels; a unit of its own gets no formation
// commands.
TEST_F(CommandMenu, ARightClickOnAUnitSelectsItAloneAndOpensTheMenu)
{
    Unit& tank = addUnit(kScreenTank, SIDE_A, 6, 6);
    Unit& other = addUnit(kScreenTank, SIDE_A, 2, 2);
    other.selected = 1;
    click(centreOf(6, 6), platform::MOUSE_RIGHT);
    EXPECT_EQ(tank.selected, 1);
    EXPECT_EQ(other.selected, 0);
    ASSERT_EQ(world.commandMenuOpen, 1);
    EXPECT_EQ(shownCommands(), kMainBlock);
    const int x = 6 * 48 + 24 - 30;
    const int y = 6 * 48 + 24 - 50;
    EXPECT_EQ(button(22).getWindowGeometry(), platform::Rect(x, y, x + 60, y + 20));      // "Advance"
    EXPECT_EQ(button(32).getWindowGeometry(), platform::Rect(x + 60, y + 80, x + 120, y + 100));  // "Del All"
    EXPECT_EQ(button(10).getWindowGeometry(), platform::Rect(x, y + 160, x + 60, y + 180));  // "PATH"
}

// Near the window's edges the menu stays inside it.
TEST_F(CommandMenu, TheMenuKeepsInsideTheWindow)
{
    addUnit(kScreenTank, SIDE_A, 0, 0).selected = 1;
    click({10, 740}, platform::MOUSE_RIGHT);
    ASSERT_EQ(world.commandMenuOpen, 1);
    EXPECT_EQ(button(22).getWindowGeometry().topLeft(), (platform::Point{0, 768 - 300}));
}

// With Ctrl held the selection stays as it is; a selected formation brings "FORM".
TEST_F(CommandMenu, CtrlKeepsTheSelectionAndAFormationBringsItsCommands)
{
    Formation& platoon = addFormation(kScreenTankPlatoon, 5, 8);
    platoon.select(world);
    Unit& tank = addUnit(kScreenTank, SIDE_A, 12, 4);
    world.window->injectKeyDown(platform::KEY_CONTROL);
    click(centreOf(12, 4), platform::MOUSE_RIGHT);
    EXPECT_EQ(tank.selected, 0);
    EXPECT_EQ(platoon.selected, 1);
    std::set<int> expected = kMainBlock;
    expected.insert(ORDER_COMMAND_FORMATION_HEADER);
    EXPECT_EQ(shownCommands(), expected);
}

TEST_F(CommandMenu, ARightClickOnAFormationsSymbolSelectsIt)
{
    Formation& platoon = addFormation(kScreenTankPlatoon, 5, 8);
    click(symbolOf(platoon), platform::MOUSE_RIGHT);
    EXPECT_EQ(platoon.selected, 1);
    EXPECT_TRUE(button(ORDER_COMMAND_FORMATION_HEADER).isVisible());
}

// A header lays the menu out again where it stood and unfolds its own group beside it;
// another header replaces that group.
TEST_F(CommandMenu, AHeaderUnfoldsItsGroupAndAnotherReplacesIt)
{
    Formation& platoon = addFormation(kScreenTankPlatoon, 5, 8);
    platoon.select(world);
    click({300, 400}, platform::MOUSE_RIGHT);
    world.orderMode = ORDER_ADVANCE;
    const platform::Point origin = button(22).getWindowGeometry().topLeft();
    clickButton(14);  // "IF"
    EXPECT_EQ(world.orderMode, ORDER_NONE);
    EXPECT_EQ(button(22).getWindowGeometry().topLeft(), origin);
    for (int command = 15; command <= 21; ++command)
        EXPECT_TRUE(button(command).isVisible()) << command;
    EXPECT_EQ(button(21).getWindowGeometry().topLeft(), (platform::Point{origin.x + 60, origin.y + 240}));

    clickButton(0);  // "SOP"
    EXPECT_FALSE(button(15).isVisible());
    for (int command : {1, 2, 3, 4, 5, 6, 8, 9})
        EXPECT_TRUE(button(command).isVisible()) << command;
    EXPECT_EQ(button(9).getWindowGeometry().topLeft(), (platform::Point{origin.x + 120, origin.y + 200}));

    clickButton(ORDER_COMMAND_FORMATION_HEADER);
    EXPECT_EQ(shownCommands().size(), kMainBlock.size() + 1 + 12);
    EXPECT_EQ(button(44).getWindowGeometry().topLeft(), (platform::Point{origin.x + 120, origin.y + 280}));
}

// A command closes the menu and acts; a later click on the map closes what is left open.
TEST_F(CommandMenu, ACommandClosesTheMenuAndAClickOnTheMapAsWell)
{
    Unit& tank = addUnit(kScreenTank, SIDE_A, 6, 6);
    click(centreOf(6, 6), platform::MOUSE_RIGHT);
    clickButton(22);  // "Advance"
    EXPECT_EQ(world.commandMenuOpen, 0);
    EXPECT_FALSE(button(22).isVisible());
    EXPECT_EQ(world.orderMode, ORDER_ADVANCE);
    EXPECT_EQ(world.notice, "ADVANCE");
    EXPECT_EQ(tank.selected, 1);

    world.orderMode = ORDER_NONE;
    click(centreOf(6, 6), platform::MOUSE_RIGHT);
    ASSERT_EQ(world.commandMenuOpen, 1);
    click({600, 600});
    EXPECT_EQ(world.commandMenuOpen, 1);
    frame();
    EXPECT_EQ(world.commandMenuOpen, 0);
}

TEST_F(CommandMenu, NothingToCommandOpensNoMenu)
{
    addUnit(kScreenTank, SIDE_B, 6, 6);
    click(centreOf(6, 6), platform::MOUSE_RIGHT);
    EXPECT_EQ(world.commandMenuOpen, 0);
    EXPECT_TRUE(shownCommands().empty());
}

}  // namespace
