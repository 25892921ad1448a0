// The checks of a saved battle's reading: the fault thrown, complete reads, counts, cells on the map and records that exist.
#include "shell/saved_battle_io.h"

#include "platform/text.h"
#include "terrain/map_grid.h"

void savedBattleFault(const std::string& file, const std::string& what)
{
    throw SavedBattleError{platform::format("%1 is damaged: %2.", file, what)};
}

void requireComplete(const platform::BinaryReader& reader, const std::string& file)
{
    if (!reader.ok())
        savedBattleFault(file, "it ends early");
}

int readCount(platform::BinaryReader& reader, const std::string& file, const std::string& what,
              std::size_t minRecordBytes, int maxCount)
{
    std::int32_t count = 0;
    reader.read(count);
    requireComplete(reader, file);
    if (count < 0 || count > maxCount)
        savedBattleFault(file, platform::format("%1 %2 cannot be", count, what));
    if (static_cast<std::size_t>(count) * minRecordBytes > reader.remaining())
        savedBattleFault(file, "it ends early");
    return count;
}

void requireOnMap(const World& world, int column, int row, const std::string& file, const std::string& what)
{
    if (!isOnMap(world, column, row))
        savedBattleFault(file, platform::format("%1 lies off the map (%2, %3)", what, column, row));
}

void requireRecord(bool present, const std::string& file, const std::string& what, int id)
{
    if (!present)
        savedBattleFault(file, platform::format("%1 %2 does not exist", what, id));
}
