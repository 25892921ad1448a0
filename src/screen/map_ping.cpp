// The minimap ping: its growth and fading, and its cross and ring drawn.
#include "screen/map_ping.h"

#include "shell/world.h"

MapPing::MapPing(int red, int green, int blue, float x, float y, float radius, float alpha)
    : red(red), green(green), blue(blue), x(x), y(y), radius(radius), alpha(alpha)
{
}

// Radius grows 10 px and alpha falls 0.25 per second, so a ping starting at alpha 1 lasts 4 s; a
// dt of 0.5 adds 5 px and takes off 0.125.
bool MapPing::update(float dt)
{
    radius += 10.0f * dt;
    alpha -= 0.25f * dt;
    if (alpha < 0.0f)
        alpha = 0.0f;
    // This is false only once alpha has been clamped to zero.
    return alpha != 0.0f;
}

void MapPing::draw(World& world, float offsetX, float offsetY, float scale) const
{
    // Converts cells to pixels: x 3 at scale 16 with offsetX 100 gives 148.
    const float sx = x * scale + offsetX;
    const float sy = y * scale + offsetY;
    const platform::Colorf colour(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                                  static_cast<float>(blue) / 255.0f, 1.0f);
    world.drawLine(sx - 5.0f, sy - 5.0f, sx + 5.0f, sy + 5.0f, colour);
    world.drawLine(sx - 5.0f, sy + 5.0f, sx + 5.0f, sy - 5.0f, colour);
    world.drawCircle(sx, sy, radius, colour, alpha);
}
