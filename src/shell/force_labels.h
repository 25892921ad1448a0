// The label tables that formations are named and ordered by.
#pragma once

class World;

// The label tables that formations are named and ordered by, filled at start-up:
// World::formationLetters ("A" to "Z") and the two group-type orders in which the force
// set-up creates formations (World::groupTypeOrder; World::groupTypeOrderAi for side B
// under the computer opponent). Neither order holds the engineer group types.
void fillFormationLetters(World& world);
void fillGroupTypeOrders(World& world);
