// The file operations that change or read the disk, over POSIX calls, and the check that tests put in front of each.
#include "platform/file_steps.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

FileStepCheck stepCheck;

bool mayRun(FileStepKind kind, const std::string& path)
{
    return !stepCheck || stepCheck(FileStep{kind, path});
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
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

bool readAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t expected)
{
    // The size is only a first guess: the file is read to its end.
    bytes.resize(expected + 1);
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size())
            bytes.resize(bytes.size() * 2);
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

}  // namespace

bool writeFileSynced(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (!mayRun(FileStepKind::Write, path))
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, bytes) && syncDescriptor(fd);
    written = ::close(fd) == 0 && written;
    if (!written)
        ::unlink(path.c_str());
    return written;
}

bool renameFile(const std::string& from, const std::string& to)
{
    return mayRun(FileStepKind::Rename, from) && std::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path)
{
    if (!mayRun(FileStepKind::Remove, path))
        return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool syncFolder(const std::string& folder)
{
    if (!mayRun(FileStepKind::SyncFolder, folder))
        return false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = syncDescriptor(fd);
    return ::close(fd) == 0 && synced;
}

std::string folderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

FileContent readFile(const std::string& path)
{
    FileContent content;
    content.outcome = FileReadOutcome::Refused;
    if (!mayRun(FileStepKind::Read, path))
        return content;
    // Not blocking: a pipe in the file's place would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (namesNoFile(errno))
            content.outcome = FileReadOutcome::Missing;
        return content;
    }
    // A folder opens too, but it has no content to read.
    struct stat status {};
    const bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                      readAll(fd, content.bytes, static_cast<std::size_t>(status.st_size));
    ::close(fd);
    if (read)
        content.outcome = FileReadOutcome::Read;
    else
        content.bytes.clear();
    return content;
}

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

void setFileStepCheck(FileStepCheck check) { stepCheck = std::move(check); }

}  // namespace platform
