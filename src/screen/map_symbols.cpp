/*
 * Looks up a map symbol's sprite in the World's cache by id and loads it on first use; a skipped
 * or failed load is cached as a default sprite, so it is never retried.
 */
#include "screen/map_symbols.h"

#include "platform/exception.h"
#include "shell/world.h"

#include <cstdio>

platform::Sprite& mapSymbolSprite(World& world, std::string_view id)
{
    const auto found = world.mapSymbolSprites.find(id);
    if (found != world.mapSymbolSprites.end())
        return found->second;
    platform::Sprite sprite;
    if (!id.empty() && !world.gc.isNull()) {
        try {
            sprite = platform::Sprite(world.gc, std::string(id), world.resources);
        } catch (const platform::Exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    }
    return world.mapSymbolSprites.emplace(std::string(id), std::move(sprite)).first->second;
}
