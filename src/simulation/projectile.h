// A direct-fire round or guided missile in flight from a unit or aircraft to its target.
#pragma once

#include "database/database_words.h"
#include "shell/saved_field_check.h"
#include "simulation/unit.h"

#include <cstdint>
#include <string>

// The tracer sprites of World::tracerSprites.
inline constexpr int kTracerSpriteCount = 5;

class AmmunitionType;
class Aircraft;
class Unit;
class World;
namespace platform {
class GraphicContext;
class Sprite;
}

// What Projectile::rollHit decides at the end of a flight.
enum ProjectileResult : int {
    PROJECTILE_NO_EFFECT = 0,  // the round can neither hit nor miss its target
    PROJECTILE_MISS = 1,
    PROJECTILE_HIT = 2,
};

// How far behind its firer's position a round of the battle may leave it: the largest
// backward muzzle offset of the weapons the battle's units carry (a muzzle flash aligned
// behind the sprite's centre), 0 when none lies behind. An aircraft's rounds leave from its
// position: its weapons have no flash sprite, so its muzzle offset is 0. A round starts its
// flight at its muzzle with the offset as its distance flown, below 0 for a muzzle behind,
// until it has flown past its firer's position: the first frames of Slow time or of a high
// frame rate leave it short of there.
float farthestMuzzleBehind(const World& world);
// A round's distance flown as a battle holds it: from minus farthestMuzzleBehind up to
// the reach of the map (withinReachOfMap).
bool isDistanceFlown(const World& world, double distance);

// A direct-fire round or guided missile in flight, fired by a unit or an aircraft at a
// unit or an aircraft with its hit chance already worked out. Owned by World::projectiles;
// when its flight ends the battle frame rolls the hit and resolves the impact
// (simulation/projectile_impact.cpp), then deletes it.
class Projectile {
public:
    // A blank record, to be filled from a battle file.
    Projectile() = default;
    // A round of the ammunition leaving its firer (a unit or an aircraft; the other
    // null) at its target, aimed with lead. advance is the muzzle's distance from the
    // firer; round is the number of the round within its burst (1 the first). nameRoom,
    // when given, is a text whose room the ammunition's name takes (a spare round's).
    Projectile(World& world, const AmmunitionType& ammunition, Unit* firerUnit, Aircraft* firerAircraft,
               Unit* targetUnit, Aircraft* targetAircraft, float hitChance, bool visible, float advance, int slot,
               int round, std::string nameRoom = {});

    // One frame of flight; false when it has ended (reached its range, passed its target
    // or lost its guidance).
    bool update(float dt, World& world);
    // Heading, flight range and target distance toward where the target will be when
    // the round gets there.
    void aimAtTarget();
    void move(float distance);
    ProjectileResult rollHit(World& world) const;
    // The reactions of the target: a computer unit under fire answers at any range; the
    // target notes who fired at it; side A hears of it; an aircraft may turn for home.
    void releaseHoldFire() const;
    void noteFirer() const;
    void alertTarget(World& world) const;
    // Suppression from every impact, and a hit handed to the damage model.
    void resolveImpact(ProjectileResult result, World& world);
    // Its tracer on the battle map, turned to its heading; a guided round is marked by a
    // missile symbol in its firer's colour unless the renderer's flag hides symbols.
    void drawTracer(float offsetX, float offsetY, float zoom, float symbolScale, bool hideSymbol, int viewRow,
                    int viewCol, platform::GraphicContext& gc, World& world) const;

    // The tracer sprite of the record's sprite index, after loading.
    void restoreSprite(World& world);

