#pragma once

class World;

// Chooses the objectives of a new battle: three named places on high open ground across
// the front, in side B's zone when side A advances, in side A's when it defends, and
// between the zones in a meeting engagement. Sets World::objectiveCount and fills
// World::objectives; the owner is the side whose zone holds them (none in a meeting).
void placeObjectives(World& world);
