// Eras of eras.xml: spans of dates with their rules of warfare, and the front end's defaults.
#pragma once

#include "database/database_date.h"

class World;

inline constexpr int kEraSlots = 50;

// A span of dates (both ends included) and the rules of warfare that hold in it: the 13
// era constants, which the World copies from the era of the scenario date.
struct Era {
    int fromYear = -1;  // -1: no era was read into the record
    int fromMonth = -1;
    int toYear = -1;
    int toMonth = -1;
    float artilleryTRPRadius = 0.0f;     // metres around a target reference point
    float artilleryAdjustRadius = 0.0f;  // metres from the last aim point
    float HQRadiusInfantry = 0.0f;       // command radius of an infantry HQ
    float HQRadiusVehicle = 0.0f;        // command radius of a vehicle HQ
    float infantryVulnerability = 0.0f;
    float thermalImagingMinRange = 0.0f; // night sights from this range count as thermal
    float unknownArmorKE = 0.0f;         // armour shown by unidentified vehicles
    float unknownArmorCE = 0.0f;
    float planeDelay = 0.0f;             // seconds
    int planeDelayRandom = 0;            // seconds of spread
    float heloDelay = 0.0f;
    float planeCASRadius = 0.0f;         // metres
    float planeSEADRadius = 0.0f;

    bool inUse() const { return fromYear != -1; }
    bool contains(int year, int month) const;
};

// The defaults the front end starts from, kept outside the numbered eras of eras.xml.
struct EraDefaults {
    int armyA = 0;
    int armyB = 0;
    int year = 0;
    int month = 0;
};

// Empties World::eras and loads eras.xml into it: era N of the file is record N - 1.
void loadEras(World& world);

// The first era (in file order) whose span contains the date; -1 when none does.
int eraContaining(const World& world, int year, int month);

// The era whose constants apply at the date: the one that contains it, else the nearest
// earlier one, else the earliest; -1 only when there is no era at all.
int eraForDate(const World& world, int year, int month);

// Copies the era's 13 constants into the World in field order.
void copyEraConstants(World& world, const Era& era);

// Reads "defaultDate" ("year,month") of eras.xml; a missing or empty value or part ends
// the start-up naming "defaultDate", and so does a year or month that is not a whole
// number or lies outside the dates of the databases (as invalid data).
DatabaseDate readDefaultDate(World& world);

// Reads "defaultArmyA", "defaultArmyB" and the default date of eras.xml, once the armies
// are loaded. A missing or empty army value ends the start-up with the missing-data
// error of "defaultArmy", an army id that is not a whole number or names no army with
// its invalid-data error.
EraDefaults readEraDefaults(World& world);
