// The battlefield preview drawn from the terrain pieces and the databases' units.
#pragma once

#include "art_set.h"

#include <string>

namespace art {

struct DatabaseSprites;

// Saves a small summer and winter battlefield put together from the terrain pieces,
// and below it a close-up at the battle screen's zoom 4 with units of the databases
// on it (hulls with turrets, teams, symbols).
void writeBattlefieldPreview(const ArtSet& set, const DatabaseSprites& sprites, const std::string& path);

}  // namespace art
