// The two fingerprints of a run of bytes: their values stay what saved files hold, and a check changes with any bit.
#include "platform/content_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Bytes 3, 10, 17, ... as the pinned checks below were taken of.
std::vector<std::uint8_t> run(std::size_t length)
{
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

}  // namespace

// Saves keep these values: a library or a build that hashed otherwise would have every
// earlier save refused as damaged, or the data files taken as changed.
TEST(ContentHash, KeepsTheValuesSavesHold)
{
    EXPECT_EQ(platform::contentHash(bytesOf("")), 0xcbf29ce484222325ull);
    EXPECT_EQ(platform::contentHash(bytesOf("a")), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(platform::contentCheck(bytesOf("")), 0x2d06800538d394c2ull);
    EXPECT_EQ(platform::contentCheck(bytesOf("abc")), 0x78af5f94892f3950ull);
    // XXH3 takes short, middle and long runs each its own way.
    const struct {
        std::size_t length;
        std::uint64_t check;
    } pinned[] = {
        {1, 0x13e608bc156defedull},   {3, 0xa9088dda485b481cull},   {4, 0x6d9253b16c8b1ed3ull},
        {8, 0x60539db630471163ull},   {9, 0xfeff668361d723a8ull},   {16, 0xb8c859b0f030b585ull},
        {17, 0x714a04408e79b80full},  {128, 0x67425a03650261bfull}, {129, 0xc664bf3311c6abc4ull},
        {240, 0x64556dc6b462a6cfull}, {241, 0x8beadd3a8874fe17ull}, {1000, 0x6c4f14bd97bd9e82ull},
    };
    for (const auto& p : pinned)
        EXPECT_EQ(platform::contentCheck(run(p.length)), p.check) << p.length << " bytes";
}

// One bit flipped anywhere in a file of a few blocks' length, or the file one byte
// shorter, gives another check.
TEST(ContentHash, ACheckChangesWithAnyBitOrLength)
{
    const std::vector<std::uint8_t> file = run(5000);
    const std::uint64_t whole = platform::contentCheck(file);
    for (std::size_t at = 0; at < file.size(); at += 13) {
        for (int bit = 0; bit < 8; bit += 3) {
            std::vector<std::uint8_t> damaged = file;
            damaged[at] ^= static_cast<std::uint8_t>(1u << bit);
            EXPECT_NE(platform::contentCheck(damaged), whole) << "byte " << at << ", bit " << bit;
        }
    }
    EXPECT_NE(platform::contentCheck(std::span(file).first(file.size() - 1)), whole);
}
