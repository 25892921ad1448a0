// The minimap ping that marks a logged event: its ring, ageing, drawing and battle-file record.
#pragma once

class World;

// A coloured ring-and-cross marker on the minimap where a logged event happened; the
// ring grows and fades over 4 s of running battle. Owned by World::mapPings.
class MapPing {
public:
    MapPing(int red, int green, int blue, float x, float y, float radius = 1.0f, float alpha = 1.0f);
    MapPing() = default;  // to be filled from a battle file

    // Ages the ping by real time; false once it has faded out.
    bool update(float dt);

    // At the ping's cell on a map drawn from (offsetX, offsetY) with scale pixels per
    // cell: an opaque 10 x 10 cross and the fading ring, whose radius is in pixels
    // whatever the scale.
    void draw(World& world, float offsetX, float offsetY, float scale) const;

    int red = 0;  // 0..255
    int green = 0;
    int blue = 0;
    float x = 0.0f;  // cells
    float y = 0.0f;
    float radius = 1.0f;  // pixels
    float alpha = 1.0f;

    // The battle-file record: 28 bytes.
    template <class A>
    void fields(A& a)
    {
        a.field(red);
        a.field(green);
        a.field(blue);
        a.field(x);
        a.field(y);
        a.field(radius);
        a.field(alpha);
    }
};
