// The shared reading of the game databases: fields by address, their checks and the database error.
#pragma once

#include "database/database_date.h"
#include "database/database_limits.h"
#include "database/database_words.h"
#include "platform/resource_document.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class World;

// Every game database is a resource document: one section per record, named by its id
// ("12"), holding one element per field whose name is the key and whose value attribute
// is the text, so that field maxRange of record 12 is addressed "12/maxRange". Every
// field is checked as it is read, and the first bad one ends the start-up with a message
// that names it: a half-read database would only fail later, far from its cause.

// What a field lookup gives for a missing element. A field holding this text counts as
// missing too.
inline constexpr std::string_view kMissingFieldText = "databaseerror";

// True when a field's text, or a part of it, holds no value.
bool isMissingText(std::string_view text);

enum class DatabaseFault { MissingData, InvalidData };

// What a number of a database field may hold: low up to high, both included. Every
// numeric field is read with its own range, so that a value the battle could not carry
// (nor a saved battle take back) stops the start-up where it enters.
struct DatabaseRange {
    double low;
    double high;
    bool holds(double value) const { return value >= low && value <= high; }  // never NaN
};

// Calendar dates of the databases: years as a saved battle takes them, months 1..12.
inline constexpr DatabaseRange kDatabaseYears{1, kLatestYear};
inline constexpr DatabaseRange kDatabaseMonths{1, 12};

// Ends the start-up with "DATABASE ERROR: Resource <address> in <label>, missing data!"
// (or ", invalid data!").
[[noreturn]] void databaseError(World& world, const std::string& address, std::string_view label,
                                DatabaseFault fault);

// The number a word stands for in the list; none when the word is not on it.
std::optional<int> findWord(std::string_view text, std::span<const DatabaseWord> words);

// What happens to text after the last part of a comma-separated value.
enum class LastPart {
    TakesTheRest,   // the last part runs to the end of the text, further commas included
    EndsAtComma,    // the last part ends at the next comma; anything after it is ignored
};

// Splits a value at its commas into `count` parts; a text with fewer commas leaves the
// later parts empty. Nothing is trimmed.
std::vector<std::string> splitAtCommas(std::string_view text, std::size_t count, LastPart last);

// Reads the fields of one record (or of one part of a record: an army period
// "3/date2") from a database document. Keys are given with their leading slash
// ("/maxRange") and appended to the prefix; an empty key reads the prefix's own value.
class DatabaseReader {
public:
    DatabaseReader(World& world, const platform::ResourceDocument& document, std::string label,
                   std::string prefix);

    std::string address(std::string_view key) const;

    // Mandatory fields: missing (no element, an empty text or the lookup default) is the
    // missing-data error.
    std::string text(std::string_view key) const;
    // Numbers are read whole (platform::wholeTextToInt, wholeTextToFloat): an integer is
    // an optional sign and digits, a real a plain decimal number. A text that is not such
    // a number ("2abc", "1e30" or "12.5" for an integer, "nan" or "inf" for a real, a
    // number beyond an int or a float) is invalid data, as is a number outside its range:
    // a lenient read would take a damaged text for some other value without a word. The
    // document hands a value over as written and no shipped field has blanks around a
    // number, so a blank is refused like any other stray character, as in a word field.
    int integer(std::string_view key, DatabaseRange range) const;
    float real(std::string_view key, DatabaseRange range) const;
    // A real that may also be the field's marker (-1: "none", "the KE value").
    float realOrMarker(std::string_view key, float marker, DatabaseRange range) const;
    // A number of one part of the key's value (from parts()), checked as the key's.
    int integerOf(std::string_view key, std::string_view text, DatabaseRange range) const;
    float realOf(std::string_view key, std::string_view text, DatabaseRange range,
                 std::optional<float> marker = std::nullopt) const;
    // A record id held in the key's text (or in a part of it): a whole integer, else
    // invalid data. Which ids name a record is the table's to say (requireRecord).
    int idOf(std::string_view key, std::string_view text) const;
    // Exactly "TRUE" or "FALSE"; anything else is invalid data.
    bool boolean(std::string_view key) const;
    // One of the field's words; any other text is invalid data.
    int word(std::string_view key, std::span<const DatabaseWord> words) const;
    // A field that may be empty (free text, "no sprite"): only a missing element is an
    // error.
    std::string textMayBeEmpty(std::string_view key) const;
    // A value made of comma-separated parts, each of which must be present.
    std::vector<std::string> parts(std::string_view key, std::size_t count, LastPart last) const;
    // "year,month": the year before the first comma, the month after it, each within the
    // dates of the databases.
    DatabaseDate date(std::string_view key) const;

    // Optional fields and the keys that end a list: their text, or none when missing.
    std::optional<std::string> optionalText(std::string_view key) const;

    [[noreturn]] void fail(std::string_view key, DatabaseFault fault) const;

    // The record an id names in a table; an id naming no record is invalid data of the
    // key that holds it.
    template <class Record, std::size_t N>
    const Record& requireRecord(const std::array<std::unique_ptr<Record>, N>& table, int id,
                                std::string_view key) const;

private:
    std::string lookup(std::string_view key) const;

    World& world_;
    const platform::ResourceDocument& document_;
    std::string label_;
    std::string prefix_;
};

// The record of an id, or null when the id lies outside the table or names no record.
template <class Record, std::size_t N>
const Record* recordAt(const std::array<std::unique_ptr<Record>, N>& table, int id)
{
    if (id < 0 || static_cast<std::size_t>(id) >= N)
        return nullptr;
    return table[static_cast<std::size_t>(id)].get();
}

template <class Record, std::size_t N>
const Record& DatabaseReader::requireRecord(const std::array<std::unique_ptr<Record>, N>& table, int id,
                                            std::string_view key) const
{
    const Record* record = recordAt(table, id);
    if (!record)
        fail(key, DatabaseFault::InvalidData);
    return *record;
}

// The loader wrappers' common part: creates the record of the id with its reading
// constructor and stores it in the id's slot. Slot 0 stays empty so that an id is its
// index; an id the table cannot hold stops the start-up naming the record.
template <class Record, std::size_t N>
void storeRecord(World& world, std::array<std::unique_ptr<Record>, N>& table, const std::string& idText, int id,
                 std::string_view label)
{
    if (id < 1 || static_cast<std::size_t>(id) >= N)
        databaseError(world, idText + "/name", label, DatabaseFault::InvalidData);
    table[static_cast<std::size_t>(id)] = std::make_unique<Record>(world, idText);
}

using RecordLoader = void (*)(World& world, const std::string& idText, int id);

// Loads a database file's records: ids 1, 2, 3, ... as long as the id has a "/name"
// field, so the first gap ends the file.
void loadDatabaseRecords(World& world, const platform::ResourceDocument& document, RecordLoader loader);
