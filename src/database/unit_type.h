// Unit types of units.xml: their reading, armour by face, weapon slots and cost.
#pragma once

#include "database/database_words.h"
#include "database/weapon_loadout.h"

#include <array>
#include <cstdint>
#include <string>

class World;
class DatabaseReader;

// Armour faces: the first index of UnitType::armour (row 0 stays empty).
inline constexpr int HIT_FACE_FRONT_HULL = 1;
inline constexpr int HIT_FACE_RIGHT_HULL = 2;
inline constexpr int HIT_FACE_REAR_HULL = 3;
inline constexpr int HIT_FACE_LEFT_HULL = 4;
inline constexpr int HIT_FACE_FRONT_TURRET = 5;
inline constexpr int HIT_FACE_RIGHT_TURRET = 6;
inline constexpr int HIT_FACE_REAR_TURRET = 7;
inline constexpr int HIT_FACE_LEFT_TURRET = 8;
inline constexpr int HIT_FACE_TOP = 9;
inline constexpr int HIT_FACE_SLIT = 10;
inline constexpr int kArmourFaceSlots = 11;
inline constexpr int kArmourEffects = 3;

// The troop sprites hold men 1..25; a type with more men is invalid data.
inline constexpr int kMaxMen = 25;

// An armour's CE or tandem value of -1 stands for the value before it (KE, CE).
inline constexpr float kArmourAsBefore = -1.0f;

// The most a unit or aircraft type may cost: a formation of 24 such types (its
// headquarters counting four times) and all the units a side can field stay far within
// an int, as a saved battle's force value needs. A type whose worth comes to more is
// refused at start-up.
inline constexpr int kMostTypeCost = 100000;

// Sets cost to the whole part of a type's worth; false when the worth lies outside
// 0..kMostTypeCost (or is not a number), and cost is then the nearer end.
bool setTypeCost(int& cost, float worth);

// One kind of ground unit or position (units.xml): men and sprites by season, six weapon
// slots with up to five ammunition kinds each, armour by face and effect, mobility,
// sizes, role flags, and its cost in points.
class UnitType : public WeaponLoadout {
public:
    using Texts = std::array<std::string, kMaxMen + 1>;
    using WeaponFlags = std::array<bool, kWeaponSlots>;

    // Reads the record of the id; ends the start-up on a missing or invalid field (a
    // number outside its range among them, and a turn rate of 0 in a type that gathers
    // speed), on a weapon or ammunition id that names no record, and on a worth beyond
    // what a type may cost.
    UnitType(World& world, const std::string& idText);

    // Fills the next weapon slot; its ammunition follows through addAmmunition.
    void addWeapon(int weaponId, int number, int casualties, bool fireWhileButtoned, float maxElevation,
                   bool inTurret);
    // A CE of kArmourAsBefore stands for the KE value, a tandem of it for the CE value.
    void setFaceArmour(int face, float ke, float ce, float tandem, int faceType);
    float faceArmour(int face, int effect) const;
    // Places the turret's pivot at (x, y) from the hull sprite's centre.
    void setTurretOffset(float x, float y);

    // Sets the cost: the fixed value, or the worth of armour or men, speed and weapons.
    // False when the worth lies outside 0..kMostTypeCost (see setTypeCost).
    bool computeCost(const World& world);
    // The thickest armour against the effect (AT_EFFECT_KE or AT_EFFECT_CE); turret faces
    // count only for a type with a turret.
    float maxArmour(int effect) const;
    std::string armourText() const;

    std::string getName() const { return name; }
    std::string getPhotoSprite() const { return spritePhoto; }
    std::string getTroopSpriteSummer(int man) const;
    std::string getTroopSpriteWinter(int man) const;
    std::string getTroopSpriteDesert(int man) const;
    std::string getTroopMovingSpriteSummer(int man) const;
    std::string getTroopMovingSpriteWinter(int man) const;
    std::string getTroopMovingSpriteDesert(int man) const;
    // The NATO icon: the friendly one for side 1, the hostile one otherwise.
    std::string getIconSprite(int side, bool plow) const;
    std::string getHullSpriteSummer(bool plow) const { return plow ? spriteVehiclePlowSummer : spriteVehicleHullSummer; }
    std::string getHullSpriteWinter(bool plow) const { return plow ? spriteVehiclePlowWinter : spriteVehicleHullWinter; }
    std::string getHullSpriteDesert(bool plow) const { return plow ? spriteVehiclePlowDesert : spriteVehicleHullDesert; }
    std::string getTurretSpriteSummer() const { return spriteVehicleTurretSummer; }
    std::string getTurretSpriteWinter() const { return spriteVehicleTurretWinter; }
    std::string getTurretSpriteDesert() const { return spriteVehicleTurretDesert; }

