// A data document with its keys by record, and the record check that walks a record as its loader does.
#pragma once

#include "platform/resource_document.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// One resource document of the data folder with an index of its keys by record and the
// problems the checks find in it.
class DataDocument {
public:
    // path relative to the data folder, e.g. "xml/units.xml"; label as in messages.
    DataDocument(const std::string& path, std::string label);

    const platform::ResourceDocument& document() const { return document_; }
    const std::string& label() const { return label_; }
    // The record ids at the root ("1", "2", ...) in document order.
    const std::vector<std::string>& recordIds() const { return recordIds_; }
    // Every key address under a root record, nested ones included.
    const std::vector<std::string>& keysOf(const std::string& recordId) const;

    std::vector<std::string> problems;

private:
    platform::ResourceDocument document_;
    std::string label_;
    std::vector<std::string> recordIds_;
    std::map<std::string, std::vector<std::string>, std::less<>> keys_;
};

// Walks one record of an XML database the way its loader reads it, key by key, and
// notes every field that the loader would refuse (missing, empty, a word off its list)
// and, stricter than the loader, every number that is not cleanly written. At the end
// it also notes the keys of the record that no reader asks for (typos, leftovers).
class RecordCheck {
public:
    using Words = std::set<std::string, std::less<>>;

    RecordCheck(DataDocument& file, std::string prefix);

    // The record's address prefix, e.g. "12" or "3/date2".
    const std::string& prefix() const { return prefix_; }

    // True when the key holds a non-empty value: how optional list keys are probed.
    bool present(std::string_view key) const;

    std::string text(std::string_view key);
    // A key whose element must exist but whose value may be empty ("/comment").
    std::string textMayBeEmpty(std::string_view key);
    // A key that may be absent or empty ("/spritePhoto").
    std::string optionalText(std::string_view key);
    std::string word(std::string_view key, const Words& words);
    bool boolean(std::string_view key);
    long integer(std::string_view key);
    double real(std::string_view key);
    // "KE,CE,tandem,ARMOR_FACETYPE_..." of a unit type's armour face, and "KE,CE,tandem"
    // of an aircraft type; the values come back with -1 resolved (CE -1 is the KE value,
    // tandem -1 the CE value).
    std::array<double, 3> faceArmour(std::string_view key);
    std::array<double, 3> aircraftArmour(std::string_view key);
    // "year,month".
    std::pair<long, long> date(std::string_view key);
    // "templateId,fromYear,fromMonth,toYear,toMonth" of an army's force list.
    std::vector<long> forceEntry(std::string_view key);

    // A problem of this record that the caller finds (a naming rule, a dangling id).
    void problem(std::string_view key, const std::string& what);

    // A nested section (an army's "date2") whose keys another check reads.
    void nestedRecord(const std::string& section) { nestedSections_.insert(section); }

    // Reports every key under the prefix that was not read.
    void noOtherKeys();

private:
    std::array<double, 3> armourValues(std::string_view key, const std::vector<std::string>& parts);
    std::string read(std::string_view key);
    std::string address(std::string_view key) const;

    DataDocument& file_;
    std::string prefix_;
    std::set<std::string> readKeys_;
    std::set<std::string> nestedSections_;
};

// Strict number reading for the checks: the whole text must be the number.
bool isInteger(std::string_view text);
bool isReal(std::string_view text);
