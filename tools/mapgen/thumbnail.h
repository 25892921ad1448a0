// The map's thumbnail as the map choice screen shows it.
#pragma once

#include "image_files.h"
#include "landscape.h"

// The map as the map choice screen shows it: a small relief map in natural colours,
// lit from the north-west, with contour lines, towns, roads and the railway. The largest
// whole-number scale that keeps it within 512 x 512 pixels.
struct Thumbnail {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top row first
};

Thumbnail renderThumbnail(const Landscape& land);
