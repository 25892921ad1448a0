// The block of battle.sav that keeps the fingerprint of the battle's data: found from the file's end, read past in place, and refused when cut short or damaged.
#include "shell/saved_data_fingerprint.h"

#include "shell/saved_battle_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const DataFingerprint kMadeWith{{"units.xml", 0x1122334455667788ull}, {"weapons.xml", 42}};
// What a battle file holds before the block: its records end with a field of 12.
const std::vector<std::uint8_t> kRecords{1, 0, 0, 0, 2, 0, 0, 0, 12, 0, 0, 0};

std::vector<std::uint8_t> fileWithBlock()
{
    platform::BinaryWriter out;
    out.writeBytes(kRecords.data(), kRecords.size());
    writeDataFingerprint(out, kMadeWith);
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

}  // namespace

TEST(SavedDataFingerprint, IsFoundFromTheFilesEndAndReadPastInItsPlace)
{
    const std::vector<std::uint8_t> file = fileWithBlock();
    const platform::BinaryReader whole(file);
    EXPECT_EQ(dataFingerprintSize(whole), file.size() - kRecords.size());
    EXPECT_EQ(dataFingerprintOfSave(whole), kMadeWith);

    platform::BinaryReader in = afterTheRecords(file);
    EXPECT_EQ(refusal(in), "");
    EXPECT_TRUE(in.atEnd());
}

// A file saved before the block was kept ends with its records: it has no fingerprint,
// and its read ends there. Bytes that do not open the block are left where they are, for
// the battle state's read to refuse as bytes past its last record.
TEST(SavedDataFingerprint, AFileWithoutOneHasNoneAndOtherBytesAreLeft)
{
    const platform::BinaryReader older(kRecords);
    EXPECT_EQ(dataFingerprintSize(older), 0u);
    EXPECT_FALSE(dataFingerprintOfSave(older).has_value());
    platform::BinaryReader atEnd = afterTheRecords(kRecords);
    EXPECT_EQ(refusal(atEnd), "");

    std::vector<std::uint8_t> other = kRecords;
    other.insert(other.end(), {'d', 'a', 't', 'a', '/', 'x', 'm', 'X', 0, 0, 0, 0});
    platform::BinaryReader in = afterTheRecords(other);
    EXPECT_EQ(refusal(in), "");
    EXPECT_EQ(in.position(), kRecords.size());
}

// Cut anywhere in the block, the file is refused saying so, and no fingerprint is found
// from its end; a block whose size is not its own is refused as damaged.
TEST(SavedDataFingerprint, ABlockCutShortOrDamagedIsRefused)
{
    const std::vector<std::uint8_t> file = fileWithBlock();
    for (std::size_t length = kRecords.size() + 1; length < file.size(); ++length) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(dataFingerprintOfSave(platform::BinaryReader(cut)).has_value()) << length;
        platform::BinaryReader in = afterTheRecords(cut);
        EXPECT_EQ(refusal(in), "battle.sav is damaged: the battle's data fingerprint ends early.") << length;
    }

    std::vector<std::uint8_t> damaged = file;
    damaged[damaged.size() - 12] += 1;  // the block's size
    EXPECT_FALSE(dataFingerprintOfSave(platform::BinaryReader(damaged)).has_value());
    platform::BinaryReader in = afterTheRecords(damaged);
    EXPECT_EQ(refusal(in), "battle.sav is damaged: the battle's data fingerprint does not hold what it says.");
}
