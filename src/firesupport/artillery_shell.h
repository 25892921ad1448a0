// A falling munition (artillery or mortar round, bomb, smoke grenade): its kinds, its fall,
// its strike and its battle-file record.
#pragma once

#include <string>

class World;

// Shell kinds (SHELL_*): 0..5 the artillery ammunition kinds of fire missions (ARTY_AMMO_*),
// the others the tracer words of mortar rounds and bombs (BOMB_*, ROUND_*), and 9 a
// vehicle's smoke grenade.
inline constexpr int kShellKindCount = 14;
inline constexpr int SHELL_SMOKE_GRENADE = 9;

// A munition falling on a cell from above. It has no picture while it flies. It counts
// down its flight time; a round of a fire mission or a mortar then plays its incoming
// sound and strikes 2 s later, bombs and smoke grenades on the next frame. The strike
// depends on the kind: an explosion with craters, dust, debris, fires, a splash on water
// and screen shake; a burst of submunitions; a smoke source that feeds a drifting smoke
// screen; scatterable mines; an illumination flare; chemical contamination. Owned by
// World::artilleryShells.
class ArtilleryShell {
public:
    // A point with a negative coordinate means a random point in the cell. With a World,
    // smoke kinds take their drift from its wind.
    ArtilleryShell(bool fromArtillery, bool playSounds, int kind, int cellX, int cellY, float x, float y,
                   float flightTime, int side, const World* world);
    ArtilleryShell() = default;  // to be filled from a battle file

    // One frame of game time; false once the shell is finished: at its strike, or after
    // its submunitions or its smoke.
    bool update(float dt, World& world);

    // Empty for a sound battle-file record, else what is wrong with it.
    std::string recordFault() const;

    bool fromArtillery = false;  // incoming sound and a 2-s delay before the strike
    bool playSounds = false;
    int cellX = 0;
    int cellY = 0;
    float x = 0.0f;  // impact point, world units
    float y = 0.0f;
    int kind = 0;  // SHELL_*
    float blastStrength = 0.0f;
    int submunitionCount = 0;
    float submunitionInterval = 0.0f;
    float submunitionClock = 0.0f;
    int submunitionSpread = 1;  // cell offsets run from -(spread - 1) to spread - 1
    float flightTime = 0.0f;
    bool inFlight = true;
    float smokeDuration = 0.0f;  // burn time left of a smoke source
    float smokePulseClock = 0.0f;
    int smokeMaxLength = 0;  // cells of the smoke trail when fully grown
    float smokeLength = 0.0f;
    float smokeGrowth = 0.0f;  // cells per second
    int driftMainX = 0;        // the trail's downwind step (column, row)
    int driftMainY = 0;
    int driftFlank1X = 0;
    int driftFlank1Y = 0;
    int driftFlank2X = 0;
    int driftFlank2Y = 0;
    int smokeDensity = 0;  // smoke put on the impact cell, 0..100
    float smokeDecay = 0.0f;
    float smokeFlankFactor = 0.0f;
    float impactDelay = 0.0f;
    bool impactPending = false;  // the flight is over, the strike has not come yet
    int side = 0;
    float kindValue = 0.0f;  // value of one munition of the kind in cost sums
    bool bombFlag = false;   // its blasts count as direct hits

    template <class A>
    void fields(A& a)
    {
        a.field(fromArtillery);
        a.field(playSounds);
        a.field(cellX);
        a.field(cellY);
        a.field(x);
        a.field(y);
        a.field(kind);
        a.field(blastStrength);
        a.field(submunitionCount);
        a.field(submunitionInterval);
        a.field(submunitionClock);
        a.field(submunitionSpread);
        a.field(flightTime);
        a.field(inFlight);
        a.field(smokeDuration);
        a.field(smokePulseClock);
        a.field(smokeMaxLength);
        a.field(smokeLength);
        a.field(smokeGrowth);
        a.field(driftMainX);
        a.field(driftMainY);
        a.field(driftFlank1X);
        a.field(driftFlank1Y);
        a.field(driftFlank2X);
        a.field(driftFlank2Y);
        a.field(smokeDensity);
        a.field(smokeDecay);
        a.field(smokeFlankFactor);
        a.field(impactDelay);
        a.field(impactPending);
        a.field(side);
        a.field(kindValue);
        a.field(bombFlag);
    }

private:
    void takeWindDrift(const World& world);
    // The strike by kind; false when the shell is finished with it.
    bool strike(World& world);
    bool strikeExplosive(World& world);
    bool strikeSmoke(World& world);
    bool strikeMines(World& world);
    bool strikeIllumination(World& world);
    bool strikeChemical(World& world);
    bool releaseSubmunitions(float dt, World& world);
    bool burnSmoke(float dt, World& world);
    void raiseSmokeTrail(World& world);
    void sound(World& world, int soundEventType, float z = -3.2f) const;
};

// The dust of an impact: 2 on desert maps (World::dustFactor 2.0), else 1.
int shellDustFactor(const World& world);
// Fordable water ('#') takes an impact as a splash; the cell must lie on the map.
bool isWaterCell(const World& world, int column, int row);

// The value of one munition of a kind in cost sums; 0 for a kind outside 0..13.
float shellKindValue(int kind);

// One shell of each kind, made once at start-up with no target and no side, from which
// the per-kind values are read.
void createShellPrototypes(World& world);
