// The checks of a saved battle's reading: the fault thrown, the names of the records it refuses, complete reads, counts, ids held and cells on the map.
#include "shell/saved_battle_io.h"

#include "platform/text.h"
#include "shell/saved_field_check.h"
#include "terrain/map_grid.h"

#include <algorithm>

// Every read check ends here. The thrown error carries the joined message ("battle.sav is damaged:
// <what>.") and also keeps file and what separately, so a caller can retell the fault in other
// words.
void savedBattleFault(const std::string& file, const std::string& what)
{
    throw SavedBattleError{platform::format("%1 is damaged: %2.", file, what), file, what};
}

// Built field by field instead of through savedBattleFault, so the derived type is thrown and a
// caller can catch it apart from plain damage. The file is always battle.sav.
void databaseChangedFault(const std::string& data, const std::string& what)
{
    DatabaseChangedError error;
    error.file = BATTLE_STATE_FILE;
    error.what = what;
    error.message = platform::format("the %1 data in data/xml changed since the battle was saved: %2.", data, what);
    throw error;
}

// 1st, 2nd, 3rd, but 11th to 13th, as in 111th.
std::string ordinal(int place)
{
    // Both digits are needed. For 112, lastTwo is 12, so it takes "th" even though last is 2; for
    // 122, lastTwo is 22 and last is 2, so it takes "nd".
    const int lastTwo = place % 100;
    const int last = place % 10;
    const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                         : last == 1                      ? "st"
                         : last == 2                      ? "nd"
                         : last == 3                      ? "rd"
                                                          : "th";
    return platform::format("%1%2", place, suffix);
}

std::string recordInList(const std::string& owner, const std::string& kind, int place)
{
    return platform::format("%1's %2 %3", owner, ordinal(place), kind);
}

std::string recordInFile(const std::string& kind, int place) { return recordInList("the file", kind, place); }

std::string recordInFile(const std::string& kind, int place, const std::string& typeName)
{
    return platform::format("%1 (%2)", recordInFile(kind, place), typeName);
}

std::string recordWithin(const std::string& kind, int place, const std::string& holder)
{
    return platform::format("the %1 %2 of %3", ordinal(place), kind, holder);
}

// isGivenId decides whether the id may be shown. With id 12 at place 3 this gives "unit 12", or
// else "the file's 3rd unit".
std::string savedRecordName(const World& world, const std::string& kind, int id, int place)
{
    return isGivenId(world, id) ? platform::format("%1 %2", kind, id) : recordInFile(kind, place);
}

void sharedIdFault(int id, const std::string& first, const std::string& second)
{
    savedBattleFault(BATTLE_STATE_FILE, platform::format("%1 and %2 both have id %3", first, second, id));
}

// One slot for each id from 0 to lastId, all 0 (no holder); lastId 5 gives six slots. A negative
// lastId still gives slot 0, which keeps() never answers for.
IdPlaces::IdPlaces(int lastId) : places_(static_cast<std::size_t>(std::max(lastId, 0)) + 1, 0) {}

bool IdPlaces::keeps(int id) const { return id > 0 && static_cast<std::size_t>(id) < places_.size(); }

int IdPlaces::placeOf(int id) const { return keeps(id) ? places_[static_cast<std::size_t>(id)] : 0; }

// An id outside 1..lastId is dropped silently, so placeOf later answers 0 for it; such ids have to
// be refused by the caller.
void IdPlaces::hold(int id, int place)
{
    if (keeps(id))
        places_[static_cast<std::size_t>(id)] = place;
}

void requireComplete(const platform::BinaryReader& reader, const std::string& file, const std::string& record)
{
    if (!reader.ok())
        savedBattleFault(file, record + " ends early");
}

void requireCompleteParts(const platform::BinaryReader& reader, const std::string& file, const std::string& parts)
{
    if (!reader.ok())
        savedBattleFault(file, parts + " end early");
}

namespace {

std::string pastTheEnd(const std::string& list) { return list + " run past the file's end"; }

// The count alone: cut short, it is told as the list running past the end.
int readCountWithin(platform::BinaryReader& reader, const std::string& file, const std::string& list, int maxCount)
{
    std::int32_t count = 0;
    reader.read(count);
    // A count cut short is named as the list running past the end, not as the count itself ending
    // early.
    if (!reader.ok())
        savedBattleFault(file, pastTheEnd(list));
    if (count < 0 || count > maxCount)
        savedBattleFault(file, platform::format("%1 number %2, which cannot be", list, count));
    return count;
}

}  // namespace

int readCount(platform::BinaryReader& reader, const std::string& file, const std::string& list,
              std::size_t minRecordBytes, int maxCount)
{
    const int count = readCountWithin(reader, file, list, maxCount);
    // Only the least size is checked before any record is read. For example, 10 records of at
    // least 8 bytes with 70 bytes left gives 80 > 70, so the list is refused at once.
    if (static_cast<std::size_t>(count) * minRecordBytes > reader.remaining())
        savedBattleFault(file, pastTheEnd(list));
    return count;
}

void requireRecordsWithin(const platform::BinaryReader& reader, const std::string& file, std::size_t count,
                          std::size_t recordBytes, const RecordAtPlace& record)
{
    // Records of no bytes cannot run past the end, and this return also keeps the division below
    // from dividing by zero.
    if (recordBytes == 0)
        return;
    // With 3 records of 8 bytes and 20 bytes left, whole is 2, so the refusal names the 3rd record
    // as ending early.
    const std::size_t whole = reader.remaining() / recordBytes;
    if (count > whole)
        savedBattleFault(file, record(static_cast<int>(whole) + 1) + " ends early");
}

int readCountOfFixedRecords(platform::BinaryReader& reader, const std::string& file, const std::string& list,
                            std::size_t recordBytes, const RecordAtPlace& record, int maxCount)
{
    const int count = readCountWithin(reader, file, list, maxCount);
    // readCountWithin has already refused a negative count, so the cast to size_t keeps its value.
    requireRecordsWithin(reader, file, static_cast<std::size_t>(count), recordBytes, record);
    return count;
}

void requireOnMap(const World& world, int column, int row, const std::string& file, const std::string& what)
{
    // The cell is judged by isOnMap against the world's map, and its coordinates are quoted in the
    // refusal.
    if (!isOnMap(world, column, row))
        savedBattleFault(file, platform::format("%1 lies off the map (%2, %3)", what, column, row));
}
