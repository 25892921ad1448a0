#pragma once

class World;

// Fills World::orderCommands with the texts of the 52 order commands, in index order.
// Called once at start-up, before the command menu's buttons are built from it.
void fillOrderCommands(World& world);
