#pragma once

#include <memory>
#include <string>

namespace platform {
class ResourceDocument;
}

// A sprite that a database record creates from a sprite resource id (a weapon's muzzle
// flash, an army's flag). It stands for the display layer's sprite until that is wired
// in here: it keeps what the record decides about the sprite, its resource and the point
// it is aligned on and turned about.
struct DatabaseSprite {
    std::string resourceId;
    // The alignment point and rotation hot spot, as an offset from the frame's centre.
    int centreOffsetX = 0;
    int centreOffsetY = 0;
};

// Creates a sprite of the resource. A resource id the document does not hold throws
// platform::Exception naming it, as sprite creation does.
std::unique_ptr<DatabaseSprite> createDatabaseSprite(const platform::ResourceDocument& resources,
                                                     const std::string& resourceId);

// Aligns the sprite on its centre moved by (x, y) and turns it about the same point.
void alignOnCentreOffset(DatabaseSprite& sprite, int x, int y);
