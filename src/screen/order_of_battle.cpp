// The order-of-battle panel's controls: opening it, the side shown and the list's paging.
#include "screen/order_of_battle.h"

#include "screen/gui_helpers.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

constexpr int kScrollLines = 4;

// Calls the visitor with every unit of the side's list, in list order, until it returns
// false.
template <class Visitor>
void forEachListedUnit(const World& world, Visitor&& visit)
{
    if (world.orderOfBattleSide == SIDE_B) {
        for (Unit* unit : world.orderOfBattleB) {
            if (!visit(unit))
                return;
        }
        return;
    }
    for (const auto& unit : world.units) {
        if (unit->ownerIsSideA && !visit(unit.get()))
            return;
    }
}

// Paging stops at the list's real end: side B's list leaves out what its order does not
// name (engineer companies), so the units created would page onto empty pages.
bool moreLinesBelowPage(const World& world)
{
    return orderOfBattleLength(world) > world.orderOfBattleTop + world.orderOfBattleListRows;
}

}  // namespace

int orderOfBattleLength(const World& world)
{
    int lines = 0;
    forEachListedUnit(world, [&lines](const Unit*) {
        ++lines;
        return true;
    });
    return lines;
}

void fillOrderOfBattleList(World& world)
{
    world.orderOfBattleShown.clear();
    world.orderOfBattleFirstBand = 0;
    int lastFormation = -999;
    int band = 0;
    int line = 0;
    const int top = world.orderOfBattleTop;
    const int end = top + world.orderOfBattleListRows;
    forEachListedUnit(world, [&](Unit* unit) {
        if (unit->formationId != lastFormation) {
            band = band == 2 ? 1 : 2;
            lastFormation = unit->formationId;
        }
        if (line >= top) {
            if (line >= end)
                return false;
            world.orderOfBattleShown.push_back(unit);
            if (world.orderOfBattleFirstBand == 0)
                world.orderOfBattleFirstBand = band;
        }
        ++line;
        return true;
    });
    if (world.orderOfBattleFirstBand == 0)
        world.orderOfBattleFirstBand = 2;
}

// The page and the side shown survive closing the panel.
void World::toggleOrderOfBattle()
{
    const bool opening = orderOfBattleOpen == 0;
    closeAllTools();
    if (!opening)
        return;
    setShown(orderOfBattleFrame, true);
    orderOfBattleOpen = 1;
    setPushed(orderOfBattleButton, true);
    setNotice("ORDER OF BATTLE");
    fillOrderOfBattleList(*this);
}

void World::onOrderOfBattlePlayer()
{
    if (orderOfBattleSide != SIDE_A) {
        orderOfBattleSide = SIDE_A;
        orderOfBattleTop = 0;
    }
    fillOrderOfBattleList(*this);
}

void World::onOrderOfBattleOpponent()
{
    if (orderOfBattleSide != SIDE_B) {
        orderOfBattleSide = SIDE_B;
        orderOfBattleTop = 0;
    }
    fillOrderOfBattleList(*this);
}

void World::onOrderOfBattlePageUp()
{
    orderOfBattleTop = std::max(0, orderOfBattleTop - orderOfBattleListRows);
    fillOrderOfBattleList(*this);
}

void World::onOrderOfBattlePageDown()
{
    if (moreLinesBelowPage(*this))
        orderOfBattleTop += orderOfBattleListRows;
    fillOrderOfBattleList(*this);
}

void World::scrollOrderOfBattleUp()
{
    orderOfBattleTop = std::max(0, orderOfBattleTop - kScrollLines);
    fillOrderOfBattleList(*this);
}

void World::scrollOrderOfBattleDown()
{
    if (moreLinesBelowPage(*this))
        orderOfBattleTop += kScrollLines;
    fillOrderOfBattleList(*this);
}
