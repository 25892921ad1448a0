#pragma once

#include <array>
#include <cstdint>
#include <string>

// The make-up of one kind of platoon or company, indexed by template id in
// World::formationTemplates. The formations database fills it; so far it is the record
// that formations are built from.
class FormationTemplate {
public:
    std::string getName() const { return name; }
    std::string getSpriteName() const { return sprite; }

    std::array<int, 24> unitTypes{};  // unit type ids of the members, 0 = empty slot
    std::string name;
    std::string sprite;  // resource id of the map symbol
    int type = 0;        // GROUPTYPE_*
    std::uint8_t isCompany = 0;
    std::uint8_t isInfantryHQ = 0;
    std::uint8_t isVehicleHQ = 0;
    int unitCount = 0;
    int cost = 0;
    std::array<std::uint8_t, 24> hasRadio{};
    float moraleMod = 0.0f;
    float trainingMod = 0.0f;
};

inline constexpr int FORMATION_TEMPLATE_CAPACITY = 5000;
