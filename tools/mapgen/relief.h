// The map's relief and water: hills, courses carved into them, and their colours.
#pragma once

#include "landscape.h"

// Hills and valleys from layered noise, between the recipe's base height and its relief.
void raiseRelief(Landscape& land);

// The river, lakes and streams of the recipe, each cutting its bed and valley into the
// relief (water runs downhill, and the ground beside it slopes down to it).
void runWater(Landscape& land);

// Turns the water courses into the ground colours of the climate (frozen in winter).
void paintWater(Landscape& land);
