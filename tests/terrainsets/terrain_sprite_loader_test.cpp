// Tests of the terrain sprite loader: the slots each season fills and the release, bad seasons, a missing resource and leaving a battle.
#include "terrainsets/terrain_sprite_loader.h"

#include "platform/exception.h"
#include "terrainsets/season.h"
#include "terrainsets/terrain_set_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Snapshots the slot pointers, so a later comparison shows whether the same sprite objects are
// still in place rather than only whether slots are filled.
std::vector<const platform::Sprite*> slotContents(const World& world)
{
    std::vector<const platform::Sprite*> contents;
    for (const TerrainSpriteSlot& slot : world.terrainSprites)
        contents.push_back(slot.get());
    return contents;
}

}  // namespace

TEST_F(TerrainSetTest, TheSetStartsEmptyAndTheGroupsViewTheSameSlots)
{
    EXPECT_EQ(filledSlotCount(), 0);
    // The group views cover 11, 211 and 58 slots (280 in all) and alias terrainSprites: base
    // starts at slot 0, transitions at slot 11 and features at slot 222.
    EXPECT_EQ(world.terrainBaseSprites.size(), 11u);
    EXPECT_EQ(world.terrainTransitionSprites.size(), 211u);
    EXPECT_EQ(world.terrainFeatureSprites.size(), 58u);
    EXPECT_EQ(&world.terrainBaseSprites[10], &world.terrainSprites[10]);
    EXPECT_EQ(&world.terrainTransitionSprites[0], &world.terrainSprites[11]);
    EXPECT_EQ(&world.terrainTransitionSprites[210], &world.terrainSprites[221]);
    EXPECT_EQ(&world.terrainFeatureSprites[0], &world.terrainSprites[222]);
    EXPECT_EQ(&world.terrainFeatureSprites[57], &world.terrainSprites[279]);
}

TEST_F(TerrainSetTest, EachSeasonFillsExactlyItsSlotsAndTheReleaseEmptiesThemAll)
{
    // One battle after another, as the game runs them: load, play, release.
    for (int season = SEASON_SUMMER; season <= SEASON_BARREN; ++season) {
        world.terrainSpriteLoader.loadTerrainSpriteSet(season);
        for (int slot = 0; slot < TERRAIN_SPRITE_SLOT_COUNT; ++slot) {
            const TerrainSpriteSlot& sprite = world.terrainSprites[slot];
            // ASSERT ends the test at the first slot whose fill disagrees with the fixture's rule.
            ASSERT_EQ(sprite != nullptr, isFilledTerrainSlot(slot)) << "season " << season << " slot " << slot;
            if (!sprite)
                continue;
            // The load sets nothing on a sprite: it is as the document describes it.
            EXPECT_EQ(sprite->getFrame(), 0);
            EXPECT_EQ(sprite->getFrameCount(), 4);
            EXPECT_EQ(sprite->getScaleX(), 1.0f);
            EXPECT_EQ(sprite->getColor().r, 1.0f);
        }
        EXPECT_EQ(filledSlotCount(), 244) << "season " << season;

        // Releasing between seasons means the next season's load starts from empty slots.
        world.terrainSpriteLoader.freeTerrainSprites();
        EXPECT_EQ(filledSlotCount(), 0) << "season " << season;
    }
}

TEST_F(TerrainSetTest, ReleasingAnEmptyOrPartialSetLeavesEverySlotEmpty)
{
    // Releasing an already empty set leaves it empty.
    world.terrainSpriteLoader.freeTerrainSprites();
    EXPECT_EQ(filledSlotCount(), 0);

    // Some slots filled, the never-filled ones among them.
    for (int slot : {1, 10, 11, 100, 222, 250, 279})
        world.terrainSprites[slot] = std::make_unique<platform::Sprite>(world.gc, "plains", world.resources);
    // The release also empties slots that no season fills (10, 11, 222 and 250), and a second
    // release changes nothing.
    world.terrainSpriteLoader.freeTerrainSprites();
    EXPECT_EQ(filledSlotCount(), 0);
    world.terrainSpriteLoader.freeTerrainSprites();
    EXPECT_EQ(filledSlotCount(), 0);
}

TEST_F(TerrainSetTest, AValueOutsideTheSeasonsLoadsNothingAndTouchesNoSlot)
{
    for (int value : {0, 7, -1, INT_MIN, INT_MAX}) {
        // Out-of-range seasons leave empty slots empty.
        world.terrainSpriteLoader.loadTerrainSpriteSet(value);
        EXPECT_EQ(filledSlotCount(), 0) << value;
    }
    world.terrainSpriteLoader.loadTerrainSpriteSet(SEASON_WINTER);
    const auto loaded = slotContents(world);
    for (int value : {0, 7, -1}) {
        world.terrainSpriteLoader.loadTerrainSpriteSet(value);
        // Pointer equality shows that an out-of-range value neither frees nor replaces the loaded
        // winter sprites.
        EXPECT_EQ(slotContents(world), loaded) << value;
    }
}

TEST_F(TerrainSetTest, AMissingResourceStopsTheLoadAtItsSlot)
{
    // Summer's "summerforest07" is transition index 97, slot 108.
    openResources("summerforest07");
    try {
        // Slot 108 is transition 97; summer's id for it is missing from the document, so the load
        // throws a platform::Exception that names it.
        world.terrainSpriteLoader.loadTerrainSpriteSet(SEASON_SUMMER);
        FAIL() << "the load went on without its sprite";
    } catch (const platform::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("summerforest07"), std::string::npos) << e.what();
    }
    // Slots load in ascending order and stay loaded after the throw: filled slots below 108 hold
    // sprites, while 108 and every slot above it stay empty.
    for (int slot = 0; slot < TERRAIN_SPRITE_SLOT_COUNT; ++slot)
        EXPECT_EQ(world.terrainSprites[slot] != nullptr, slot < 108 && isFilledTerrainSlot(slot)) << slot;

    // A season that does not use the missing id loads whole.
    world.terrainSpriteLoader.freeTerrainSprites();
    // Barren's transition 97 is nuclearforest07, so its load never asks for the missing id.
    world.terrainSpriteLoader.loadTerrainSpriteSet(SEASON_BARREN);
    EXPECT_EQ(filledSlotCount(), 244);
}

TEST_F(TerrainSetTest, LeavingABattleReleasesTheSet)
{
    world.terrainSpriteLoader.loadTerrainSpriteSet(SEASON_AUTUMN);
    world.quitProgram = 1;
    // Closing the battle releases every autumn sprite that the load put in place.
    world.closeBattle();
    EXPECT_EQ(filledSlotCount(), 0);
}
