// Tests of drawing with the terrain sprite set: a cell's ground layer, transitions, frames, empty slots and the zoom.
#include "terrainsets/terrain_pieces.h"

#include "platform/display_fixtures.h"
#include "terrainsets/season.h"
#include "terrainsets/terrain_set_fixture.h"

#include <gtest/gtest.h>

namespace {

// Red tint given to the test cell; a white piece drawn with it reads back as pure red in the
// window.
const CellTint kRed{1, 0, 0, 1};

// A piece's sprite shows that it was drawn for a cell by carrying the cell's tint.
bool carriesTint(const platform::Sprite* sprite, const CellTint& tint)
{
    // All four channels are compared exactly as floats, so a color that differs only in alpha does
    // not count as carrying the tint.
    const platform::Colorf c = sprite->getColor();
    return c.r == tint[0] && c.g == tint[1] && c.b == tint[2] && c.a == tint[3];
}

class TerrainPiecesTest : public TerrainSetTest {
protected:
    void SetUp() override
    {
        TerrainSetTest::SetUp();
        // Summer is loaded before each test so that every slot isFilledTerrainSlot names holds a
        // sprite; the fixture's own SetUp only opens the resources.
        world.terrainSpriteLoader.loadTerrainSpriteSet(SEASON_SUMMER);
        cell.tint = kRed;
    }
    // Indexes are group-relative: base(1) is slot 1, transition(35) is slot 46 (11 + 35), and
    // feature(3) is slot 225 (222 + 3).
    platform::Sprite* base(int i) { return world.terrainBaseSprites[i].get(); }
    platform::Sprite* transition(int i) { return world.terrainTransitionSprites[i].get(); }
    platform::Sprite* feature(int i) { return world.terrainFeatureSprites[i].get(); }
    // Black counts as blank because the fixture clears the window to black before each test.
    bool blankAt(int x, int y) { return pixelNear(world.gc.readPixel(x, y), 0, 0, 0); }

    MapCell cell;
};

}  // namespace

TEST_F(TerrainPiecesTest, ACellWithoutPiecesDrawsNothing)
{
    drawCellGroundPieces(world, cell, 10, 10);
    drawCellUpperPiece(world, cell, 10, 10);
    EXPECT_TRUE(blankAt(10, 10));
    // Drawing an empty cell must leave every loaded sprite at its white load-time color, not only
    // leave the pixel black.
    for (const TerrainSpriteSlot& slot : world.terrainSprites)
        EXPECT_TRUE(!slot || carriesTint(slot.get(), {1, 1, 1, 1}));
}

TEST_F(TerrainPiecesTest, TheGroundLayerDrawsBaseTransitionsUpToTheFirstZeroAndGroundFeature)
{
    // Byte 0 is the base index and byte 1 its frame, bytes 2..9 are transitions, byte 10 is the
    // ground feature and byte 11 its frame, and byte 12 is the upper feature and byte 13 its
    // frame. Here transitions 35 and 95 are read, and the 0 at byte 4 ends the run, so 125 at byte
    // 5 is skipped.
    cell.pieces = {1, 2, 35, 95, 0, 125, 0, 0, 0, 0, 3, 1, 51, 2};
    drawCellGroundPieces(world, cell, 10, 10);
    EXPECT_TRUE(pixelNear(world.gc.readPixel(10, 10), 255, 0, 0)) << "drawn at the cell's top-left corner";
    EXPECT_TRUE(blankAt(9, 9));
    EXPECT_TRUE(carriesTint(base(1), kRed));
    EXPECT_EQ(base(1)->getFrame(), 2);
    EXPECT_TRUE(carriesTint(transition(35), kRed));
    EXPECT_TRUE(carriesTint(transition(95), kRed));
    EXPECT_FALSE(carriesTint(transition(125), kRed)) << "bytes after the first 0 are not read";
    EXPECT_TRUE(carriesTint(feature(3), kRed));
    EXPECT_EQ(feature(3)->getFrame(), 1);
    EXPECT_FALSE(carriesTint(feature(51), kRed)) << "the upper feature belongs to the other layer";

    // Only the upper-layer call draws byte 12, using byte 13 as its frame.
    drawCellUpperPiece(world, cell, 10, 10);
    EXPECT_TRUE(carriesTint(feature(51), kRed));
    EXPECT_EQ(feature(51)->getFrame(), 2);
}

