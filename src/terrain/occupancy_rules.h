// The rules between the occupancy layers, the map and what holds the cells, which a resumed battle is held to and the movement check holds every frame to.
#pragma once

#include "terrain/grid_layer.h"

#include <cstdint>
#include <functional>
#include <string>

class World;
class Unit;

// How a unit holds a cell.
enum class CellHold { standsOn, drivesTo, liesOn };

// A byte of the layers that nothing in the game leaves: the game writes 0 (open) or 1
// (closed) in every byte layer. Each side's layers close every cell a unit of the side
// holds (the cell it stands on and the one it drives to), and an abandoned hull's cell in
// both sides' layers. They close no cell the terrain's layers leave open that nothing holds
// (a unit of either side standing on it or driving to it, a hull, an aircraft's wreck):
// an enemy a side saw there closes it too. They open no cell the terrain's layers close,
// and the terrain's layers are what the map's terrain gives. No unit or hull holds a cell
// the terrain's layers close to it: the blocked layer to a vehicle or a unit that cannot
// move, the occupied layer to other troops on foot (who may enter buildings), as the
// game's moves read them (readsBlockedLayer).
struct OccupancyBreach {
    enum Kind {
        BYTE_NOT_OPEN_OR_CLOSED,      // a byte other than 0 or 1, in any byte layer
        HELD_CELL_OPEN,               // a held cell open in a layer that is to close it
        CLOSED_CELL_UNHELD,           // closed in a side's layer, open in the terrain's, held by nothing
        TERRAIN_CLOSURE_OPENED,       // open in a side's layer, closed in the terrain's
        TERRAIN_LAYER_AWAY_FROM_MAP,  // a byte of the terrain's layers not what the map's terrain gives
        UNIT_ON_TERRAIN_CLOSURE,      // a unit or hull holds a cell the terrain's layers close to it
    };
    Kind kind;
    int column;
    int row;
    const char* layer;  // the layer of the first byte in breach, "side A's occupied layer"
    int side;           // whose layer: SIDE_A or SIDE_B, SIDE_NONE for a layer of no side
    int value;          // the byte
    const Unit* unit;   // the unit that holds the cell (HELD_CELL_OPEN, UNIT_ON_TERRAIN_CLOSURE), else null
    CellHold hold;
};

// The terrain's layers as the map's terrain and the terrain table give them
// (markTerrainLayers), which the World's own are held to.
struct MapTerrainLayers {
    GridLayer<std::uint8_t> occupied;
    GridLayer<std::uint8_t> blocked;
};
MapTerrainLayers markMapTerrainLayers(const World& world);

// Every breach of the layers as they stand against the map, the units and aircraft: first
// the bytes other than 0 or 1, then the terrain's layers against what the map's terrain
// gives (one breach a cell), then the units on the terrain's closures, then the held cells
// open, then each side's cells closed or opened against the terrain's (one breach a side
// and cell). Where a cell breaks a rule in both bytes of a pair, the occupied byte's breach
// is given.
// Cells off the map hold nothing.
void findOccupancyBreaches(const World& world, const std::function<void(const OccupancyBreach&)>& found);
// The same, with what the map's terrain gives marked already (markMapTerrainLayers): a
// check of every frame marks it once a battle, as nothing changes the map's terrain, nor
// the terrain table's closures, once the battle is set up.
void findOccupancyBreaches(const World& world, const MapTerrainLayers& ofTheMap,
                           const std::function<void(const OccupancyBreach&)>& found);

// The breach as a saved battle's refusal tells it: the cell, the layer and what holds it.
std::string occupancyBreachText(const OccupancyBreach& breach);
