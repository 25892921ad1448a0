// The luminance of a pixel and the contrast of a text as a reader's eye takes it, read from a picture.
#pragma once

#include "platform/geometry.h"
#include "support/png_reader.h"

// The relative luminance of a pixel, 0 black to 1 white.
double luminance(const DecodedPng::Rgba& p);

// The contrast of a region as a reader's eye takes it: the median luminance is the
// ground, the mean of the 3 % of pixels farthest from it the text.
double readerContrast(const DecodedPng& png, const platform::Rect& region);
