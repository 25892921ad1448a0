// The computer opponent during the battle: its plans, its formations, its fire support and its answers to lost objectives.
#include "formations/formation.h"
#include "shell/world.h"
#include "simulation/objective.h"

void World::updateAiPlans() {}

void World::aiFormationUpdate(Formation&, bool, bool, bool) {}

void World::aiFireSupportUpdate(float) {}

void World::aiReplanUpdate(float) {}

void World::aiSecureObjective(Objective&) {}

void World::aiCounterattack() {}
