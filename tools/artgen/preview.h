#pragma once

#include "art_set.h"

#include <string>

namespace art {

// Saves a small summer and winter battlefield put together from the terrain pieces.
void writeTerrainPreview(const ArtSet& set, const std::string& path);

}  // namespace art
