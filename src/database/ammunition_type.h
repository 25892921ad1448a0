// Ammunition types of ammunition.xml: the record with its hit chance and worth, the target sizes the hit chance reads, and the loaders.
#pragma once

#include <string>

class World;

// An ammunition kind's index in a weapon slot of a unit or an aircraft: a type of its own,
// so that a call cannot take it for the count beside it.
struct AmmoKind {
    constexpr explicit AmmoKind(int index) : index(index) {}
    int index;
};

// What the hit chance needs of its target: its size as a target when exposed, and when
// covered (dug in, or in defilade facing the firer). An aircraft gives its one size as
// both.
struct HitTarget {
    float targetSizeFactor = 1.0f;
    float coveredTargetSizeFactor = 1.0f;
};

// One kind of ammunition, missile, rocket, mortar round or bomb (ammunition.xml). The
// database table holds one per id; units and aircraft read their own copies by id.
class AmmunitionType {
public:
    // Reads the record of the id; ends the start-up on a missing or invalid field.
    AmmunitionType(World& world, const std::string& idText);

    // Hit chance in percent, 0..100, at a distance in metres. The target is optional (no
    // target: size factor 1); cover kind 1 (dug in) and 2 (defilade facing the firer) use
    // the target's covered size.
    float hitChanceAt(const HitTarget* target, int coverKind, float distance) const;

    // The ammunition's worth in cost sums: a bomb is worth its shell kind; other rounds
    // by their mean penetration over their range and their guidance.
    void computeValue(const World& world);

    std::string name;
    int firingSound = 0;        // WSOUND_*, the sound table id; 0 none
    int missSound = 0;          // SOUND_IMPACT_* played where a round misses; 0 none
    int hardHitSound = 0;       // on a hit on a vehicle or an aircraft
    int softHitSound = 0;       // on a hit on anything else
    bool metalImpact = false;   // a hard hit also plays the metal impact
    float accuracyBase = 0.0f;  // hit chance in percent at point blank
    float accuracyRange = 0.0f; // metres at which the chance has fallen to half
    float maxRange = 0.0f;
    float minRange = 0.0f;
    float APDamage = 0.0f;
    int softDamageType = 0;     // DAM_SOFT_TYPE_*
    float softDamageFactor = 0.0f;
    float APDamageRange = 0.0f; // metres at which penetration has fallen to 0; 0 = no fall-off
    float softDamageRange = 0.0f;
    float maxTargetSpeed = 0.0f; // 0 = any target; else not fired at faster ones
    int tracerType = 0;         // TRACER_*; for bombs and indirect rounds the shell kind
    float tracerAvgSpeed = 0.0f;
    float muzzleSignature = 0.0f;
    bool guided = false;
    bool fireAndForget = false;
    bool bomb = false;
    bool topAttack = false;
    bool flame = false;
    int APEffect = 0;           // AT_EFFECT_*
    bool vsInfantry = false;
    bool vsVehicle = false;
    bool vsAir = false;
    float value = 0.0f;
    int impactSmoke = 0;        // IMPACT_SMOKE_*
    std::string comment;
};

// Creates the record of the id in World::ammunition.
void loadAmmunitionType(World& world, const std::string& idText, int id);
// Empties World::ammunition and loads ammunition.xml into it.
void loadAmmunitionTypes(World& world);
