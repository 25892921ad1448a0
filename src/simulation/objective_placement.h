// The placement of a new battle's objectives: towns, hills and map points across the front.
#pragma once

class World;

// Places the objectives of a new battle, one per strip of the front (as many as the
// scenario generator asks for), in a band parallel to side A's start edge: in side B's
// zone when side A advances, in side A's when it defends, each time away from the quarter
// of the zone that faces the attacker, and between the zones in a meeting engagement,
// shared between the halves of no man's land. Each lies on the best town of its patch,
// else (two times in three) on its highest ground, else on a dry map point. Sets
// World::objectiveCount and fills World::objectives; the owner is the side whose zone
// holds them (none in a meeting).
void placeObjectives(World& world);
