// The saved battle's read checks: the error a damaged file throws, the names a refusal gives a record, and the checks of counts, cells, ids and record sizes.
#pragma once

#include "platform/binary_io.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

class World;

// The battle state's file name, as the reasons of its faults give it.
inline const std::string BATTLE_STATE_FILE = "battle.sav";

// Why a saved battle cannot be resumed. Thrown while reading; the reader's caller turns it
// into the message the player sees and keeps the files as they are.
struct SavedBattleError {
    std::string message;
    // Which file, and what in it may not stand, without the verdict ("is damaged"): "unit
    // 12 has value -5". Empty where the file could not be read at all.
    std::string file;
    std::string what;
};

// A unit or aircraft holds a value that some type could give, only not its own type now:
// copied from its type before the databases in data/xml changed, or a damaged file, which
// only the data the file was made with tells apart (readBattleFiles). data is "unit" or
// "aircraft"; what names the record, its type, the value it holds and what its type gives
// now. Its message tells it as the data changed, as a file saved before that data was kept
// with it is told.
struct DatabaseChangedError : SavedBattleError {};

[[noreturn]] void savedBattleFault(const std::string& file, const std::string& what);
[[noreturn]] void databaseChangedFault(const std::string& data, const std::string& what);

// A place among records (1 the first) as a refusal gives it: "1st", "2nd", "12th".
std::string ordinal(int place);
// A record by its place among the file's records of its kind (1 the first): "the file's
// 12th unit". A refusal names it so where its id may not stand or is not read yet.
std::string recordInFile(const std::string& kind, int place);
// The same with its type's name: "the file's 12th unit (M113 APC)".
std::string recordInFile(const std::string& kind, int place, const std::string& typeName);
// A record by its place in its owner's list, where the file holds a list of its kind for
// each of two owners: "side A's 3rd reference point", "the player's 2nd fire mission".
std::string recordInList(const std::string& owner, const std::string& kind, int place);
// A record held in another record or in a log, by its place there: "the 3rd unit of side
// B's 1st roster formation", "the 2nd line of the short message log".
std::string recordWithin(const std::string& kind, int place, const std::string& holder);
// How a refusal names a unit or aircraft: by its id ("unit 12"), or by its place in the
// file where the id itself may not stand.
std::string savedRecordName(const World& world, const std::string& kind, int id, int place);

// Two records hold one id, each named by its place in the file and its type.
[[noreturn]] void sharedIdFault(int id, const std::string& first, const std::string& second);

// Which place in the file (1 the first) holds each id up to the battle's last one, kept as
// a list of records is read: an earlier holder of a record's id is found at once, where a
// search of the records read so far would make the load quadratic in them.
class IdPlaces {
public:
    explicit IdPlaces(int lastId);
    // The place of the record that holds the id, or 0 for none (and for an id outside
    // 1..lastId, which no record may hold).
    int placeOf(int id) const;
    // The id held by the record at place; an id outside 1..lastId is not kept.
    void hold(int id, int place);

private:
    bool keeps(int id) const;

    std::vector<int> places_;
};

// A short read anywhere before this point ends the load, naming the record it cut short:
// "the file's 3rd formation ends early".
void requireComplete(const platform::BinaryReader& reader, const std::string& file, const std::string& record);
// The same where what was read is told in the plural, the parts of a record or a block of
// them: "unit 12's links end early", "the battle's counters end early".
void requireCompleteParts(const platform::BinaryReader& reader, const std::string& file, const std::string& parts);

// An int32 count of a list's records that must fit the table (maxCount) and the rest of the
// file (each record takes at least minRecordBytes). list names the records in the plural,
// through their holder: "unit 12's replay samples number -5, which cannot be", "side A's
// roster formations run past the file's end" (a count cut short too). Where the records
// vary in size only the least they take is known before they are read: a cut within the
// list's last records is named by the record as it is read, one within its first by the list.
int readCount(platform::BinaryReader& reader, const std::string& file, const std::string& list,
              std::size_t minRecordBytes, int maxCount = std::numeric_limits<int>::max());

// Names a list's record by its place in the list (1 the first): "side A's 3rd reference point".
using RecordAtPlace = std::function<std::string(int place)>;

// count records of recordBytes each lie within the rest of the file; where the file ends
// among them (cut short, or a count past its end) the record it ends in is named, which
// the bytes left tell: "the file's 3rd crater ends early".
void requireRecordsWithin(const platform::BinaryReader& reader, const std::string& file, std::size_t count,
                          std::size_t recordBytes, const RecordAtPlace& record);

// readCount for a list whose records each take recordBytes (more than none): a file that
// ends within the records names the record it ends in (requireRecordsWithin); a count cut
// short, below none or past maxCount names the list, as readCount does.
int readCountOfFixedRecords(platform::BinaryReader& reader, const std::string& file, const std::string& list,
                            std::size_t recordBytes, const RecordAtPlace& record,
                            int maxCount = std::numeric_limits<int>::max());

// "<what> lies off the map (<column>, <row>)" unless the cell is on it.
void requireOnMap(const World& world, int column, int row, const std::string& file, const std::string& what);

// The id names a record of a table indexed by id (slot 0 never holds one).
template <class Table>
bool holdsRecord(const Table& table, int id)
{
    return id > 0 && id < static_cast<int>(table.size()) && table[static_cast<std::size_t>(id)] != nullptr;
}

// Walks a record's field list to find whether it holds a text: a record without one takes
// the same bytes in every file.
struct TextFinder {
    bool holdsText = false;

    template <class Value, class... Limits>
    void field(Value&, const Limits&...)
    {
    }
    void field(std::string&) { holdsText = true; }
};

template <class Record>
bool holdsText()
{
    Record record{};
    TextFinder finder;
    record.fields(finder);
    return finder.holdsText;
}

// Bytes the record's fields take when its texts are empty: the least a record of the
// type can take in a file.
template <class Record>
std::size_t recordSize()
{
    Record record{};
    platform::BinaryWriter writer;
    record.fields(writer);
    return writer.size();
}
