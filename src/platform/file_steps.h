// The file operations (write, rename, remove, folder sync, and the read of a whole file), each one step that a test can fail or stop at.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Write, Rename, Remove and SyncFolder change the disk; Read only looks at it.
enum class FileStepKind { Write, Rename, Remove, SyncFolder, Read };

// What a step is about to do: its kind and the path it works on (the source of a rename).
struct FileStep {
    FileStepKind kind = FileStepKind::Write;
    std::string path;
};

// Creates or truncates the file and writes the whole content, on the disk (synced) before
// it returns. False on any failure; what the failed write made is removed again. Only a
// regular file is written: a folder, a device or a pipe in its place is left as it is.
bool writeFileSynced(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Replaces `to` with `from` in one step (both in the same folder).
bool renameFile(const std::string& from, const std::string& to);
// True when the file is gone afterwards, also when it was never there.
bool removeFile(const std::string& path);
// Makes the folder's entries (names made, renamed or removed) last on the disk.
bool syncFolder(const std::string& folder);
// The folder that holds the path ("." for a bare name).
std::string folderOf(const std::string& path);

// What the read of a file found. Only Missing says there is no such file (ENOENT, or a
// part of the path that is no folder, so no file can be there); Refused (EACCES, EIO, a
// folder or a device in its place...) says nothing of whether it is there or what it holds.
enum class FileReadOutcome { Read, Missing, Refused };

struct FileContent {
    FileReadOutcome outcome = FileReadOutcome::Missing;
    std::vector<std::uint8_t> bytes;  // the whole file when it was read
};

// The whole content of a regular file, read to its end. Every file the game reads comes
// through here: a pipe in the file's place is never waited on.
FileContent readFile(const std::string& path);
// The first `count` bytes of a regular file, all of it when it is shorter.
FileContent readFileStart(const std::string& path, std::size_t count);
// The whole content of a regular file, or nothing when there is none or it cannot be read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);

// Why the last step that failed did not do its work, for a message: the file, what could
// not be done to it and the system's reason ("data/saved/battle.sav.tmp cannot be
// written: Is a directory"). Each step that fails replaces it.
const std::string& lastFileStepFailure();

// A file opened for a writer that streams into it from its start (created, or emptied),
// or null with the system's reason in `reason`. As writeFileSynced, it takes only a
// regular file and never waits on a pipe. Not a step: the test check does not see it.
std::FILE* openFileForWriting(const std::string& path, std::string& reason);

// Whether a name is taken: Unknown when the folder cannot be looked into (EACCES, EIO...).
enum class FilePresence { Present, Missing, Unknown };
FilePresence presenceOf(const std::string& path);

// Tests see each step before it runs: returning false makes the step fail as a full or
// read-only disk would (a read as a file without read permission would); throwing stops
// the work right there, as a killed program stops.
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
