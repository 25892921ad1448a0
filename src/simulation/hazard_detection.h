// How units find obstacles and learn of smoke, fire and chemical contamination.
#pragma once

class CellEffect;
class Obstacle;
class Unit;
class World;

// One unit's chance to find one obstacle its side does not know: buried minefields within
// 50 m and scatterable ones within 150 m with odds of one in two (certain on the unit's own
// cell), anti-tank obstacles and wire within 4000 m for certain; always with a line of
// sight and a visibility above 0 at that distance. Only units of side A and B look.
void obstacleDetectionTest(World& world, const Unit& unit, Obstacle& obstacle);

// A new obstacle (placed during the battle, or every obstacle when the battle starts):
// every unit tests it.
void detectObstacleAt(World& world, Obstacle& obstacle);

// The unit tests every obstacle (its detection sweep, entering a cell, leaving its
// transport).
void detectObstaclesBy(World& world, const Unit& unit);

// A side learns of smoke or fire within a quarter of the ground's visible range times the
// effect's intensity; no line of sight or chance is needed.
void cellEffectSightingTest(World& world, const Unit& unit, CellEffect& effect);

// A unit on or next to contamination notices it with odds of one in two; side A posts
// "Contamination detected at %1 %2" with a yellow ping, side B learns of it silently.
void reportContamination(World& world, CellEffect& effect, const Unit& unit);

// A newly made cell effect: every unit sights smoke and fire; the units on the 3 x 3
// cells round contamination may notice it.
void detectContaminationAt(World& world, CellEffect& effect);

// The unit looks around: it sights the smoke on the map (not the fires), then may notice
// contamination on the 3 x 3 cells round its own.
void detectContaminationBy(World& world, const Unit& unit);
