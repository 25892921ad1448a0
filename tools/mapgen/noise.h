// Smooth gradient noise and its sums, the raw material of the maps.
#pragma once

#include <array>
#include <cstdint>

// Smooth gradient noise on the plane and its fractal sum: the raw material of hills,
// forests and fields.
class Noise {
public:
    explicit Noise(uint64_t seed);

    // About -1..1, smooth, period 256 lattice cells.
    double at(double x, double y) const;

    // Sum of octaves, each twice the frequency and half the amplitude of the one before,
    // scaled back to about -1..1. scale is the wavelength of the first octave in cells.
    double fractal(double x, double y, double scale, int octaves) const;

    // Like fractal, but folded into sharp crests: 0..1, high along ridges.
    double ridged(double x, double y, double scale, int octaves) const;

private:
    double gradient(int hash, double x, double y) const;
    std::array<uint8_t, 512> permutation_{};
};

inline double smoothstep(double edge0, double edge1, double x)
{
    double t = (x - edge0) / (edge1 - edge0);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}
