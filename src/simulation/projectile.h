#pragma once

#include <string>

class Aircraft;
class Unit;
class World;
namespace platform {
class GraphicContext;
}

// A direct-fire round or guided missile in flight. Owned by World::projectiles. Its
// flight and impact belong to the battle simulation; until then a projectile is a point
// with a name that stays where it was put.
class Projectile {
public:
    Projectile(float x, float y, std::string ammunitionName);
    Projectile() = default;

    bool update(float) { return true; }

    float x = 0.0f;
    float y = 0.0f;
    std::string ammunitionName;
    // Who fired it and at what (not owned); a saved battle stores their ids.
    Unit* firerUnit = nullptr;
    Unit* targetUnit = nullptr;
    Aircraft* firerAircraft = nullptr;
    Aircraft* targetAircraft = nullptr;

    // Its tracer on the battle map at its point (simulation/projectile.cpp).
    void drawTracer(float offsetX, float offsetY, float zoom, float symbolScale, bool closeZoom, int viewRow,
                    int viewCol, platform::GraphicContext& gc, World& world) const;

    template <class A>
    void fields(A& a)
    {
        a.field(x);
        a.field(y);
        a.field(ammunitionName);
    }
};
