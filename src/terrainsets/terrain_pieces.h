// Drawing with the terrain sprite set: single pieces, a cell's ground and upper pieces, and the set's zoom.
#pragma once

#include "terrainsets/terrain_sprite_slots.h"

#include <array>

class World;
struct MapCell;

// Reading the terrain sprite set for the battle map. Every piece is drawn at the cell's
// top-left screen corner, in the cell's tint, at the scale the set already carries. A
// piece byte 0, an index beyond its group and an empty slot all draw nothing: only a
// damaged map or save could name them, and a missing piece is better than a crash.

using CellTint = std::array<float, 4>;  // MapCell::tint: red, green, blue, alpha

// The sprite that piece `index` of a group names, or null when it names none.
platform::Sprite* terrainPieceSprite(World& world, TerrainSpriteGroup group, int index);

// A base or feature piece at `frame` (a frame past the sprite's last shows the last).
void drawTerrainPiece(World& world, TerrainSpriteGroup group, int index, int frame, const CellTint& tint, float x,
                      float y);

// A transition piece: no frame is ever chosen, it always shows its sprite's first frame.
void drawTerrainTransitionPiece(World& world, int index, const CellTint& tint, float x, float y);

// The ground layer of one cell: its base piece, its transition pieces in byte order up to
// the first 0, and its ground feature piece.
void drawCellGroundPieces(World& world, const MapCell& cell, float x, float y);

// The upper layer of one cell, drawn over the units: its building or trees.
void drawCellUpperPiece(World& world, const MapCell& cell, float x, float y);

// Gives every sprite of the set the map's zoom (at the battle start and after each zoom
// step); empty slots are passed over.
void scaleTerrainSprites(World& world, float zoom);
