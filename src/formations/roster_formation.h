// The force rosters: companies and their units with weapons and ammunition loads, carried from the purchase into battle.
#pragma once

#include "database/database_words.h"
#include "database/unit_type.h"
#include "platform/binary_io.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_codes.h"

#include <array>
#include <cstdint>
#include <memory>

class World;

inline constexpr int ROSTER_UNIT_SLOTS = 24;
inline constexpr int ROSTER_WEAPON_SLOTS = 6;
inline constexpr int ROSTER_AMMO_KINDS = 5;
inline constexpr int ROSTER_SIZE = 100;  // roster formations per side

// One unit of a roster formation: its type, weapons and ammunition loads, and the state it
// brings into battle. The unit built from it at battle start reads it; nothing in the
// battle changes it.
class RosterUnit {
public:
    // Everything from World::unitTypes[unitTypeId] (a missing type leaves the type's
    // values at 0); side 1 or 5.
    RosterUnit(const World& world, int unitTypeId, int side, bool hasRadio);
    RosterUnit() = default;

    // The battle file's record, named as a refusal names it ("the 3rd unit of side A's 1st
    // roster formation"). A short record, or one naming a unit type or weapon the World
    // does not hold, a side other than 1 or 5 or more men than the type has, is refused
    // with SavedBattleError.
    static std::unique_ptr<RosterUnit> load(platform::BinaryReader& in, const World& world, const std::string& name);
    void save(platform::BinaryWriter& out) { fields(out); }

    // loads = baseLoads x weaponCounts of each slot with a weapon; 0 in the others.
    void scaleAmmunition();

    using SlotInts = std::array<std::int32_t, ROSTER_WEAPON_SLOTS>;
    using SlotLoads = std::array<std::array<std::int32_t, ROSTER_AMMO_KINDS>, ROSTER_WEAPON_SLOTS>;

    std::int32_t unitTypeId = 0;
    std::uint8_t reservedFlag = 0;
    std::int32_t typeConstant = 0;  // the unit type's fixed roster value, kept for the file
    std::int32_t reservedInt1 = 0;
    std::int32_t reservedInt2 = 0;
    SlotInts weaponIds{};       // 0 = no weapon in the slot
    SlotInts weaponCounts{};
    SlotLoads baseLoads{};      // rounds per weapon, by slot and ammunition kind
    SlotLoads loads{};          // rounds carried
    std::uint8_t present = 1;   // takes part in the battle
    std::int32_t reservedInt3 = 0;
    float damagePoints = 0.0f;  // damage it starts the battle with
    std::int32_t men = 0;
    float fatigue = 0.0f;
    std::int32_t kills = 0;     // the unit's starting kills
    std::int32_t side = 0;
    std::uint8_t hasRadio = 0;

    // The 331-byte record in file order; each slot's weapon with its count, then each
    // ammunition kind's base load followed by its load.
    template <class A>
    void fields(A& a)
    {
        a.field(unitTypeId, "unit type", isUnitTypeId);
        a.field(reservedFlag, "kept value", keptForTheFile);
        a.field(typeConstant, "kept value", keptForTheFile);
        a.field(reservedInt1, "kept value", keptForTheFile);
        a.field(reservedInt2, "kept value", keptForTheFile);
        for (std::size_t slot = 0; slot < weaponIds.size(); ++slot) {
            a.field(weaponIds[slot], "weapon", isWeaponIdOrNone);
            a.field(weaponCounts[slot], "weapons", 0, kMostWeapons);
            for (std::size_t kind = 0; kind < baseLoads[slot].size(); ++kind) {
                a.field(baseLoads[slot][kind], "rounds", 0, kMostRounds);
                a.field(loads[slot][kind], "rounds", 0, kMostRounds);
            }
        }
        a.field(present);
        a.field(reservedInt3, "kept value", keptForTheFile);
        a.field(damagePoints);
        a.field(men, "men", 0, kMaxMen);
        a.field(fatigue);
        a.field(kills);
        a.field(side, "side", FieldCodes{SIDE_A, SIDE_B});
        a.field(hasRadio);
    }

    // No more men than its type has.
    void checkSavedRecord(SavedFieldCheck& check) const;

    // Weapons of a slot and rounds of a load that no unit comes near.
    static constexpr int kMostWeapons = 1000;
    static constexpr int kMostRounds = 1000000;
};

// One company or platoon of a side's force roster, built from a formation template: slot
// i holds the unit of the template's unit slot i, or nothing for an empty slot.
class RosterFormation {
public:
    // From World::formationTemplates[templateId]; a missing template gives no units.
    RosterFormation(const World& world, int templateId, int side);
    RosterFormation() = default;

    // The battle file's record: the three numbers, the count of units and their records,
    // named as a refusal names it ("side A's 1st roster formation"). Refused with
    // SavedBattleError when short or naming what the World does not hold.
    static std::unique_ptr<RosterFormation> load(platform::BinaryReader& in, const World& world,
                                                 const std::string& name);
    // Writes the leading run of units (up to the first empty slot).
    void save(platform::BinaryWriter& out);

    // Units in any slot whose present flag is set.
    int presentUnitCount() const;
    // Units in any slot; an empty slot between them does not end the count.
    int unitSlotCount() const;

    std::int32_t templateId = 0;
    std::int32_t groupType = 0;  // GROUPTYPE_* of the template
    std::int32_t side = 0;       // SIDE_A or SIDE_B
    std::array<std::unique_ptr<RosterUnit>, ROSTER_UNIT_SLOTS> units;

    template <class A>
    void fields(A& a)
    {
        a.field(templateId, "formation template", isFormationTemplateId);
        a.field(groupType, "group type", 1, GROUPTYPE_ENGINEER_MECH);
        a.field(side, "side", FieldCodes{SIDE_A, SIDE_B});
    }
};

using Roster = std::array<std::unique_ptr<RosterFormation>, ROSTER_SIZE>;

// The formation takes the roster's first empty entry; false (and the formation dropped)
// when all entries are in use.
bool addToRoster(Roster& roster, std::unique_ptr<RosterFormation> formation);
