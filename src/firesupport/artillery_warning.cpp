// The incoming-artillery warning: a message after its delay, then a blinking symbol.
#include "firesupport/artillery_warning.h"

#include "platform/text.h"
#include "screen/message_log.h"
#include "screen/screen_view.h"
#include "shell/world.h"
#include "shell/world_geometry.h"

ArtilleryWarning::ArtilleryWarning(int cellX, int cellY, float delay) : cellX(cellX), cellY(cellY), delay(delay) {}

bool ArtilleryWarning::update(float dtReal, float dtGame, World& world)
{
    if (delay != 0.0f) {
        delay -= dtGame;
        // A delay that comes out at exactly 0 is over as well: its message is not lost.
        if (delay <= 0.0f) {
            delay = 0.0f;
            world.postMessage(platform::format("Incoming enemy artillery at %1, %2", cellX, cellY),
                              MESSAGE_COLOR_YELLOW, cellX, cellY);
            world.addMapPing(MESSAGE_COLOR_YELLOW, static_cast<float>(cellX), static_cast<float>(cellY));
        }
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
        ScreenView::of(world).toScreen(cellCentre(cellX), cellCentre(cellY));
    world.warningFlashSprite.draw(centre.x, centre.y);
}
