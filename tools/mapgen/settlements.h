// The map's cities, towns and villages: their sites and their painting.
#pragma once

#include "landscape.h"

// Chooses the sites of the recipe's cities, towns and villages: flat, dry ground, near
// water where possible, apart from each other and from the map's edge.
void placeSettlements(Landscape& land);

// Paints each settlement: building areas that thin out from its centre, a grid of
// streets and a square.
void buildSettlements(Landscape& land);
