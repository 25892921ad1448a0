#pragma once

class CellEffect;
class Obstacle;
class Unit;
class World;

// Lets the units of both sides test a new or changed contamination: a unit of side A or
// B standing within one cell finds it (side B at once, side A with an even chance per
// test). The tests of smoke and fire, which need the sides' detection factors, belong to
// the battle simulation.
void detectContaminationAt(World& world, CellEffect& effect);

// Lets every unit test a new obstacle: a unit of side A or B within 150 m (50 m of a
// minefield) finds it for its side. The line-of-sight condition of the full test belongs
// to the battle simulation.
void detectObstacleAt(World& world, Obstacle& obstacle);

// One unit looks around its place by the same tests: every contamination within one
// cell, and every obstacle.
void detectContaminationBy(World& world, const Unit& unit);
void detectObstaclesBy(World& world, const Unit& unit);
