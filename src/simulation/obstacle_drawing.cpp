// The obstacles on the battle map: their sprites and grid symbols.
#include "simulation/obstacle_drawing.h"

#include "shell/world.h"
#include "simulation/obstacle.h"

namespace {

// The map picture of the obstacle's kind is taken from the world's sprite set. A type outside the
// three kinds gives null, so drawObstacle draws no picture for it.
platform::Sprite* obstacleSprite(World& world, const Obstacle& obstacle)
{
    switch (obstacle.type) {
    case OBSTACLE_MINES: return obstacle.scatterable ? &world.scatterableMinefieldSprite : &world.minefieldSprite;
    case OBSTACLE_AT: return &world.antitankSprite;
    case OBSTACLE_WIRE: return &world.wireSprite;
    default: return nullptr;
    }
}

// The marker is chosen the same way as the picture, and scatterable mines again have their own.
platform::Sprite* gridMarkerSprite(World& world, const Obstacle& obstacle)
{
    switch (obstacle.type) {
    case OBSTACLE_MINES:
        return obstacle.scatterable ? &world.scatterableMinefieldGridSprite : &world.minefieldGridSprite;
    case OBSTACLE_AT: return &world.antitankGridSprite;
    case OBSTACLE_WIRE: return &world.wireGridSprite;
    default: return nullptr;
    }
}

}  // namespace

void drawObstacle(World& world, platform::Colorf tint, const Obstacle& obstacle, float x, float y, bool withMarker)
{
    // One sprite object serves every obstacle of a kind, so its tint is set again before each draw
    // and stays set for whatever draws it next.
    if (platform::Sprite* sprite = obstacleSprite(world, obstacle)) {
        sprite->setColor(tint);
        sprite->draw(x, y);
    }
    if (withMarker)
        drawObstacleMarker(world, obstacle, x, y);
}

void drawObstacleMarker(World& world, const Obstacle& obstacle, float x, float y)
{
    if (const platform::Sprite* sprite = gridMarkerSprite(world, obstacle))
        sprite->draw(x, y);
}
