// WAV sounds: the decoded samples, the read errors, and decoding, loading and encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Uncompressed sound samples, always held as signed 16-bit, interleaved by channel.
struct WavSound {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double lengthMs() const { return sampleRate > 0 ? static_cast<double>(frames()) * 1000.0 / sampleRate : 0.0; }
};

enum class WavError {
    none,
    notFound,     // the file cannot be opened
    damaged,      // not a RIFF/WAVE file, a chunk runs past the end, or no samples
    unsupported,  // compressed, or not 8/16-bit mono/stereo
};

// Reads a PCM WAV file (8-bit unsigned or 16-bit signed, mono or stereo); 8-bit samples
// are widened to 16 bits. Never reads past the end of the data: a chunk that claims more
// bytes than the file holds makes the file damaged.
WavError decodeWav(const std::vector<std::uint8_t>& bytes, WavSound& out);
WavError loadWav(const std::string& path, WavSound& out);

// A 16-bit PCM WAV file of the samples.
std::vector<std::uint8_t> encodeWav(const WavSound& sound);

}  // namespace platform
