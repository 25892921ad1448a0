// The luminance of a pixel and the contrast of a text as a reader's eye takes it, read from a picture.
#include "support/reader_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// sRGB to linear light: 255 gives 1 and 0 gives 0. Values at or below 0.03928 of full scale follow
// the straight part.
double channel(int value)
{
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

}  // namespace

double luminance(const DecodedPng::Rgba& p)
{
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

// The region is half-open and must hold at least one pixel, since the median is read by index. An
// even count takes the upper middle value.
double readerContrast(const DecodedPng& png, const platform::Rect& region)
{
    std::vector<double> lums;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x)
            lums.push_back(luminance(png.at(x, y)));
    }
    std::vector<double> sorted = lums;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const double ground = sorted[sorted.size() / 2];
    std::sort(lums.begin(), lums.end(),
              [&](double a, double b) { return std::abs(a - ground) > std::abs(b - ground); });
    // At least one pixel counts as text: 400 pixels give 12, and 20 pixels give 1.
    const std::size_t far = std::max<std::size_t>(1, lums.size() * 3 / 100);
    double text = 0.0;
    for (std::size_t k = 0; k < far; ++k)
        text += lums[k];
    text /= static_cast<double>(far);
    // The ratio does not depend on which side is lighter and runs from 1 (no difference) to 21.
    // White on black gives 1.05 / 0.05 = 21.
    return (std::max(ground, text) + 0.05) / (std::min(ground, text) + 0.05);
}
