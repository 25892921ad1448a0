#include "shell/world.h"

namespace {

platform::Sprite tintedSprite(World& world, const std::string& id, platform::Colorf colour)
{
    platform::Sprite sprite(world.gc, id, world.resources);
    sprite.setColor(colour);
    return sprite;
}

}  // namespace

// For now the sprites and images of the set that the drawing primitives, the main menu
// and the obstacles use.
void World::loadBattleSprites()
{
    const platform::Colorf blue(0.0f, 0.0f, 1.0f, 1.0f);
    const platform::Colorf green(0.0f, 1.0f, 0.0f, 1.0f);
    const platform::Colorf yellow(1.0f, 1.0f, 0.0f, 1.0f);
    defendingSprite = tintedSprite(*this, "defending", blue);
    defiladeSprite = tintedSprite(*this, "defilade1", green);
    defiladeMarkers[0] = tintedSprite(*this, "defilade2_rec", green);
    defiladeMarkers[1] = tintedSprite(*this, "defilade2_cir", green);
    defiladeMarkers[2] = tintedSprite(*this, "defilade2_hos", green);
    defiladeMarkers[3] = tintedSprite(*this, "defilade2_unk", green);
    defiladeMarkers[4] = tintedSprite(*this, "defilade2_rec", yellow);
    defiladeMarkers[5] = tintedSprite(*this, "defilade2_cir", yellow);
    circleLineSprite = platform::Sprite(gc, "line1", resources);
    waypointSprite = platform::Sprite(gc, "waypoint", resources);
    lineSpriteAlpha = platform::Sprite(gc, "waypointline", resources);
    lineSprite = platform::Sprite(gc, "waypointline3", resources);
    logoImage = platform::Image(gc, "logo", resources);
    logoImage.setAlignment(platform::Origin::Center);
    minefieldSprite = platform::Sprite(gc, "minefield1", resources);
    scatterableMinefieldSprite = platform::Sprite(gc, "minefield1", resources);
    antitankSprite = platform::Sprite(gc, "antitank1", resources);
    wireSprite = platform::Sprite(gc, "wire1", resources);
    minefieldGridSprite = platform::Sprite(gc, "minegrid", resources);
    scatterableMinefieldGridSprite = platform::Sprite(gc, "minegrid", resources);
    antitankGridSprite = platform::Sprite(gc, "atgrid1", resources);
    wireGridSprite = platform::Sprite(gc, "wiregrid1", resources);
}
