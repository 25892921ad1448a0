#pragma once

// A crater decal left by an impact; it stays until the battle is left. Owned by
// World::craters. All craters are drawn with the battle sprite set's one crater sprite.
struct Crater {
    int cellX = 0;
    int cellY = 0;
    float x = 0.0f;  // world position of the impact
    float y = 0.0f;
    float scale = 0.0f;

    template <class A>
    void fields(A& a)
    {
        a.field(cellX);
        a.field(cellY);
        a.field(x);
        a.field(y);
        a.field(scale);
    }
};
