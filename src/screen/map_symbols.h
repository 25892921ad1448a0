#pragma once

#include <string_view>

namespace platform {
class Sprite;
}
class World;

// The World's sprite of a map symbol by resource id, made once on first use; an empty id
// or one the resource document lacks gives a null sprite, which draws nothing.
platform::Sprite& mapSymbolSprite(World& world, std::string_view id);
