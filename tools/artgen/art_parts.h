// The art's four subjects (terrain, battle, interface, database pictures) and the side colours they share.
#pragma once

#include "art_set.h"

namespace art {

struct DatabaseSprites;

// Each part of the art adds its pictures and resources to the set.
void addTerrainArt(ArtSet& set);
void addBattleArt(ArtSet& set);
void addInterfaceArt(ArtSet& set);
void addDatabaseArt(ArtSet& set, const DatabaseSprites& sprites);

// The side colours of the battle screen: side A blue, side B red.
inline const Colour kSideA{0.f, 0.56f, 0.88f, 1.f};
inline const Colour kSideB{0.86f, 0.17f, 0.10f, 1.f};

}  // namespace art
