#pragma once

#include <array>
#include <cstdint>
#include <memory>

class World;

// One unit of a company on a force roster: its type, weapons and ammunition loads, and the
// state it brings into battle. The unit built from it at battle start reads it.
class RosterUnit {
public:
    // Everything from the unit type of the id (none when the World has no such type).
    RosterUnit(const World& world, int unitTypeId, int side, bool hasRadio);
    RosterUnit() = default;

    // loads = baseLoads x weaponCounts of each slot with a weapon; 0 elsewhere.
    void scaleAmmunition();

    int unitTypeId = 0;
    std::uint8_t reservedFlag = 0;
    int typeConstant = 0;  // a fixed value of every unit type, kept for the file
    int reservedInt1 = 0;
    int reservedInt2 = 0;
    std::array<int, 6> weaponIds{};
    std::array<int, 6> weaponCounts{};
    std::array<std::array<int, 5>, 6> baseLoads{};  // rounds per weapon, by slot and kind
    std::array<std::array<int, 5>, 6> loads{};      // rounds carried
    std::uint8_t present = 1;  // the unit was bought and takes part in the battle
    int reservedInt3 = 0;
    float damagePoints = 0.0f;
    int men = 0;
    float fatigue = 0.0f;
    int kills = 0;
    int side = 0;
    std::uint8_t hasRadio = 0;

    template <class A>
    void fields(A& a)
    {
        a.field(unitTypeId);
        a.field(reservedFlag);
        a.field(typeConstant);
        a.field(reservedInt1);
        a.field(reservedInt2);
        for (std::size_t slot = 0; slot < weaponIds.size(); ++slot) {
            a.field(weaponIds[slot]);
            a.field(weaponCounts[slot]);
            for (std::size_t kind = 0; kind < baseLoads[slot].size(); ++kind) {
                a.field(baseLoads[slot][kind]);
                a.field(loads[slot][kind]);
            }
        }
        a.field(present);
        a.field(reservedInt3);
        a.field(damagePoints);
        a.field(men);
        a.field(fatigue);
        a.field(kills);
        a.field(side);
        a.field(hasRadio);
    }
};

// A company on a force roster, built from a formation template: one roster unit per
// member slot of the template that holds a unit type.
class RosterFormation {
public:
    RosterFormation(const World& world, int templateId, int side);
    RosterFormation() = default;

    // Non-empty unit slots up to the first empty one.
    int unitSlotCount() const;

    int templateId = 0;
    int groupType = 0;
    int value = 0;
    std::array<std::unique_ptr<RosterUnit>, 24> units;

    // Template id, group type and value; the units follow as a counted list.
    template <class A>
    void fields(A& a)
    {
        a.field(templateId);
        a.field(groupType);
        a.field(value);
    }
};
