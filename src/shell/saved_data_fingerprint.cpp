// The data fingerprint block of battle.sav: written after the battle state with the checks of the file's records and of itself, read in its place and found from the file's end.
#include "shell/saved_data_fingerprint.h"

#include "platform/content_hash.h"
#include "shell/saved_battle_io.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

constexpr std::array<char, 8> kTag = {'d', 'a', 't', 'a', '/', 'x', 'm', 'l'};
constexpr std::size_t kTagBytes = kTag.size();
// The block's size and its closing tag.
constexpr std::size_t kClosingBytes = 4 + kTagBytes;
// The opening tag and the count: no block is shorter before its size.
constexpr std::size_t kLeastBlockBytes = kTagBytes + 4;
// The check of the file's bytes before the block and the block's check of itself.
constexpr std::size_t kChecksBytes = 2 * sizeof(std::uint64_t);
// No game keeps more database files than this, nor longer names.
constexpr int kMostDataFiles = 64;
constexpr std::size_t kLongestFileName = 64;
// The most bytes a block takes: its opening tag lies no farther from the file's end.
constexpr std::size_t kLargestBlockBytes =
    kTagBytes + 4 + kMostDataFiles * (4 + kLongestFileName + 8) + kChecksBytes + kClosingBytes;

// How the block's refusals name it.
const std::string kBlock = "the battle's data fingerprint";

void writeTag(platform::BinaryWriter& out) { out.writeBytes(kTag.data(), kTag.size()); }

bool readTag(platform::BinaryReader& in)
{
    std::array<char, kTagBytes> tag{};
    return in.readBytes(tag.data(), tag.size()) && tag == kTag;
}

std::uint64_t checkOf(const std::vector<std::uint8_t>& bytes, std::size_t count)
{
    return platform::contentHash(std::span(bytes).first(count));
}

bool endsWithTag(const platform::BinaryReader& in)
{
    return in.size() >= kTagBytes && std::equal(kTag.begin(), kTag.end(), in.bytes().end() - kTagBytes);
}

// The int32 at the reader's place, not read; -1 where none is left.
std::int64_t sizeAhead(const platform::BinaryReader& in)
{
    platform::BinaryReader ahead = in.slice(in.position(), std::min<std::size_t>(in.remaining(), 4));
    std::int32_t size = -1;
    ahead.read(size);
    return size;
}

// What a read of the block finds.
enum class BlockState { Whole, EndsEarly, Damaged };

struct Block {
    BlockState state = BlockState::Damaged;
    DataFingerprint files;
    // Of the file's bytes before the block; nothing in a block written before it was kept.
    std::optional<std::uint64_t> recordsCheck;
};

// The bytes from the block's opening tag to the end of the file, which the block ends.
// Bytes that end with a close covering them all are a block whole in size: what does not
// read in them is damaged. Without that close a block that runs out is cut short, and one
// that holds what no block holds (a count or a name's length out of reach, bytes after its
// last check) is damaged.
Block readBlock(platform::BinaryReader in)
{
    const bool closed = dataFingerprintSize(in) == in.size();
    const Block cut{closed ? BlockState::Damaged : BlockState::EndsEarly, {}, std::nullopt};
    Block block;
    std::array<char, kTagBytes> tag{};
    std::int32_t count = 0;
    in.readBytes(tag.data(), tag.size());
    in.read(count);
    if (!in.ok())
        return cut;
    if (tag != kTag || count < 0 || count > kMostDataFiles)
        return block;
    block.files.resize(static_cast<std::size_t>(count));
    for (DataFileFingerprint& file : block.files) {
        std::int32_t length = 0;
        if (!in.read(length))
            return cut;
        if (length < 0 || static_cast<std::size_t>(length) > kLongestFileName)
            return block;
        file.file.resize(static_cast<std::size_t>(length));
        if (!in.readBytes(file.file.data(), file.file.size()) || !in.read(file.hash))
            return cut;
    }
    const std::size_t fingerprintBytes = in.position();
    const bool closesAhead = endsWithTag(in) || sizeAhead(in) == static_cast<std::int64_t>(fingerprintBytes);
    if (in.remaining() == kClosingBytes && closesAhead) {
        // Written before the checks were kept: its close, by its tag or its size, follows
        // the fingerprints.
        block.state = closed ? BlockState::Whole : BlockState::Damaged;
        return block;
    }
    if (!closed)
        return in.remaining() < kChecksBytes + kClosingBytes ? cut : block;
    if (in.remaining() != kChecksBytes + kClosingBytes)
        return block;
    std::uint64_t recordsCheck = 0;
    std::uint64_t blockCheck = 0;
    in.read(recordsCheck);
    in.read(blockCheck);
    if (blockCheck == checkOf(in.bytes(), fingerprintBytes + sizeof(recordsCheck))) {
        block.state = BlockState::Whole;
        block.recordsCheck = recordsCheck;
    }
    return block;
}

