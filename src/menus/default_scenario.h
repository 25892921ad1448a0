#pragma once

#include <string>

class World;

// A ready-made scenario: the default armies and date of eras.xml, side A advancing from the west
// against the computer opponent on sample map mapNumber of data/map/maps.xml, both sides
// with a battalion group made from their army's templates of the date, artillery,
// obstacles and a flight each. Returns an empty text, or why no battle can be made
// (no such map, or its images cannot be read).
std::string prepareDefaultScenario(World& world, int mapNumber = 1);

// "Generate Scenario" for now: the ready-made scenario goes straight to deployment.
void startDefaultScenario(World& world);
