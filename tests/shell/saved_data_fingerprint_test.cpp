// The block of battle.sav that keeps the fingerprint of the battle's data and the checks of the file: its layout, found from the file's end, read past in place, blocks of earlier saves read as before, and a block cut short or damaged refused by name.
#include "shell/saved_data_fingerprint.h"

#include "platform/content_hash.h"
#include "shell/saved_battle_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

const DataFingerprint kMadeWith{{"units.xml", 0x1122334455667788ull}, {"weapons.xml", 42}};
// What a battle file holds before the block: its records end with a field of 12.
const std::vector<std::uint8_t> kRecords{1, 0, 0, 0, 2, 0, 0, 0, 12, 0, 0, 0};
const std::string kTag = "data/xml";
const std::string kEndsEarly = "battle.sav is damaged: the battle's data fingerprint ends early.";
const std::string kDoesNotHold = "battle.sav is damaged: the battle's data fingerprint does not hold what it says.";

std::vector<std::uint8_t> fileWithBlock(const DataFingerprint& fingerprint = kMadeWith)
{
    platform::BinaryWriter out;
    out.writeBytes(kRecords.data(), kRecords.size());
    writeDataFingerprint(out, fingerprint);
    return out.bytes();
}

// The block as saves wrote it before it kept its checks: the fingerprints, then the size
// and the closing tag.
std::vector<std::uint8_t> fileWithBlockWithoutChecks()
{
    platform::BinaryWriter block;
    block.writeBytes(kTag.data(), kTag.size());
    block.write(static_cast<std::int32_t>(kMadeWith.size()));
    for (const DataFileFingerprint& file : kMadeWith) {
        block.writeString(file.file);
        block.write(file.hash);
    }
    platform::BinaryWriter out;
    out.writeBytes(kRecords.data(), kRecords.size());
    out.writeBytes(block.bytes().data(), block.size());
    out.write(static_cast<std::int32_t>(block.size()));
    out.writeBytes(kTag.data(), kTag.size());
    return out.bytes();
}

// The reader placed where the battle state's read comes to the block.
platform::BinaryReader afterTheRecords(std::vector<std::uint8_t> bytes)
{
    platform::BinaryReader in(std::move(bytes));
    std::vector<std::uint8_t> records(kRecords.size());
    in.readBytes(records.data(), records.size());
    return in;
}

std::string refusal(platform::BinaryReader& in)
{
    try {
        readDataFingerprint(in);
    } catch (const SavedBattleError& error) {
        return error.message;
    }
    return "";
}

// What the file's end says, or the refusal it throws.
struct FromTheEnd {
    DataOfSave data;
    std::string refusal;
};

FromTheEnd fromTheEnd(const std::vector<std::uint8_t>& file)
{
    try {
        return {dataOfSave(platform::BinaryReader(file)), ""};
    } catch (const SavedBattleError& error) {
        return {{}, error.message};
    }
}

std::uint64_t uint64At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

}  // namespace

// The block's bytes, field by field: the tag, the count, each file's name and fingerprint,
// the check of the records before it, its check of itself, its size and the tag again.
TEST(SavedDataFingerprint, HasItsLayout)
{
    const std::vector<std::uint8_t> file = fileWithBlock();
    const std::size_t start = kRecords.size();
    const std::size_t entries = (4 + 9 + 8) + (4 + 11 + 8);
    ASSERT_EQ(file.size(), start + 8 + 4 + entries + 8 + 8 + 4 + 8);
    EXPECT_EQ(std::string(file.begin() + start, file.begin() + start + 8), kTag);
    EXPECT_EQ(int32At(file, start + 8), 2);
    EXPECT_EQ(int32At(file, start + 12), 9);
    EXPECT_EQ(std::string(file.begin() + start + 16, file.begin() + start + 25), "units.xml");
    EXPECT_EQ(uint64At(file, start + 25), 0x1122334455667788ull);
    const std::size_t checks = start + 12 + entries;
    EXPECT_EQ(uint64At(file, checks), platform::contentHash(kRecords));
    EXPECT_EQ(uint64At(file, checks + 8),
              platform::contentHash(std::span(file).subspan(start, checks + 8 - start)));
    EXPECT_EQ(int32At(file, checks + 16), static_cast<std::int32_t>(checks + 16 - start));
    EXPECT_EQ(std::string(file.end() - 8, file.end()), kTag);
}

