// The crater an impact leaves: its place, size, drawing and battle-file record.
#pragma once

#include "platform/geometry.h"
#include "shell/saved_field_check.h"

class World;
struct ScreenView;

// A crater decal left by an impact; it stays until the battle is left. Owned by
// World::craters. All craters are drawn with the battle sprite set's one crater sprite.
struct Crater {
    int cellX = 0;
    int cellY = 0;
    float x = 0.0f;  // world position of the impact
    float y = 0.0f;
    float scale = 0.0f;

    // In the light of its cell, scaled with the view.
    void draw(World& world, const ScreenView& view, platform::Colorf light) const;

    // The battle-file record: 20 bytes.
    template <class A>
    void fields(A& a)
    {
        mapCellFields(a, cellX, cellY, "column", "row");
        a.field(x);
        a.field(y);
        a.field(scale);
    }
};
