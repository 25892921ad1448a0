// The map grid: its allocation and release for a battle's map size, the test of a cell on the map, the steps between cells, and the route cost mean.
#pragma once

class World;

// Allocates the map grid and every per-cell layer for width x height cells, and stores
// the size in World::mapWidth and World::mapHeight: the cells and the AI cost layers
// [row][col]; the byte layers, route costs and path-search grids [col][row]; the flat
// path-search lists and the path slots (World::pathSlotCount + 1). A grid already held
// is replaced. Everything starts zeroed, cells at their defaults (tint 0, 0, 0, 0); the
// map loader fills the cells.
void allocateMapGrid(World& world, int width, int height);

// Releases everything allocateMapGrid allocated; the layers are empty until the next
// battle. Nothing a cell points to is touched: those objects belong to the containers.
void freeMapGrid(World& world);

bool isOnMap(const World& world, int column, int row);

// Steps between two cells on the grid of eight neighbours: 0 the same cell, 1 a cell next
// to it.
int cellsApart(int column, int row, int otherColumn, int otherRow);

// Integer mean (truncated toward zero) of World::aiCostScratch over the 3 x 3 cells
// around (col, row) that lie on the map: 9 inside, 6 on an edge, 4 in a corner.
int routeCostMean3x3(const World& world, int column, int row);
