// Sprites that database records name by resource id: their creation and their alignment on a centre offset.
#pragma once

#include "platform/sprite.h"

#include <memory>
#include <string>

class World;

namespace platform {
class ResourceDocument;
}

// Creates a sprite that a database record names by its resource id (a weapon's muzzle
// flash, an army's flag) on the game window's graphic context. A resource id the document
// does not hold, or whose image cannot be read, throws platform::Exception naming it. A
// World without a window (tests of the tables) checks the id alone and gets a sprite that
// draws nothing.
std::unique_ptr<platform::Sprite> createDatabaseSprite(World& world, const platform::ResourceDocument& resources,
                                                       const std::string& resourceId);

// Aligns the sprite on its centre moved by (x, y) pixels and turns it about the same point.
void alignOnCentreOffset(platform::Sprite& sprite, int x, int y);
