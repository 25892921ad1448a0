// Aircraft types of aircraft.xml: their reading, weapons, armour and cost.
#pragma once

#include "database/unit_type.h"

#include <array>
#include <string>

class World;
class DatabaseReader;

// One kind of fixed-wing aircraft or helicopter (aircraft.xml): speeds, turn rate, up to
// six weapons with up to five ammunition kinds each, armour, size, rotor, sprites by
// season, engine sound and cost.
class AircraftType : public WeaponLoadout {
public:
    // Reads the record of the id; ends the start-up on a missing or invalid field (a
    // number outside its range among them), on a weapon or ammunition id that names no
    // record, and on a worth beyond what a type may cost.
    AircraftType(World& world, const std::string& idText);

    // A CE of kArmourAsBefore stands for the KE value, a tandem of it for the CE value.
    void setArmour(float ke, float ce, float tandem);
    // Sets the cost: the fixed value, or the worth of armour and weapons. False when the
    // worth lies outside 0..kMostTypeCost (see setTypeCost).
    bool computeCost(const World& world);
    std::string armourText() const;

    std::string getName() const { return name; }
    std::string getSpriteSummer() const { return spriteSummer; }
    std::string getSpriteWinter() const { return spriteWinter; }
    std::string getSpriteDesert() const { return spriteDesert; }
    std::string getSpriteRotor() const { return spriteRotor; }
    std::string getPhotoSprite() const { return spritePhoto; }

    bool isHelicopter = false;
    std::string name;
    float maxSpeed = 0.0f;      // metres per second
    float hoverSpeed = 0.0f;    // a helicopter's speed while it hovers or manoeuvres
    float turnRate = 0.0f;
    float acceleration = 0.0f;
    float fireArc = 45.0f;      // degrees off the heading within which it engages
    int survivability = 0;      // SURV_*, the aircraft's damage capacity
    std::array<float, kArmourEffects> armour{};  // mm by AT_EFFECT_*
    float width = 0.0f;
    float length = 0.0f;
    float height = 0.0f;
    bool hasTrail = false;      // fixed-wing types leave a trail
    bool hasSmokeTrail = false; // switched on in an aircraft's own copy when it goes down
    float trailInterval = 0.0f; // seconds between trail effects
    float smokeInterval = 0.0f;
    std::string spriteSummer;   // every terrain style but winter and desert
    std::string spriteWinter;
    std::string spriteDesert;
    std::string spriteRotor;    // only with a rotor
    bool hasRotor = false;
    float rotorRotation = 0.0f; // degrees per second
    std::string spriteIconNatoFriend;
    std::string spriteIconNatoHostile;
    std::string spritePhoto;
    int moveSoundID = 0;
    int cost = 0;
    int value = 0;              // a fixed cost; 0 = computed

private:
    void readWeapons(const DatabaseReader& field);
};

// Creates the record of the id in World::aircraftTypes.
void loadAircraftType(World& world, const std::string& idText, int id);
// Empties World::aircraftTypes and loads aircraft.xml into it.
void loadAircraftTypes(World& world);
