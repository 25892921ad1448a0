// The World's name tables of setting values, filled at start-up.
#pragma once

class World;

// Fills the World's name tables of setting values (compass directions, missions, seasons,
// objective density, day phases, visibility, temperature, wind strength, ground
// condition, months, force types, defence levels, armour faces, damage types and the
// artillery ammunition kinds). Each table is indexed by the value it names.
void fillLabelTables(World& world);
