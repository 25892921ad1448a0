// A falling munition (artillery or mortar round, bomb, smoke grenade): its kinds, its fall, its strike and its battle-file record.
#pragma once

#include "shell/frame_timer.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_codes.h"

#include <string>

class World;

// Shell kinds (SHELL_*): 0..5 the artillery ammunition kinds of fire missions (ARTY_AMMO_*),
// the others the tracer words of mortar rounds and bombs (BOMB_*, ROUND_*), and 9 a
// vehicle's smoke grenade.
inline constexpr int kShellKindCount = 14;
inline constexpr int SHELL_SMOKE_GRENADE = 9;

// The submunitions a shell of the kind releases; 0 for other kinds and a kind outside 0..13.
int shellSubmunitions(int kind);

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
        mapCellFields(a, cellX, cellY, "target column", "target row");
        a.field(x, "impact x", onMapX);
        a.field(y, "impact y", onMapY);
        a.field(kind, "kind", 0, kShellKindCount - 1);
        a.field(blastStrength, "blast strength", 0, 1);
        a.field(submunitionCount, "submunitions", 0, shellSubmunitions(kind));
        a.field(submunitionInterval, "submunition interval", 0, kLongestSubmunitionInterval);
        a.field(submunitionClock, "submunition clock", -kLongestSubmunitionInterval,
                kLongestSubmunitionInterval + kMaxGameStep);
        a.field(submunitionSpread, "submunition spread", 1, 2);
        a.field(flightTime, "flight time", 0, kLongestShellFlight);
        a.field(inFlight);
        a.field(smokeDuration, "burn time", 0, kLongestSmokeBurn);
        a.field(smokePulseClock, "smoke pulse clock", -kMaxGameStep, kSmokePulseSeconds);
        a.field(smokeMaxLength, "smoke trail", 0, kLongestSmokeTrail);
        a.field(smokeLength, "smoke trail length", 0, smokeMaxLength);
        a.field(smokeGrowth, "smoke trail growth", 0, 1);
        a.field(driftMainX, "drift", -1, 1);
        a.field(driftMainY, "drift", -1, 1);
        a.field(driftFlank1X, "drift", -1, 1);
        a.field(driftFlank1Y, "drift", -1, 1);
        a.field(driftFlank2X, "drift", -1, 1);
        a.field(driftFlank2Y, "drift", -1, 1);
        a.field(smokeDensity, "smoke density", 0, 100);
        a.field(smokeDecay, "smoke decay", 0, 1);
        a.field(smokeFlankFactor, "smoke flank share", 0, 1);
        a.field(impactDelay, "impact delay", -kMaxGameStep, kArtilleryImpactDelay);
        a.field(impactPending);
        a.field(side, "side", FieldCodes{SIDE_A, SIDE_B});
        a.field(kindValue, "value", 0, 100);
        a.field(bombFlag);
    }

    // The rules between the fields of a battle-file record; each field's own range is in
    // fields().
    void checkSavedRecord(SavedFieldCheck& check) const;

    // What a shell's fields may hold: the longest burn (artillery smoke), the longest smoke
    // trail in cells (artillery smoke in a strong wind), the widest gap between
    // submunitions (DPICM), the delay of an artillery round's strike, and a flight no
    // munition comes near.
    static constexpr float kLongestSmokeBurn = 180.0f;
    static constexpr int kLongestSmokeTrail = 12;
    static constexpr float kLongestSubmunitionInterval = 0.0125f;
    static constexpr float kArtilleryImpactDelay = 2.0f;
    static constexpr float kLongestShellFlight = 600.0f;
    static constexpr float kSmokePulseSeconds = 5.0f;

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
