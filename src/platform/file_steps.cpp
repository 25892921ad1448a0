// The file operations that change or read the disk, over POSIX calls, the check that tests put in front of each, and why the last one failed.
#include "platform/file_steps.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileStepCheck stepCheck;
std::string lastFailure;

// What is said of a pipe, a device or a socket in a file's place, which has no content to
// read or write.
constexpr const char* kNotARegularFile = "Not a regular file";

// Keeps why the step failed, for lastFileStepFailure; false for the step to return.
bool failed(const std::string& what, const std::string& reason)
{
    lastFailure = what + ": " + reason;
    return false;
}

// Whether the test check lets the step run. One it refuses fails as a full disk (a write),
// a read-only one (a rename, removal or folder sync) or a file without read permission (a
// read) would, and says so.
bool mayRun(FileStepKind kind, const std::string& path, const std::string& what)
{
    if (!stepCheck || stepCheck(FileStep{kind, path}))
        return true;
    const int error = kind == FileStepKind::Write ? ENOSPC : kind == FileStepKind::Read ? EACCES : EROFS;
    return failed(what, std::strerror(error));
}

std::string cannotBe(const std::string& path, const char* done) { return path + " cannot be " + done; }

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;  // a write that takes nothing and says nothing: no use trying again
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool syncDescriptor(int fd)
{
    while (::fsync(fd) != 0) {
        // A file system that cannot sync a folder says so with EINVAL; there is nothing to wait for.
        if (errno == EINVAL)
            return true;
        if (errno != EINTR)
            return false;
    }
    return true;
}

// A path that names no file: nothing by that name, or a part of it that is no folder, so
// that nothing by that name can be there.
bool namesNoFile(int error) { return error == ENOENT || error == ENOTDIR; }

// Why an open file cannot be read or written as a file, or nothing when it is a regular
// one (whose status is then in `status`).
std::optional<std::string> notARegularFile(int fd, struct stat& status)
{
    if (::fstat(fd, &status) != 0)
        return std::strerror(errno);
    if (S_ISREG(status.st_mode))
        return std::nullopt;
    return S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : kNotARegularFile;
}

// The file opened for writing from its start, or -1 with the reason. Not blocking: a pipe
// in the file's place would wait for a reader (without one the open fails with ENXIO, as
// for a device that is not there). Nothing but a regular file is emptied.
int openToWrite(const std::string& path, std::string& reason)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = errno == ENXIO ? kNotARegularFile : std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (std::optional<std::string> refused = notARegularFile(fd, status)) {
        reason = std::move(*refused);
        ::close(fd);
        return -1;
    }
    if (::ftruncate(fd, 0) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads to the end, or to `limit` bytes. The size is only a first guess: one byte more lets
// the read that finds the end need no larger buffer.
bool readAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t expected, std::size_t limit)
{
    bytes.resize(std::max<std::size_t>(std::min(expected + 1, limit), 1));
    std::size_t length = 0;
    while (length < limit) {
        if (length == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, limit));
        const ssize_t n = ::read(fd, bytes.data() + length, bytes.size() - length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        length += static_cast<std::size_t>(n);
    }
    bytes.resize(length);
    return true;
}

FileContent readRegularFile(const std::string& path, std::size_t limit)
{
    FileContent content;
    content.outcome = FileReadOutcome::Refused;
    const std::string what = cannotBe(path, "read");
    if (!mayRun(FileStepKind::Read, path, what))
        return content;
    // Not blocking: a pipe in the file's place would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (namesNoFile(errno))
            content.outcome = FileReadOutcome::Missing;
        failed(what, std::strerror(errno));
        return content;
    }
    // A folder opens too, but it has no content to read.
    struct stat status {};
    if (std::optional<std::string> refused = notARegularFile(fd, status))
        failed(what, *refused);
    else if (!readAll(fd, content.bytes, static_cast<std::size_t>(status.st_size), limit))
        failed(what, std::strerror(errno));
    else
        content.outcome = FileReadOutcome::Read;
    ::close(fd);
    if (content.outcome != FileReadOutcome::Read)
        content.bytes.clear();
    return content;
}

}  // namespace

bool writeFileSynced(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string what = cannotBe(path, "written");
    if (!mayRun(FileStepKind::Write, path, what))
        return false;
    std::string reason;
    const int fd = openToWrite(path, reason);
    if (fd < 0)
        return failed(what, reason);
    bool written = writeAll(fd, bytes) && syncDescriptor(fd);
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written)
        return true;
    ::unlink(path.c_str());
    return failed(what, std::strerror(error));
}

bool renameFile(const std::string& from, const std::string& to)
{
    const std::string what = from + " cannot be renamed to " + to;
    if (!mayRun(FileStepKind::Rename, from, what))
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0 || failed(what, std::strerror(errno));
}

bool removeFile(const std::string& path)
{
    const std::string what = cannotBe(path, "removed");
    if (!mayRun(FileStepKind::Remove, path, what))
        return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT || failed(what, std::strerror(errno));
}

bool syncFolder(const std::string& folder)
{
    const std::string what = cannotBe(folder, "synced");
    if (!mayRun(FileStepKind::SyncFolder, folder, what))
        return false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failed(what, std::strerror(errno));
    bool synced = syncDescriptor(fd);
    int error = synced ? 0 : errno;
    if (::close(fd) != 0 && synced) {
        synced = false;
        error = errno;
    }
    return synced || failed(what, std::strerror(error));
}

std::string folderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

FileContent readFile(const std::string& path) { return readRegularFile(path, std::numeric_limits<std::size_t>::max()); }

FileContent readFileStart(const std::string& path, std::size_t count) { return readRegularFile(path, count); }

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path)
{
    FileContent content = readFile(path);
    if (content.outcome != FileReadOutcome::Read)
        return std::nullopt;
    return std::move(content.bytes);
}

FilePresence presenceOf(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0)
        return FilePresence::Present;
    return namesNoFile(errno) ? FilePresence::Missing : FilePresence::Unknown;
}

const std::string& lastFileStepFailure() { return lastFailure; }

std::FILE* openFileForWriting(const std::string& path, std::string& reason)
{
    const int fd = openToWrite(path, reason);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        reason = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

void setFileStepCheck(FileStepCheck check) { stepCheck = std::move(check); }

}  // namespace platform