    std::string spriteVehicleHullSummer, spriteVehiclePlowSummer, spriteVehicleTurretSummer;
    std::string spriteVehicleHullWinter, spriteVehiclePlowWinter, spriteVehicleTurretWinter;
    std::string spriteVehicleHullDesert, spriteVehiclePlowDesert, spriteVehicleTurretDesert;
    Texts spriteTroopStillSummer, spriteTroopMovingSummer;  // by man 1..menMax
    Texts spriteTroopStillWinter, spriteTroopMovingWinter;
    Texts spriteTroopStillDesert, spriteTroopMovingDesert;
    std::string spriteIconNatoFriend;
    std::string spriteIconNatoFriendPlow;
    std::string spriteIconNatoHostile;
    std::string spriteIconNatoHostilePlow;
    std::string spritePhoto;
    std::string name;
    int defiladeSprite = 0;            // DEFILADE_SPRITE_*
    float turretOffsetBearing = 0.0f;  // degrees, from the hull sprite's centre
    float turretOffsetDistance = 0.0f; // a quarter of the pivot's distance from it
    float turnRate = 0.0f;
    float turretTraverseRate = 0.0f;
    float maxSpeed = 0.0f;
    float maxSpeedReverse = 0.0f;
    float acceleration = 0.0f;
    float offroadMobility = 0.0f;
    bool isTransport = false;
    bool isPassenger = false;
    bool vehicle = false;
    bool tracked = false;
    bool wheeled = false;
    bool turret = false;
    bool fortification = false;
    bool gun = false;
    bool mortar = false;
    int survivability = 0;             // SURV_*
    int visibility = 0;                // VISIB_*
    std::int16_t smokeScreens = 0;
    bool smokeGenerator = false;
    WeaponInts weaponNum{};
    WeaponInts weaponCasualties{};     // WEAPON_LOSE_*
    WeaponFlags weaponFireWhileButtoned{};
    WeaponFlags weaponInTurret{};
    std::array<float, kWeaponSlots> weaponMaxElevation{};  // degrees
    float hullWidth = 0.0f, hullLength = 0.0f, hullHeight = 0.0f;
    float turretWidth = 0.0f, turretLength = 0.0f, turretHeight = 0.0f;
    int menMax = 0;                    // 0 for vehicles, guns and positions
    int menToMove = 0;
    bool engineer = false;
    bool hasPlow = false;
    int cost = 0;
    int categoryAverageCost = 0;
    std::array<std::array<float, kArmourEffects>, kArmourFaceSlots> armour{};  // [face][AT_EFFECT_*], mm
    std::array<int, kArmourFaceSlots> armourFaceType{};                         // ARMOR_FACETYPE_*
    int moveSoundID = 0;
    bool NBCProtection = false;
    bool twoPlaneStabilization = false;
    bool canCookOff = false;
    bool enableTurretScanning = false;
    int value = 0;                     // a fixed cost; 0 = computed
    float infantryVulnerability = 0.0f;
    int rosterDefault = 5;

private:
    void readBodySprites(const DatabaseReader& field);
    void readWeapons(const DatabaseReader& field);
    void readFaceArmour(const DatabaseReader& field, const char* key, int face);
};

// Gives every loaded unit type the mean cost of its category: the first of its flags
// fortification, vehicle, gun, mortar that is set, or a fifth category for none.
void computeCategoryAverageCosts(World& world);

// Creates the record of the id in World::unitTypes.
void loadUnitType(World& world, const std::string& idText, int id);
// Empties World::unitTypes, loads units.xml into it and sets the category costs.
void loadUnitTypes(World& world);