TEST_F(TerrainPiecesTest, EightTransitionsAreAllDrawnAndAFrameBeyondTheLastShowsTheLast)
{
    // All eight transition bytes are nonzero, so no zero ends the run; the base frame byte is 112.
    cell.pieces = {1, 112, 31, 62, 93, 124, 155, 186, 40, 210, 0, 0, 0, 0};
    drawCellGroundPieces(world, cell, 0, 0);
    for (int byte = 2; byte <= 9; ++byte)
        EXPECT_TRUE(carriesTint(transition(cell.pieces[byte]), kRed)) << "byte " << byte;
    // Each picture has four frames (an 8 x 2 file cut into 2 x 2 frames), so frame 112 lands on
    // the last index, 3.
    EXPECT_EQ(base(1)->getFrame(), 3) << "a steep frame past the picture's four frames";
    EXPECT_EQ(transition(31)->getFrame(), 0) << "no frame is chosen on a transition piece";
}

TEST_F(TerrainPiecesTest, PiecesNamingEmptySlotsOrIndexesBeyondTheirGroupAreIgnored)
{
    // Base 10 and feature 30 are slots no season fills; 11, 211 and 58 lie past their
    // groups (base 11 and transition 211 would be the next group's first slot), 255 past
    // all 280 slots.
    const std::array<std::uint8_t, 14> damaged[] = {
        {10, 0, 211, 255, 0, 0, 0, 0, 0, 0, 30, 0, 58, 0},
        {11, 0, 250, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0},
        {200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 21, 0},
    };
    for (const auto& pieces : damaged) {
        cell.pieces = pieces;
        drawCellGroundPieces(world, cell, 10, 10);
        drawCellUpperPiece(world, cell, 10, 10);
        EXPECT_TRUE(blankAt(10, 10));
    }
    // terrainPieceSprite returns null for an index below zero or at or past its group's size;
    // feature 57 is the last index of that group's 58 slots.
    EXPECT_EQ(terrainPieceSprite(world, TerrainSpriteGroup::Base, 11), nullptr);
    EXPECT_EQ(terrainPieceSprite(world, TerrainSpriteGroup::Transition, -1), nullptr);
    EXPECT_EQ(terrainPieceSprite(world, TerrainSpriteGroup::Feature, 58), nullptr);
    EXPECT_EQ(terrainPieceSprite(world, TerrainSpriteGroup::Feature, 57), feature(57));

    // A named piece on an empty set (a bad season loaded nothing) draws nothing either.
    world.terrainSpriteLoader.freeTerrainSprites();
    cell.pieces = {1, 0, 31, 0, 0, 0, 0, 0, 0, 0, 2, 0, 51, 0};
    drawCellGroundPieces(world, cell, 10, 10);
    drawCellUpperPiece(world, cell, 10, 10);
    EXPECT_TRUE(blankAt(10, 10));
}

TEST_F(TerrainPiecesTest, TheZoomScalesEverySpriteOfTheSet)
{
    scaleTerrainSprites(world, 0.5f);
    int scaled = 0;
    for (const TerrainSpriteSlot& slot : world.terrainSprites) {
        if (slot) {
            EXPECT_EQ(slot->getScaleX(), 0.5f);
            EXPECT_EQ(slot->getScaleY(), 0.5f);
            ++scaled;
        }
    }
    // 244 = 9 base + 210 transition + 25 feature slots; empty slots stay empty and get no scale.
    EXPECT_EQ(scaled, 244);

    world.terrainSpriteLoader.freeTerrainSprites();
    // Scaling an emptied set must not create any sprites.
    scaleTerrainSprites(world, 2.0f);
    EXPECT_EQ(filledSlotCount(), 0);
}
