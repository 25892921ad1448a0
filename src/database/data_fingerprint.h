// The data a battle is made with: a fingerprint of each database document of data/xml, those the World loaded and those on disk now.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class World;

// A database document by its file's name in data/xml and the fingerprint of its bytes.
struct DataFileFingerprint {
    std::string file;
    std::uint64_t hash = 0;
    bool operator==(const DataFileFingerprint&) const = default;
};
using DataFingerprint = std::vector<DataFileFingerprint>;

// Of the documents the World's databases were loaded from (at the start-up).
DataFingerprint loadedDataFingerprint(const World& world);

// Of the documents in data/xml as they are now; nothing, with why in *failure, when one
// of them cannot be read.
std::optional<DataFingerprint> dataFingerprintOnDisk(std::string* failure);

// The files of either fingerprint that the other has not, or not with the same bytes, in
// the order they first appear.
std::vector<std::string> changedDataFiles(const DataFingerprint& before, const DataFingerprint& now);

// The files named as a text reads them: "units.xml", "units.xml and weapons.xml",
// "eras.xml, units.xml and weapons.xml".
std::string listOfFiles(const std::vector<std::string>& files);
