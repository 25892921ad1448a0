// The shared reading of the game databases: field lookups, their checks and the database error.
#include "database/database_reader.h"

#include "platform/text.h"
#include "screen/fatal_error.h"

// Both an empty text and the lookup's default count as missing.
bool isMissingText(std::string_view text) { return text.empty() || text == kMissingFieldText; }

[[noreturn]] void databaseError(World& world, const std::string& address, std::string_view label,
                                DatabaseFault fault)
{
    // Only MissingData gets the missing ending; any other fault reads as invalid data.
    const char* ending = fault == DatabaseFault::MissingData ? ", missing data!" : ", invalid data!";
    fatalError(world, "DATABASE ERROR: Resource " + address + " in " + std::string(label) + ending);
}

std::optional<int> findWord(std::string_view text, std::span<const DatabaseWord> words)
{
    // The first matching word wins when a list repeats a word.
    for (const DatabaseWord& word : words) {
        if (word.word == text)
            return word.value;
    }
    return std::nullopt;
}

std::vector<std::string> splitAtCommas(std::string_view text, std::size_t count, LastPart last)
{
    std::vector<std::string> parts(count);
    std::size_t start = 0;
    // start <= size lets a trailing comma yield one more empty part: "a," split into 3 gives "a",
    // "" and "".
    for (std::size_t i = 0; i < count && start <= text.size(); ++i) {
        // Only the last part may take the rest: "a,b,c" in 2 parts gives "a" and "b,c" with
        // TakesTheRest, "a" and "b" with EndsAtComma.
        const bool takesRest = i + 1 == count && last == LastPart::TakesTheRest;
        const std::size_t comma = takesRest ? std::string_view::npos : text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        parts[i] = std::string(text.substr(start, end - start));
        // With no further comma the remaining parts stay empty strings.
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

bool dateBefore(int year, int month, int otherYear, int otherMonth)
{
    return year < otherYear || (year == otherYear && month < otherMonth);
}

bool spanContains(int fromYear, int fromMonth, int toYear, int toMonth, int year, int month)
{
    // Year first, then month: 1940/12 comes before 1941/1, so a span 1940/6 to 1941/2 holds both.
    return !dateBefore(year, month, fromYear, fromMonth) && !dateBefore(toYear, toMonth, year, month);
}

DatabaseReader::DatabaseReader(World& world, const platform::ResourceDocument& document, std::string label,
                               std::string prefix)
    : world_(world), document_(document), label_(std::move(label)), prefix_(std::move(prefix))
{
}

std::string DatabaseReader::address(std::string_view key) const { return prefix_ + std::string(key); }

std::string DatabaseReader::lookup(std::string_view key) const
{
    // A missing element yields kMissingFieldText, which callers then treat as missing.
    return document_.getString(address(key), kMissingFieldText);
}

void DatabaseReader::fail(std::string_view key, DatabaseFault fault) const
{
    databaseError(world_, address(key), label_, fault);
}

std::string DatabaseReader::text(std::string_view key) const
{
    std::string value = lookup(key);
    // fail does not return, so only a present value comes back.
    if (isMissingText(value))
        fail(key, DatabaseFault::MissingData);
    return value;
}

std::optional<std::string> DatabaseReader::optionalText(std::string_view key) const
{
    std::string value = lookup(key);
    if (isMissingText(value))
        return std::nullopt;
    return value;
}

int DatabaseReader::integer(std::string_view key, DatabaseRange range) const
{
    // Going through text() makes a missing field missing data rather than invalid data.
    return integerOf(key, text(key), range);
}

float DatabaseReader::real(std::string_view key, DatabaseRange range) const { return realOf(key, text(key), range); }

float DatabaseReader::realOrMarker(std::string_view key, float marker, DatabaseRange range) const
{
    return realOf(key, text(key), range, marker);
}

int DatabaseReader::integerOf(std::string_view key, std::string_view text, DatabaseRange range) const
{
    const std::optional<int> value = platform::wholeTextToInt(text);
    if (!value || !range.holds(*value))
        fail(key, DatabaseFault::InvalidData);
    return *value;
}

// The check is on the float the record keeps, so a value beyond a float's reach is refused
// as not a number of the field.
float DatabaseReader::realOf(std::string_view key, std::string_view text, DatabaseRange range,
                             std::optional<float> marker) const
{
    const std::optional<float> value = platform::wholeTextToFloat(text);
    // Without a marker, comparing with an empty optional is false, so only the range decides; a
    // value equal to the marker passes even outside the range.
    if (!value || !(*value == marker || range.holds(*value)))
        fail(key, DatabaseFault::InvalidData);
    return *value;
}

int DatabaseReader::idOf(std::string_view key, std::string_view text) const
{
    // No range here: whether the id names a record is left to requireRecord.
    const std::optional<int> value = platform::wholeTextToInt(text);
    if (!value)
        fail(key, DatabaseFault::InvalidData);
    return *value;
}

bool DatabaseReader::boolean(std::string_view key) const
{
    const std::string value = text(key);
    // The match is exact and case-sensitive: "true" or " TRUE" is invalid data.
    if (value == "TRUE")
        return true;
    if (value != "FALSE")
        fail(key, DatabaseFault::InvalidData);
    return false;
}

int DatabaseReader::word(std::string_view key, std::span<const DatabaseWord> words) const
{
    const std::optional<int> value = findWord(text(key), words);
    if (!value)
        fail(key, DatabaseFault::InvalidData);
    return *value;
}

std::string DatabaseReader::textMayBeEmpty(std::string_view key) const
{
    std::string value = lookup(key);
    // Unlike text(), an empty value is accepted; only the lookup's default text, whether absent or
    // written so, is missing data.
    if (value == kMissingFieldText)
        fail(key, DatabaseFault::MissingData);
    return value;
}

std::vector<std::string> DatabaseReader::parts(std::string_view key, std::size_t count, LastPart last) const
{
    // A value with fewer commas than parts leaves empty parts, so "1941" read as two parts is
    // missing data.
    std::vector<std::string> parts = splitAtCommas(text(key), count, last);
    for (const std::string& part : parts) {
        if (isMissingText(part))
            fail(key, DatabaseFault::MissingData);
    }
    return parts;
}

DatabaseDate DatabaseReader::date(std::string_view key) const
{
    // "1941,6" gives 1941/6; "1941,6,2" leaves "6,2" as the month, which is invalid data.
    const std::vector<std::string> yearAndMonth = parts(key, 2, LastPart::TakesTheRest);
    return {integerOf(key, yearAndMonth[0], kDatabaseYears), integerOf(key, yearAndMonth[1], kDatabaseMonths)};
}

void loadDatabaseRecords(World& world, const platform::ResourceDocument& document, RecordLoader loader)
{
    // Ids run from 1 while "<id>/name" exists; storing the record (storeRecord) and refusing an id
    // the table cannot hold are the loader's job.
    for (int id = 1;; ++id) {
        const std::string idText = std::to_string(id);
        if (!document.exists(idText + "/name"))
            return;
        loader(world, idText, id);
    }
}
