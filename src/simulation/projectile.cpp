#include "simulation/projectile.h"

#include "shell/world.h"

Projectile::Projectile(float x, float y, std::string ammunitionName)
    : x(x), y(y), ammunitionName(std::move(ammunitionName))
{
}

// Until rounds carry their own tracer kind and heading, every round in flight shows the
// rifle tracer, scaled like the map symbols.
void Projectile::drawTracer(float offsetX, float offsetY, float zoom, float symbolScale, bool, int viewRow, int viewCol,
                            platform::GraphicContext&, World& world) const
{
    platform::Sprite& tracer = world.tracerSprites[0];
    tracer.setScale(symbolScale, symbolScale);
    tracer.draw(zoom * x - zoom * 48.0f * static_cast<float>(viewCol) + offsetX,
                zoom * y - zoom * 48.0f * static_cast<float>(viewRow) + offsetY);
}
