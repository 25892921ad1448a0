// The XML databases as the data tests read them: the fields the checks need of each record, and the data set of every file.
#pragma once

#include "data/record_check.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// The XML databases of the data folder, read once by the data tests with their own
// reader (independent of the game's loaders): each record key by key in its loader's
// order, into the few fields the checks need. Every problem a loader would stop at,
// and every unread key, lands in the problems of its file.

using Date = std::pair<long, long>;  // year, month

struct SpriteRef {
    std::string key;  // e.g. "spriteVehicleHullSummer"
    std::string id;   // e.g. "hull_usa_m60a1_summer"
};

struct WeaponSlotData {
    long weapon = 0;
    long count = 1;                               // weaponNum; 1 for aircraft
    std::vector<std::pair<long, long>> ammunition;  // id, rounds per weapon
};

struct AmmunitionData {
    std::string name;
    double minRange = 0, maxRange = 0, apDamage = 0, apDamageRange = 0;
    std::string firingSound, missSound, hardHitSound, softHitSound;
    std::string softDamageType, apEffect, tracerType, impactSmoke;
    bool guided = false, fireAndForget = false, bomb = false, topAttack = false, flame = false;
    bool vsAir = false;
};

struct WeaponData {
    std::string name;
    double nightVision = 0;
    std::string muzzleFlashSprite;
};

struct UnitTypeData {
    std::string name;
    long menMax = 0;
    bool hasPlow = false, turret = false, vehicle = false, fortification = false;
    bool twoPlaneStabilization = false;
    double maxSpeed = 0;
    long value = 0;
    std::array<std::array<double, 3>, 7> armour{};  // the seven armour keys in reading order
    std::vector<WeaponSlotData> weapons;
    std::vector<SpriteRef> sprites;
};

struct AircraftTypeData {
    std::string name;
    bool isHelicopter = false, hasRotor = false;
    std::array<double, 3> armour{};
    long value = 0;
    std::vector<WeaponSlotData> weapons;
    std::vector<SpriteRef> sprites;
};

struct FormationTemplateData {
    std::string name, sprite, type;
    bool isCompany = false, isInfantryHQ = false, isVehicleHQ = false;
    std::vector<long> members;  // unit type ids
    double moraleMod = 0, trainingMod = 0;
};

struct FlightTemplateData {
    std::string name;
    std::vector<long> aircraft;
    double moraleMod = 0, trainingMod = 0;
};

struct ArmyPeriodData {
    Date from, to;
    std::string flag;
    double morale = 0, training = 0;
    bool hasMines = false;
    long pillboxUnitId = 0;
};

struct ForceEntryData {
    long templateId = 0;
    Date from, to;
};

struct ArmyData {
    std::string name;
    std::vector<ArmyPeriodData> periods;
    std::vector<ForceEntryData> formations, flights;
};

struct EraData {
    Date from, to;
};

// Records are kept in id order: record id n is element n - 1.
struct DataSet {
    std::vector<DataDocument> files;  // one per database, in loading order
    std::vector<AmmunitionData> ammunition;
    std::vector<WeaponData> weapons;
    std::vector<UnitTypeData> unitTypes;
    std::vector<AircraftTypeData> aircraftTypes;
    std::vector<FormationTemplateData> formations;
    std::vector<FlightTemplateData> flights;
    std::vector<ArmyData> armies;
    std::vector<EraData> eras;
    long defaultArmyA = 0, defaultArmyB = 0;
    Date defaultDate;
};

// Read once per test run.
const DataSet& dataSet();

bool contains(const Date& from, const Date& to, const Date& date);

// The words each enumerated key accepts, by key ("firingSound", "tracerType", ...).
const RecordCheck::Words& wordsOf(const std::string& key);
