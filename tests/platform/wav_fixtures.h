// WAV sounds and files written by the tests themselves.
#pragma once

#include "platform/wav_file.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

// Small WAV files written by the tests themselves.

// A 440 Hz sine of the given length, the same on every channel.
inline platform::WavSound makeTone(int lengthMs, int sampleRate = 22050, int channels = 1)
{
    platform::WavSound tone;
    tone.channels = channels;
    tone.sampleRate = sampleRate;
    const auto frames = static_cast<std::size_t>(static_cast<long long>(lengthMs) * sampleRate / 1000);
    for (std::size_t i = 0; i < frames; ++i) {
        const double value = 8000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / sampleRate);
        for (int c = 0; c < channels; ++c)
            tone.samples.push_back(static_cast<std::int16_t>(value));
    }
    return tone;
}

inline std::string bytesToText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline std::string toneFile(int lengthMs, int sampleRate = 22050, int channels = 1)
{
    return bytesToText(platform::encodeWav(makeTone(lengthMs, sampleRate, channels)));
}
