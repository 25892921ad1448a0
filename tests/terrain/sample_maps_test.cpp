// Every map of the sample data's map list loads through the game's own map loader: the
// whole image as the battle area, with terrain of more than one kind and a height range.

#include "platform/resource_document.h"
#include "platform/text.h"
#include "shell/world.h"
#include "support/temp_dir.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <set>

TEST(SampleMaps, EveryListedMapLoadsWhole)
{
    const std::string mapFolder = sourceDir() + "/data/map/";
    const platform::ResourceDocument maps(mapFolder + "maps.xml");
    int loaded = 0;
    for (int id = 1; maps.exists(std::to_string(id) + "/name"); ++id) {
        const std::string section = std::to_string(id) + "/";
        const int width = platform::textToInt(maps.getString(section + "width", ""));
        const int height = platform::textToInt(maps.getString(section + "height", ""));
        SCOPED_TRACE(maps.getString(section + "name", ""));
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);

        World world;
        allocateMapGrid(world, width, height);
        MapChoice choice;
        choice.heightFilePath = mapFolder + "height/" + maps.getString(section + "heightFile", "");
        choice.terrainFilePath = mapFolder + "terrain/" + maps.getString(section + "terrainFile", "");
        ASSERT_EQ(loadMapBitmaps(world, choice), "");

        std::set<int> codes;
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col)
                codes.insert(world.cells[row][col].terrain);
        }
        EXPECT_GT(codes.size(), 3u);
        EXPECT_LT(world.minHeight, world.maxHeight);
        freeMapGrid(world);
        ++loaded;
    }
    EXPECT_GE(loaded, 4);
}
