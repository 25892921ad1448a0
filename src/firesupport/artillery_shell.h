#pragma once

class World;

// Number of shell kinds (SHELL_*): 0..5 the artillery ammunition kinds of fire missions,
// 6 and 7 napalm and cluster bombs, 8, 10 and 11 light, heavy and medium mortar rounds,
// 12 mortar smoke, 13 the iron bomb, 9 a vehicle's smoke grenade.
inline constexpr int kShellKindCount = 14;
inline constexpr int SHELL_SMOKE_GRENADE = 9;

// A falling munition aimed at a cell. So far it holds what it is made with, the value of
// one munition of its kind (which the ammunition values read from the prototypes), and
// its fall: it counts down its flight time, then an artillery round waits 2 s more
// before it strikes. What the strike does by kind belongs to the fire-support code.
class ArtilleryShell {
public:
    ArtilleryShell(bool fromArtillery, bool playSounds, int kind, int cellX, int cellY, float x, float y,
                   float flightTime, int side);
    ArtilleryShell() = default;

    // One frame of game time; false once the shell has struck. An artillery round plays
    // its incoming sound when its flight ends; the strike never comes in that frame.
    bool update(float dt, World& world);

    bool fromArtillery = false;
    bool playSounds = false;
    int kind = 0;
    int cellX = 0;
    int cellY = 0;
    float x = 0.0f;
    float y = 0.0f;
    float flightTime = 0.0f;
    int side = 0;
    float kindValue = 0.0f;
    bool inFlight = true;
    bool impactPending = false;  // the flight is over, the strike has not come yet
    float impactDelay = 0.0f;    // 2 s for artillery rounds

    // The value of one munition follows from the kind and is not stored.
    template <class A>
    void fields(A& a)
    {
        a.field(fromArtillery);
        a.field(playSounds);
        a.field(kind);
        a.field(cellX);
        a.field(cellY);
        a.field(x);
        a.field(y);
        a.field(flightTime);
        a.field(side);
        a.field(inFlight);
        a.field(impactPending);
        a.field(impactDelay);
    }
};

// The value of one munition of a kind in cost sums; 0 for a kind outside 0..13.
float shellKindValue(int kind);

// One shell of each kind, made once at start-up with no target and no side, from which
// the per-kind values are read.
void createShellPrototypes(World& world);
