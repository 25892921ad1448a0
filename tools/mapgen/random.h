// The map generator's random numbers and per-cell hashes.
#pragma once

#include <cstdint>

// A small, fully specified generator (SplitMix64), so that a map's seed gives the same
// map on every build and every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 <= result < 1
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double low, double high) { return low + (high - low) * unit(); }
    // low <= result <= high
    int between(int low, int high) { return low + int(next() % uint64_t(high - low + 1)); }
    bool chance(double p) { return unit() < p; }

    // A generator of its own for one purpose, so that adding draws to one step does not
    // change the others.
    Random fork(uint64_t salt) { return Random(next() ^ (salt * 0xD1B54A32D192ED03ull)); }

private:
    uint64_t state_;
};

// A stable hash of a cell and a salt to 0 <= value < 1, for per-cell choices that must not
// depend on the order in which cells are visited.
inline double cellHash(int x, int y, uint64_t salt)
{
    uint64_t h = salt * 0x9E3779B97F4A7C15ull + uint64_t(uint32_t(x)) * 0xC2B2AE3D27D4EB4Full +
                 uint64_t(uint32_t(y)) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}
