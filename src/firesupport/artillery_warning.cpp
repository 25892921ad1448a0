#include "firesupport/artillery_warning.h"

#include "screen/screen_view.h"
#include "shell/world.h"

ArtilleryWarning::ArtilleryWarning(int cellX, int cellY, float delay) : cellX(cellX), cellY(cellY), delay(delay) {}

bool ArtilleryWarning::update(float dtReal, float dtGame)
{
    if (delay != 0.0f) {
        delay -= dtGame;
        if (delay < 0.0f)
            delay = 0.0f;
        return blinksLeft > 0;
    }
    blinkTimer -= dtReal;
    if (blinkTimer <= 0.0f) {
        blinkTimer = blinkPeriod;
        if (visible)
            --blinksLeft;
        visible = visible ? 0 : 1;
    }
    return blinksLeft > 0;
}

void ArtilleryWarning::draw(World& world) const
{
    if (delay != 0.0f || !visible)
        return;
    const platform::Pointf centre =
        ScreenView::of(world).toScreen(static_cast<float>(cellX * 48 + 24), static_cast<float>(cellY * 48 + 24));
    world.warningFlashSprite.draw(centre.x, centre.y);
}
