// Tests of the PNG writer: RGB and RGBA rows, interlacing, text chunks, refused depths and buffers, libpng errors and a full disk.
#include "platform/png_writer.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

using platform::PngImageWriter;

namespace {

// A picture whose pixel (x, y) is (x * 10, y * 20, x + y) with alpha 200 - x.
std::uint8_t channelAt(int x, int y, int channel)
{
    // The uint8_t cast wraps large values. In the 300-pixel-wide picture, x = 26 gives red 260,
    // stored as 4.
    switch (channel) {
    case 0: return static_cast<std::uint8_t>(x * 10);
    case 1: return static_cast<std::uint8_t>(y * 20);
    case 2: return static_cast<std::uint8_t>(x + y);
    default: return static_cast<std::uint8_t>(200 - x);
    }
}

void fillRow(PngImageWriter& writer, int y)
{
    // pixelDepth 24 gives 3 packed channels per pixel and 32 gives 4. Each pixel's channels are
    // written consecutively.
    const int channels = writer.pixelDepth / 8;
    for (int x = 0; x < writer.width; ++x)
        for (int c = 0; c < channels; ++c)
            writer.rowBuffer[static_cast<std::size_t>(x * channels + c)] = channelAt(x, y, c);
}

// Writes the test picture with the writer's settings; returns the first failing result.
int writePicture(PngImageWriter& writer, const std::string& path)
{
    writer.file = std::fopen(path.c_str(), "wb");
    // The buffer holds exactly one row: 13 pixels at depth 32 take 52 bytes.
    writer.rowBuffer.assign(static_cast<std::size_t>(writer.width * writer.pixelDepth / 8), 0);
    int result = platform::initPngWriter(writer);
    // Every row is written once in each pass reported by pngPassCount, and both loops stop at the
    // first non-zero result.
    for (int pass = 0; result == 0 && pass < platform::pngPassCount(writer); ++pass) {
        for (int y = 0; result == 0 && y < writer.height; ++y) {
            fillRow(writer, y);
            result = platform::writePngRow(writer);
        }
    }
    // finishPngWriter runs only after every row succeeded. An fclose failure turns success into
    // PNG_WRITER_FAILED, which catches buffered bytes that fail only when flushed at close.
    if (result == 0)
        result = platform::finishPngWriter(writer);
    if (std::fclose(writer.file) != 0 && result == 0)
        result = platform::PNG_WRITER_FAILED;
    writer.file = nullptr;
    return result;
}

void expectPicture(const DecodedPng& png, bool alpha)
{
    ASSERT_TRUE(png.ok);
    // Without alpha, every pixel must decode with alpha 255. ASSERT stops at the first wrong
    // pixel, and the stream message gives its coordinates.
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            ASSERT_EQ(png.at(x, y), (DecodedPng::Rgba{channelAt(x, y, 0), channelAt(x, y, 1), channelAt(x, y, 2),
                                                      alpha ? channelAt(x, y, 3) : 255}))
                << x << ", " << y;
}

}  // namespace

