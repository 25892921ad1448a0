// The particle: an invisible emitter that leaves a trail of explosions, dust or splashes, and its battle-file record.
#pragma once

#include <cstdint>

class World;

// The kinds of particle, by the trail each leaves.
enum ParticleKind : int {
    PARTICLE_BURNING_DEBRIS = 1,  // SPRITE_EFFECT_BURNING_DEBRIS
    PARTICLE_DEBRIS = 2,          // SPRITE_EFFECT_DEBRIS_DUST
    PARTICLE_SPARKS = 3,          // SPRITE_EFFECT_SPARK
    PARTICLE_SPLASH = 4,          // SPRITE_EFFECT_SPLASH
};

// An invisible emitter that moves along a heading and leaves a trail of sprite effects
// (fire for burning debris and sparks, dust for debris, splashes) while it decays. Owned
// by World::particles.
class Particle {
public:
    Particle(int type, float x, float y, float heading, float speed);
    Particle() = default;  // to be filled from a battle file

    // One frame of game time; false once its opacity or size has decayed to 0.
    bool update(float dt, World& world);

    float x = 0.0f;
    float y = 0.0f;
    int type = 0;          // PARTICLE_*
    float heading = 0.0f;  // compass degrees
    float speed = 0.0f;    // world units per second
    float alphaDecay = 0.0f;
    float scaleDecay = 0.0f;
    float alphaFactor = 0.0f;
    float scale = 0.0f;
    std::uint8_t kindFlag = 0;
    float emitTimer = 0.0f;
    float emitInterval = 0.0f;
    int effectType = 0;  // the SPRITE_EFFECT_* of its trail

    // The battle-file record: 49 bytes.
    template <class A>
    void fields(A& a)
    {
        a.field(x);
        a.field(y);
        a.field(type);
        a.field(heading);
        a.field(speed);
        a.field(alphaDecay);
        a.field(scaleDecay);
        a.field(alphaFactor);
        a.field(scale);
        a.field(kindFlag);
        a.field(emitTimer);
        a.field(emitInterval);
        a.field(effectType);
    }
};
