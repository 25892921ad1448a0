// A crater drawn in its cell's light with the battle's crater sprite.
#include "screen/crater.h"

#include "screen/screen_view.h"
#include "shell/world.h"

void Crater::draw(World& world, const ScreenView& view, platform::Colorf light) const
{
    platform::Sprite& sprite = world.craterSprite;
    sprite.setColor(light);
    sprite.setScale(view.zoom * scale, view.zoom * scale);
    const platform::Pointf at = view.toScreen(x, y);
    sprite.draw(at.x, at.y);
}
