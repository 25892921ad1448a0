#include "screen/command_menu.h"
#include "shell/world.h"

// The command menu's handlers. For now a command closes the menu and announces itself
// with its label; the formations code makes each act on the selection.

namespace {

void giveCommand(World& world, int command)
{
    world.hideCommandMenu();
    const std::string& label = world.orderCommands[static_cast<std::size_t>(command)].label;
    if (!label.empty())
        world.setNotice(label);
}

// A header replaces the menu by its sub-menu.
void openSubMenu(World& world, std::span<const int> commands)
{
    world.hideCommandMenu();
    showCommandGroup(world, commands);
}

}  // namespace

void World::openFormationMenu() { openSubMenu(*this, FORMATION_MENU); }
void World::openOrdersMenu() { openSubMenu(*this, ORDERS_MENU); }
void World::openSopMenu() { openSubMenu(*this, SOP_MENU); }
void World::openPathMenu() { openSubMenu(*this, PATH_MENU); }
void World::openIndirectFireMenu() { openSubMenu(*this, INDIRECT_FIRE_MENU); }

void World::orderAdvance() { giveCommand(*this, 22); }
void World::orderScout() { giveCommand(*this, 27); }
void World::orderFast() { giveCommand(*this, 26); }
void World::deleteLastWaypoint() { giveCommand(*this, 31); }
void World::deleteAllWaypoints() { giveCommand(*this, 32); }
void World::orderRotate() { giveCommand(*this, 28); }
void World::orderReverse() { giveCommand(*this, 29); }
void World::orderUnloadAtWaypoint() { giveCommand(*this, 30); }
void World::formLine() { giveCommand(*this, 40); }
void World::formColumn() { giveCommand(*this, 39); }
void World::formWedge() { giveCommand(*this, 34); }
void World::formEchelonedLine() { giveCommand(*this, 35); }
void World::formEchelonLeft() { giveCommand(*this, 36); }
void World::formEchelonRight() { giveCommand(*this, 37); }
void World::formVee() { giveCommand(*this, 38); }
void World::formMarch() { giveCommand(*this, 41); }
void World::formFree() { giveCommand(*this, 42); }
void World::narrowerSpacing() { giveCommand(*this, 43); }
void World::widerSpacing() { giveCommand(*this, 44); }
void World::regroupFormation() { giveCommand(*this, 45); }
void World::loadPassengers() { giveCommand(*this, 47); }
void World::unloadPassengers() { giveCommand(*this, 48); }
void World::smokeGeneratorOn() { giveCommand(*this, 50); }
void World::smokeGeneratorOff() { giveCommand(*this, 49); }
void World::popSmoke() { giveCommand(*this, 51); }
void World::orderContact() { giveCommand(*this, 24); }
void World::orderDefend() { giveCommand(*this, 25); }
void World::sopUnloadOnContact() { giveCommand(*this, 1); }
void World::sopNoUnloadOnContact() { giveCommand(*this, 2); }
void World::orderRangeSoft() { giveCommand(*this, 3); }
void World::orderRangeHard() { giveCommand(*this, 4); }
void World::effectiveRangeSoft() { giveCommand(*this, 5); }
void World::effectiveRangeHard() { giveCommand(*this, 6); }
void World::rateOfFireFast() { giveCommand(*this, 8); }
void World::rateOfFireSlow() { giveCommand(*this, 9); }
void World::pathShortest() { giveCommand(*this, 11); }
void World::pathQuickest() { giveCommand(*this, 12); }
void World::pathCovered() { giveCommand(*this, 13); }
void World::targetHE() { giveCommand(*this, 15); }
void World::targetSmoke() { giveCommand(*this, 16); }
void World::targetIllumination() { giveCommand(*this, 17); }
void World::fireOneRound() { giveCommand(*this, 18); }
void World::fireForEffect() { giveCommand(*this, 19); }
void World::holdFire() { giveCommand(*this, 20); }
void World::cancelFire() { giveCommand(*this, 21); }