    platform::Sprite* sprite = nullptr;  // an entry of World::tracerSprites, or none
    // Who fired it and at what (not owned); a saved battle stores their ids.
    Unit* firerUnit = nullptr;
    Unit* targetUnit = nullptr;
    Aircraft* firerAircraft = nullptr;
    Aircraft* targetAircraft = nullptr;
    std::int32_t tracerType = 0;     // TRACER_*
    std::int32_t impactEffect = 0;   // sprite effect at every impact; 0 none
    std::int32_t spriteIndex = -1;   // World::tracerSprites entry; -1 none
    std::uint8_t guided = 0;
    std::uint8_t guidanceActive = 0;  // still steering
    std::uint8_t fireAndForget = 0;
    std::uint8_t smokeTrail = 0;
    float trailTimer = 0.01f;
    float trailInterval = 0.01f;
    std::uint8_t visible = 0;  // side A sees and has identified the firer
    float guidanceTimer = 0.2f;
    float guidanceInterval = 0.2f;
    std::string ammunitionName;
    float hitChance = 0.0f;  // percent; 0 cannot hit
    float x = 0.0f;          // world units
    float y = 0.0f;
    float speed = 0.0f;      // the ammunition's tracerAvgSpeed
    float speedPx = 0.0f;    // world units per second
    float heading = 0.0f;
    float elevation = 0.0f;  // slant from firer to target; 0 for top attack
    float distanceFlown = 0.0f;  // since the last steering for a guided round
    float scale = 0.0f;
    float lastTargetDistance = 0.0f;
    float flightRange = 0.0f;
    float targetDistance = 0.0f;
    float turnRate = 180.0f;  // degrees per second of a guided round
    float softDamage = 0.0f;
    std::int32_t softDamageType = 0;  // DAM_SOFT_TYPE_*
    float APDamage = 0.0f;
    float softDamageRange = 0.0f;
    float APDamageRange = 0.0f;
    std::int32_t APEffect = 0;  // AT_EFFECT_*
    std::int32_t muzzleEffect = 0;
    std::int32_t impactUnitEffect = 0;
    std::int32_t missSound = 0;
    std::int32_t hardHitSound = 0;
    std::int32_t softHitSound = 0;
    std::uint8_t metalImpact = 0;
    std::int32_t impactSmoke = 0;
    std::int32_t weaponSlot = 0;
    std::int32_t burstRound = 1;

    // The battle-file record; the links are written in a later pass.
    template <class A>
    void fields(A& a)
    {
        a.field(spriteIndex, "tracer sprite", -1, kTracerSpriteCount - 1);
        a.field(tracerType);
        a.field(impactEffect);
        a.field(guided);
        a.field(guidanceActive);
        a.field(fireAndForget);
        a.field(smokeTrail);
        a.field(trailTimer);
        a.field(trailInterval);
        a.field(visible);
        a.field(guidanceTimer);
        a.field(guidanceInterval);
        a.field(ammunitionName);
        a.field(hitChance, "hit chance", 0, 100);
        a.field(x, "x", nearMapX);
        a.field(y, "y", nearMapY);
        a.field(speed, "speed", isRoundSpeed);
        a.field(speedPx, "speed", isRoundSpeedPx);
        a.field(heading);
        a.field(elevation);
        a.field(distanceFlown, "distance flown", isDistanceFlown);
        a.field(scale);
        a.field(lastTargetDistance, "target distance", withinReachOfMap);
        a.field(flightRange, "flight range", withinReachOfMap);
        a.field(targetDistance, "target distance", withinReachOfMap);
        a.field(turnRate);
        a.field(softDamage);
        a.field(softDamageType);
        a.field(APDamage);
        a.field(softDamageRange);
        a.field(APDamageRange);
        a.field(APEffect, "armour effect", AT_EFFECT_KE, AT_EFFECT_TANDEM);
        a.field(muzzleEffect);
        a.field(impactUnitEffect);
        a.field(missSound);
        a.field(hardHitSound);
        a.field(softHitSound);
        a.field(metalImpact);
        a.field(impactSmoke);
        a.field(weaponSlot, "weapon slot", 0, UNIT_WEAPON_SLOTS - 1);
        a.field(burstRound, "burst round", 0, kMostSavedCount);
    }

private:
    // The target's distance from the round now; 0 without a target.
    float distanceToTarget() const;
    void clearFirerGuidance() const;
    // A steered round whose firer or target is gone loses its guidance.
    bool guidanceLost() const;
    void steer(float dt);
};
