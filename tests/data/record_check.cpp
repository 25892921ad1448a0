// The data tests' record check: each key read strictly as its loader reads it, problems noted and unread keys reported.
#include "data/record_check.h"

#include "data/data_files.h"
#include "platform/text.h"

#include <charconv>

namespace {

// The fallback passed to getString; throughout this file a value equal to it is taken as an absent
// key.
const char* const kDefault = "databaseerror";

// Returns exactly parts pieces when parts is at least 1. With parts 3, "20,40" gives "20","40","",
// and "20,40,50,x" gives "20","40","50,x": surplus commas stay in the last piece.
std::vector<std::string> splitAtCommas(const std::string& text, size_t parts)
{
    // The first parts - 1 pieces end at a comma; the last piece is the rest.
    std::vector<std::string> result;
    size_t start = 0;
    for (size_t i = 0; i + 1 < parts; ++i) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            result.push_back(text.substr(start));
            start = text.size();
            while (result.size() < parts)
                result.emplace_back();
            return result;
        }
        result.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    result.push_back(text.substr(start));
    return result;
}

}  // namespace

// from_chars must consume the whole text: "-12" passes, while "+12", " 12", "12a" and numbers
// beyond long's range fail.
bool isInteger(std::string_view text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool isReal(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Slash-free addresses that name a section become record ids, in the order addresses() gives them.
// Every other address is filed under the text before its first slash, so "3/date2/year" belongs to
// record "3".
DataDocument::DataDocument(const std::string& path, std::string label)
    : document_(dataFile(path)), label_(std::move(label))
{
    for (const std::string& address : document_.addresses()) {
        const size_t slash = address.find('/');
        if (slash == std::string::npos) {
            if (document_.find(address)->tag() == "section")
                recordIds_.push_back(address);
        } else {
            keys_[address.substr(0, slash)].push_back(address);
        }
    }
}

// An unknown record id gets a shared empty list that stays valid after the call.
const std::vector<std::string>& DataDocument::keysOf(const std::string& recordId) const
{
    static const std::vector<std::string> none;
    const auto it = keys_.find(recordId);
    return it == keys_.end() ? none : it->second;
}

// Keeps a reference, so the document must outlive the check.
RecordCheck::RecordCheck(DataDocument& file, std::string prefix) : file_(file), prefix_(std::move(prefix)) {}

std::string RecordCheck::address(std::string_view key) const { return prefix_ + "/" + std::string(key); }

// Messages read like "maps.xml 3/width: missing data".
void RecordCheck::problem(std::string_view key, const std::string& what)
{
    file_.problems.push_back(file_.label() + " " + address(key) + ": " + what);
}

// Does not mark the key as read, so a key that is only probed is still reported by noOtherKeys.
bool RecordCheck::present(std::string_view key) const
{
    const std::string value = file_.document().getString(address(key), kDefault);
    return !value.empty() && value != kDefault;
}

// Marks the key before reading it, so noOtherKeys skips it even when it turns out missing.
std::string RecordCheck::read(std::string_view key)
{
    readKeys_.insert(address(key));
    return file_.document().getString(address(key), kDefault);
}

// Absent and empty values are both one "missing data" problem; an absent key comes back as an
// empty string.
std::string RecordCheck::text(std::string_view key)
{
    const std::string value = read(key);
    if (value.empty() || value == kDefault)
        problem(key, "missing data");
    return value == kDefault ? std::string() : value;
}

std::string RecordCheck::textMayBeEmpty(std::string_view key)
{
    const std::string value = read(key);
    if (value == kDefault)
        problem(key, "missing data");
    return value == kDefault ? std::string() : value;
}

std::string RecordCheck::optionalText(std::string_view key)
{
    const std::string value = read(key);
    return value == kDefault ? std::string() : value;
}

// An empty value was already reported by text, so each key gets at most one problem.
std::string RecordCheck::word(std::string_view key, const Words& words)
{
    const std::string value = text(key);
    if (!value.empty() && !words.contains(value))
        problem(key, "invalid data (\"" + value + "\" is not one of its words)");
    return value;
}

// Only the exact upper-case words pass; anything else reads as false.
bool RecordCheck::boolean(std::string_view key)
{
    const std::string value = text(key);
    if (!value.empty() && value != "TRUE" && value != "FALSE")
        problem(key, "invalid data (\"" + value + "\" is not TRUE or FALSE)");
    return value == "TRUE";
}

// The text is converted even after a problem, so the caller always gets a number to go on with.
long RecordCheck::integer(std::string_view key)
{
    const std::string value = text(key);
    if (!value.empty() && !isInteger(value))
        problem(key, "\"" + value + "\" is not a whole number");
    return platform::textToInt(value);
}

double RecordCheck::real(std::string_view key)
{
    const std::string value = text(key);
    if (!value.empty() && !isReal(value))
        problem(key, "\"" + value + "\" is not a number");
    return platform::textToDouble(value);
}

// Expects at least three parts. The -1 values are resolved in order, CE from KE and then tandem
// from the resolved CE, so "20,-1,-1" gives 20, 20, 20.
std::array<double, 3> RecordCheck::armourValues(std::string_view key, const std::vector<std::string>& parts)
{
    std::array<double, 3> values{};
    for (size_t i = 0; i < 3; ++i) {
        if (!isReal(parts[i]))
            problem(key, "armour part " + std::to_string(i + 1) + " \"" + parts[i] + "\" is not a number");
        values[i] = platform::textToDouble(parts[i]);
    }
    if (values[1] == -1)
        values[1] = values[0];
    if (values[2] == -1)
        values[2] = values[1];
    return values;
}

// An empty value was already reported by text and gives zeros. Any extra commas end up in the
// fourth piece, the face type, and fail the word check.
std::array<double, 3> RecordCheck::faceArmour(std::string_view key)
{
    static const Words faceTypes = {"ARMOR_FACETYPE_NONE", "ARMOR_FACETYPE_SIMPLE", "ARMOR_FACETYPE_COMPLEX"};
    const std::string value = text(key);
    if (value.empty())
        return {};
    const std::vector<std::string> parts = splitAtCommas(value, 4);
    if (!faceTypes.contains(parts[3]))
        problem(key, "face type \"" + parts[3] + "\" is not one of its words");
    return armourValues(key, parts);
}

// Split into three pieces, a fourth part leaves "50,ignored" in the tandem piece, which isReal
// refuses.
std::array<double, 3> RecordCheck::aircraftArmour(std::string_view key)
{
    const std::string value = text(key);
    if (value.empty())
        return {};
    return armourValues(key, splitAtCommas(value, 3));
}

// Example: "2001,13" passes the number check but not the month range; an empty value skips both,
// text having reported it.
std::pair<long, long> RecordCheck::date(std::string_view key)
{
    const std::string value = text(key);
    const std::vector<std::string> parts = splitAtCommas(value, 2);
    if (!value.empty() && (!isInteger(parts[0]) || !isInteger(parts[1])))
        problem(key, "\"" + value + "\" is not a date written year,month");
    const long month = platform::textToInt(parts[1]);
    if (!value.empty() && (month < 1 || month > 12))
        problem(key, "month out of 1..12");
    return {platform::textToInt(parts[0]), month};
}

// Always yields five numbers, since missing pieces are padded with empty strings. Those fail
// isInteger, so "1,2,3" is reported, and so is "1,2,3,4,5,6" through its last piece "5,6".
std::vector<long> RecordCheck::forceEntry(std::string_view key)
{
    const std::string value = text(key);
    std::vector<long> numbers;
    bool clean = true;
    for (const std::string& part : splitAtCommas(value, 5)) {
        clean = clean && isInteger(part);
        numbers.push_back(platform::textToInt(part));
    }
    if (!value.empty() && !clean)
        problem(key, "\"" + value + "\" is not five whole numbers separated by commas");
    return numbers;
}

// Call after every read of the record. For a nested prefix like "3/date2" it takes all keys of
// record "3" and keeps those under "3/date2/".
void RecordCheck::noOtherKeys()
{
    const std::string start = prefix_ + "/";
    for (const std::string& address : file_.keysOf(prefix_.substr(0, prefix_.find('/')))) {
        // The trailing slash in start keeps "3/date20/x" from matching the prefix "3/date2".
        if (address.compare(0, start.size(), start) != 0 || readKeys_.contains(address))
            continue;
        const std::string rest = address.substr(start.size());
        const std::string first = rest.substr(0, rest.find('/'));
        // Keys under a section registered with nestedRecord belong to another check.
        if (nestedSections_.contains(first))
            continue;
        file_.problems.push_back(file_.label() + " " + address + ": no reader asks for this key");
    }
}
