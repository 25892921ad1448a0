// Hashes, the small generator and tiling value noise of the art.
#include "noise.h"

#include <cmath>

namespace art {

// Folds the four words in one after another, so swapping two arguments changes the result.
uint32_t hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    uint32_t h = 0x811C9DC5u;
    for (uint32_t v : {a, b, c, d}) {
        h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
        h *= 0x01000193u;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
    }
    return h;
}

// Byte hash of the text, then passed through hash to spread its bits further.
uint32_t hashText(std::string_view text)
{
    uint32_t h = 0x811C9DC5u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x01000193u;
    }
    return hash(h);
}

// Keeps the top 24 bits and scales by 2^-24, so the result lies in [0, 1): all ones gives
// 16777215/16777216.
float unit(uint32_t h) { return (h >> 8) * (1.0f / 16777216.0f); }

// Each call shifts the previous state, so the sequence depends only on the starting state.
uint32_t Random::next()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

namespace {

float lattice(int x, int y, int period, uint32_t seed)
{
    // Wraps negatives too: x = -1, period 4 gives 3, so the lattice repeats every period cells.
    const int px = ((x % period) + period) % period;
    const int py = ((y % period) + period) % period;
    return unit(hash(uint32_t(px), uint32_t(py), seed));
}

float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

// The noise repeats every scale * period pixels, which makes the pictures tile.
float tiledNoise(float x, float y, float scale, int period, uint32_t seed)
{
    const float fx = x / scale, fy = y / scale;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const float tx = smooth(fx - ix), ty = smooth(fy - iy);
    const float a = lattice(ix, iy, period, seed), b = lattice(ix + 1, iy, period, seed);
    const float c = lattice(ix, iy + 1, period, seed), d = lattice(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

float tiledFractal(float x, float y, float scale, int period, uint32_t seed, int octaves)
{
    float sum = 0, weight = 0, amplitude = 1;
    // Halving scale while doubling period keeps each octave's tile at the same pixel size.
    for (int i = 0; i < octaves; ++i) {
        sum += tiledNoise(x, y, scale, period, seed + uint32_t(i) * 977u) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        scale *= 0.5f;
        period *= 2;
    }
    return sum / weight;
}

}  // namespace art
