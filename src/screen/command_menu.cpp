// The command menu's layout on a right click, its sub-menus and its hiding.
#include "screen/command_menu.h"

#include "formations/formation.h"
#include "screen/gui_helpers.h"
#include "shell/world.h"
#include "simulation/unit.h"

// The layout places each button at the click point plus ((column - 1) * 60, row * 20), so column 1
// lands on the click. The main block fills columns 1 and 2, rows 0..4, and the headers sit below
// it in column 1, rows 5..9. Each header's group unfolds in column 2 (and 3) from its header's
// row: orders header row 5 gives rows 5..9, indirect fire row 6 gives 6..12, SOP row 7 gives
// 7..10, path row 8 gives 8..10, formation row 9 gives 9..14. Groups therefore share cells (column
// 2 row 7 holds three buttons), which is why commandButtonAt searches in a fixed order.
const std::array<CommandMenuEntry, COMMAND_MENU_BUTTONS> COMMAND_MENU{{
    {ORDER_COMMAND_ADVANCE, &World::orderAdvance, COMMAND_GROUP_MAIN, 1, 0},
    {ORDER_COMMAND_CONTACT, &World::orderContact, COMMAND_GROUP_MAIN, 1, 1},
    {ORDER_COMMAND_SCOUT, &World::orderScout, COMMAND_GROUP_MAIN, 1, 2},
    {ORDER_COMMAND_FAST, &World::orderFast, COMMAND_GROUP_MAIN, 1, 3},
    {ORDER_COMMAND_REVERSE, &World::orderReverse, COMMAND_GROUP_MAIN, 1, 4},
    {ORDER_COMMAND_ROTATE, &World::orderRotate, COMMAND_GROUP_MAIN, 2, 0},
    {ORDER_COMMAND_DEFEND, &World::orderDefend, COMMAND_GROUP_MAIN, 2, 1},
    {ORDER_COMMAND_UNLOAD_AT_WAYPOINT, &World::orderUnloadAtWaypoint, COMMAND_GROUP_MAIN, 2, 2},
    {ORDER_COMMAND_DELETE_LAST_WAYPOINT, &World::deleteLastWaypoint, COMMAND_GROUP_MAIN, 2, 3},
    {ORDER_COMMAND_DELETE_ALL_WAYPOINTS, &World::deleteAllWaypoints, COMMAND_GROUP_MAIN, 2, 4},
    {ORDER_COMMAND_ORDERS_HEADER, &World::openOrdersMenu, COMMAND_GROUP_HEADER, 1, 5},
    {ORDER_COMMAND_INDIRECT_FIRE_HEADER, &World::openIndirectFireMenu, COMMAND_GROUP_HEADER, 1, 6},
    {ORDER_COMMAND_SOP_HEADER, &World::openSopMenu, COMMAND_GROUP_HEADER, 1, 7},
    {ORDER_COMMAND_PATH_HEADER, &World::openPathMenu, COMMAND_GROUP_HEADER, 1, 8},
    {ORDER_COMMAND_FORMATION_HEADER, &World::openFormationMenu, COMMAND_GROUP_HEADER, 1, 9},
    {ORDER_COMMAND_UNLOAD_PASSENGERS, &World::unloadPassengers, COMMAND_GROUP_ORDERS, 2, 5},
    {ORDER_COMMAND_LOAD_PASSENGERS, &World::loadPassengers, COMMAND_GROUP_ORDERS, 2, 6},
    {ORDER_COMMAND_SMOKE_GENERATOR_ON, &World::smokeGeneratorOn, COMMAND_GROUP_ORDERS, 2, 7},
    {ORDER_COMMAND_SMOKE_GENERATOR_OFF, &World::smokeGeneratorOff, COMMAND_GROUP_ORDERS, 2, 8},
    {ORDER_COMMAND_POP_SMOKE, &World::popSmoke, COMMAND_GROUP_ORDERS, 2, 9},
    {ORDER_COMMAND_TARGET_HE, &World::targetHE, COMMAND_GROUP_INDIRECT_FIRE, 2, 6},
    {ORDER_COMMAND_TARGET_SMOKE, &World::targetSmoke, COMMAND_GROUP_INDIRECT_FIRE, 2, 7},
    {ORDER_COMMAND_TARGET_ILLUMINATION, &World::targetIllumination, COMMAND_GROUP_INDIRECT_FIRE, 2, 8},
    {ORDER_COMMAND_FIRE_ONE_ROUND, &World::fireOneRound, COMMAND_GROUP_INDIRECT_FIRE, 2, 9},
    {ORDER_COMMAND_FIRE_FOR_EFFECT, &World::fireForEffect, COMMAND_GROUP_INDIRECT_FIRE, 2, 10},
    {ORDER_COMMAND_HOLD_FIRE, &World::holdFire, COMMAND_GROUP_INDIRECT_FIRE, 2, 11},
    {ORDER_COMMAND_CANCEL_FIRE, &World::cancelFire, COMMAND_GROUP_INDIRECT_FIRE, 2, 12},
    {ORDER_COMMAND_NO_UNLOAD_ON_CONTACT, &World::sopNoUnloadOnContact, COMMAND_GROUP_SOP, 2, 7},
    {ORDER_COMMAND_RANGE_SOFT, &World::orderRangeSoft, COMMAND_GROUP_SOP, 2, 8},
    {ORDER_COMMAND_EFFECTIVE_RANGE_SOFT, &World::effectiveRangeSoft, COMMAND_GROUP_SOP, 2, 9},
    {ORDER_COMMAND_FIRE_FAST, &World::rateOfFireFast, COMMAND_GROUP_SOP, 2, 10},
    {ORDER_COMMAND_UNLOAD_ON_CONTACT, &World::sopUnloadOnContact, COMMAND_GROUP_SOP, 3, 7},
    {ORDER_COMMAND_RANGE_HARD, &World::orderRangeHard, COMMAND_GROUP_SOP, 3, 8},
    {ORDER_COMMAND_EFFECTIVE_RANGE_HARD, &World::effectiveRangeHard, COMMAND_GROUP_SOP, 3, 9},
    {ORDER_COMMAND_FIRE_SLOW, &World::rateOfFireSlow, COMMAND_GROUP_SOP, 3, 10},
    {ORDER_COMMAND_PATH_SHORTEST, &World::pathShortest, COMMAND_GROUP_PATH, 2, 8},
    {ORDER_COMMAND_PATH_QUICKEST, &World::pathQuickest, COMMAND_GROUP_PATH, 2, 9},
    {ORDER_COMMAND_PATH_COVERED, &World::pathCovered, COMMAND_GROUP_PATH, 2, 10},
    {ORDER_COMMAND_FORM_COLUMN, &World::formColumn, COMMAND_GROUP_FORMATION, 2, 9},
    {ORDER_COMMAND_FORM_LINE, &World::formLine, COMMAND_GROUP_FORMATION, 2, 10},
    {ORDER_COMMAND_FORM_WEDGE, &World::formWedge, COMMAND_GROUP_FORMATION, 2, 11},
    {ORDER_COMMAND_FORM_ECHELON_LEFT, &World::formEchelonLeft, COMMAND_GROUP_FORMATION, 2, 12},
    {ORDER_COMMAND_FORM_FREE, &World::formFree, COMMAND_GROUP_FORMATION, 2, 13},
    {ORDER_COMMAND_NARROWER_SPACING, &World::narrowerSpacing, COMMAND_GROUP_FORMATION, 2, 14},
    {ORDER_COMMAND_FORM_MARCH, &World::formMarch, COMMAND_GROUP_FORMATION, 3, 9},
    {ORDER_COMMAND_FORM_ECHELONED_LINE, &World::formEchelonedLine, COMMAND_GROUP_FORMATION, 3, 10},
    {ORDER_COMMAND_FORM_VEE, &World::formVee, COMMAND_GROUP_FORMATION, 3, 11},
    {ORDER_COMMAND_FORM_ECHELON_RIGHT, &World::formEchelonRight, COMMAND_GROUP_FORMATION, 3, 12},
    {ORDER_COMMAND_REGROUP, &World::regroupFormation, COMMAND_GROUP_FORMATION, 3, 13},
    {ORDER_COMMAND_WIDER_SPACING, &World::widerSpacing, COMMAND_GROUP_FORMATION, 3, 14},
}};

