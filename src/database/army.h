// Armies of armies.xml: the record with its periods of army-wide values and the formations and flights it fields by date.
#pragma once

#include "database/database_sprite.h"

#include <array>
#include <memory>
#include <string>

class World;

inline constexpr int kArmySlots = 50;  // army ids 1..49; slot 0 stays empty
inline constexpr int kArmyPeriods = 50;
inline constexpr int kArmyForceEntries = 500;

// A formation or flight template an army may field, and the span of dates in which it
// has it. An empty entry has template id 0 and dates -1.
struct ArmyForceEntry {
    int templateId = 0;
    int fromYear = -1;
    int fromMonth = -1;
    int toYear = -1;
    int toMonth = -1;

    // Whether the army fields it at the date (both ends of its span included).
    bool isAvailableAt(int year, int month) const;
};

// The army-wide values of a span of dates (both ends included).
struct ArmyPeriod {
    int fromYear = -1;
    int fromMonth = -1;
    int toYear = -1;
    int toMonth = -1;
    std::unique_ptr<platform::Sprite> spriteFlag;
    float morale = 0.0f;
    float training = 0.0f;
    int combatPowerMod = 0;
    float commandDelay = 0.0f;     // seconds
    float commandDelayMod = 0.0f;  // added seconds per headquarters level
    float artyDelayMin = 0.0f;
    float artyDelayMax = 0.0f;
    bool artyAIFireOutsideTRP = false;
    bool artyHasMines = false;
    int artyCostPerTube = 0;
    int artyTubeNum = 0;
    int artyTRPNum = 0;
    int artyAmmoPerTube = 0;
    int artyHEPercent = 0;
    int artyDPICMPercent = 0;
    int artySmokePercent = 0;
    int artyIlluminationPercent = 0;
    int AIVisualContactDismountRangeMin = 0;
    int AIVisualContactDismountRangeMax = 0;
    int MGPillboxUnitID = 0;       // the army's machine-gun pillbox unit type; 0 none

    bool contains(int year, int month) const;
};

// One nation's forces as they change over the years (armies.xml). Every value is asked
// for at a date: the first period that contains the date answers, and a date in no
// period gets 0, false or null.
class Army {
public:
    explicit Army(std::string name);

    // Checked appends: an entry beyond the list's capacity is dropped (false).
    bool addFormation(int templateId, int fromYear, int fromMonth, int toYear, int toMonth);
    bool addFlight(int templateId, int fromYear, int fromMonth, int toYear, int toMonth);

    // Read one period ("3/date2") or force entry ("3/formation7", "3/flight1") and add it;
    // a list that is full, or a template or unit type id that names no record, ends the
    // start-up naming the address.
    void parsePeriod(World& world, const std::string& prefix);
    void parseFormation(World& world, const std::string& address);
    void parseFlight(World& world, const std::string& address);

    const platform::Sprite* flagSpriteAt(int year, int month) const;
    // Stops at the first empty period.
    bool isAvailableAt(int year, int month) const;
    float moraleAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::morale); }
    float trainingAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::training); }
    int combatPowerModAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::combatPowerMod); }
    // The base delay plus the per-level delay for a headquarters level, capped at 2.
    float commandDelayAt(int year, int month, int level) const;
    float commandDelayModAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::commandDelayMod); }
    float artyDelayMinAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyDelayMin); }
    float artyDelayMaxAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyDelayMax); }
    bool artyAIFireOutsideTRPAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyAIFireOutsideTRP); }
    bool artyHasMinesAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyHasMines); }
    int artyCostPerTubeAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyCostPerTube); }
    int artyTubeNumAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyTubeNum); }
    int artyTRPNumAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyTRPNum); }
    int artyAmmoPerTubeAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyAmmoPerTube); }
    int artyHEPercentAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyHEPercent); }
    int artyDPICMPercentAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyDPICMPercent); }
    int artySmokePercentAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artySmokePercent); }
    int artyIlluminationPercentAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::artyIlluminationPercent); }
    int MGPillboxUnitIDAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::MGPillboxUnitID); }
    int AIVisualContactDismountRangeMinAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::AIVisualContactDismountRangeMin); }
    int AIVisualContactDismountRangeMaxAt(int year, int month) const { return periodValue(year, month, &ArmyPeriod::AIVisualContactDismountRangeMax); }

    std::string name;
    int formationCount = 0;
    int flightCount = 0;
    int periodCount = 0;
    std::array<ArmyForceEntry, kArmyForceEntries> formations;
    std::array<ArmyForceEntry, kArmyForceEntries> flights;
    std::array<ArmyPeriod, kArmyPeriods> periods;

private:
    // The first period that contains the date, or null. Overlapping periods resolve to
    // the one read first.
    const ArmyPeriod* periodAt(int year, int month) const;

    template <class T>
    T periodValue(int year, int month, T ArmyPeriod::*field) const
    {
        const ArmyPeriod* period = periodAt(year, month);
        return period ? period->*field : T{};
    }
};

// Empties World::armies and loads armies.xml into it: armies 1, 2, ... as long as the
// id has a name, each with its periods, formations and flights, each list up to its
// first gap.
void loadArmies(World& world);

// The army of a number (World::armyA, World::armyB); null for a number that names none.
const Army* armyNumbered(const World& world, int number);

// The army a side fields in the battle: side A's army, else side B's; null when the
// number names no army.
const Army* armyOfSide(const World& world, int side);
