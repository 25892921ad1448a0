// Gradient noise from a shuffled table, and its fractal and ridged sums.
#include "noise.h"

#include "random.h"

#include <cmath>

// The table depends on the seed alone, so a given seed gives the same noise on every machine.
Noise::Noise(uint64_t seed)
{
    Random random(seed);
    for (int i = 0; i < 256; ++i)
        permutation_[i] = uint8_t(i);
    // Fisher–Yates shuffle: each position, from the top down, swaps with a random one at or below
    // it.
    for (int i = 255; i > 0; --i) {
        const int j = int(random.next() % uint64_t(i + 1));
        std::swap(permutation_[i], permutation_[j]);
    }
    // The copy lets corner lookups such as permutation_[permutation_[xi + 1] + yi + 1] reach index
    // 511 without wrapping.
    for (int i = 0; i < 256; ++i)
        permutation_[256 + i] = permutation_[i];
}

// The low three bits of the hash pick a gradient, and the result is its dot product with the
// offset from that lattice corner.
double Noise::gradient(int hash, double x, double y) const
{
    // Eight directions around the compass.
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x * 1.4142;
    case 5: return -x * 1.4142;
    case 6: return y * 1.4142;
    default: return -y * 1.4142;
    }
}

double Noise::at(double x, double y) const
{
    const double fx = std::floor(x), fy = std::floor(y);
    // Masking wraps the lattice, negative coordinates included: x = -0.3 floors to -1, which
    // becomes corner 255.
    const int xi = int(fx) & 255, yi = int(fy) & 255;
    const double dx = x - fx, dy = y - fy;
    // Quintic fade, flat at 0 and 1 so that neighbouring lattice cells join smoothly; dx = 0.5
    // gives u = 0.5.
    const double u = dx * dx * dx * (dx * (dx * 6 - 15) + 10);
    const double v = dy * dy * dy * (dy * (dy * 6 - 15) + 10);
    const int aa = permutation_[permutation_[xi] + yi], ab = permutation_[permutation_[xi] + yi + 1];
    const int ba = permutation_[permutation_[xi + 1] + yi], bb = permutation_[permutation_[xi + 1] + yi + 1];
    const double x1 = gradient(aa, dx, dy) + u * (gradient(ba, dx - 1, dy) - gradient(aa, dx, dy));
    const double x2 = gradient(ab, dx, dy - 1) + u * (gradient(bb, dx - 1, dy - 1) - gradient(ab, dx, dy - 1));
    return (x1 + v * (x2 - x1)) * 0.7;
}

double Noise::fractal(double x, double y, double scale, int octaves) const
{
    // Dividing by the summed amplitudes keeps the result in the range of one octave: three octaves
    // weigh 1, 0.5 and 0.25, for a total of 1.75.
    double sum = 0, amplitude = 1, total = 0, frequency = 1 / scale;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so that the lattices do not line up.
        sum += amplitude * at(x * frequency + i * 17.31, y * frequency - i * 9.77);
        total += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    return sum / total;
}

double Noise::ridged(double x, double y, double scale, int octaves) const
{
    double sum = 0, amplitude = 1, total = 0, frequency = 1 / scale;
    for (int i = 0; i < octaves; ++i) {
        // 1 - |noise| peaks where the noise crosses zero, and squaring narrows those peaks into
        // crests.
        const double crest = 1 - std::fabs(at(x * frequency + i * 31.7, y * frequency + i * 5.3));
        sum += amplitude * crest * crest;
        total += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    return sum / total;
}
