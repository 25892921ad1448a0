// mapgen: builds the height and terrain images of every map listed in data/map/maps.xml,
// and its thumbnail, from the map's recipe in that list. Deterministic: the same list
// gives the same files, byte for byte.
//
// Usage: mapgen <data folder> [stamp file]
// With a stamp file, nothing is done while the stamp is newer than the map list and the
// generator and every map's files exist; after a run the stamp is renewed.

#include "image_files.h"
#include "landscape.h"
#include "recipe.h"
#include "thumbnail.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct MapFiles {
    std::string height, terrain, thumbnail;
};

MapFiles filesOf(const std::string& data, const MapRecipe& recipe)
{
    return {data + "/map/height/" + recipe.heightFile, data + "/map/terrain/" + recipe.terrainFile,
            data + "/graphics/thumbnails/" + recipe.thumbnailId + ".png"};
}

bool upToDate(const std::string& stamp, const std::string& mapsXml, const std::string& data,
              const std::vector<MapRecipe>& recipes)
{
    std::error_code error;
    const auto stampTime = fs::last_write_time(stamp, error);
    if (error)
        return false;
    for (const std::string& input : {mapsXml, fs::read_symlink("/proc/self/exe", error).string()}) {
        const auto inputTime = fs::last_write_time(input, error);
        if (error || inputTime > stampTime)
            return false;
    }
    for (const MapRecipe& recipe : recipes) {
        const MapFiles files = filesOf(data, recipe);
        for (const std::string& file : {files.height, files.terrain, files.thumbnail})
            if (!fs::exists(file))
                return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: mapgen <data folder> [stamp file]\n");
        return 2;
    }
    const std::string data = argv[1];
    const std::string mapsXml = data + "/map/maps.xml";
    try {
        const std::vector<MapRecipe> recipes = readMapRecipes(mapsXml);
        if (argc == 3 && upToDate(argv[2], mapsXml, data, recipes))
            return 0;
        int written = 0;
        for (const MapRecipe& recipe : recipes) {
            const Landscape land = generateLandscape(recipe);
            const Thumbnail thumbnail = renderThumbnail(land);
            const MapFiles files = filesOf(data, recipe);
            written += writeIfChanged(files.height, encodeHeightBmp(land.height, recipe.heightBits));
            written += writeIfChanged(files.terrain, encodeTerrainBmp(land.ground, land.density));
            written += writeIfChanged(files.thumbnail, encodePng(thumbnail.width, thumbnail.height, thumbnail.rgb));
        }
        if (argc == 3)
            std::ofstream(argv[2], std::ios::trunc) << "maps generated\n";
        std::printf("mapgen: %zu maps, %d files written\n", recipes.size(), written);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mapgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
