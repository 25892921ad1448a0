// The order commands' texts, filled at start-up.
#pragma once

class World;

// Fills World::orderCommands with the texts of the order commands, one per ORDER_COMMAND_* row.
// Called once at start-up, before the command menu's buttons are built from it.
void fillOrderCommands(World& world);