namespace {

// Looks the button up by the entry's command in World::commandButtons. The slot may be null;
// layoutCommandMenu skips such entries.
platform::PushButton* buttonOf(const World& world, const CommandMenuEntry& entry)
{
    return world.commandButtons[static_cast<std::size_t>(entry.command)];
}

// Where sub-menus overlap the menu, the first button in this order that holds the pointer
// is the one under it.
constexpr std::array<int, COMMAND_MENU_BUTTONS> kPointerSearchOrder{
    ORDER_COMMAND_ADVANCE,
    ORDER_COMMAND_DELETE_LAST_WAYPOINT,
    ORDER_COMMAND_DELETE_ALL_WAYPOINTS,
    ORDER_COMMAND_ROTATE,
    ORDER_COMMAND_REVERSE,
    ORDER_COMMAND_UNLOAD_AT_WAYPOINT,
    ORDER_COMMAND_FORMATION_HEADER,
    ORDER_COMMAND_FORM_WEDGE,
    ORDER_COMMAND_FORM_ECHELONED_LINE,
    ORDER_COMMAND_FORM_ECHELON_LEFT,
    ORDER_COMMAND_FORM_ECHELON_RIGHT,
    ORDER_COMMAND_FORM_VEE,
    ORDER_COMMAND_FORM_COLUMN,
    ORDER_COMMAND_FORM_LINE,
    ORDER_COMMAND_FORM_MARCH,
    ORDER_COMMAND_FORM_FREE,
    ORDER_COMMAND_NARROWER_SPACING,
    ORDER_COMMAND_WIDER_SPACING,
    ORDER_COMMAND_REGROUP,
    ORDER_COMMAND_ORDERS_HEADER,
    ORDER_COMMAND_UNLOAD_PASSENGERS,
    ORDER_COMMAND_LOAD_PASSENGERS,
    ORDER_COMMAND_SMOKE_GENERATOR_ON,
    ORDER_COMMAND_SMOKE_GENERATOR_OFF,
    ORDER_COMMAND_POP_SMOKE,
    ORDER_COMMAND_CONTACT,
    ORDER_COMMAND_DEFEND,
    ORDER_COMMAND_FAST,
    ORDER_COMMAND_SCOUT,
    ORDER_COMMAND_SOP_HEADER,
    ORDER_COMMAND_UNLOAD_ON_CONTACT,
    ORDER_COMMAND_NO_UNLOAD_ON_CONTACT,
    ORDER_COMMAND_RANGE_SOFT,
    ORDER_COMMAND_RANGE_HARD,
    ORDER_COMMAND_EFFECTIVE_RANGE_SOFT,
    ORDER_COMMAND_EFFECTIVE_RANGE_HARD,
    ORDER_COMMAND_FIRE_FAST,
    ORDER_COMMAND_FIRE_SLOW,
    ORDER_COMMAND_PATH_HEADER,
    ORDER_COMMAND_PATH_SHORTEST,
    ORDER_COMMAND_PATH_QUICKEST,
    ORDER_COMMAND_PATH_COVERED,
    ORDER_COMMAND_INDIRECT_FIRE_HEADER,
    ORDER_COMMAND_TARGET_HE,
    ORDER_COMMAND_TARGET_SMOKE,
    ORDER_COMMAND_TARGET_ILLUMINATION,
    ORDER_COMMAND_FIRE_ONE_ROUND,
    ORDER_COMMAND_FIRE_FOR_EFFECT,
    ORDER_COMMAND_HOLD_FIRE,
    ORDER_COMMAND_CANCEL_FIRE,
};

// A right click on a side-A formation or unit selects it alone; true when it was a
// formation. Without one under the pointer the selection stays as it is.
bool selectUnderPointer(World& world, bool& formationFound)
{
    const platform::Point pointer{world.mouseX, world.mouseY};
    // Formations are tested before units, so a click inside a formation's screen rectangle picks
    // the formation even when one of its units is also under the pointer. Only side-A formations
    // with at least one member count, and the rectangle's edges count as inside.
    for (const auto& formation : world.formations) {
        const platform::Rect r = formation->screenRect(world);
        if (formation->side == SIDE_A && formation->memberCount > 0 && pointer.x >= r.left && pointer.x <= r.right &&
            pointer.y >= r.top && pointer.y <= r.bottom) {
            // Clearing everything first makes the pointed formation the only selection.
            world.deselectAll();
            world.statePanelShown = 0;
            formation->select(world);
            formationFound = true;
            return true;
        }
    }
    for (const auto& unit : world.units) {
        // Unit rectangles are in floats, so the integer pointer is converted before the inclusive
        // test.
        const platform::Rectf r = unit->screenRect(world);
        const float x = static_cast<float>(pointer.x);
        const float y = static_cast<float>(pointer.y);
        if (unit->side == SIDE_A && x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) {
            world.deselectAll();
            unit->setSelected(world);
            // A single unit makes the layout leave the formation header hidden.
            formationFound = false;
            return true;
        }
    }
    // Nothing under the pointer: the selection and formationFound are left untouched, and the
    // caller falls back to selectionOpensMenu.
    return false;
}

// The menu opens for a selection: any selected formation of side A brings the formation
// commands; without one a selected side-A unit opens the menu without them.
bool selectionOpensMenu(const World& world, bool& formationFound)
{
    // A selected side-A formation anywhere in the list wins over selected units and brings the
    // formation header.
    for (const auto& formation : world.formations) {
        if (formation->selected && formation->side == SIDE_A) {
            formationFound = true;
            return true;
        }
    }
    // Reset before the unit scan so the result is false whether or not a unit is found.
    formationFound = false;
    for (const auto& unit : world.units) {
        if (unit->selected && unit->side == SIDE_A)
            return true;
    }
    return false;
}

}  // namespace

