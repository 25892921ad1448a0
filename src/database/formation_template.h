// Formation templates of formations.xml: the record of a platoon or company an army can field, its value, and the loaders.
#pragma once

#include <array>
#include <string>

class World;

inline constexpr int kFormationMembers = 24;

// The value of a template or flight for an army of the given morale and training, each
// with the template's modifier and clamped to 0..100: two thirds of the cost at 50 and
// 50, never below 1.
int forceValueWith(int cost, float moraleMod, float trainingMod, float morale, float training);

// One kind of platoon or company an army can field (formations.xml): its group type,
// company and headquarters flags, up to 24 member unit types each with a radio flag,
// morale and training modifiers, and its cost.
class FormationTemplate {
public:
    // Reads the record of the id; ends the start-up on a missing or invalid field and on
    // a member unit type id that names no record.
    FormationTemplate(World& world, const std::string& idText);

    void computeCost(const World& world);
    int valueWith(float morale, float training) const;

    std::string getName() const { return name; }
    std::string getSpriteName() const { return sprite; }

    std::array<int, kFormationMembers> unitTypes{};  // member unit type ids; 0 empty
    std::string name;
    std::string sprite;            // the map symbol's sprite id
    int type = 0;                  // GROUPTYPE_*
    bool isCompany = false;        // takes the company discount
    bool isInfantryHQ = false;     // the first member is an infantry HQ team (cost × 4)
    bool isVehicleHQ = false;      // the first member is an HQ vehicle (cost × 2.5)
    int unitCount = 0;             // member slots read
    int cost = 0;                  // at least 1
    std::array<bool, kFormationMembers> hasRadio{};
    float moraleMod = 0.0f;
    float trainingMod = 0.0f;
};

// Creates the record of the id in World::formationTemplates.
void loadFormationTemplate(World& world, const std::string& idText, int id);
// Empties World::formationTemplates and loads formations.xml into it.
void loadFormationTemplates(World& world);
