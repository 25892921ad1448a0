// The command menu's layout on a right click, its sub-menus and its hiding.
#include "screen/command_menu.h"

#include "formations/formation.h"
#include "screen/gui_helpers.h"
#include "shell/world.h"
#include "simulation/unit.h"

const std::array<CommandMenuEntry, COMMAND_MENU_BUTTONS> COMMAND_MENU{{
    {22, &World::orderAdvance, COMMAND_GROUP_MAIN, 1, 0},
    {24, &World::orderContact, COMMAND_GROUP_MAIN, 1, 1},
    {27, &World::orderScout, COMMAND_GROUP_MAIN, 1, 2},
    {26, &World::orderFast, COMMAND_GROUP_MAIN, 1, 3},
    {29, &World::orderReverse, COMMAND_GROUP_MAIN, 1, 4},
    {28, &World::orderRotate, COMMAND_GROUP_MAIN, 2, 0},
    {25, &World::orderDefend, COMMAND_GROUP_MAIN, 2, 1},
    {30, &World::orderUnloadAtWaypoint, COMMAND_GROUP_MAIN, 2, 2},
    {31, &World::deleteLastWaypoint, COMMAND_GROUP_MAIN, 2, 3},
    {32, &World::deleteAllWaypoints, COMMAND_GROUP_MAIN, 2, 4},
    {46, &World::openOrdersMenu, COMMAND_GROUP_HEADER, 1, 5},
    {14, &World::openIndirectFireMenu, COMMAND_GROUP_HEADER, 1, 6},
    {0, &World::openSopMenu, COMMAND_GROUP_HEADER, 1, 7},
    {10, &World::openPathMenu, COMMAND_GROUP_HEADER, 1, 8},
    {COMMAND_FORM_HEADER, &World::openFormationMenu, COMMAND_GROUP_HEADER, 1, 9},
    {48, &World::unloadPassengers, COMMAND_GROUP_ORDERS, 2, 5},
    {47, &World::loadPassengers, COMMAND_GROUP_ORDERS, 2, 6},
    {50, &World::smokeGeneratorOn, COMMAND_GROUP_ORDERS, 2, 7},
    {49, &World::smokeGeneratorOff, COMMAND_GROUP_ORDERS, 2, 8},
    {51, &World::popSmoke, COMMAND_GROUP_ORDERS, 2, 9},
    {15, &World::targetHE, COMMAND_GROUP_INDIRECT_FIRE, 2, 6},
    {16, &World::targetSmoke, COMMAND_GROUP_INDIRECT_FIRE, 2, 7},
    {17, &World::targetIllumination, COMMAND_GROUP_INDIRECT_FIRE, 2, 8},
    {18, &World::fireOneRound, COMMAND_GROUP_INDIRECT_FIRE, 2, 9},
    {19, &World::fireForEffect, COMMAND_GROUP_INDIRECT_FIRE, 2, 10},
    {20, &World::holdFire, COMMAND_GROUP_INDIRECT_FIRE, 2, 11},
    {21, &World::cancelFire, COMMAND_GROUP_INDIRECT_FIRE, 2, 12},
    {2, &World::sopNoUnloadOnContact, COMMAND_GROUP_SOP, 2, 7},
    {3, &World::orderRangeSoft, COMMAND_GROUP_SOP, 2, 8},
    {5, &World::effectiveRangeSoft, COMMAND_GROUP_SOP, 2, 9},
    {8, &World::rateOfFireFast, COMMAND_GROUP_SOP, 2, 10},
    {1, &World::sopUnloadOnContact, COMMAND_GROUP_SOP, 3, 7},
    {4, &World::orderRangeHard, COMMAND_GROUP_SOP, 3, 8},
    {6, &World::effectiveRangeHard, COMMAND_GROUP_SOP, 3, 9},
    {9, &World::rateOfFireSlow, COMMAND_GROUP_SOP, 3, 10},
    {11, &World::pathShortest, COMMAND_GROUP_PATH, 2, 8},
    {12, &World::pathQuickest, COMMAND_GROUP_PATH, 2, 9},
    {13, &World::pathCovered, COMMAND_GROUP_PATH, 2, 10},
    {39, &World::formColumn, COMMAND_GROUP_FORMATION, 2, 9},
    {40, &World::formLine, COMMAND_GROUP_FORMATION, 2, 10},
    {34, &World::formWedge, COMMAND_GROUP_FORMATION, 2, 11},
    {36, &World::formEchelonLeft, COMMAND_GROUP_FORMATION, 2, 12},
    {42, &World::formFree, COMMAND_GROUP_FORMATION, 2, 13},
    {43, &World::narrowerSpacing, COMMAND_GROUP_FORMATION, 2, 14},
    {41, &World::formMarch, COMMAND_GROUP_FORMATION, 3, 9},
    {35, &World::formEchelonedLine, COMMAND_GROUP_FORMATION, 3, 10},
    {38, &World::formVee, COMMAND_GROUP_FORMATION, 3, 11},
    {37, &World::formEchelonRight, COMMAND_GROUP_FORMATION, 3, 12},
    {45, &World::regroupFormation, COMMAND_GROUP_FORMATION, 3, 13},
    {44, &World::widerSpacing, COMMAND_GROUP_FORMATION, 3, 14},
}};