// Only makes the group's buttons visible, at the geometry the last layoutCommandMenu gave them;
// nothing is moved and other groups are not hidden.
void showCommandGroup(World& world, CommandMenuGroup group)
{
    for (const CommandMenuEntry& entry : COMMAND_MENU) {
        if (entry.group == group)
            setShown(buttonOf(world, entry), true);
    }
}

// "Advance" sits at column 1, row 0, so its top-left corner is the (x, y) of the last layout.
// Without that button the origin falls back to (0, 0).
platform::Point commandMenuOrigin(const World& world)
{
    const platform::PushButton* advance = world.commandButtons[ORDER_COMMAND_ADVANCE];
    return advance ? advance->getGeometry().topLeft() : platform::Point{0, 0};
}

int commandButtonAt(const World& world, int x, int y)
{
    // The first button in kPointerSearchOrder that holds the point wins, which settles cells
    // shared by several groups.
    for (const int command : kPointerSearchOrder) {
        if (isPointInComponent(x, y, world.commandButtons[static_cast<std::size_t>(command)]))
            return command;
    }
    return -1;
}

void World::layoutCommandMenu(int x, int y, bool selectPointed)
{
    // Cleared on every call, even when the menu then does not open.
    hideCommandMenuRequest = 0;
    bool formationFound = false;
    // With selectPointed and Ctrl not held, a right click on a side-A formation or unit selects
    // it. Otherwise the short-circuit skips selectUnderPointer and the current selection decides.
    const bool picked = selectPointed && !ctrlHeld && selectUnderPointer(*this, formationFound);
    // With no pick and no side-A selection, nothing is laid out and commandMenuOpen keeps its old
    // value.
    if (!picked && !selectionOpensMenu(*this, formationFound))
        return;
    for (const CommandMenuEntry& entry : COMMAND_MENU) {
        platform::PushButton* button = buttonOf(*this, entry);
        if (!button)
            continue;
        // Example: a click at (100, 50) puts REGROUP (column 3, row 13) at left 100 + 120 = 220
        // and top 50 + 260 = 310, so its rectangle runs 220..280 by 310..330.
        const int left = x + (entry.column - 1) * COMMAND_BUTTON_WIDTH;
        const int top = y + entry.row * COMMAND_BUTTON_HEIGHT;
        button->setGeometry({left, top, left + COMMAND_BUTTON_WIDTH, top + COMMAND_BUTTON_HEIGHT});
        // The formation header shows only for a selection with a formation in it.
        const bool header = entry.group == COMMAND_GROUP_HEADER &&
                            (entry.command != ORDER_COMMAND_FORMATION_HEADER || formationFound);
        // Every button gets its place here, but only the main block and the headers become
        // visible. A sub-menu's buttons stay hidden until showCommandGroup reveals them where this
        // loop put them.
        const bool opens = entry.group == COMMAND_GROUP_MAIN || header;
        button->setVisible(opens);
    }
    commandMenuOpen = 1;
}

void World::hideCommandMenu()
{
    // Hides every button in commandButtons, sub-menus included.
    for (platform::PushButton* button : commandButtons)
        setShown(button, false);
    commandMenuOpen = 0;
}
