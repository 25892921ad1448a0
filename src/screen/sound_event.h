#pragma once

// A one-shot sound of a battle event at a point (z negative above the ground). It plays
// from its construction until its length has passed. Owned by World::sounds.
class SoundEvent {
public:
    SoundEvent(float x, float y, float z, int type);

    // Counts real time; false once the sound has played its length.
    bool isPlaying(float dt);

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int type = 0;  // SOUND_EVENT_*
    // Milliseconds; stays 0 until the sound system gives the event a sound, so an event
    // without one ends at its first update.
    unsigned length = 0;
    float elapsed = 0.0f;  // seconds
};

enum SoundEventType : int {
    SOUND_EVENT_METAL = 2,
    SOUND_EVENT_EXPLOSION_HEAVY = 3,
    SOUND_EVENT_INCOMING = 7,
    SOUND_EVENT_EXPLOSION_10 = 9,
    SOUND_EVENT_HE = 14,
    SOUND_EVENT_AP = 15,
};
