// A generated 512 x 512 map for the benchmarks: its height and terrain images and their loading into a World.
#pragma once

// A 512 x 512 map (the largest sample map size) written as height and terrain images into
// a temporary folder: rolling hills, fields, forests, trees, water, a road grid and towns
// of every building density.

#include "../tests/support/bmp_writer.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_grid.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace generated_map {

constexpr int MAP_SIDE = 512;

inline Rgb terrainColour(int column, int row)
{
    if (column % 64 == 31 || row % 96 == 47)
        return {64, 64, 64};  // paved road
    const int town = ((column / 128) + (row / 128)) % 4;
    const int block = (column / 16 + row / 16) % 5;
    if (town == 0 && block < 4) {
        const std::uint8_t red = static_cast<std::uint8_t>(255 - block * 35);
        return {red, 0, 0};  // density classes 1..4
    }
    switch ((column / 24 + 3 * (row / 24)) % 6) {
    case 0: return {255, 255, 0};  // field
    case 1: return {0, 195, 0};    // forest
    case 2: return {0, 245, 0};    // trees
    case 3: return {0, 0, 255};    // water
    default: return {255, 255, 255};
    }
}

inline int hillHeight(int column, int row)
{
    return 200 + static_cast<int>(80.0 * std::sin(column / 37.0) * std::cos(row / 53.0) + 30.0 * std::sin(row / 11.0));
}

class GeneratedMap {
public:
    GeneratedMap()
        : folder_(std::filesystem::temp_directory_path() / ("korvanth-bench-map-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder_);
        write("height.bmp", bmp_writer::bmp24(MAP_SIDE, MAP_SIDE, [](int c, int r) {
                  return bmp_writer::heightColour(hillHeight(c, r));
              }));
        write("terrain.bmp", bmp_writer::bmp24(MAP_SIDE, MAP_SIDE, terrainColour));
    }
    ~GeneratedMap() { std::filesystem::remove_all(folder_); }
    GeneratedMap(const GeneratedMap&) = delete;
    GeneratedMap& operator=(const GeneratedMap&) = delete;

    MapChoice choice() const { return {(folder_ / "height.bmp").string(), (folder_ / "terrain.bmp").string(), 0, 0}; }

private:
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    std::filesystem::path folder_;
};

// Gives the world a grid of the map's size and loads the map into it; the loader's error,
// or empty.
inline std::string loadInto(World& world)
{
    const GeneratedMap images;
    allocateMapGrid(world, MAP_SIDE, MAP_SIDE);
    return loadMapBitmaps(world, images.choice());
}

}  // namespace generated_map
