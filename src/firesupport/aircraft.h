#pragma once

#include "platform/geometry.h"
#include "simulation/replay_sample.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AmmunitionType;
class Flight;
class Projectile;
class Unit;
class WeaponType;
class World;
namespace platform {
class GraphicContext;
}

inline constexpr int AIRCRAFT_WEAPON_SLOTS = 6;
inline constexpr int AIRCRAFT_AMMO_PER_SLOT = 5;

enum AircraftPhase : int {
    AIRCRAFT_PHASE_INBOUND = 1,
    AIRCRAFT_PHASE_ON_STATION = 2,
    AIRCRAFT_PHASE_RETURNING = 3,
};

enum AircraftDamage : int {
    AIRCRAFT_DAMAGE_NONE = 0,
    AIRCRAFT_DAMAGE_LIGHT = 1,
    AIRCRAFT_DAMAGE_HEAVY = 2,
};

// One plane or helicopter over the battlefield. Owned by World::aircraft and listed by
// its flight. Its type's values, flight and attacks belong to the aviation code; so far
// it holds what it is made with and what a bomb release reads.
class Aircraft {
public:
    Aircraft(World& world, int id, int aircraftTypeId, int side, Flight* flight);
    ~Aircraft();

    // Aircraft stay for the whole battle.
    // A frame of flight; its result is not used, as aircraft are never removed.
    bool update(float, float, World&) { return true; }

    // What the ground battle reads of an aircraft and does to it (firesupport/
    // aircraft_combat.cpp). Top speed after damage, metres per second.
    float currentSpeed() const;
    // Armour by AT_EFFECT_*.
    std::array<float, 3> armour() const;
    // Over the battlefield, flying and not going down: it can be shot at.
    bool canBeEngaged() const { return onMission && inPlay && airborne && !goingDown; }
    // A hit of the damage type (AT_EFFECT_*) and value; damage -1 brings it down. The
    // projectile that hit names the unit that scores the kill.
    void takeHit(int damageType, float damage, const Projectile* attacker, World& world);
    // The evasive flash, and with report set the crew's "taking fire" message once per
    // sortie.
    void reportTakingFire(bool report, World& world);

    int id = 0;
    int aircraftTypeId = 0;
    int side = 0;
    Flight* flight = nullptr;
    float posX = 0.0f;  // world units
    float posY = 0.0f;
    int cellX = 0;
    int cellY = 0;
    float heading = 0.0f;  // compass degrees
    float speed = 0.0f;    // world units per second
    // Rounds or bombs of each weapon slot still to release in the current pass.
    std::array<int, AIRCRAFT_WEAPON_SLOTS> burstCount{};
    // The aircraft's own ammunition records by weapon slot and ammunition index.
    std::array<std::array<std::unique_ptr<AmmunitionType>, AIRCRAFT_AMMO_PER_SLOT>, AIRCRAFT_WEAPON_SLOTS> ammoTypes;
    int heightAboveGround = 0;              // metres above the ground of its cell
    bool onMission = false;                 // over the battlefield; spotting ignores it otherwise
    float nightVisionRange = 0.0f;          // metres of its best night sight; 0 without one
    float nightVisionAttenuation = 100.0f;  // 100 / that range; 100 without night vision
    float nightVisionPenetration = 0.0f;    // smoke strength that sight sees through
    std::array<float, AIRCRAFT_WEAPON_SLOTS> slotNightVisionAttenuation{100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f};
    std::array<float, AIRCRAFT_WEAPON_SLOTS> slotNightVisionPenetration{};
    std::array<std::unique_ptr<WeaponType>, AIRCRAFT_WEAPON_SLOTS> weapons;  // an empty slot is null
    bool illuminated = false;               // lit by a drifting flare this frame
    Unit* targetUnit = nullptr;             // not owned; a saved battle stores the ids
    Aircraft* targetAircraft = nullptr;
    // Taken from the type at construction.
    std::string name;
    bool isHelicopter = false;
    float maxSpeed = 0.0f;  // metres per second
    std::array<float, 3> armourValues{};
    float size = 1.0f;  // target size: scales the accuracy of fire at it
    int pointValue = 0;
    int maxDamagePoints = 0;
    float morale = 50.0f;
    // State in battle.
    bool inPlay = true;       // cleared when it crashes
    bool goingDown = false;   // shot down and falling
    bool seenBySideA = false;
    bool seenBySideB = false;
    float sideAKnowledge = 0.0f;  // 1 while seen by side A, fading afterwards
    float sideBKnowledge = 0.0f;
    float damagePoints = 0.0f;
    int damageState = AIRCRAFT_DAMAGE_NONE;
    int phase = AIRCRAFT_PHASE_INBOUND;
    bool returning = false;   // a helicopter flying home
    float returnHeading = 0.0f;
    bool breakOff = false;    // a fixed-wing aircraft gave up its attack
    int entryX = 0;           // entry cell
    int entryY = 0;
    bool guidingMissile = false;
    bool guidedFireAndForget = false;
    bool reportedTakingFire = false;
    int blinkCount = 0;
    std::uint8_t airborne = 1;  // cleared when it is shot down or crashes: a wreck on the map
    int battlePosition = 1;     // the flight's battle position (1 or 2) it holds or heads for
    // One sample every 10 s of battle for the replay; stored after the record.
    std::vector<ReplaySample> replayTrack;
    void addReplaySample(int column, int row, int seen, int airborneNow);
    // Sample n of the track; all 0 past its end.
    ReplaySample replaySample(int n) const;

    // Draws the aircraft on the battle map (firesupport/aircraft_drawing.cpp).
    void draw(int viewRow, int viewCol, platform::GraphicContext& gc, float offsetX, float offsetY, float zoom,
              platform::Colorf tint, float smallScale, float symbolScale, bool closeZoom, World& world);

    // The saved record: the type is stored with it and its own values taken again from
    // the type on loading; the flight and targets are links.
    template <class A>
    void fields(A& a)
    {
        a.field(posX);
        a.field(posY);
        a.field(cellX);
        a.field(cellY);
        a.field(heading);
        a.field(speed);
        a.field(burstCount);
        a.field(heightAboveGround);
        a.field(onMission);
        a.field(nightVisionRange);
        a.field(nightVisionAttenuation);
        a.field(nightVisionPenetration);
        a.field(slotNightVisionAttenuation);
        a.field(slotNightVisionPenetration);
    }
};
