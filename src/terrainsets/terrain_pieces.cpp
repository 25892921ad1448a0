// The terrain pieces of a cell drawn from the season's sprite set in the cell's tint, and the set scaled to the zoom.
#include "terrainsets/terrain_pieces.h"

#include "shell/world.h"

namespace {

// Places in MapCell::pieces.
constexpr int kBaseByte = 0;
constexpr int kBaseFrameByte = 1;
// Bytes 2..9 hold up to eight transition indexes, which carry no frame; every other piece takes an
// index byte followed by its frame byte.
constexpr int kFirstTransitionByte = 2;
constexpr int kLastTransitionByte = 9;
constexpr int kGroundFeatureByte = 10;
constexpr int kGroundFeatureFrameByte = 11;
constexpr int kUpperFeatureByte = 12;
constexpr int kUpperFeatureFrameByte = 13;

// Maps a group to its span of slots. A value outside the three groups gets an empty span, which
// terrainPieceSprite then treats as naming no sprite.
std::span<TerrainSpriteSlot> groupSlots(World& world, TerrainSpriteGroup group)
{
    switch (group) {
    case TerrainSpriteGroup::Base: return world.terrainBaseSprites;
    case TerrainSpriteGroup::Transition: return world.terrainTransitionSprites;
    case TerrainSpriteGroup::Feature: return world.terrainFeatureSprites;
    }
    return {};
}

platform::Colorf colourOf(const CellTint& tint) { return platform::Colorf(tint[0], tint[1], tint[2], tint[3]); }

}  // namespace

platform::Sprite* terrainPieceSprite(World& world, TerrainSpriteGroup group, int index)
{
    const std::span<TerrainSpriteSlot> slots = groupSlots(world, group);
    // Index 0 means no piece, so slot 0 of a group is never drawn.
    if (index <= 0 || index >= int(slots.size()))
        return nullptr;
    return slots[index].get();
}

void drawTerrainPiece(World& world, TerrainSpriteGroup group, int index, int frame, const CellTint& tint, float x,
                      float y)
{
    platform::Sprite* sprite = terrainPieceSprite(world, group, index);
    if (!sprite)
        return;
    // The frame is set before the colour and the draw because one sprite serves every cell that
    // uses the piece, so each draw must set both anew.
    sprite->setFrame(frame);
    sprite->setColor(colourOf(tint));
    sprite->draw(x, y);
}

void drawTerrainTransitionPiece(World& world, int index, const CellTint& tint, float x, float y)
{
    platform::Sprite* sprite = terrainPieceSprite(world, TerrainSpriteGroup::Transition, index);
    if (!sprite)
        return;
    sprite->setColor(colourOf(tint));
    sprite->draw(x, y);
}

void drawCellGroundPieces(World& world, const MapCell& cell, float x, float y)
{
    const auto& pieces = cell.pieces;
    drawTerrainPiece(world, TerrainSpriteGroup::Base, pieces[kBaseByte], pieces[kBaseFrameByte], cell.tint, x, y);
    // The loop stops at the first 0 byte, so a transition after a gap is never drawn; byte 9 is
    // the last one read even when all eight are set.
    for (int byte = kFirstTransitionByte; byte <= kLastTransitionByte && pieces[byte] != 0; ++byte)
        drawTerrainTransitionPiece(world, pieces[byte], cell.tint, x, y);
    drawTerrainPiece(world, TerrainSpriteGroup::Feature, pieces[kGroundFeatureByte], pieces[kGroundFeatureFrameByte],
                     cell.tint, x, y);
}

void drawCellUpperPiece(World& world, const MapCell& cell, float x, float y)
{
    // Uses the same Feature group as the ground feature, only read from bytes 12 and 13.
    drawTerrainPiece(world, TerrainSpriteGroup::Feature, cell.pieces[kUpperFeatureByte],
                     cell.pieces[kUpperFeatureFrameByte], cell.tint, x, y);
}

void scaleTerrainSprites(World& world, float zoom)
{
    for (TerrainSpriteSlot& slot : world.terrainSprites) {
        if (slot)
            slot->setScale(zoom, zoom);
    }
}
