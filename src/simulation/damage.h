// Hits and their effects: what harmed a unit, one hit with its geometry, and the resolution of a hit or a blast.
#pragma once

#include "database/database_words.h"
#include "database/unit_type.h"

class Aircraft;
class Projectile;
class Unit;
class World;

// What harmed a unit, for the player's reports of incoming fire.
enum HitKind : int {
    HIT_KIND_NONE = 0,
    HIT_KIND_DIRECT = 1,
    HIT_KIND_INDIRECT = 2,
    HIT_KIND_OBSTACLE = 3,
};

// One hit on one unit or aircraft. Penetration and soft damage both -1 destroy outright;
// soft damage -1 alone kills every man of a team.
struct Hit {
    float penetration = 0.0f;
    float softDamage = 0.0f;
    int face = HIT_FACE_TOP;        // HIT_FACE_*
    int effect = AT_EFFECT_KE;      // AT_EFFECT_*: which armour value counts
    float angle = 0.0f;             // degrees from the face's normal
    float vulnerability = 0.0f;     // percent chance per 2 points of soft damage that a man is lost
    bool deflected = false;         // glanced off a complex face: no damage to a vehicle
    bool weakPoint = false;
    bool direct = false;            // the values as they are: no random reduction, no armour
    Unit* unit = nullptr;
    Aircraft* aircraft = nullptr;   // hit when there is no unit
    const Projectile* source = nullptr;  // the round, naming its firer
    int kind = HIT_KIND_NONE;
};

// The face an attack strikes and at what angle, from the bearings of the attack relative
// to hull and turret (0..360) and its plunge (90 level, 0 vertical).
struct HitGeometry {
    int face = 0;
    float angle = 0.0f;
    bool deflected = false;
    bool weakPoint = false;
};

HitGeometry hitGeometry(int coverState, const Unit& unit, float hullBearing, float turretBearing, float plunge,
                        bool hasTurret, bool isFortification, float viewArc);

// Applies one hit and, when it ends the unit, the loss: witnesses, passengers, messages,
// the map's occupancy; a unit already lost is not hit again. Without a unit the hit goes
// to the aircraft.
void resolveHit(World& world, const Hit& hit);

// An explosion of the strength at (x, y) in the cell: a roof hit on a vehicle right under
// it, suppression, and hits and shock that fall off with distance and cover, for every
// unit on the 9 x 9 cells around the cell.
void applyBlast(World& world, float x, float y, int column, int row, float strength, float penetration,
                bool directFire, bool silent);
