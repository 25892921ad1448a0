// The binary reader and writer: field lists walked both ways, short or damaged data refused, and a file saved whole.
#include "platform/binary_io.h"
#include "platform/file_transaction.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>


using platform::BinaryReader;
using platform::BinaryWriter;

namespace {

struct Record {
    std::int32_t count = 0;
    float speed = 0;
    bool flag = false;
    std::uint8_t kind = 0;
    std::int16_t heights[3] = {};
    std::string name;

    // The same list of calls serves both ways: given a BinaryWriter it writes each field, given a
    // BinaryReader it reads each back, so writer and reader always agree on the order.
    template <typename Archive>
    void fields(Archive& a)
    {
        a.field(count);
        a.field(speed);
        a.field(flag);
        a.field(kind);
        a.field(heights);
        a.field(name);
    }
};

}  // namespace

TEST(BinaryIo, FieldListRoundTripWithLittleEndianLayout)
{
    Record out{-2, 1.5f, true, 7, {1, -1, 300}, "Hill 112"};
    BinaryWriter writer;
    out.fields(writer);
    const auto& bytes = writer.bytes();
    // The expected size is 4 for count, 4 for the float, 1 each for the bool and kind, 3 × 2 for
    // the heights, then the string as a 4-byte length followed by its 8 characters.
    ASSERT_EQ(bytes.size(), 4u + 4u + 1u + 1u + 6u + 4u + 8u);
    EXPECT_EQ(bytes[0], 0xFE);  // -2 little-endian
    // Bytes 0 to 3 of -2 are FE FF FF FF, so the last byte of count is 0xFF.
    EXPECT_EQ(bytes[3], 0xFF);
    // Byte 8 is the first byte after count (0 to 3) and speed (4 to 7).
    EXPECT_EQ(bytes[8], 1);     // bool as one byte

    BinaryReader reader(bytes);
    Record in;
    in.fields(reader);
    EXPECT_TRUE(reader.ok());
    // The reader has taken exactly what the writer wrote, with nothing left over.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(in.count, -2);
    EXPECT_EQ(in.speed, 1.5f);
    EXPECT_TRUE(in.flag);
    EXPECT_EQ(in.kind, 7);
    EXPECT_EQ(in.heights[2], 300);
    EXPECT_EQ(in.name, "Hill 112");
}

TEST(BinaryIo, EveryTruncationIsAShortReadNeverAnOverrun)
{
    Record out{5, 2.0f, false, 1, {1, 2, 3}, "abc"};
    BinaryWriter writer;
    out.fields(writer);
    const auto& full = writer.bytes();
    // Every proper prefix is tried, from no bytes up to one byte short; with "abc" the full record
    // is 23 bytes, so lengths 0 to 22.
    for (std::size_t length = 0; length < full.size(); ++length) {
        BinaryReader reader(std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<long>(length)));
        Record in;
        in.fields(reader);
        EXPECT_FALSE(reader.ok()) << "length " << length;
    }
}

TEST(BinaryIo, ShortReadLeavesValueAndFailsLaterReads)
{
    BinaryReader reader(std::vector<std::uint8_t>{1, 0, 0});
    std::int32_t value = 99;
    // Three bytes cannot fill a 32-bit value, so the read fails and value keeps 99.
    EXPECT_FALSE(reader.read(value));
    EXPECT_EQ(value, 99);
    std::uint8_t byte = 0;
    EXPECT_FALSE(reader.read(byte));  // sticky: the block is already damaged
    // Once failed, readOr gives back its fallback.
    EXPECT_EQ(reader.readOr<std::int32_t>(-1), -1);
}

TEST(BinaryIo, DamagedStringLengthsAreRefused)
{
    // Each length is either below zero or longer than the three bytes that follow it; the string
    // must be refused and left holding "kept".
    for (std::int32_t length : {-1, 1000, 0x7FFFFFFF}) {
        BinaryWriter writer;
        writer.write(length);
        writer.writeBytes("xyz", 3);
        BinaryReader reader(writer.bytes());
        std::string text = "kept";
        EXPECT_FALSE(reader.readString(text)) << length;
        EXPECT_EQ(text, "kept");
    }
}

TEST(BinaryIo, SaveReplacesFileAndMissingFileIsNoReader)
{
    TempDir dir;
    const std::string path = dir.file("settings.cfg");
    // Nothing exists at the path yet, so no reader is made.
    EXPECT_FALSE(BinaryReader::fromFile(path).has_value());

    BinaryWriter writer;
    writer.write<std::int32_t>(6);
    ASSERT_TRUE(writer.saveFile(path));
    auto reader = BinaryReader::fromFile(path);
    ASSERT_TRUE(reader.has_value());
    EXPECT_EQ(reader->size(), 4u);
    EXPECT_EQ(reader->readOr<std::int32_t>(0), 6);
    // A successful save leaves no temporary file beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(platform::temporaryPathFor(path)));

    // A folder where the file should be is no file either.
    std::filesystem::create_directory(dir.file("folder.cfg"));
    EXPECT_FALSE(BinaryReader::fromFile(dir.file("folder.cfg")).has_value());
}
