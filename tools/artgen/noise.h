// The art's deterministic randomness: hashes, a small generator and tiling noise.
#pragma once

#include <cstdint>
#include <string_view>

namespace art {

// Deterministic randomness: every picture is the same on every machine and every run.
uint32_t hash(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);
uint32_t hashText(std::string_view text);
// 0..1 from a hash.
float unit(uint32_t h);

// A small deterministic generator for placing things (positions, sizes).
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next();
    float uniform() { return (next() >> 8) * (1.0f / 16777216.0f); }
    float range(float low, float high) { return low + (high - low) * uniform(); }
    int below(int n) { return n > 0 ? int(next() % uint32_t(n)) : 0; }

private:
    uint32_t state_;
};

// Smooth value noise 0..1 whose lattice repeats every `period` cells in x and y, so a
// texture built from it tiles; `scale` is the lattice cell size in pixels.
float tiledNoise(float x, float y, float scale, int period, uint32_t seed);
// Several octaves of tiledNoise (each octave halves the scale and doubles the period).
float tiledFractal(float x, float y, float scale, int period, uint32_t seed, int octaves = 3);

}  // namespace art
