// The synthesiser: mixing, normalising and fading sounds, noise and filters, bursts, tones and loops, and WAV files.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace synth {

namespace {

constexpr float kPi = 3.14159265358979f;

// Least significant byte first, the byte order of WAV.
void put16(std::string& out, uint16_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

void put32(std::string& out, uint32_t v)
{
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

}  // namespace

void Sound::mix(const Sound& other, float at, float gain)
{
    // A negative start clamps to 0. The start uses this sound's rate, and the other's samples are
    // copied index for index, so both must share a rate.
    const size_t start = size_t(std::max(0.f, at) * rate);
    // Grows with silence so a sound mixed near the end is never cut off.
    if (start + other.samples.size() > samples.size())
        samples.resize(start + other.samples.size(), 0.f);
    for (size_t i = 0; i < other.samples.size(); ++i)
        samples[start + i] += other.samples[i] * gain;
}

void Sound::normalise(float peak)
{
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // A silent sound is left unchanged instead of dividing by zero; otherwise e.g. loudest 0.5 and
    // peak 0.89 give a gain of 1.78.
    if (loudest > 0)
        for (float& s : samples)
            s *= peak / loudest;
}

void Sound::trimTail(float level)
{
    // If no sample exceeds the level, last stays 0 and only the margin remains, 442 samples at
    // 22050 Hz.
    size_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > level)
            last = i;
    samples.resize(std::min(samples.size(), last + size_t(0.02f * rate) + 1));
}

void Sound::fadeOut(float seconds)
{
    // A linear ramp over the last n samples, e.g. 220 at 22050 Hz; the final sample becomes 0, and
    // the ramp covers the whole sound when it is shorter.
    const size_t n = std::min(samples.size(), size_t(seconds * rate));
    for (size_t i = 0; i < n; ++i)
        samples[samples.size() - 1 - i] *= float(i) / float(n);
}

float Noise::next()
{
    // A linear congruential step that wraps modulo 2^32; the next two lines scramble the state
    // into the output word.
    state_ = state_ * 747796405u + 2891336453u;
    uint32_t word = ((state_ >> ((state_ >> 28u) + 4u)) ^ state_) * 277803737u;
    word = (word >> 22u) ^ word;
    // Maps the word from [0, 2^32) to [-1, 1).
    return float(word) / 2147483648.0f - 1.0f;
}

Filter Filter::lowPass(int rate, float frequency, float q)
{
    // w is the cutoff as an angle per sample, and alpha sets the width from q. All coefficients
    // are divided by a0, so operator() needs no division.
    const float w = 2 * kPi * frequency / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Filter f;
    const float a0 = 1 + alpha;
    f.b0_ = (1 - c) / 2 / a0;
    f.b1_ = (1 - c) / a0;
    f.b2_ = (1 - c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Filter Filter::highPass(int rate, float frequency, float q)
{
    const float w = 2 * kPi * frequency / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Filter f;
    const float a0 = 1 + alpha;
    f.b0_ = (1 + c) / 2 / a0;
    f.b1_ = -(1 + c) / a0;
    f.b2_ = (1 + c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Filter Filter::bandPass(int rate, float frequency, float q)
{
    const float w = 2 * kPi * frequency / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Filter f;
    const float a0 = 1 + alpha;
    // b1 = 0 and b0 = -b2 give zero gain at 0 Hz and at the Nyquist frequency.
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

float Filter::operator()(float x)
{
    // Direct form I: the output uses the current input, the two previous inputs and the two
    // previous outputs, before the history shifts.
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Sound noiseBurst(int rate, float seconds, uint32_t seed, Filter filter, float attack, float decay)
{
    Sound s(rate, seconds);
    Noise noise(seed);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const float t = float(i) / rate;
        // Linear rise to 1 over the attack, then an exponential decay from 1; with attack 0 the
        // decay starts at once.
        const float envelope = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        s.samples[i] = filter(noise.next()) * envelope;
    }
    return s;
}

Sound tone(int rate, float seconds, float from, float to, float decay, float attack)
{
    Sound s(rate, seconds);
    float phase = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const float t = float(i) / rate;
        // An exponential glide that reaches `to` at the end, e.g. from 70 to 28 Hz it is 70 ×
        // sqrt(0.4) ≈ 44 Hz halfway.
        const float frequency = from * std::pow(to / from, std::min(1.f, t / seconds));
        phase += 2 * kPi * frequency / rate;
        // The decay counts from t = 0, not from the end of the attack.
        const float envelope = (t < attack ? t / attack : 1) * std::exp(-t / decay);
        s.samples[i] = std::sin(phase) * envelope;
    }
    return s;
}

Sound loopedNoise(int rate, float seconds, uint32_t seed, Filter filter)
{
    Sound s(rate, seconds);
    Noise noise(seed);
    std::vector<float> white(s.samples.size());
    for (float& w : white)
        w = noise.next();
    // The same white buffer is filtered twice, and the second pass overwrites the first, so every
    // output sample comes from a filter already warmed by the whole loop.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < white.size(); ++i)
            s.samples[i] = filter(white[i]);
    return s;
}

std::string encodeWav(const Sound& sound)
{
    // Two bytes per sample after a 44-byte header; the RIFF size counts everything after its first
    // 8 bytes, hence 36 + data.
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    std::string out = "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, uint32_t(sound.rate));
    // Byte rate and block align for one channel of 2-byte samples.
    put32(out, uint32_t(sound.rate * 2));
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float s : sound.samples)
        put16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767))));
    return out;
}

void writeWav(const std::string& path, const Sound& sound)
{
    const std::string bytes = encodeWav(sound);
    // An identical file is left untouched, so reruns change only the sounds whose bytes changed.
    if (std::filesystem::exists(path)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == bytes)
            return;  // unchanged: keep the file and its time stamp
    }
    // Creates folders such as DIR/sound/ambient before opening the file.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // One check after the write also catches a failed open, because a stream that failed to open
    // stays failed.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace synth
