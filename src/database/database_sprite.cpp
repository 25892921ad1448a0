#include "database/database_sprite.h"

#include "platform/exception.h"
#include "platform/resource_document.h"

std::unique_ptr<DatabaseSprite> createDatabaseSprite(const platform::ResourceDocument& resources,
                                                     const std::string& resourceId)
{
    if (!resources.exists(resourceId))
        throw platform::Exception("Resource not found: " + resourceId);
    auto sprite = std::make_unique<DatabaseSprite>();
    sprite->resourceId = resourceId;
    return sprite;
}

void alignOnCentreOffset(DatabaseSprite& sprite, int x, int y)
{
    sprite.centreOffsetX = x;
    sprite.centreOffsetY = y;
}
