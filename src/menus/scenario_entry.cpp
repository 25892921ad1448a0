// A listed scenario's entry as the battle set-up reads it: the map size header of its map file and the release of its texts.

#include "menus/scenario_list.h"

#include "platform/binary_io.h"
#include "platform/text.h"
#include "terrain/bmp_image.h"

std::string readTwoInts(const ScenarioEntry& entry, int& width, int& height)
{
    auto in = platform::BinaryReader::fromFile(entry.mapPath);
    if (!in)
        return platform::format("the scenario's map file \"%1\" cannot be opened", entry.mapPath);
    std::int32_t fileWidth = 0;
    std::int32_t fileHeight = 0;
    in->read(fileWidth);
    in->read(fileHeight);
    if (!in->ok())
        return platform::format("the scenario's map file \"%1\" is too short", entry.mapPath);
    if (fileWidth <= 0 || fileHeight <= 0 || fileWidth > BMP_MAX_SIDE || fileHeight > BMP_MAX_SIDE)
        return platform::format("the scenario's map file \"%1\" names a map of %2 x %3 cells", entry.mapPath,
                                fileWidth, fileHeight);
    width = fileWidth;
    height = fileHeight;
    return {};
}

void freeStringTriple(ScenarioEntry& entry)
{
    std::string().swap(entry.mapPath);
    std::string().swap(entry.name);
    std::string().swap(entry.description);
}
