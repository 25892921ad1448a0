// A headless World for the terrain sprite set tests, with the slots a loaded set fills and every id of the season tables.
#pragma once

#include "platform/display_window.h"
#include "shell/world.h"
#include "support/temp_dir.h"
#include "terrainsets/terrain_sprite_slots.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

// The slots that hold a sprite in every season once a set is loaded: base 1..9,
// transition 1..210, feature 1..8, 11..20 and 51..57. Every other slot stays empty.
bool isFilledTerrainSlot(int slot);

// Every id of the six season tables.
std::set<std::string> allTerrainSpriteIds();

// A headless World whose resource document gives each terrain sprite id (but `missingId`)
// the same tiny picture: four 2 x 2 white frames. The game window is 64 x 64, cleared black.
class TerrainSetTest : public ::testing::Test {
protected:
    void SetUp() override { openResources(""); }
    void openResources(const std::string& missingId);
    int filledSlotCount() const;

    TempDir dir;
    std::unique_ptr<platform::DisplayWindow> window;
    World world;
};
