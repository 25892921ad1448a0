// Particles: their start values by type, and the trail of sprite effects they leave as they move and decay.
#include "screen/particle.h"

#include "platform/random.h"
#include "screen/sprite_effect.h"
#include "shell/world.h"

#include <cmath>
#include <numbers>

namespace {

float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace

Particle::Particle(int type, float x, float y, float heading, float speed)
    : x(x), y(y), type(type), heading(heading), speed(speed)
{
    // Each case sets the trail effect and how fast opacity and size shrink per second; a rate left
    // at 0 means that quantity does not shrink at all, so debris keeps full opacity and only
    // shrinks in size.
    switch (type) {
    case PARTICLE_BURNING_DEBRIS:
        effectType = SPRITE_EFFECT_BURNING_DEBRIS;
        alphaDecay = 2.0f;
        emitInterval = 0.05f;
        kindFlag = 1;
        break;
    case PARTICLE_DEBRIS:
        effectType = SPRITE_EFFECT_DEBRIS_DUST;
        scaleDecay = 0.5f;
        emitInterval = 0.2f;
        break;
    case PARTICLE_SPARKS:
        effectType = SPRITE_EFFECT_SPARK;
        alphaDecay = 0.5f;
        emitInterval = 0.05f;
        kindFlag = 1;
        break;
    case PARTICLE_SPLASH:
        effectType = SPRITE_EFFECT_SPLASH;
        alphaDecay = 0.2f;
        scaleDecay = 0.2f;
        emitInterval = 0.05f;
        break;
    default: break;
    }
    // For a non-negative draw, rand() % 5 + 1 is 1 to 5, so the starting opacity is 0.2, 0.4, 0.6,
    // 0.8 or 1.0, and the size starts at the same value; a faint particle is also a small one.
    alphaFactor = static_cast<float>(platform::rand() % 5 + 1) * 0.2f;
    scale = alphaFactor;
}

bool Particle::update(float dt, World& world)
{
    // Heading is in compass degrees with y growing downwards: heading 0 moves up the map (y
    // falls), 90 moves right (x grows); at speed 100 and dt 0.1 a heading of 90 adds 10 to x.
    x += std::sin(radians(heading)) * speed * dt;
    y -= std::cos(radians(heading)) * speed * dt;
    if (alphaDecay != 0.0f)
        alphaFactor -= alphaDecay * dt;
    if (scaleDecay != 0.0f)
        scale -= scaleDecay * dt;
    // The decay test comes before emitting, so a particle that dies this frame leaves no last
    // effect.
    if (alphaFactor <= 0.0f || scale <= 0.0f)
        return false;
    // emitTimer starts at 0, so the first update emits at once; the timer is reset to the interval
    // rather than advanced by it, so a long frame still emits at most one effect.
    emitTimer -= dt;
    if (emitTimer < 0.0f) {
        emitTimer = emitInterval;
        world.spawnSpriteEffect(effectType, x, y, alphaFactor, scale);
    }
    return true;
}
