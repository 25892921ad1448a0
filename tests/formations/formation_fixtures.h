// An open battle map with the sample databases for the formation tests, the formation sprites, and formations spawned from templates.
#pragma once

#include "shell/world.h"

class Formation;

#include <initializer_list>
#include <string>

// The sprite elements that formations make, each an 8 x 8 square of "marker.png": the
// company badge and the 27 shape symbols.
std::string formationSpriteXml();

// Adds those sprites to the World's resources and the template symbols to its custom
// resources ("symbol_tank" is the symbol of the test templates).
void addFormationSprites(World& world, std::initializer_list<std::string> symbols = {"symbol_tank"});

// A 40 x 30 battle map of open ground on a headless World with the sample databases: a
// meeting engagement of June 1985 between the US Army (side A, on the west edge: zone A
// holds columns 0..9) and the Soviet Army (zone B columns 30..39), the placement cursors
// inside the zones, in the given game mode.
void layOpenBattle(World& world, int mode);

// The formation of the template, spawned for the side from a fresh roster formation.
Formation& spawnFromTemplate(World& world, int templateId, int side);
