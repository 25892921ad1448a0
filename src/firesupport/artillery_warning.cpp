#include "firesupport/artillery_warning.h"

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
