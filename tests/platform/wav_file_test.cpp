// Tests of the WAV reader and writer: round trips, widened 8-bit samples, shortened files and refused headers.
#include "platform/wav_file.h"

#include "platform/binary_io.h"
#include "support/temp_dir.h"
#include "wav_fixtures.h"

#include <gtest/gtest.h>

namespace {

using platform::WavError;
using platform::WavSound;

// A WAV file with free header fields, for files the encoder would never write.
struct WavBytes {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bitsPerSample = 8;
    // Any value of zero or more is written as it stands, so a header can claim a block size that
    // disagrees with its channels and sample width. The "block size" case below writes 3 where one
    // 8-bit channel needs 1.
    std::int32_t blockAlign = -1;  // -1: the right value
    std::vector<std::uint8_t> data = {0, 128, 255, 127};
    bool withData = true;
    std::vector<std::uint8_t> chunkBeforeFormat;  // e.g. a "LIST" chunk

    // Writes, in this order, the RIFF header, an optional LIST chunk, a 16-byte format chunk and,
    // when withData is set, the data chunk.
    std::vector<std::uint8_t> build() const
    {
        // The right block size is the bytes in one frame: 1 channel of 8 bits gives 1, and 2
        // channels of 16 bits give 4.
        const auto align = static_cast<std::uint16_t>(blockAlign >= 0 ? blockAlign : channels * bitsPerSample / 8);
        platform::BinaryWriter w;
        w.writeBytes("RIFFxxxxWAVE", 12);  // a wrong RIFF size, as many writers leave it
        if (!chunkBeforeFormat.empty()) {
            w.writeBytes("LIST", 4);
            w.write(static_cast<std::uint32_t>(chunkBeforeFormat.size()));
            w.writeBytes(chunkBeforeFormat.data(), chunkBeforeFormat.size());
            // A chunk of odd size is followed by a pad byte that its size field does not count, so
            // the reader must step over it to find "fmt ".
            if (chunkBeforeFormat.size() % 2 == 1)
                w.write<std::uint8_t>(0);
        }
        w.writeBytes("fmt ", 4);
        w.write<std::uint32_t>(16);
        w.write(formatTag);
        w.write(channels);
        w.write(sampleRate);
        // The byte rate follows from the block size used, e.g. 8000 Hz x 1 byte = 8000.
        w.write<std::uint32_t>(sampleRate * align);
        w.write(align);
        w.write(bitsPerSample);
        if (withData) {
            w.writeBytes("data", 4);
            w.write(static_cast<std::uint32_t>(data.size()));
            w.writeBytes(data.data(), data.size());
        }
        return w.bytes();
    }
};

TEST(WavFile, SixteenBitStereoRoundTrips)
{
    // 50 ms at 44100 Hz is 2205 frames, or 4410 samples over two channels, so the length reads
    // back as exactly 50.0.
    const WavSound tone = makeTone(50, 44100, 2);
    WavSound read;
    ASSERT_EQ(platform::decodeWav(platform::encodeWav(tone), read), WavError::none);
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.sampleRate, 44100);
    EXPECT_EQ(read.samples, tone.samples);
    EXPECT_DOUBLE_EQ(read.lengthMs(), 50.0);
}

TEST(WavFile, EightBitSamplesAreWidenedAndOtherChunksSkipped)
{
    WavBytes file;
    file.chunkBeforeFormat = {'a', 'b', 'c'};  // odd size: a pad byte follows
    WavSound read;
    ASSERT_EQ(platform::decodeWav(file.build(), read), WavError::none);
    // Each unsigned byte becomes (byte - 128) x 256: 0 gives -32768, 128 gives 0, 255 gives 32512
    // and 127 gives -256.
    EXPECT_EQ(read.samples, (std::vector<std::int16_t>{-32768, 0, 32512, -256}));
    // Four one-channel frames at 8000 Hz last 4 / 8000 s, i.e. 0.5 ms.
    EXPECT_DOUBLE_EQ(read.lengthMs(), 0.5);
}

TEST(WavFile, EveryShortenedFileIsDamaged)
{
    const std::vector<std::uint8_t> whole = platform::encodeWav(makeTone(10));
    WavSound read;
    ASSERT_EQ(platform::decodeWav(whole, read), WavError::none);
    // Each prefix of a valid file, from no bytes up to one byte short, cuts the header, a chunk
    // size or the samples. Every one must be reported as damaged rather than read in part.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::vector<std::uint8_t> shortened(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(platform::decodeWav(shortened, read), WavError::damaged) << size << " bytes";
    }
}

TEST(WavFile, UnplayableHeadersAreRefused)
{
    struct Case {
        const char* what;
        WavBytes file;
        WavError expected;
    };
    // Each case starts from a valid default file, and the lines below change one field each by
    // index, so their order must match this list.
    std::vector<Case> cases = {
        {"compressed", {}, WavError::unsupported},      {"24-bit", {}, WavError::unsupported},
        {"3 channels", {}, WavError::unsupported},      {"block size", {}, WavError::damaged},
        {"no data chunk", {}, WavError::damaged},       {"no samples", {}, WavError::damaged},
        {"sample rate 0", {}, WavError::unsupported},
    };
    cases[0].file.formatTag = 2;
    cases[1].file.bitsPerSample = 24;
    cases[2].file.channels = 3;
    cases[3].file.blockAlign = 3;
    cases[4].file.withData = false;
    // The data chunk is still written, but with a size of 0.
    cases[5].file.data.clear();
    cases[6].file.sampleRate = 0;
    for (const Case& c : cases) {
        WavSound read;
        EXPECT_EQ(platform::decodeWav(c.file.build(), read), c.expected) << c.what;
    }

    WavSound read;
    // A RIFF file whose form type is not "WAVE" counts as damaged, not as unsupported.
    const std::string text = "RIFF....AVI LIST";
    EXPECT_EQ(platform::decodeWav(std::vector<std::uint8_t>(text.begin(), text.end()), read), WavError::damaged);
    TempDir dir;
    // A path in a fresh, empty folder gives notFound, which is kept apart from the errors of a
    // file that exists.
    EXPECT_EQ(platform::loadWav(dir.file("missing.wav"), read), WavError::notFound);
}

}  // namespace
