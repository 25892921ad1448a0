#pragma once

#include <array>
#include <span>

class World;

// The right-click command menu: one button per World::orderCommands entry except 7
// ("Clear") and 23 ("Place"), in the order they are built and searched under the pointer.
struct CommandMenuEntry {
    int command;  // the World::orderCommands entry whose caption the button shows
    void (World::*handler)();
};
constexpr int COMMAND_MENU_BUTTONS = 50;
extern const std::array<CommandMenuEntry, COMMAND_MENU_BUTTONS> COMMAND_MENU;

// The entries each sub-menu header shows.
extern const std::array<int, 8> SOP_MENU;
extern const std::array<int, 3> PATH_MENU;
extern const std::array<int, 7> INDIRECT_FIRE_MENU;
extern const std::array<int, 12> FORMATION_MENU;
extern const std::array<int, 5> ORDERS_MENU;

// Shows the buttons of the entries in a column from the pointer down (kept inside the
// window) and marks the menu open.
void showCommandGroup(World& world, std::span<const int> commands);

// The command button under the window point, as its World::orderCommands entry; -1 when
// the menu shows none there.
int commandButtonAt(const World& world, int x, int y);
