// Fingerprints of the database documents, as loaded and as on disk, and the files in which two of them differ.
#include "database/data_fingerprint.h"

#include "database/databases.h"
#include "platform/content_hash.h"
#include "platform/file_steps.h"
#include "platform/resource_document.h"
#include "shell/world.h"

#include <algorithm>

namespace {

// Entries compare by name and hash together, so a file with the same name but other bytes counts
// as not held.
bool holdsFile(const DataFingerprint& fingerprint, const DataFileFingerprint& file)
{
    return std::find(fingerprint.begin(), fingerprint.end(), file) != fingerprint.end();
}

// Keeps first-appearance order; a file whose bytes changed is found in both passes but listed
// once.
void addOnce(std::vector<std::string>& files, const std::string& file)
{
    if (std::find(files.begin(), files.end(), file) == files.end())
        files.push_back(file);
}

}  // namespace

DataFingerprint loadedDataFingerprint(const World& world)
{
    DataFingerprint fingerprint;
    // One entry per database document, in databaseDocuments() order; the hash is taken from the
    // document the World holds.
    for (const DatabaseDocument& database : databaseDocuments())
        fingerprint.push_back({database.file, (world.*database.document).contentHash()});
    return fingerprint;
}

std::optional<DataFingerprint> dataFingerprintOnDisk(std::string* failure)
{
    DataFingerprint fingerprint;
    for (const DatabaseDocument& database : databaseDocuments()) {
        const std::optional<std::vector<std::uint8_t>> bytes =
            platform::readWholeFile(std::string(kDatabaseFolder) + "/" + database.file);
        // The first unreadable file ends the whole fingerprint; the reason is written only when a
        // failure string was given.
        if (!bytes) {
            if (failure)
                *failure = platform::lastFileStepFailure();
            return std::nullopt;
        }
        fingerprint.push_back({database.file, platform::contentHash(*bytes)});
    }
    return fingerprint;
}

std::vector<std::string> changedDataFiles(const DataFingerprint& before, const DataFingerprint& now)
{
    std::vector<std::string> files;
    // A changed or removed file shows in the first pass; a file only in the new fingerprint shows
    // in the second.
    for (const DataFileFingerprint& file : before) {
        if (!holdsFile(now, file))
            addOnce(files, file.file);
    }
    for (const DataFileFingerprint& file : now) {
        if (!holdsFile(before, file))
            addOnce(files, file.file);
    }
    return files;
}

std::string listOfFiles(const std::vector<std::string>& files)
{
    std::string text;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // ", " goes between names and " and " before the last: three files give "a, b and c". One
        // file gives its name alone, and none gives an empty text.
        if (i > 0)
            text += i + 1 == files.size() ? " and " : ", ";
        text += files[i];
    }
    return text;
}
