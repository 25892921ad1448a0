// A map's recipe in maps.xml: the keys the game reads and those of the generator, and their reading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Climate { Temperate, Winter, Arid, Tropical };

// One map of data/map/maps.xml: the keys the game reads (name, image files, thumbnail)
// and the keys only this generator reads (size, seed and the landscape's make-up).
struct MapRecipe {
    std::string section;
    std::string name;
    std::string heightFile;   // under data/map/height/
    std::string terrainFile;  // under data/map/terrain/
    std::string thumbnailId;  // written to data/graphics/thumbnails/<id>.png

    int width = 0;
    int height = 0;
    int heightBits = 24;       // 8 or 24 bits per pixel in the height image
    uint64_t seed = 1;
    Climate climate = Climate::Temperate;
    double baseHeight = 100;   // metres of the lowest ground, about
    double relief = 100;       // metres from valley floors to hilltops, about
    double hillScale = 120;    // cells across a typical hill
    int cities = 0;
    int towns = 0;
    int villages = 0;
    bool river = false;
    int streams = 0;
    int lakes = 0;
    bool railway = false;
    double forest = 0.25;      // share of the land under trees
    double fields = 0.4;       // share of the farmland around settlements that is ploughed
};

// Reads every map section of maps.xml; throws std::runtime_error naming the map and key
// of a missing or malformed value.
std::vector<MapRecipe> readMapRecipes(const std::string& mapsXml);
