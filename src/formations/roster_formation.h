#pragma once

#include <array>
#include <cstdint>
#include <memory>

class FormationTemplate;

// One unit of a company on a force roster.
class RosterUnit {
public:
    RosterUnit(int unitTypeId, bool hasRadio);
    RosterUnit() = default;

    int unitTypeId = 0;
    std::uint8_t hasRadio = 0;
    std::uint8_t present = 1;  // the unit was bought and takes part in the battle

    template <class A>
    void fields(A& a)
    {
        a.field(unitTypeId);
        a.field(hasRadio);
        a.field(present);
    }
};

// A company on a force roster, built from a formation template: one roster unit per
// member slot of the template that holds a unit type.
class RosterFormation {
public:
    RosterFormation(int templateId, const FormationTemplate& formationTemplate);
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