TEST(PngWriter, WritesRgbAndRgbaRowsThatDecodeToTheSamePixels)
{
    TempDir dir;
    // A fresh writer is used for each depth. After a successful finish, png and info must be null
    // again.
    for (const int depth : {24, 32}) {
        PngImageWriter writer;
        writer.width = 13;
        writer.height = 7;
        writer.pixelDepth = depth;
        const std::string path = dir.file("picture.png");
        ASSERT_EQ(writePicture(writer, path), platform::PNG_WRITER_OK);
        EXPECT_EQ(writer.png, nullptr);
        EXPECT_EQ(writer.info, nullptr);
        const DecodedPng png = readPng(path);
        EXPECT_EQ(png.width, 13);
        EXPECT_EQ(png.height, 7);
        EXPECT_EQ(png.bitDepth, 8);
        // Unset optional chunks must be absent; a gamma of 0 means no gamma chunk.
        EXPECT_EQ(png.colourType, depth == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
        EXPECT_FALSE(png.interlaced);
        EXPECT_FALSE(png.hasTime);
        EXPECT_FALSE(png.hasBackground);
        EXPECT_EQ(png.gamma, 0.0);
        EXPECT_TRUE(png.texts.empty());
        expectPicture(png, depth == 32);
    }
}

TEST(PngWriter, InterlacedImagesTakeEveryRowOncePerPass)
{
    TempDir dir;
    PngImageWriter writer;
    writer.width = 9;
    writer.height = 11;
    // pixelDepth keeps its default, and the picture is checked without alpha.
    writer.interlaced = 1;
    EXPECT_EQ(platform::pngPassCount(writer), 7);
    ASSERT_EQ(writePicture(writer, dir.file("interlaced.png")), platform::PNG_WRITER_OK);
    const DecodedPng png = readPng(dir.file("interlaced.png"));
    EXPECT_TRUE(png.interlaced);
    expectPicture(png, false);
}

TEST(PngWriter, WritesTheOptionalChunksAndOnlyTheMaskedTexts)
{
    TempDir dir;
    PngImageWriter writer;
    writer.width = 4;
    writer.height = 4;
    writer.gamma = 0.45455;
    writer.haveBackground = 1;
    writer.backgroundRed = 10;
    writer.backgroundGreen = 20;
    writer.backgroundBlue = 30;
    writer.haveTime = 1;
    writer.modTime = 946684800;  // 2000-01-01 00:00 UTC
    writer.texts = {"Map", "Someone", "A test", "None", "a@b.c", "http://x"};
    // Only the texts whose bits are set are written: the first entry as Title and the last as URL.
    // The other four are dropped.
    writer.textMask = platform::PNG_TEXT_TITLE | platform::PNG_TEXT_URL;
    ASSERT_EQ(writePicture(writer, dir.file("chunks.png")), platform::PNG_WRITER_OK);
    const DecodedPng png = readPng(dir.file("chunks.png"));
    ASSERT_TRUE(png.ok);
    EXPECT_NEAR(png.gamma, 0.45455, 1e-5);
    EXPECT_TRUE(png.hasBackground);
    EXPECT_EQ(png.backgroundRed, 10);
    EXPECT_EQ(png.backgroundGreen, 20);
    EXPECT_EQ(png.backgroundBlue, 30);
    EXPECT_TRUE(png.hasTime);
    EXPECT_EQ(png.timeYear, 2000);
    EXPECT_EQ(png.texts, (std::map<std::string, std::string>{{"Title", "Map"}, {"URL", "http://x"}}));
}

// An unsupported depth is refused before any libpng structure exists, so png and info stay null.
TEST(PngWriter, RefusesAnUnknownPixelDepthWithoutMakingAnyStructure)
{
    TempDir dir;
    PngImageWriter writer;
    writer.width = 4;
    writer.height = 4;
    writer.pixelDepth = 16;
    writer.file = std::fopen(dir.file("x.png").c_str(), "wb");
    EXPECT_EQ(platform::initPngWriter(writer), platform::PNG_WRITER_BAD_DEPTH);
    EXPECT_EQ(writer.png, nullptr);
    EXPECT_EQ(writer.info, nullptr);
    std::fclose(writer.file);
}

TEST(PngWriter, ALibpngErrorReturnsTwoAndFreesTheStructures)
{
    TempDir dir;
    PngImageWriter writer;
    // The libpng error during init comes back as PNG_WRITER_FAILED, with both structures already
    // freed.
    writer.width = 0;  // libpng refuses an empty image in the header
    writer.height = 4;
    writer.file = std::fopen(dir.file("x.png").c_str(), "wb");
    EXPECT_EQ(platform::initPngWriter(writer), platform::PNG_WRITER_FAILED);
    EXPECT_EQ(writer.png, nullptr);
    EXPECT_EQ(writer.info, nullptr);
    std::fclose(writer.file);
}

TEST(PngWriter, AShortRowBufferIsRefusedInsteadOfReadPastItsEnd)
{
    TempDir dir;
    PngImageWriter writer;
    writer.width = 8;
    writer.height = 2;
    writer.file = std::fopen(dir.file("x.png").c_str(), "wb");
    ASSERT_EQ(platform::initPngWriter(writer), platform::PNG_WRITER_OK);
    // A row at 8 pixels and 3 channels needs 24 bytes, and this buffer holds 23. The write fails
    // and frees the structures, so a later finish also fails.
    writer.rowBuffer.assign(8 * 3 - 1, 0);
    EXPECT_EQ(platform::writePngRow(writer), platform::PNG_WRITER_FAILED);
    EXPECT_EQ(writer.png, nullptr);
    EXPECT_EQ(platform::finishPngWriter(writer), platform::PNG_WRITER_FAILED);
    std::fclose(writer.file);
}

TEST(PngWriter, AFullDiskFailsAWriteOrTheCloseAndNeverCrashes)
{
    // /dev/full opens but fails every write. A 300 by 300 RGB picture holds 270000 bytes, so the
    // failure shows during a row write or at fclose.
    if (std::FILE* probe = std::fopen("/dev/full", "wb"))
        std::fclose(probe);
    else
        GTEST_SKIP() << "no /dev/full";
    PngImageWriter writer;
    writer.width = 300;
    writer.height = 300;
    EXPECT_EQ(writePicture(writer, "/dev/full"), platform::PNG_WRITER_FAILED);
    EXPECT_EQ(writer.png, nullptr);
}
