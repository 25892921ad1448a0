// The file operations that change the disk, over POSIX calls, and the check that tests put in front of each.
#include "platform/file_steps.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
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

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path)
{
    // A folder opens as a stream too, but its "length" is no size to allocate.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0)
        return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        return std::nullopt;
    return bytes;
}

void setFileStepCheck(FileStepCheck check) { stepCheck = std::move(check); }

}  // namespace platform
