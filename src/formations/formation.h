#pragma once

#include "formations/formation_codes.h"

#include <array>
#include <cstdint>
#include <string>

class Unit;
class World;
namespace platform {
class GraphicContext;
}

// Spacings of a formation: indexes of Formation::spacingCells.
enum FormationSpacing : int {
    SPACING_NARROW = 0,
    SPACING_NORMAL = 1,
    SPACING_WIDE = 2,
};

// One platoon or company in battle, built from a formation template. Owned by
// World::formations; its members belong to World::units.
class Formation {
public:
    // Takes its name, map symbol, group type and company and HQ flags from
    // World::formationTemplates[templateId]; a missing template leaves them empty.
    Formation(World& world, int templateId, int side, int id);
    // A record to be filled by a saved battle's loader.
    Formation() = default;
    // What the template gives (name aside): symbol, group type, company and HQ flags.
    void takeFromTemplate(const World& world);

    // Formations stay for the whole battle.
    bool update(float) { return true; }

    // The following members include both vehicles and teams.
    bool isMixed() const;
    // Following members that are vehicles.
    int vehicleCount() const;
    // Members that follow formation orders.
    int followingCount() const;
    // The member leaves: it loses its leader flag, pace and following, the later members
    // move up, and a new leader is chosen. False when no leader is left.
    bool releaseMember(int unitId, World& world);
    // The first member on the map that follows (any member on the map with anyMember)
    // becomes the leader; false when none qualifies.
    bool chooseLeader(bool anyMember);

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
    std::array<int, 3> spacingCells{2, 4, 6};  // cells between members by spacing
    int spacing = SPACING_NORMAL;
    float heading = 0.0f;  // compass degrees
    void setHeading(float value) { heading = value; }

    // The saved record; what comes from the template is taken again on loading.
    template <class A>
    void fields(A& a)
    {
        a.field(templateId);
        a.field(side);
        a.field(id);
        a.field(name);
    }

    // Places the members at once on free cells around (column, row), in rows of up to
    // five across the side's front; the defend point (-1 for none) is kept for its orders.
    void deployAt(int column, int row, int defendColumn, int defendRow, int flag, World& world);
    int defendColumn = -1;
    int defendRow = -1;
    int shape = FORMATION_LINE;
    int pathType = PATH_QUICKEST;  // what its members' path searches weigh

    // Draws the formation's symbol on the battle map (formations/formation_drawing.cpp).
    void draw(platform::GraphicContext& gc, World& world);
};

void setFormationName(Formation& formation, const std::string& name);
