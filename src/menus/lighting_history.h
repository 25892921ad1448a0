// The lighting history of a battle: the colour of its light every 10 s, for the replay.
#pragma once

class World;

// The light of the battle at one moment, recorded for the after-action replay.
struct LightingSnapshot {
    float battleTime = 0.0f;
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

    template <class A>
    void fields(A& a)
    {
        a.field(battleTime);
        a.field(red);
        a.field(green);
        a.field(blue);
    }
};

void addLightingSnapshot(World& world, float battleTime, float red, float green, float blue);
// Record n of the lighting history; all four values 0 past its end.
LightingSnapshot lightingSnapshotAt(const World& world, int n);
