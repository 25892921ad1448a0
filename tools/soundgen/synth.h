// The synthesiser's sounds, noise and filters, its building blocks and the WAV writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// A mono recording being made: samples -1..1 at a sample rate.
struct Sound {
    int rate = 22050;
    std::vector<float> samples;

    Sound() = default;
    Sound(int sampleRate, float seconds) : rate(sampleRate), samples(size_t(seconds * sampleRate), 0.f) {}
    float seconds() const { return float(samples.size()) / rate; }
    // Mixes another sound in, starting at a time, scaled by a gain.
    void mix(const Sound& other, float at, float gain = 1);
    // Scales the loudest sample to the peak.
    void normalise(float peak = 0.89f);
    // Cuts the inaudible tail (below the level, relative to full scale), keeping a
    // short margin.
    void trimTail(float level = 0.002f);
    // A short fade at the end so a one-shot stops without a click (the start is left
    // alone: its attack is the sound).
    void fadeOut(float seconds = 0.01f);
};

// Deterministic white noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    float next();

private:
    uint32_t state_;
};

// A biquad filter (low pass, high pass or band pass), coefficients after the usual
// audio cookbook formulas.
class Filter {
public:
    static Filter lowPass(int rate, float frequency, float q = 0.707f);
    static Filter highPass(int rate, float frequency, float q = 0.707f);
    static Filter bandPass(int rate, float frequency, float q);
    float operator()(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Building blocks, each a fresh sound of the given length.
// Noise through a filter, shaped by an exponential decay with time constant `decay`
// (seconds) after an attack.
Sound noiseBurst(int rate, float seconds, uint32_t seed, Filter filter, float attack, float decay);
// A sine sliding from one frequency to another with an exponential decay.
Sound tone(int rate, float seconds, float from, float to, float decay, float attack = 0.002f);

// Filtered noise that loops without a seam: the filter runs twice round the loop, so its
// state at the joint is the state it had at the end.
Sound loopedNoise(int rate, float seconds, uint32_t seed, Filter filter);

// Writes 16-bit PCM mono WAV; throws std::runtime_error on failure.
void writeWav(const std::string& path, const Sound& sound);
std::string encodeWav(const Sound& sound);

}  // namespace synth
