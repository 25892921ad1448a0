// The drawing of one puff of a smoke column or of a cell's smoke and fire.
#pragma once

#include "platform/geometry.h"
#include "platform/sprite.h"

// One puff of a smoke column or of a cell's smoke and fire: the sprite centred on the
// column's screen point and moved downwind by the puff's drift (whole frame pixels,
// scaled with the puff), turned about its centre, scaled and tinted.
void drawPuff(platform::Sprite& sprite, platform::Pointf at, platform::Pointf drift, float angle, float scale,
              platform::Colorf colour, float alpha);
