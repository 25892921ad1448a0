// Flares and the glow of burning wrecks: their drift, fading, light radius, and drawing with their circle of light.
#include "screen/flare.h"

#include "platform/random.h"
#include "screen/battle_sprites.h"
#include "screen/darkness.h"
#include "screen/screen_view.h"
#include "screen/wind_drift.h"
#include "shell/world.h"
#include "shell/world_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Converts compass degrees to the radians that std::sin and std::cos take, so 90 becomes pi/2.
float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Wind strengths 1, 2 and 3 give 8, 16 and 24; any other value, calm included, gives a slow 2.
// With the 0.625 factor in update, a strength-2 wind moves a drifting flare 10 world units a
// second.
float flareSpeed(int windStrength)
{
    switch (windStrength) {
    case 1: return 8.0f;
    case 2: return 16.0f;
    case 3: return 24.0f;
    default: return 2.0f;
    }
}

}  // namespace

// A drifting flare burns 60 s whatever burnTime says. A static glow's duration is always
// kFlareBurn while remaining is burnTime, so a glow given 450 s starts at half its light.
Flare::Flare(World& world, bool drifting, float x, float y, float burnTime)
    : x(x),
      y(y),
      duration(static_cast<float>(drifting ? kDriftingFlareBurn : kFlareBurn)),
      remaining(drifting ? 60.0f : burnTime),
      maxAlpha(drifting ? 0.8f : 0.4f),
      speed(flareSpeed(world.windStrength)),
      heading(windDrift(world.windDirection).heading),
      range(drifting ? 500.0f : 35.0f),
      drifting(drifting ? 1 : 0)
{
    // Only the sprite's angle uses these; turnDirection just picks which way turnAngle runs.
    turnDirection = platform::rand() % 2;
    angle = static_cast<float>(platform::rand() % 360);
    if (drifting) {
        // Drifting flares are white, pink or green, one chance in three each, and static glows are
        // orange. Alpha starts at 0 until the first flicker sets it.
        switch (platform::rand() % 3) {
        case 0: colour = {1.0f, 1.0f, 1.0f, 0.0f}; break;
        case 1: colour = {1.0f, 0.75f, 0.75f, 0.0f}; break;
        default: colour = {0.75f, 1.0f, 0.75f, 0.0f}; break;
        }
    } else {
        colour = {1.0f, 0.5f, 0.0f, 0.0f};
    }
    // Sets the radius and scale now, so the flare gives light and draws at the right size before
    // its first update.
    updateLightRadius(world);
}

void Flare::updateLightRadius(const World& world)
{
    // The darkness factor scales the lit part. With range 500, a factor of 1 gives 500 m and 0
    // gives 75 m. A glow at factor 1 with 450 of 900 s left gives 33 * 0.5 + 2 = 18.5 m.
    const float k = darknessFactor(world);
    if (drifting)
        lightRadius = k * (range - 75.0f) + 75.0f;
    else if (remaining > 0.0f)
        lightRadius = k * (range - 2.0f) * (remaining / duration) + 2.0f;
    lightRadiusWorld = lightRadius * kWorldUnitsPerMetre;
    const int width = world.effectSprites[FLARE_SPRITE_INDEX].getWidth();
    // Scales the sprite so its width equals the lit diameter. A zero-width sprite gets scale 0
    // instead of a division by zero.
    scale = width > 0 ? lightRadiusWorld * 2.0f / static_cast<float>(width) : 0.0f;
}

bool Flare::update(float dt, const World& world)
{
    if (drifting) {
        // Heading 0 moves toward negative y (up the screen), and 90 moves toward positive x.
        x += std::sin(radians(heading)) * speed * dt * 0.625f;
        y -= std::cos(radians(heading)) * speed * dt * 0.625f;
        turnAngle += turnDirection == 1 ? 5.0f * dt : -5.0f * dt;
        // The inner fmod can return a negative value when turnAngle runs backwards. Adding 360 and
        // taking fmod again keeps it in [0, 360).
        turnAngle = std::fmod(std::fmod(turnAngle, 360.0f) + 360.0f, 360.0f);
    }
    // Burn-out is marked on the frame after remaining drops to zero or below, so remaining may end
    // slightly negative.
    if (remaining <= 0.0f)
        burntOut = 1;
    else
        remaining -= dt;
    updateLightRadius(world);
    if (!burntOut) {
        if (alpha < maxAlpha)
            alpha = std::min(alpha + fadeInRate * dt, maxAlpha);
    } else {
        // At 0.2 a second, a drifting flare fading from 0.8 is gone in 4 s. Only then does update
        // return false.
        alpha -= fadeOutRate * dt;
        if (alpha <= 0.0f)
            return false;
    }
    flickerTimer -= dt;
    if (flickerTimer <= 0.0f) {
        // Every 0.05 s the drawn alpha drops by a random 0 to 0.09 below alpha, floored at 0. This
        // makes the flicker.
        colour[3] = std::max(0.0f, alpha - static_cast<float>(platform::rand() % 10) / 100.0f);
        flickerTimer = 0.05f;
    }
    return true;
}

void Flare::draw(World& world, const ScreenView& view) const
{
    if (hasSprite != 1)
        return;
    platform::Sprite& sprite = world.effectSprites[FLARE_SPRITE_INDEX];
    sprite.setAngle(angle);
    sprite.setScale(scale * view.zoom, scale * view.zoom);
    sprite.setColor({colour[0], colour[1], colour[2], colour[3]});
    const platform::Pointf at = view.toScreen(x, y);
    sprite.draw(at.x, at.y);
}

void Flare::drawLightCircle(World& world, const ScreenView& view) const
{
    const platform::Pointf at = view.toScreen(x, y);
    world.drawCircle(at.x, at.y, lightRadiusWorld * view.zoom, platform::Colorf::white(), 1.0f);
}
