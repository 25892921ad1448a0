// A ready-made battle on a sample map for tests and benchmarks, with or without the default scenario's settings.
#pragma once

#include <string>

class World;

// A ready-made battle without the screens that follow the scenario generator (the map
// choice, the force mix and the force purchase), for tests and benchmarks. They make a
// playable battle of what the World holds: the battle area in the middle of sample map
// mapNumber of data/map/maps.xml, and both sides with a battalion group made from their army's
// templates of the date, artillery, obstacles and a flight each, against the computer
// opponent. Each returns an empty text, or why no battle can be made (no such map, or its
// images cannot be read, or an army that is not in the list).
std::string prepareStandInForces(World& world, int mapNumber = 1);

// The ready-made scenario: the default armies and date of eras.xml, side A advancing from
// the west on a summer morning, with that map and those forces.
std::string prepareDefaultScenario(World& world, int mapNumber = 1);
