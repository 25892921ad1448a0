// The map's railway and road network.
#pragma once

#include "landscape.h"

// A railway from one edge of the map to the opposite one, through the largest
// settlement, keeping to gentle ground; bridges where it crosses water.
void layRailway(Landscape& land);

// Roads that join every settlement and lead off the map: paved between towns and to the
// map's edges, dirt tracks to villages; they climb little, cross water where it is
// narrow (on bridges) and share stretches where their ways meet.
void buildRoads(Landscape& land);
