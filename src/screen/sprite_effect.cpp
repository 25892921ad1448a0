// Sprite effects: start values by type, the fade in and out as they grow, and their drawing in the cell's light.
#include "screen/sprite_effect.h"

#include "platform/random.h"
#include "platform/text.h"
#include "screen/screen_view.h"
#include "shell/saved_field_check.h"
#include "shell/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// One type's start values: the sprite slot, whether it is drawn unlit, the fade and growth rates
// per unit of dt, the starting scale, the peak opacity, the size cap (0 for none) and a ring speed
// that the constructor multiplies by sizeFactor.
struct SpriteEffectStart {
    int spriteIndex;
    bool unlit;
    float fadeOutRate;
    float fadeInRate;
    float growthRate;
    float scale;
    float maxAlpha;
    float maxScale;
    float ringSpeedPerSize;  // 0: no ring
};

// Start values by type; index 0 and 2 hold no effect.
constexpr std::array<SpriteEffectStart, 25> kStarts = {{
    {-1, false, 0, 0, 0, 0, 0, 0, 0},
    {5, false, 1, 1, 0.5f, 0.1f, 0.8f, 0, 0},
    {-1, false, 0, 0, 0, 0, 0, 0, 0},
    {3, false, 4, 3, 0.5f, 1, 0.5f, 0, 0},
    {0, false, 1, 3, 1, 1, 1, 0, 0},
    {0, false, 0.5f, 2, 0.5f, 1, 0.8f, 0, 0},
    {4, true, 1.5f, 1, 0.5f, 1, 0.8f, 0, 0},
    {5, false, 0.5f, 1, 0.5f, 1, 0.8f, 0, 0},
    {5, false, 0.25f, 2, 0.5f, 2, 0.8f, 0, 0},
    {6, true, 2.5f, 4, 0.5f, 0.25f, 0.4f, 0, 0},
    {7, false, 4, 3, 0.5f, 1, 0.5f, 0, 0},
    {8, true, 7, 7, 5, 0.5f, 0.8f, 1, 0},
    {8, true, 14, 14, 5, 0.3f, 0.8f, 0.6f, 0},
    {9, true, 7, 7, 5, 0.5f, 0.8f, 1, 0},
    {8, true, 14, 14, 5, 0.3f, 0.8f, 0.6f, 0},
    {10, true, 2, 2, 5, 1, 0.8f, 2, 0},
    {8, true, 7, 7, 5, 1, 0.8f, 2, 0},
    {10, true, 2, 2, 5, 0.75f, 0.8f, 1.5f, 10},
    {9, true, 2, 2, 5, 1, 0.8f, 2, 15},
    {11, false, 1, 1, 5, 0.5f, 0.8f, 1, 10},
    {2, false, 0.25f, 2, 0.5f, 0.8f, 0.6f, 0, 0},
    {0, false, 0.25f, 2, 0.5f, 0.8f, 0.6f, 0, 0},
    {6, true, 0.2f, 2, 0.5f, 1, 0.3f, 0, 0},
    {13, true, 7, 7, 5, 0.5f, 0.8f, 1, 0},
    {9, true, 7, 7, 5, 1, 0.8f, 2, 0},
}};

// The start values of a type; a type without a row starts with none.
SpriteEffectStart startOf(int type)
{
    // Any type outside the table, such as -1 or 25, falls back to the SPRITE_EFFECT_NONE row,
    // whose rates are all zero.
    if (type < 0 || type >= static_cast<int>(kStarts.size()))
        return kStarts[SPRITE_EFFECT_NONE];
    return kStarts[static_cast<std::size_t>(type)];
}

}  // namespace

// Nothing changes the rates an effect starts with: one faster or turned round would make it
// grow or fade without end, past what a save holds.
void SpriteEffect::checkSavedRecord(SavedFieldCheck& check) const
{
    // Exact float equality holds because the constructor copies these rates unchanged from the row
    // and update never writes them; a record of an unknown type must hold the none row's zeros.
    const SpriteEffectStart start = startOf(type);
    check.require(fadeOutRate == start.fadeOutRate && fadeInRate == start.fadeInRate &&
                      growthRate == start.growthRate,
                  platform::format("of type %1 fades in at %2, out at %3 and grows at %4, not as its type does", type,
                                   fadeInRate, fadeOutRate, growthRate));
}

