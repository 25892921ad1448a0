// The block of battle.sav that keeps the fingerprint of the battle's data and the checks of the saved battle's files: its layout, found from the file's end, read past in place, blocks of earlier saves read as before, and a block cut short or damaged refused by name.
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
// battle.sce's and battle.map's bytes, as the block's checks are taken of them.
const std::vector<std::uint8_t> kScenario{3, 0, 0, 0, 7};
const std::vector<std::uint8_t> kMap{16, 0, 0, 0, 12, 0, 0, 0, 9, 1, 0};
const std::string kTag = "data/xml";
const std::string kEndsEarly = "battle.sav is damaged: the battle's data fingerprint ends early.";
const std::string kDoesNotHold = "battle.sav is damaged: the battle's data fingerprint does not hold what it says.";

OtherFileChecks checksOfOthers()
{
    return {platform::contentCheck(kScenario), platform::contentCheck(kMap)};
}

std::vector<std::uint8_t> fileWithBlock(const DataFingerprint& fingerprint = kMadeWith)
{
    platform::BinaryWriter out;
    out.writeBytes(kRecords.data(), kRecords.size());
    writeDataFingerprint(out, fingerprint, checksOfOthers());
    return out.bytes();
}

// The block as earlier saves wrote it: the fingerprints, then with recordsChecked the FNV
// checks of the records and of the block, then the size and the closing tag.
std::vector<std::uint8_t> fileWithEarlierBlock(bool recordsChecked)
{
    platform::BinaryWriter block;
    block.writeBytes(kTag.data(), kTag.size());
    block.write(static_cast<std::int32_t>(kMadeWith.size()));
    for (const DataFileFingerprint& file : kMadeWith) {
        block.writeString(file.file);
        block.write(file.hash);
    }
    if (recordsChecked) {
        block.write(platform::contentHash(kRecords));
        block.write(platform::contentHash(block.bytes()));
    }
    platform::BinaryWriter out;
    out.writeBytes(kRecords.data(), kRecords.size());
    out.writeBytes(block.bytes().data(), block.size());
    out.write(static_cast<std::int32_t>(block.size()));
    out.writeBytes(kTag.data(), kTag.size());
    return out.bytes();
}

// The layouts of the block, as this game and earlier saves wrote it.
struct Layout {
    const char* name;
    std::vector<std::uint8_t> file;
    bool checksRecords;
    bool checksOthers;
};

