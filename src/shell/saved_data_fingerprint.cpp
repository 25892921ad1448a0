// The data fingerprint block of battle.sav: written after the battle state, read in its place and found from the file's end.
#include "shell/saved_data_fingerprint.h"

#include "shell/saved_battle_io.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<char, 8> kTag = {'d', 'a', 't', 'a', '/', 'x', 'm', 'l'};
constexpr std::size_t kTagBytes = kTag.size();
// The block's size and its closing tag.
constexpr std::size_t kClosingBytes = 4 + kTagBytes;
// No game keeps more database files than this, nor longer names.
constexpr int kMostDataFiles = 64;
constexpr std::size_t kLongestFileName = 64;

void writeTag(platform::BinaryWriter& out) { out.writeBytes(kTag.data(), kTag.size()); }

bool readTag(platform::BinaryReader& in)
{
    std::array<char, kTagBytes> tag{};
    return in.readBytes(tag.data(), tag.size()) && tag == kTag;
}

// The block from its opening tag to its closing one; nothing when it is not whole or does
// not hold what it says it does (the reader is failed when it ends early).
std::optional<DataFingerprint> readBlock(platform::BinaryReader& in)
{
    const std::size_t start = in.position();
    if (!readTag(in))
        return std::nullopt;
    std::int32_t count = 0;
    if (!in.read(count) || count < 0 || count > kMostDataFiles)
        return std::nullopt;
    DataFingerprint fingerprint(static_cast<std::size_t>(count));
    for (DataFileFingerprint& file : fingerprint) {
        if (!in.readString(file.file, kLongestFileName) || !in.read(file.hash))
            return std::nullopt;
    }
    const std::size_t blockBytes = in.position() - start;
    std::int32_t size = 0;
    if (!in.read(size) || static_cast<std::size_t>(size) != blockBytes || !readTag(in))
        return std::nullopt;
    return fingerprint;
}

// The bytes at the reader's place begin the block, or what of it is left before the end.
bool opensBlock(const platform::BinaryReader& in)
{
    const std::size_t length = std::min(in.remaining(), kTagBytes);
    if (length == 0)
        return false;
    std::array<char, kTagBytes> start{};
    platform::BinaryReader head = in.slice(in.position(), length);
    head.readBytes(start.data(), length);
    return std::equal(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(length), kTag.begin());
}

}  // namespace

void writeDataFingerprint(platform::BinaryWriter& out, const DataFingerprint& fingerprint)
{
    platform::BinaryWriter block;
    writeTag(block);
    block.write(static_cast<std::int32_t>(fingerprint.size()));
    for (const DataFileFingerprint& file : fingerprint) {
        block.writeString(file.file);
        block.write(file.hash);
    }
    out.writeBytes(block.bytes().data(), block.size());
    out.write(static_cast<std::int32_t>(block.size()));
    writeTag(out);
}

void readDataFingerprint(platform::BinaryReader& in)
{
    if (!opensBlock(in))
        return;
    const std::optional<DataFingerprint> fingerprint = readBlock(in);
    if (!in.ok())
        savedBattleFault(BATTLE_STATE_FILE, "the battle's data fingerprint ends early");
    if (!fingerprint)
        savedBattleFault(BATTLE_STATE_FILE, "the battle's data fingerprint does not hold what it says");
}

std::size_t dataFingerprintSize(const platform::BinaryReader& file)
{
    if (file.size() < kClosingBytes)
        return 0;
    platform::BinaryReader closing = file.slice(file.size() - kClosingBytes, kClosingBytes);
    std::int32_t blockBytes = 0;
    closing.read(blockBytes);
    if (!readTag(closing) || blockBytes < 0 || static_cast<std::size_t>(blockBytes) > file.size() - kClosingBytes)
        return 0;
    return static_cast<std::size_t>(blockBytes) + kClosingBytes;
}

std::optional<DataFingerprint> dataFingerprintOfSave(const platform::BinaryReader& file)
{
    const std::size_t size = dataFingerprintSize(file);
    if (size == 0)
        return std::nullopt;
    platform::BinaryReader block = file.slice(file.size() - size, size);
    std::optional<DataFingerprint> fingerprint = readBlock(block);
    if (!block.ok() || !block.atEnd())
        return std::nullopt;
    return fingerprint;
}
