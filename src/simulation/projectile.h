#pragma once

#include <string>

// A direct-fire round or guided missile in flight. Owned by World::projectiles. Its
// flight and impact belong to the battle simulation; until then a projectile is a point
// with a name that stays where it was put.
class Projectile {
public:
    Projectile(float x, float y, std::string ammunitionName);

    bool update(float) { return true; }

    float x = 0.0f;
    float y = 0.0f;
    std::string ammunitionName;
};
