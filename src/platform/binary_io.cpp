// The binary reader and writer: bounded reads of a file held in memory, and the writer's file saved whole, saying why when it cannot be.
#include "platform/binary_io.h"

#include "platform/file_steps.h"
#include "platform/file_transaction.h"

#include <cstdio>

namespace platform {

std::optional<BinaryReader> BinaryReader::fromFile(const std::string& path)
{
    // On failure there is no reader at all, rather than an empty one, so callers can tell a
    // missing file from an empty file.
    std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return BinaryReader(std::move(*bytes));
}

bool BinaryReader::readBytes(void* out, std::size_t count)
{
    // Testing failed_ first keeps a failed reader failed: later reads fail even when enough bytes
    // remain. A short read leaves out and position_ untouched.
    if (failed_ || count > remaining()) {
        failed_ = true;
        return false;
    }
    // A zero-length read succeeds without touching out, even at the end of the data.
    if (count > 0)
        std::memcpy(out, bytes_.data() + position_, count);
    position_ += count;
    return true;
}

BinaryReader BinaryReader::slice(std::size_t offset, std::size_t count) const
{
    BinaryReader part;
    // Written as count > size − offset so that offset + count cannot wrap. With size 10, offset 8
    // and count 3, 3 > 2 fails.
    if (offset > bytes_.size() || count > bytes_.size() - offset) {
        part.fail();
        return part;
    }
    const auto start = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
    // The part holds its own copy and starts at position 0; this reader's position and failure
    // state are unchanged.
    part.bytes_.assign(start, start + static_cast<std::ptrdiff_t>(count));
    return part;
}

bool BinaryReader::readString(std::string& out, std::size_t maxLength)
{
    std::int32_t length = 0;
    if (!read(length))
        return false;
    // By this point the four length bytes are already consumed. With 5 bytes left and a length of
    // 6, the reader fails with its position just past the length field.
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
    // The length field is an int32, matching what readString expects to read back.
    write(static_cast<std::int32_t>(text.size()));
    writeBytes(text.data(), text.size());
}

bool BinaryWriter::saveFile(const std::string& path) const { return replaceFile(path, bytes_); }

bool BinaryWriter::saveFileOrReport(const std::string& path, const std::string& notSaved) const
{
    std::string failure;
    if (replaceFile(path, bytes_, &failure))
        return true;
    // One line of the form "what is not saved: replaceFile's reason", flushed at once.
    std::fprintf(stderr, "%s: %s\n", notSaved.c_str(), failure.c_str());
    std::fflush(stderr);
    return false;
}

}  // namespace platform
