#include "screen/sound_event.h"

SoundEvent::SoundEvent(float x, float y, float z, int type) : x(x), y(y), z(z), type(type) {}

bool SoundEvent::isPlaying(float dt)
{
    elapsed += dt;
    if (elapsed > 1000000.0f)
        elapsed = 0.0f;
    return elapsed * 1000.0f < static_cast<float>(length);
}
