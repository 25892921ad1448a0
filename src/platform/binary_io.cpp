#include "platform/binary_io.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

std::optional<BinaryReader> BinaryReader::fromFile(const std::string& path)
{
    // A folder opens as a stream too, but its "length" is no size to allocate.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0)
        return std::nullopt;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(length));
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length))
        return std::nullopt;
    return BinaryReader(std::move(bytes));
}

bool BinaryReader::readBytes(void* out, std::size_t count)
{
    if (failed_ || count > remaining()) {
        failed_ = true;
        return false;
    }
    if (count > 0)
        std::memcpy(out, bytes_.data() + position_, count);
    position_ += count;
    return true;
}

bool BinaryReader::readString(std::string& out, std::size_t maxLength)
{
    std::int32_t length = 0;
    if (!read(length))
        return false;
    if (length < 0 || static_cast<std::size_t>(length) > maxLength || static_cast<std::size_t>(length) > remaining()) {
        failed_ = true;
        return false;
    }
    out.assign(reinterpret_cast<const char*>(bytes_.data() + position_), static_cast<std::size_t>(length));
    position_ += static_cast<std::size_t>(length);
    return true;
}

void BinaryWriter::writeBytes(const void* data, std::size_t count)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + count);
}

void BinaryWriter::writeString(const std::string& text)
{
    write(static_cast<std::int32_t>(text.size()));
    writeBytes(text.data(), text.size());
}

std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }

bool writeTemporaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string temporary = temporaryPathFor(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return written;
}

bool BinaryWriter::saveFile(const std::string& path) const
{
    FileTransaction transaction;
    transaction.add(path, bytes_);
    return transaction.commit();
}

void FileTransaction::add(std::string path, std::vector<std::uint8_t> bytes)
{
    files_.emplace_back(std::move(path), std::move(bytes));
}

bool FileTransaction::commit()
{
    std::error_code error;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!writeTemporaryFile(files_[i].first, files_[i].second)) {
            for (std::size_t j = 0; j < i; ++j)
                std::filesystem::remove(temporaryPathFor(files_[j].first), error);
            files_.clear();
            return false;
        }
    }
    bool renamed = true;
    for (const auto& file : files_) {
        std::filesystem::rename(temporaryPathFor(file.first), file.first, error);
        if (error) {
            renamed = false;
            std::filesystem::remove(temporaryPathFor(file.first), error);
        }
    }
    files_.clear();
    return renamed;
}

}  // namespace platform
