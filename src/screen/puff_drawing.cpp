// One puff of smoke or fire drawn: centred, moved downwind, turned, scaled and tinted.
#include "screen/puff_drawing.h"

#include <cmath>

void drawPuff(platform::Sprite& sprite, platform::Pointf at, platform::Pointf drift, float angle, float scale,
              platform::Colorf colour, float alpha)
{
    // The alignment point is the pixel placed at the drawing position: moving it against
    // the drift moves the picture with it.
    sprite.setAlignment(platform::Origin::Center, -std::trunc(drift.x), -std::trunc(drift.y));
    sprite.setAngle(angle);
    sprite.setColor(colour);
    sprite.setAlpha(alpha);
    sprite.setScale(scale, scale);
    sprite.draw(at.x, at.y);
}
