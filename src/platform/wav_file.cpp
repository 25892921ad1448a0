// WAV files: PCM decoded into 16-bit samples with every chunk bounded, loaded from disk, and encoded.
#include "platform/wav_file.h"

#include "platform/binary_io.h"

#include <cstring>

namespace platform {

namespace {

// Format tags of the fmt chunk: plain PCM, and the extensible form whose sub-format holds the real
// tag.
constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatExtensible = 0xFFFE;

struct WavFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Tags are four raw bytes without a terminator, compared by tagIs over exactly four bytes.
bool readTag(BinaryReader& reader, char (&tag)[4]) { return reader.readBytes(tag, 4); }

bool tagIs(const char (&tag)[4], const char* name) { return std::memcmp(tag, name, 4) == 0; }

// The "fmt " chunk's body; an extensible format names its real format in the first two
// bytes of its sub-format GUID.
WavError readFormat(const std::vector<std::uint8_t>& body, WavFormat& format)
{
    // Reads only from the chunk's body, so a short fmt chunk fails here instead of reading into
    // the next chunk.
    BinaryReader reader(body);
    reader.read(format.tag);
    reader.read(format.channels);
    reader.read(format.sampleRate);
    reader.read(format.byteRate);
    reader.read(format.blockAlign);
    reader.read(format.bitsPerSample);
    if (!reader.ok())
        return WavError::damaged;
    if (format.tag == formatExtensible) {
        // These three fields are read only to reach the sub-format, and their values are not
        // checked.
        std::uint16_t extensionSize = 0, validBits = 0, subFormat = 0;
        std::uint32_t channelMask = 0;
        reader.read(extensionSize);
        reader.read(validBits);
        reader.read(channelMask);
        reader.read(subFormat);
        if (!reader.ok())
            return WavError::damaged;
        format.tag = subFormat;
    }
    // A well-formed but unhandled format is unsupported rather than damaged. Accepted are PCM
    // only, 1 or 2 channels, 8 or 16 bits, and 1000 to 384000 Hz.
    if (format.tag != formatPcm)
        return WavError::unsupported;
    if (format.channels < 1 || format.channels > 2)
        return WavError::unsupported;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        return WavError::unsupported;
    if (format.sampleRate < 1000 || format.sampleRate > 384000)
        return WavError::unsupported;
    // blockAlign must be the bytes of one sample frame, e.g. 4 for 16-bit stereo. The checks above
    // keep it at least 1, so widenSamples can divide by it.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8)
        return WavError::damaged;
    return WavError::none;
}

void widenSamples(const std::vector<std::uint8_t>& data, const WavFormat& format, WavSound& out)
{
    const std::size_t frames = data.size() / format.blockAlign;  // a partial last frame is dropped
    // E.g. 1001 bytes of 16-bit stereo give 250 frames and 500 samples.
    const std::size_t count = frames * format.channels;
    out.samples.resize(count);
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512. 16-bit samples are joined low byte first.
    if (format.bitsPerSample == 8) {
        for (std::size_t i = 0; i < count; ++i)
            out.samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out.samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
}

}  // namespace

WavError decodeWav(const std::vector<std::uint8_t>& bytes, WavSound& out)
{
    BinaryReader reader(bytes);
    char riff[4] = {}, wave[4] = {};
    std::uint32_t riffSize = 0;
    readTag(reader, riff);
    reader.read(riffSize);  // often wrong in the wild; the chunks are bounded by the file instead
    readTag(reader, wave);
    if (!reader.ok() || !tagIs(riff, "RIFF") || !tagIs(wave, "WAVE"))
        return WavError::damaged;

    WavFormat format;
    bool haveFormat = false;
    std::vector<std::uint8_t> data;
    bool haveData = false;
    // Stops once both fmt and data are found, so later chunks go unread. Other chunks are skipped,
    // a repeated chunk replaces the earlier one, and data may come before fmt because samples are
    // widened after the loop.
    while (!reader.atEnd() && !(haveFormat && haveData)) {
        char id[4] = {};
        std::uint32_t size = 0;
        readTag(reader, id);
        reader.read(size);
        // The size is checked against the bytes left before the body is allocated, so a huge size
        // cannot allocate more than the file holds.
        if (!reader.ok() || size > reader.remaining())
            return WavError::damaged;
        std::vector<std::uint8_t> body(size);
        reader.readBytes(body.data(), size);
        if (size % 2 == 1 && !reader.atEnd()) {
            std::uint8_t pad = 0;  // chunks start on even offsets
            reader.read(pad);
        }
        if (tagIs(id, "fmt ")) {
            if (const WavError error = readFormat(body, format); error != WavError::none)
                return error;
            haveFormat = true;
        } else if (tagIs(id, "data")) {
            data = std::move(body);
            haveData = true;
        }
    }
    // Data holding less than one sample frame, empty data included, is damaged.
    if (!haveFormat || !haveData || data.size() < format.blockAlign)
        return WavError::damaged;

    WavSound sound;
    sound.channels = format.channels;
    sound.sampleRate = static_cast<int>(format.sampleRate);
    widenSamples(data, format, sound);
    // out is assigned only here, after every check, so on any error it is left as it was.
    out = std::move(sound);
    return WavError::none;
}

// notFound only when the file cannot be opened; every other error comes from decodeWav.
WavError loadWav(const std::string& path, WavSound& out)
{
    std::optional<BinaryReader> file = BinaryReader::fromFile(path);
    if (!file)
        return WavError::notFound;
    std::vector<std::uint8_t> bytes(file->size());
    file->readBytes(bytes.data(), bytes.size());
    return decodeWav(bytes, out);
}

std::vector<std::uint8_t> encodeWav(const WavSound& sound)
{
    // Always 16-bit PCM behind a 44-byte header. The RIFF size, 36 + data, is the file length less
    // its first 8 bytes. E.g. 1000 samples give 2000 data bytes, RIFF size 2036 and a 2044-byte
    // file.
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    BinaryWriter writer;
    writer.writeBytes("RIFF", 4);
    writer.write<std::uint32_t>(36 + dataBytes);
    writer.writeBytes("WAVEfmt ", 8);
    writer.write<std::uint32_t>(16);
    writer.write<std::uint16_t>(formatPcm);
    writer.write(channels);
    writer.write(rate);
    // byteRate and blockAlign assume 2 bytes per sample, so 44100 Hz stereo gives 176400 bytes per
    // second and 4-byte blocks.
    writer.write<std::uint32_t>(rate * channels * 2);
    writer.write<std::uint16_t>(static_cast<std::uint16_t>(channels * 2));
    writer.write<std::uint16_t>(16);
    writer.writeBytes("data", 4);
    writer.write(dataBytes);
    for (const std::int16_t sample : sound.samples)
        writer.write(sample);
    return writer.bytes();
}

}  // namespace platform
