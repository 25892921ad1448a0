// Weapon types of weapons.xml: the record, its night-sight value and description line, and the loaders.
#pragma once

#include "database/database_sprite.h"

#include <memory>
#include <string>

class World;

// One kind of weapon (weapons.xml): its burst, aiming and firing delays, traverse limits,
// night sight and muzzle flash. The database table holds one per id; every unit and
// aircraft reads its own copies by id, with muzzle flash sprites of its own.
class WeaponType {
public:
    // Reads the record of the id; ends the start-up on a missing or invalid field. The
    // owner of a weapon slot passes the slot's muzzle flash, which receives the weapon's
    // flash sprite (null when it has none); the database's own records pass none and
    // keep no sprite.
    WeaponType(World& world, const std::string& idText,
               std::unique_ptr<platform::Sprite>* muzzleFlashSlot = nullptr);

    std::string name;
    int ammoPerBurst = 0;
    float aimDelay = 0.0f;       // seconds of aiming at a new target
    float fireDelay = 0.0f;      // seconds between bursts
    float tracerDelay = 0.0f;    // seconds between the projectiles of a burst
    float emplaceDelay = 0.0f;
    float maxHullAngle = 0.0f;   // degrees relative to the hull
    float maxTurretAngle = 0.0f; // degrees relative to the turret
    int tracers = 0;             // projectiles in one burst
    float nightVision = 0.0f;    // range of the night sight, metres
    bool indirectFireOnly = false;
    std::string comment;
    int nightVisionValue = 0;    // the night sight's term in type costs
};

// (range × 0.0062)², in single precision, truncated.
int nightVisionValueOf(float nightVision);

// The description line of a weapon: "- <name> " followed by its night sight, if any.
std::string weaponDescription(const WeaponType& weapon);

// Creates the record of the id in World::weaponTypes.
void loadWeaponType(World& world, const std::string& idText, int id);
// Empties World::weaponTypes and loads weapons.xml into it.
void loadWeaponTypes(World& world);
