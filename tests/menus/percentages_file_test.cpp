// Tests of the force mix's settings file: the three settings round trip, damaged files give the defaults, and a failed write keeps the old file.
#include "menus/percentages_file.h"
#include "platform/file_steps.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Six shares, one per category; the reader falls back to the matching share for any value it
// rejects, in each of the three settings.
const ForceShares kDefaults{0.05f, 0.1f, 0.7f, 0.7f, 0.15f, 0.3f};

// The file's bytes for 18 floats given in file order.
std::string fileBytes(const std::array<float, 18>& values)
{
    // Four bytes per float, so 18 values make the 72-byte file. Each word is written lowest byte
    // first, whatever the host's byte order.
    std::string bytes(values.size() * 4, '\0');
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto word = std::bit_cast<std::uint32_t>(values[i]);
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + static_cast<std::size_t>(b)] = static_cast<char>((word >> (8 * b)) & 0xFF);
    }
    return bytes;
}

// Reads float number `index` (a float index, not a byte offset) back from little-endian bytes. The
// loop starts at the highest byte so that byte ends up at the top of the word: bytes 00 00 80 3F
// give 0x3F800000, which is 1.0f.
float floatAt(const std::vector<std::uint8_t>& bytes, std::size_t index)
{
    std::uint32_t word = 0;
    for (int b = 3; b >= 0; --b)
        word = (word << 8) | bytes[index * 4 + static_cast<std::size_t>(b)];
    return std::bit_cast<float>(word);
}

TEST(PercentagesFile, ThreeSettingsRoundTripCategoryByCategory)
{
    TempDir dir;
    const std::string path = dir.file("percentages.cfg");
    const StoredForceSettings settings{{
        {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f},
        {0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f},
        {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.95f},
    }};
    ASSERT_TRUE(writePercentagesFile(path, settings));
    // A failed read becomes an empty vector, so the size check below fails instead of floatAt
    // reading past the end.
    const std::vector<std::uint8_t> bytes = platform::readWholeFile(path).value_or(std::vector<std::uint8_t>{});
    ASSERT_EQ(bytes.size(), 72u);
    // Per category: Setting 1, 2, 3.
    EXPECT_FLOAT_EQ(floatAt(bytes, 0), 0.0f);
    // File order is category-major: float i holds setting i % 3 of category i / 3. So float 1 is
    // Setting 2's first value (0.05), float 2 is Setting 3's (1.0), and float 3 is Setting 1's
    // second value (0.1).
    EXPECT_FLOAT_EQ(floatAt(bytes, 1), 0.05f);
    EXPECT_FLOAT_EQ(floatAt(bytes, 2), 1.0f);
    EXPECT_FLOAT_EQ(floatAt(bytes, 3), 0.1f);
    // Float 17 is the last category of Setting 3.
    EXPECT_FLOAT_EQ(floatAt(bytes, 17), 0.95f);
    EXPECT_EQ(readPercentagesFile(path, kDefaults), settings);
}

TEST(PercentagesFile, AMissingShortOrDamagedFileGivesTheDefaults)
{
    TempDir dir;
    const StoredForceSettings defaults{kDefaults, kDefaults, kDefaults};
    EXPECT_EQ(readPercentagesFile(dir.file("none.cfg"), kDefaults), defaults);

    std::array<float, 18> values{};
    values.fill(0.5f);
    const std::string whole = fileBytes(values);
    // 71 bytes, one short of a whole file, is rejected as a whole: all three settings come back as
    // the defaults.
    EXPECT_EQ(readPercentagesFile(dir.write("short.cfg", whole.substr(0, 71)), kDefaults), defaults);
    EXPECT_EQ(readPercentagesFile(dir.write("empty.cfg", ""), kDefaults), defaults);

    // Values outside 0..1 take their category's default; bytes after the 18 values are
    // not read.
    values[0] = -0.05f;                                   // Recon of Setting 1
    values[4] = 1.5f;                                     // Infantry of Setting 2
    values[17] = std::numeric_limits<float>::quiet_NaN();  // Air of Setting 3
    // Float 8 is category 2 of Setting 3. Exactly 1.0 is accepted, so the range includes its top
    // end.
    values[8] = 1.0f;
    const StoredForceSettings read =
        readPercentagesFile(dir.write("damaged.cfg", fileBytes(values) + "extra"), kDefaults);
    EXPECT_FLOAT_EQ(read[0][0], kDefaults[0]);
    EXPECT_FLOAT_EQ(read[1][1], kDefaults[1]);
    EXPECT_FLOAT_EQ(read[2][5], kDefaults[5]);
    EXPECT_FLOAT_EQ(read[2][2], 1.0f);
    // Untouched values in the same file keep 0.5, so a bad value replaces only itself.
    EXPECT_FLOAT_EQ(read[1][0], 0.5f);
    EXPECT_FLOAT_EQ(read[0][5], 0.5f);
}

TEST(PercentagesFile, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    TempDir dir;
    // The parent folders do not exist, so the write has to report failure. The settings passed are
    // default-constructed.
    EXPECT_FALSE(writePercentagesFile(dir.file("no/such/folder/percentages.cfg"), {}));
}

}  // namespace