// A type without a row keeps the member defaults, so spriteIndex stays -1 and draw skips it,
// though the two factors are still applied below.
SpriteEffect::SpriteEffect(int type, float x, float y, float opacityFactor, float sizeFactor)
    : x(x), y(y), type(type)
{
    if (type >= 0 && type < static_cast<int>(kStarts.size())) {
        const SpriteEffectStart start = startOf(type);
        spriteIndex = start.spriteIndex;
        unlit = start.unlit ? 1 : 0;
        fadeOutRate = start.fadeOutRate;
        fadeInRate = start.fadeInRate;
        growthRate = start.growthRate;
        scale = start.scale;
        maxAlpha = start.maxAlpha;
        maxScale = start.maxScale;
        // A nonzero ring speed gives eight copies at 0, 45, …, 315 degrees; the last two
        // ringAngles stay -1 and end the list in draw. For example, type 17 with sizeFactor 2 gets
        // ringSpeed 1.5 × 10… rather 10 × 2 = 20.
        if (start.ringSpeedPerSize != 0.0f) {
            ring = 1;
            ringSpeed = sizeFactor * start.ringSpeedPerSize;
            for (int i = 0; i < 8; ++i)
                ringAngles[static_cast<std::size_t>(i)] = static_cast<float>(i * 45);
        }
    }
    // The factors scale the row's values, but maxScale is left as it is: type 15 with sizeFactor 3
    // starts at scale 3 and the first update caps it at 2.
    maxAlpha *= opacityFactor;
    scale *= sizeFactor;
    // The rotation is a whole degree from 0 to 359, chosen once and kept for the effect's life.
    angle = static_cast<float>(platform::rand() % 360);
}

// The effect fades in from alpha 0.1, then fades out. For type 4 with dt 0.1, alpha rises 0.3 a
// frame: 0.4, 0.7, then 1.0 clamped to maxAlpha, which sets fading. It then falls 0.1 a frame. If
// maxAlpha is at or below 0.1, the first frame already clamps it and starts the fade-out.
bool SpriteEffect::update(float dt)
{
    if (!fading) {
        alpha += fadeInRate * dt;
        if (alpha >= maxAlpha) {
            alpha = maxAlpha;
            fading = 1;
        }
    } else {
        alpha -= fadeOutRate * dt;
        // Scale and ring radius do not advance on the frame the effect ends.
        if (alpha <= 0.0f)
            return false;
    }
    scale += growthRate * dt;
    if (maxScale != 0.0f)
        scale = std::min(scale, maxScale);
    if (ring)
        ringRadius += ringSpeed * dt;
    return true;
}

void SpriteEffect::draw(World& world, const ScreenView& view, platform::Colorf light) const
{
    // This skips the -1 of an effect without a row and any slot beyond the sprites loaded.
    if (spriteIndex < 0 || spriteIndex >= static_cast<int>(world.effectSprites.size()))
        return;
    // All effects of a slot share one sprite, so every draw sets scale, colour, alpha and angle
    // again before drawing.
    platform::Sprite& sprite = world.effectSprites[static_cast<std::size_t>(spriteIndex)];
    sprite.setScale(scale * view.zoom, scale * view.zoom);
    sprite.setColor(unlit ? platform::Colorf::white() : light);
    sprite.setAlpha(alpha);
    sprite.setAngle(angle);
    if (!ring) {
        const platform::Pointf at = view.toScreen(x, y);
        sprite.draw(at.x, at.y);
        return;
    }
    // Each copy sits at ringRadius from the centre: 0 degrees at (x, y - r) and 90 degrees at (x +
    // r, y). With r = 10, the 90-degree copy is drawn at (x + 10, y).
    for (const float degrees : ringAngles) {
        if (degrees == -1.0f)
            break;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const platform::Pointf at =
            view.toScreen(x + std::sin(radians) * ringRadius, y - std::cos(radians) * ringRadius);
        sprite.draw(at.x, at.y);
    }
}
