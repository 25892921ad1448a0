#include "screen/command_menu.h"

#include "screen/gui_helpers.h"
#include "shell/world.h"

#include <algorithm>

const std::array<CommandMenuEntry, COMMAND_MENU_BUTTONS> COMMAND_MENU{{
    {22, &World::orderAdvance},
    {27, &World::orderScout},
    {26, &World::orderFast},
    {31, &World::deleteLastWaypoint},
    {32, &World::deleteAllWaypoints},
    {28, &World::orderRotate},
    {29, &World::orderReverse},
    {30, &World::orderUnloadAtWaypoint},
    {33, &World::openFormationMenu},
    {40, &World::formLine},
    {39, &World::formColumn},
    {34, &World::formWedge},
    {35, &World::formEchelonedLine},
    {36, &World::formEchelonLeft},
    {37, &World::formEchelonRight},
    {38, &World::formVee},
    {41, &World::formMarch},
    {42, &World::formFree},
    {43, &World::narrowerSpacing},
    {44, &World::widerSpacing},
    {45, &World::regroupFormation},
    {46, &World::openOrdersMenu},
    {47, &World::loadPassengers},
    {48, &World::unloadPassengers},
    {50, &World::smokeGeneratorOn},
    {49, &World::smokeGeneratorOff},
    {51, &World::popSmoke},
    {24, &World::orderContact},
    {25, &World::orderDefend},
    {0, &World::openSopMenu},
    {1, &World::sopUnloadOnContact},
    {2, &World::sopNoUnloadOnContact},
    {3, &World::orderRangeSoft},
    {4, &World::orderRangeHard},
    {5, &World::effectiveRangeSoft},
    {6, &World::effectiveRangeHard},
    {8, &World::rateOfFireFast},
    {9, &World::rateOfFireSlow},
    {10, &World::openPathMenu},
    {11, &World::pathShortest},
    {12, &World::pathQuickest},
    {13, &World::pathCovered},
    {14, &World::openIndirectFireMenu},
    {15, &World::targetHE},
    {16, &World::targetSmoke},
    {17, &World::targetIllumination},
    {18, &World::fireOneRound},
    {19, &World::fireForEffect},
    {20, &World::holdFire},
    {21, &World::cancelFire},
}};

const std::array<int, 8> SOP_MENU{1, 2, 3, 4, 5, 6, 8, 9};
const std::array<int, 3> PATH_MENU{11, 12, 13};
const std::array<int, 7> INDIRECT_FIRE_MENU{15, 16, 17, 18, 19, 20, 21};
const std::array<int, 12> FORMATION_MENU{34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45};
const std::array<int, 5> ORDERS_MENU{47, 48, 49, 50, 51};

namespace {
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 20;
}  // namespace

void showCommandGroup(World& world, std::span<const int> commands)
{
    const int height = static_cast<int>(commands.size()) * kButtonHeight;
    const int left = std::max(0, std::min(world.mouseX, world.windowWidth - kButtonWidth));
    int top = std::max(0, std::min(world.mouseY, world.windowHeight - height));
    for (const int command : commands) {
        platform::PushButton* button = world.commandButtons[static_cast<std::size_t>(command)];
        if (button == nullptr)
            continue;
        button->setGeometry({left, top, left + kButtonWidth, top + kButtonHeight});
        button->setVisible(true);
        top += kButtonHeight;
    }
    world.commandMenuOpen = 1;
}

namespace {

// Where sub-menus overlap the menu, the first button in this order that holds the pointer
// is the one under it.
constexpr std::array<int, COMMAND_MENU_BUTTONS> kPointerSearchOrder{
    22, 31, 32, 28, 29, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 47, 50, 49, 51,
    24, 25, 26, 27, 0,  1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

}  // namespace

int commandButtonAt(const World& world, int x, int y)
{
    for (const int command : kPointerSearchOrder) {
        if (isPointInComponent(x, y, world.commandButtons[static_cast<std::size_t>(command)]))
            return command;
    }
    return -1;
}

void World::hideCommandMenu()
{
    for (platform::PushButton* button : commandButtons)
        setShown(button, false);
    commandMenuOpen = 0;
}
