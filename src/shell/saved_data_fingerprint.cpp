// The data fingerprint block of battle.sav: written after the battle state with the checks of the saved battle's three files and of itself, read in its place and found from the file's end; the blocks of earlier saves read as they were written.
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

// The checks a block holds after its fingerprints, told apart by the bytes they take.
enum class Checks {
    None,     // none: saves made before the checks were kept
    Records,  // FNV-1a of the records and of the block: saves made before the other files were checked
    Files,    // XXH3 of the records, battle.sce, battle.map and the block
};
constexpr std::size_t checksBytes(Checks checks)
{
    switch (checks) {
    case Checks::None:
        return 0;
    case Checks::Records:
        return 2 * sizeof(std::uint64_t);
    case Checks::Files:
        break;
    }
    return 4 * sizeof(std::uint64_t);
}
constexpr std::array<Checks, 3> kEveryChecks = {Checks::None, Checks::Records, Checks::Files};
constexpr std::size_t kMostChecksBytes = checksBytes(Checks::Files);
// No game keeps more database files than this, nor longer names.
constexpr int kMostDataFiles = 64;
constexpr std::size_t kLongestFileName = 64;
// The most bytes a block takes: its opening tag lies no farther from the file's end.
constexpr std::size_t kLargestBlockBytes =
    kTagBytes + 4 + kMostDataFiles * (4 + kLongestFileName + 8) + kMostChecksBytes + kClosingBytes;

// How the block's refusals name it.
const std::string kBlock = "the battle's data fingerprint";

void writeTag(platform::BinaryWriter& out) { out.writeBytes(kTag.data(), kTag.size()); }

bool readTag(platform::BinaryReader& in)
{
    std::array<char, kTagBytes> tag{};
    return in.readBytes(tag.data(), tag.size()) && tag == kTag;
}

// The FNV-1a checks of the blocks that kept the records' check alone.
std::uint64_t fnvCheckOf(const std::vector<std::uint8_t>& bytes, std::size_t count)
{
    return platform::contentHash(std::span(bytes).first(count));
}

std::uint64_t checkOf(const std::vector<std::uint8_t>& bytes, std::size_t count)
{
    return savedFileCheck(std::span(bytes).first(count));
}

bool endsWithTag(const platform::BinaryReader& in)
{
    return in.size() >= kTagBytes && std::equal(kTag.begin(), kTag.end(), in.bytes().end() - kTagBytes);
}

// A fingerprint names a database file of data/xml. A name's length damaged reads the bytes
// after it as part of the name, and can make a block of one layout read whole as one of
// another with fewer checks: the bytes it takes in are not a file's name.
bool namesADataFile(const std::string& name)
{
    const std::string xml = ".xml";
    return name.size() > xml.size() && name.ends_with(xml) &&
           std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7f && c != '/'; });
}

// The int32 at the offset, not read; -1 where none is there.
std::int64_t int32At(const platform::BinaryReader& in, std::size_t offset)
{
    platform::BinaryReader at = in.slice(offset, std::min<std::size_t>(in.size() - std::min(offset, in.size()), 4));
    std::int32_t value = -1;
    at.read(value);
    return value;
}

// What a read of the block finds.
enum class BlockState { Whole, EndsEarly, Damaged };

struct Block {
    BlockState state = BlockState::Damaged;
    DataFingerprint files;
    Checks checks = Checks::None;
    // What the checks were taken of: the file's bytes before the block, and the two other
    // files where the block keeps their checks.
    std::uint64_t recordsCheck = 0;
    OtherFileChecks others;
};

// The bytes from the block's opening tag to the end of the file, which the block ends.
// Bytes that end with a close covering them all are a block whole in size: what does not
// read in them is damaged, and what follows the fingerprints is the checks of one of the
// layouts, by their size. Without that close a block that runs out is cut short, and one
// that holds what no block holds (a count or a name's length out of reach, a name that is
// not a data file's, more bytes after its fingerprints than any layout's checks, a
// layout's checks whole with the tag or the size of their close) is damaged.
Block readBlock(platform::BinaryReader in)
{
    const bool closed = dataFingerprintSize(in) == in.size();
    const Block cut{closed ? BlockState::Damaged : BlockState::EndsEarly, {}, Checks::None, 0, {}};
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
        if (!namesADataFile(file.file))
            return block;
    }
    const std::size_t fingerprintBytes = in.position();
    if (!closed) {
        for (const Checks checks : kEveryChecks) {
            const std::size_t bytes = checksBytes(checks);
            const bool closesAhead = endsWithTag(in) || int32At(in, fingerprintBytes + bytes) ==
                                                            static_cast<std::int64_t>(fingerprintBytes + bytes);
            if (in.remaining() == bytes + kClosingBytes && closesAhead)
                return block;
        }
        return in.remaining() < kMostChecksBytes + kClosingBytes ? cut : block;
    }
    const auto checks = std::find_if(kEveryChecks.begin(), kEveryChecks.end(), [&in](Checks c) {
        return in.remaining() == checksBytes(c) + kClosingBytes;
    });
    if (checks == kEveryChecks.end())
        return block;
    block.checks = *checks;
    std::uint64_t blockCheck = 0;
    switch (block.checks) {
    case Checks::None:
        block.state = BlockState::Whole;
        return block;
    case Checks::Records:
        in.read(block.recordsCheck);
        in.read(blockCheck);
        if (blockCheck == fnvCheckOf(in.bytes(), fingerprintBytes + sizeof(std::uint64_t)))
            block.state = BlockState::Whole;
        return block;
    case Checks::Files:
        in.read(block.recordsCheck);
        in.read(block.others.scenario);
        in.read(block.others.map);
        in.read(blockCheck);
        if (blockCheck == checkOf(in.bytes(), fingerprintBytes + 3 * sizeof(std::uint64_t)))
            block.state = BlockState::Whole;
        return block;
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

std::uint64_t savedFileCheck(std::span<const std::uint8_t> bytes) { return platform::contentCheck(bytes); }

void writeDataFingerprint(platform::BinaryWriter& out, const DataFingerprint& fingerprint,
                          const OtherFileChecks& others)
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
    block.write(others.scenario);
    block.write(others.map);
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

DataOfSave dataOfSave(const platform::BinaryReader& state, std::span<const std::uint8_t> scenario,
                      std::span<const std::uint8_t> map)
{
    DataOfSave saved;
    const std::size_t size = dataFingerprintSize(state);
    if (size == 0) {
        saved.closeLost = holdsOpeningNearEnd(state);
        return saved;
    }
    const std::size_t start = state.size() - size;
    Block block = readBlock(state.slice(start, size));
    if (block.state != BlockState::Whole)
        refuseBlock(block.state);
    saved.madeWith = std::move(block.files);
    switch (block.checks) {
    case Checks::None:
        break;
    case Checks::Records:
        saved.recordsDamaged = block.recordsCheck != fnvCheckOf(state.bytes(), start);
        break;
    case Checks::Files:
        saved.recordsDamaged = block.recordsCheck != checkOf(state.bytes(), start);
        saved.scenarioDamaged = block.others.scenario != savedFileCheck(scenario);
        saved.mapDamaged = block.others.map != savedFileCheck(map);
        break;
    }
    return saved;
}
