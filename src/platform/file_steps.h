// The file operations that change the disk (write, rename, remove, folder sync), each one step that a test can fail or stop at.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class FileStepKind { Write, Rename, Remove, SyncFolder };

// What a step is about to do: its kind and the path it changes (the source of a rename).
struct FileStep {
    FileStepKind kind = FileStepKind::Write;
    std::string path;
};

// Creates or truncates the file and writes the whole content, on the disk (synced) before
// it returns. False on any failure; what the failed write made is removed again.
bool writeFileSynced(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Replaces `to` with `from` in one step (both in the same folder).
bool renameFile(const std::string& from, const std::string& to);
// True when the file is gone afterwards, also when it was never there.
bool removeFile(const std::string& path);
// Makes the folder's entries (names made, renamed or removed) last on the disk.
bool syncFolder(const std::string& folder);
// The folder that holds the path ("." for a bare name).
std::string folderOf(const std::string& path);

// The whole content of a regular file, or nothing when there is none or it cannot be read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);

// Tests see each step before it runs: returning false makes the step fail as a full or
// read-only disk would; throwing stops the work right there, as a killed program stops.
// An empty function lets every step run.
using FileStepCheck = std::function<bool(const FileStep&)>;
void setFileStepCheck(FileStepCheck check);

// Lets every step run again when it goes out of scope.
class ScopedFileStepCheck {
public:
    explicit ScopedFileStepCheck(FileStepCheck check) { setFileStepCheck(std::move(check)); }
    ~ScopedFileStepCheck() { setFileStepCheck({}); }
    ScopedFileStepCheck(const ScopedFileStepCheck&) = delete;
    ScopedFileStepCheck& operator=(const ScopedFileStepCheck&) = delete;
};

}  // namespace platform
