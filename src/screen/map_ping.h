#pragma once

// A coloured ring-and-cross marker where a logged event happened; the ring grows and
// fades over 4 s of running battle. Owned by World::mapPings.
class MapPing {
public:
    MapPing(int red, int green, int blue, float x, float y, float radius = 1.0f, float alpha = 1.0f);

    // Ages the ping by real time; false once it has faded out.
    bool update(float dt);

    int red = 0;
    int green = 0;
    int blue = 0;
    float x = 0.0f;  // cells
    float y = 0.0f;
    float radius = 1.0f;  // pixels
    float alpha = 1.0f;

    MapPing() = default;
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
