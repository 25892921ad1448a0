#pragma once

#include "formations/formation_codes.h"

#include <array>
#include <cstdint>
#include <string>

class Unit;
class World;

// One platoon or company in battle, built from a formation template. Owned by
// World::formations; its members belong to World::units.
class Formation {
public:
    // Takes its name, map symbol, group type and company and HQ flags from
    // World::formationTemplates[templateId]; a missing template leaves them empty.
    Formation(World& world, int templateId, int side, int id);

    // Formations stay for the whole battle.
    bool update(float) { return true; }

    // The following members include both vehicles and teams.
    bool isMixed() const;
    // Following members that are vehicles.
    int vehicleCount() const;
    // Members that follow formation orders.
    int followingCount() const;

    int templateId = 0;
    int side = 0;
    int id = 0;
    std::string name;
    std::string spriteName;  // the map symbol's resource id
    int groupType = 0;       // GROUPTYPE_*
    std::uint8_t isCompany = 0;
    std::uint8_t isInfantryHQ = 0;
    std::uint8_t isVehicleHQ = 0;
    std::array<Unit*, 24> members{};
    int shape = FORMATION_LINE;
    int pathType = PATH_QUICKEST;  // what its members' path searches weigh
};

void setFormationName(Formation& formation, const std::string& name);
