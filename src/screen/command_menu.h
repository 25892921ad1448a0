// The right-click command menu: its buttons, their places and sub-menus, and its layout.
#pragma once

#include "formations/order_command_rows.h"
#include "platform/geometry.h"

#include <array>

class World;

// Which part of the menu a button belongs to: the main block and the headers show when the
// menu opens; a header unfolds its own group beside them.
enum CommandMenuGroup {
    COMMAND_GROUP_MAIN,
    COMMAND_GROUP_HEADER,
    COMMAND_GROUP_ORDERS,
    COMMAND_GROUP_INDIRECT_FIRE,
    COMMAND_GROUP_SOP,
    COMMAND_GROUP_PATH,
    COMMAND_GROUP_FORMATION,
};

// One button per World::orderCommands row except ORDER_COMMAND_CLEAR_RANGES (a key only)
// and ORDER_COMMAND_PLACE (neither key nor button), at a column (1..3) and row of the
// menu's 60 x 20 grid.
struct CommandMenuEntry {
    int command;  // the World::orderCommands row (ORDER_COMMAND_*) whose caption the button shows
    void (World::*handler)();
    CommandMenuGroup group;
    int column;
    int row;
};
constexpr int COMMAND_MENU_BUTTONS = 50;
constexpr int COMMAND_BUTTON_WIDTH = 60;
constexpr int COMMAND_BUTTON_HEIGHT = 20;
extern const std::array<CommandMenuEntry, COMMAND_MENU_BUTTONS> COMMAND_MENU;

// Shows the buttons of the group where the last layout placed them.
void showCommandGroup(World& world, CommandMenuGroup group);

// The menu's origin: the top-left corner of its "Advance" button.
platform::Point commandMenuOrigin(const World& world);

// The command button under the window point, as its World::orderCommands entry; -1 when
// the menu shows none there.
int commandButtonAt(const World& world, int x, int y);