// The bytes begin the block, or what of its opening tag is left before the end.
bool opensBlock(const platform::BinaryReader& bytes)
{
    const std::size_t length = std::min(bytes.size(), kTagBytes);
    return length > 0 && std::equal(kTag.begin(), kTag.begin() + static_cast<std::ptrdiff_t>(length),
                                    bytes.bytes().begin());
}

// The block's opening tag lies where a block that lost its close would begin.
bool holdsOpeningNearEnd(const platform::BinaryReader& file)
{
    const std::vector<std::uint8_t>& bytes = file.bytes();
    const auto from = bytes.end() - static_cast<std::ptrdiff_t>(std::min(bytes.size(), kLargestBlockBytes));
    return std::search(from, bytes.end(), kTag.begin(), kTag.end()) != bytes.end();
}

[[noreturn]] void refuseBlock(BlockState state)
{
    savedBattleFault(BATTLE_STATE_FILE,
                     kBlock + (state == BlockState::EndsEarly ? " ends early" : " does not hold what it says"));
}

}  // namespace

void writeDataFingerprint(platform::BinaryWriter& out, const DataFingerprint& fingerprint)
{
    const std::uint64_t recordsCheck = checkOf(out.bytes(), out.size());
    platform::BinaryWriter block;
    writeTag(block);
    block.write(static_cast<std::int32_t>(fingerprint.size()));
    for (const DataFileFingerprint& file : fingerprint) {
        block.writeString(file.file);
        block.write(file.hash);
    }
    block.write(recordsCheck);
    block.write(checkOf(block.bytes(), block.size()));
    out.writeBytes(block.bytes().data(), block.size());
    out.write(static_cast<std::int32_t>(block.size()));
    writeTag(out);
}

void readDataFingerprint(platform::BinaryReader& in)
{
    platform::BinaryReader rest = in.slice(in.position(), in.remaining());
    // A block whose opening tag is damaged is still found by its close.
    if (rest.size() == 0 || (!opensBlock(rest) && dataFingerprintSize(rest) != rest.size()))
        return;
    const Block block = readBlock(std::move(rest));
    if (block.state != BlockState::Whole)
        refuseBlock(block.state);
    std::vector<std::uint8_t> read(in.remaining());
    in.readBytes(read.data(), read.size());
}

std::size_t dataFingerprintSize(const platform::BinaryReader& file)
{
    if (file.size() < kClosingBytes)
        return 0;
    platform::BinaryReader closing = file.slice(file.size() - kClosingBytes, kClosingBytes);
    std::int32_t blockBytes = 0;
    closing.read(blockBytes);
    if (!readTag(closing) || blockBytes < static_cast<std::int32_t>(kLeastBlockBytes) ||
        static_cast<std::size_t>(blockBytes) > file.size() - kClosingBytes)
        return 0;
    return static_cast<std::size_t>(blockBytes) + kClosingBytes;
}

DataOfSave dataOfSave(const platform::BinaryReader& file)
{
    const std::size_t size = dataFingerprintSize(file);
    if (size == 0)
        return {std::nullopt, false, holdsOpeningNearEnd(file)};
    const std::size_t start = file.size() - size;
    Block block = readBlock(file.slice(start, size));
    if (block.state != BlockState::Whole)
        refuseBlock(block.state);
    const bool recordsDamaged = block.recordsCheck && *block.recordsCheck != checkOf(file.bytes(), start);
    return {std::move(block.files), recordsDamaged, false};
}
