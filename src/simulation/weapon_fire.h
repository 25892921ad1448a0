// A ground unit's weapons in every frame: direct and area fire, the end of its frame, the hit chance of a round and muzzle flashes seen.
#pragma once

class AmmunitionType;
class Aircraft;
class Unit;
class World;

// A ground unit's weapons in every frame of a battle: direct fire at the target that its
// slow tick chose, indirect fire at an ordered cell, and the hand-offs at the end of its
// frame.

// Laying, aiming, bursts and rounds at the unit's target unit or aircraft (dropping a
// target it can no longer engage), then area fire.
void fireWeapons(World& world, Unit& unit);

// The end of the unit's frame: the hazard of an obstacle under it, a pending retreat or
// rout, or else a pending move off a burning cell.
void finishUnitFrame(World& world, Unit& unit);

// The chance in percent (1..95) that one round hits: the base chance a halved for each
// round of the burst after the first, a quarter against an aircraft, less for a moving
// firer, by the firer's effectiveness and damage, against a team by the round's soft
// damage, the team's suppression and movement, more for a ranged-in weapon, and 1 against
// a target faster than the ammunition can follow (target speed in world units per
// second).
float roundHitChance(int round, const AmmunitionType& ammunition, const Unit* targetUnit, int firerDamageState,
                     float baseChance, float maxTargetSpeed, float targetSpeed, float firerEffectiveness,
                     float movePenalty, bool rangedIn, const Aircraft* targetAircraft);

// A burst or an area round from a firer the enemy has not placed may give it away to an
// enemy that sees the flash; at night the computer may answer with illumination.
void detectMuzzleFlash(World& world, Unit& firer, int slot, int ammoIndex);

// The unit follows a path it has found.
bool hasCurrentPath(const World& world, const Unit& unit);
