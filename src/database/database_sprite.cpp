// Sprites named by database records, made on the game window, or only checked by id without one.
#include "database/database_sprite.h"

#include "platform/exception.h"
#include "platform/resource_document.h"
#include "platform/text.h"
#include "shell/world.h"

std::unique_ptr<platform::Sprite> createDatabaseSprite(World& world, const platform::ResourceDocument& resources,
                                                       const std::string& resourceId)
{
    // A null graphic context means there is no window, but the id is still checked against the
    // document, so a missing id throws with or without one.
    if (world.gc.isNull()) {
        if (!resources.exists(resourceId))
            throw platform::Exception(
                platform::format("Resource not found: %1 (in %2)", resourceId, resources.fileName()));
        return std::make_unique<platform::Sprite>();
    }
    return std::make_unique<platform::Sprite>(world.gc, resourceId, resources);
}

void alignOnCentreOffset(platform::Sprite& sprite, int x, int y)
{
    // Converted once, so the alignment point and the rotation hotspot get the very same offset:
    // (3, -2) moves both three pixels along x and two back along y.
    const float offsetX = static_cast<float>(x);
    const float offsetY = static_cast<float>(y);
    sprite.setAlignment(platform::Origin::Center, offsetX, offsetY);
    sprite.setRotationHotspot(platform::Origin::Center, offsetX, offsetY);
}