namespace {

constexpr int kAdvance = 22;

platform::PushButton* buttonOf(const World& world, const CommandMenuEntry& entry)
{
    return world.commandButtons[static_cast<std::size_t>(entry.command)];
}

// Where sub-menus overlap the menu, the first button in this order that holds the pointer
// is the one under it.
constexpr std::array<int, COMMAND_MENU_BUTTONS> kPointerSearchOrder{
    22, 31, 32, 28, 29, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 47, 50, 49, 51,
    24, 25, 26, 27, 0,  1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

// A right click on a side-A formation or unit selects it alone; true when it was a
// formation. Without one under the pointer the selection stays as it is.
bool selectUnderPointer(World& world, bool& formationFound)
{
    const platform::Point pointer{world.mouseX, world.mouseY};
    for (const auto& formation : world.formations) {
        const platform::Rect r = formation->screenRect(world);
        if (formation->side == SIDE_A && formation->memberCount > 0 && pointer.x >= r.left && pointer.x <= r.right &&
            pointer.y >= r.top && pointer.y <= r.bottom) {
            world.deselectAll();
            world.statePanelShown = 0;
            formation->select(world);
            formationFound = true;
            return true;
        }
    }
    for (const auto& unit : world.units) {
        const platform::Rectf r = unit->screenRect(world);
        const float x = static_cast<float>(pointer.x);
        const float y = static_cast<float>(pointer.y);
        if (unit->side == SIDE_A && x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) {
            world.deselectAll();
            unit->setSelected(world);
            formationFound = false;
            return true;
        }
    }
    return false;
}

// The menu opens for a selection: any selected formation of side A brings the formation
// commands; without one a selected side-A unit opens the menu without them.
bool selectionOpensMenu(const World& world, bool& formationFound)
{
    for (const auto& formation : world.formations) {
        if (formation->selected && formation->side == SIDE_A) {
            formationFound = true;
            return true;
        }
    }
    formationFound = false;
    for (const auto& unit : world.units) {
        if (unit->selected && unit->side == SIDE_A)
            return true;
    }
    return false;
}

}  // namespace

void showCommandGroup(World& world, CommandMenuGroup group)
{
    for (const CommandMenuEntry& entry : COMMAND_MENU) {
        if (entry.group == group)
            setShown(buttonOf(world, entry), true);
    }
}

platform::Point commandMenuOrigin(const World& world)
{
    const platform::PushButton* advance = world.commandButtons[kAdvance];
    return advance ? advance->getGeometry().topLeft() : platform::Point{0, 0};
}

int commandButtonAt(const World& world, int x, int y)
{
    for (const int command : kPointerSearchOrder) {
        if (isPointInComponent(x, y, world.commandButtons[static_cast<std::size_t>(command)]))
            return command;
    }
    return -1;
}

void World::layoutCommandMenu(int x, int y, bool selectPointed)
{
    hideCommandMenuRequest = 0;
    bool formationFound = false;
    const bool picked = selectPointed && !ctrlHeld && selectUnderPointer(*this, formationFound);
    if (!picked && !selectionOpensMenu(*this, formationFound))
        return;
    for (const CommandMenuEntry& entry : COMMAND_MENU) {
        platform::PushButton* button = buttonOf(*this, entry);
        if (!button)
            continue;
        const int left = x + (entry.column - 1) * COMMAND_BUTTON_WIDTH;
        const int top = y + entry.row * COMMAND_BUTTON_HEIGHT;
        button->setGeometry({left, top, left + COMMAND_BUTTON_WIDTH, top + COMMAND_BUTTON_HEIGHT});
        const bool opens = entry.group == COMMAND_GROUP_MAIN ||
                           (entry.group == COMMAND_GROUP_HEADER && (entry.command != COMMAND_FORM_HEADER || formationFound));
        button->setVisible(opens);
    }
    commandMenuOpen = 1;
}

void World::hideCommandMenu()
{
    for (platform::PushButton* button : commandButtons)
        setShown(button, false);
    commandMenuOpen = 0;
}