std::vector<Layout> everyLayout()
{
    return {{"as saved now", fileWithBlock(), true, true},
            {"with the records' check alone", fileWithEarlierBlock(true), true, false},
            {"without checks", fileWithEarlierBlock(false), false, false}};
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

FromTheEnd fromTheEnd(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& scenario = kScenario,
                      const std::vector<std::uint8_t>& map = kMap)
{
    try {
        return {dataOfSave(platform::BinaryReader(file), scenario, map), ""};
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
// the XXH3 checks of the records before it, of battle.sce and of battle.map, its check of
// itself, its size and the tag again.
TEST(SavedDataFingerprint, HasItsLayout)
{
    const std::vector<std::uint8_t> file = fileWithBlock();
    const std::size_t start = kRecords.size();
    const std::size_t entries = (4 + 9 + 8) + (4 + 11 + 8);
    ASSERT_EQ(file.size(), start + 8 + 4 + entries + 4 * 8 + 4 + 8);
    EXPECT_EQ(std::string(file.begin() + start, file.begin() + start + 8), kTag);
    EXPECT_EQ(int32At(file, start + 8), 2);
    EXPECT_EQ(int32At(file, start + 12), 9);
    EXPECT_EQ(std::string(file.begin() + start + 16, file.begin() + start + 25), "units.xml");
    EXPECT_EQ(uint64At(file, start + 25), 0x1122334455667788ull);
    const std::size_t checks = start + 12 + entries;
    EXPECT_EQ(uint64At(file, checks), platform::contentCheck(kRecords));
    EXPECT_EQ(uint64At(file, checks + 8), platform::contentCheck(kScenario));
    EXPECT_EQ(uint64At(file, checks + 16), platform::contentCheck(kMap));
    EXPECT_EQ(uint64At(file, checks + 24),
              platform::contentCheck(std::span(file).subspan(start, checks + 24 - start)));
    EXPECT_EQ(int32At(file, checks + 32), static_cast<std::int32_t>(checks + 32 - start));
    EXPECT_EQ(std::string(file.end() - 8, file.end()), kTag);
}

// A block as this game writes it, and as earlier saves wrote it: each is found from the
// file's end and read past in its place. Each file that a layout keeps a check of is told
// damaged when one byte of it is not what was saved; what it keeps no check of is not.
TEST(SavedDataFingerprint, IsFoundFromTheFilesEndAndReadPastInItsPlace)
{
    for (const Layout& layout : everyLayout()) {
        SCOPED_TRACE(layout.name);
        const std::vector<std::uint8_t>& file = layout.file;
        const platform::BinaryReader whole(file);
        EXPECT_EQ(dataFingerprintSize(whole), file.size() - kRecords.size());
        const FromTheEnd end = fromTheEnd(file);
        EXPECT_EQ(end.refusal, "");
        EXPECT_EQ(end.data.madeWith, kMadeWith);
        EXPECT_FALSE(end.data.damaged());

        platform::BinaryReader in = afterTheRecords(file);
        EXPECT_EQ(refusal(in), "");
        EXPECT_TRUE(in.atEnd());

        for (std::size_t at = 0; at < kRecords.size(); ++at) {
            std::vector<std::uint8_t> damagedRecords = file;
            damagedRecords[at] ^= 0x10;
            const DataOfSave data = fromTheEnd(damagedRecords).data;
            EXPECT_EQ(data.recordsDamaged, layout.checksRecords) << "records' byte " << at;
            EXPECT_EQ(data.damaged(), layout.checksRecords) << "records' byte " << at;
        }
        for (std::size_t at = 0; at < kScenario.size(); ++at) {
            std::vector<std::uint8_t> scenario = kScenario;
            scenario[at] ^= 0x01;
            const DataOfSave data = fromTheEnd(file, scenario).data;
            EXPECT_EQ(data.scenarioDamaged, layout.checksOthers) << "battle.sce's byte " << at;
            EXPECT_EQ(data.damaged(), layout.checksOthers) << "battle.sce's byte " << at;
        }
        for (std::size_t at = 0; at < kMap.size(); ++at) {
            std::vector<std::uint8_t> map = kMap;
            map[at] ^= 0x80;
            const DataOfSave data = fromTheEnd(file, kScenario, map).data;
            EXPECT_EQ(data.mapDamaged, layout.checksOthers) << "battle.map's byte " << at;
            EXPECT_EQ(data.damaged(), layout.checksOthers) << "battle.map's byte " << at;
        }
        const DataOfSave shorter = fromTheEnd(file, kScenario, {kMap.begin(), kMap.end() - 1}).data;
        EXPECT_EQ(shorter.mapDamaged, layout.checksOthers) << "battle.map a byte short";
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
// damaged, never taken as made with other data. A block of a save made before the checks
// were kept has no check of its names and fingerprints: its tags, count and size are held
// to the same.
TEST(SavedDataFingerprint, AnyByteOfTheBlockDamagedIsRefusedByName)
{
    const std::size_t fingerprints = kRecords.size() + kTag.size() + 4;
    const std::size_t closing = fileWithEarlierBlock(false).size() - 12;
    for (const Layout& layout : everyLayout()) {
        const std::vector<std::uint8_t>& file = layout.file;
        for (std::size_t offset = kRecords.size(); offset < file.size(); ++offset) {
            if (!layout.checksRecords && offset >= fingerprints && offset < closing)
                continue;
            SCOPED_TRACE(testing::Message() << layout.name << ", byte " << offset);
            for (const std::uint8_t flip : {0x41, 0x01, 0x80}) {
                std::vector<std::uint8_t> damaged = file;
                damaged[offset] ^= flip;
                platform::BinaryReader in = afterTheRecords(damaged);
                EXPECT_EQ(refusal(in), kDoesNotHold) << "flip " << int{flip};
                const FromTheEnd end = fromTheEnd(damaged);
                if (end.refusal.empty()) {
                    EXPECT_FALSE(end.data.madeWith.has_value()) << "flip " << int{flip};
                    EXPECT_TRUE(end.data.closeLost) << "flip " << int{flip};
                } else {
                    EXPECT_EQ(end.refusal, kDoesNotHold) << "flip " << int{flip};
                }
            }
        }
    }
}

// A name longer than any database file's, or one that is no data file's name, in a block
// whole in size is damage, not a cut.
TEST(SavedDataFingerprint, ANameNoDataFileHasIsDamageNotACut)
{
    for (const std::string& name : {std::string(61, 'u') + ".xml", std::string("units.xm"), std::string(".xml"),
                                    std::string("units\x01.xml"), std::string("../units.xml")}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> file = fileWithBlock({{name, 7}});
        platform::BinaryReader in = afterTheRecords(file);
        EXPECT_EQ(refusal(in), kDoesNotHold);
        EXPECT_EQ(fromTheEnd(file).refusal, kDoesNotHold);
    }
    const std::vector<std::uint8_t> longest = fileWithBlock({{std::string(60, 'u') + ".xml", 7}});
    EXPECT_EQ(fromTheEnd(longest).refusal, "");
}

// A name's length with one bit flipped reads the bytes after it as part of the name: in
// every layout, the block with the last name's length one bit off is refused, never read
// as a block of another layout that keeps fewer checks, which would take the file
// unchecked.
TEST(SavedDataFingerprint, ANameLengthOneBitOffIsNeverAnotherLayout)
{
    for (const Layout& layout : everyLayout()) {
        // The last entry's length: its name, "weapons.xml", and its fingerprint follow.
        const std::size_t length = layout.file.size() - dataFingerprintSize(platform::BinaryReader(layout.file)) +
                                   8 + 4 + (4 + 9 + 8);
        ASSERT_EQ(int32At(layout.file, length), 11);
        for (int bit = 0; bit < 32; ++bit) {
            SCOPED_TRACE(testing::Message() << layout.name << ", bit " << bit);
            std::vector<std::uint8_t> damaged = layout.file;
            damaged[length + static_cast<std::size_t>(bit / 8)] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            platform::BinaryReader in = afterTheRecords(damaged);
            EXPECT_EQ(refusal(in), kDoesNotHold);
            EXPECT_EQ(fromTheEnd(damaged).refusal, kDoesNotHold);
        }
    }
}
