#pragma once

#include "shell/world.h"

#include <initializer_list>
#include <string>

// The sprite elements that formations make, each an 8 x 8 square of "marker.png": the
// company badge and the 27 shape symbols.
std::string formationSpriteXml();

// Adds those sprites to the World's resources and the template symbols to its custom
// resources ("symbol_tank" is the symbol of the test templates).
void addFormationSprites(World& world, std::initializer_list<std::string> symbols = {"symbol_tank"});