// A block as this game writes it, and one as saves wrote it before it kept its checks:
// each is found from the file's end and read past in its place. Without checks nothing
// tells the records damaged; with them, records not those saved are.
TEST(SavedDataFingerprint, IsFoundFromTheFilesEndAndReadPastInItsPlace)
{
    for (const std::vector<std::uint8_t>& file : {fileWithBlock(), fileWithBlockWithoutChecks()}) {
        SCOPED_TRACE(file.size());
        const platform::BinaryReader whole(file);
        EXPECT_EQ(dataFingerprintSize(whole), file.size() - kRecords.size());
        const FromTheEnd end = fromTheEnd(file);
        EXPECT_EQ(end.refusal, "");
        EXPECT_EQ(end.data.madeWith, kMadeWith);
        EXPECT_FALSE(end.data.damaged());

        platform::BinaryReader in = afterTheRecords(file);
        EXPECT_EQ(refusal(in), "");
        EXPECT_TRUE(in.atEnd());

        std::vector<std::uint8_t> damagedRecords = file;
        damagedRecords[4] = 3;
        EXPECT_EQ(fromTheEnd(damagedRecords).data.recordsDamaged, file == fileWithBlock());
    }
}

// A file saved before the block was kept ends with its records: it has no fingerprint, is
// not known to be damaged, and its read ends there. Bytes that are not the block are left
// where they are, for the battle state's read to refuse as bytes past its last record.
TEST(SavedDataFingerprint, AFileWithoutOneHasNoneAndOtherBytesAreLeft)
{
    const platform::BinaryReader older(kRecords);
    EXPECT_EQ(dataFingerprintSize(older), 0u);
    const FromTheEnd end = fromTheEnd(kRecords);
    EXPECT_FALSE(end.data.madeWith.has_value());
    EXPECT_FALSE(end.data.damaged());
    platform::BinaryReader atEnd = afterTheRecords(kRecords);
    EXPECT_EQ(refusal(atEnd), "");

    std::vector<std::uint8_t> other = kRecords;
    other.insert(other.end(), {'d', 'a', 't', 'a', '/', 'x', 'm', 'X', 0, 0, 0, 0});
    platform::BinaryReader in = afterTheRecords(other);
    EXPECT_EQ(refusal(in), "");
    EXPECT_EQ(in.position(), kRecords.size());
}

// Cut anywhere in the block, the file is refused saying so, no fingerprint is found from
// its end, and once the opening tag is whole the file is known to be damaged.
TEST(SavedDataFingerprint, ABlockCutShortIsRefused)
{
    const std::vector<std::uint8_t> file = fileWithBlock();
    for (std::size_t length = kRecords.size() + 1; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        const FromTheEnd end = fromTheEnd(cut);
        EXPECT_EQ(end.refusal, "");
        EXPECT_FALSE(end.data.madeWith.has_value());
        EXPECT_EQ(end.data.closeLost, length >= kRecords.size() + kTag.size());
        platform::BinaryReader in = afterTheRecords(cut);
        EXPECT_EQ(refusal(in), kEndsEarly);
    }
}

// Any byte of the block changed (its tags, count, names, fingerprints, checks or size), the
// file is refused naming the block, in its place and, where its close still finds it, from
// the file's end before anything is read; where it does not, the file is known to be
// damaged, never taken as made with other data. A block of an earlier save has no check of
// its names and fingerprints: its tags, count and size are held to the same.
TEST(SavedDataFingerprint, AnyByteOfTheBlockDamagedIsRefusedByName)
{
    const std::size_t fingerprints = kRecords.size() + kTag.size() + 4;
    const std::size_t closing = fileWithBlockWithoutChecks().size() - 12;
    for (const std::vector<std::uint8_t>& file : {fileWithBlock(), fileWithBlockWithoutChecks()}) {
        const bool checked = file == fileWithBlock();
        for (std::size_t offset = kRecords.size(); offset < file.size(); ++offset) {
            if (!checked && offset >= fingerprints && offset < closing)
                continue;
            SCOPED_TRACE(testing::Message() << (checked ? "" : "without checks, ") << "byte " << offset);
            std::vector<std::uint8_t> damaged = file;
            damaged[offset] ^= 0x41;
            platform::BinaryReader in = afterTheRecords(damaged);
            EXPECT_EQ(refusal(in), kDoesNotHold);
            const FromTheEnd end = fromTheEnd(damaged);
            if (end.refusal.empty()) {
                EXPECT_FALSE(end.data.madeWith.has_value());
                EXPECT_TRUE(end.data.closeLost);
            } else {
                EXPECT_EQ(end.refusal, kDoesNotHold);
            }
        }
    }
}

// A name longer than any database file's in a block whole in size is damage, not a cut.
TEST(SavedDataFingerprint, ANameTooLongIsDamageNotACut)
{
    const std::vector<std::uint8_t> file = fileWithBlock({{std::string(65, 'u'), 7}});
    platform::BinaryReader in = afterTheRecords(file);
    EXPECT_EQ(refusal(in), kDoesNotHold);
    EXPECT_EQ(fromTheEnd(file).refusal, kDoesNotHold);
    const std::vector<std::uint8_t> longest = fileWithBlock({{std::string(64, 'u'), 7}});
    EXPECT_EQ(fromTheEnd(longest).refusal, "");
}
