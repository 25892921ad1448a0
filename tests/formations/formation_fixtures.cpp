// Formation test fixtures: the formation sprites, an open battle map, and formations spawned from templates.
#include "formations/formation_fixtures.h"

#include "database/database_fixtures.h"
#include "formations/formation.h"
#include "formations/roster_formation.h"
#include "shell/scenario_codes.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

namespace {

// Every sprite shares the same image file and has a centred origin and hotspot, so only the name
// differs between elements.
std::string spriteElement(const std::string& id)
{
    return "  <sprite name=\"" + id + "\" file=\"marker.png\" origin=\"center\" hotspot=\"center\"/>\n";
}

}  // namespace

std::string formationSpriteXml()
{
    std::string xml = spriteElement("spritecompany");
    // Walks every shape code from FORMATION_LINE to FORMATION_FREE and every spacing from narrow
    // to wide, so both ranges must be contiguous integer codes.
    for (int shape = FORMATION_LINE; shape <= FORMATION_FREE; ++shape) {
        for (int spacing = SPACING_NARROW; spacing <= SPACING_WIDE; ++spacing) {
            // The march shares the column's symbols.
            if (shape != FORMATION_MARCH)
                xml += spriteElement(Formation::shapeSpriteName(shape, spacing));
        }
    }
    return xml;
}

void addFormationSprites(World& world, std::initializer_list<std::string> symbols)
{
    world.resources.addResources(document(formationSpriteXml(), "resources.xml"));
    std::string custom;
    for (const std::string& symbol : symbols)
        custom += spriteElement(symbol);
    // The template symbols go into the custom resources, apart from the standard formation
    // sprites; an empty symbol list still adds an empty document.
    world.customResources.addResources(document(custom, "resources_custom.xml"));
}

void layOpenBattle(World& world, int mode)
{
    allocateMapGrid(world, 40, 30);
    world.allocatePathBuffers();
    setGroundCondition(world, GROUNDCOND_GOOD);
    initOccupancyLayers(world);
    world.armyA = 1;
    world.armyB = 2;
    world.setScenarioDate(-1, 1985, 6);
    world.mission = MISSION_MEETING;
    // The zones are computed from the mission set on the line above.
    world.setupDeploymentZones();
    // Slots 0 and 1 hold the cursors of sides A and B, and slot 2 holds side A's recon cursor;
    // each column falls inside its side's zone.
    world.entryPoints = {{{8, 5}, {31, 5}, {9, 5}, {30, 5}}};
    world.mode = mode;
}

Formation& spawnFromTemplate(World& world, int templateId, int side)
{
    RosterFormation roster(world, templateId, side);
    world.spawnFormation(roster, side);
    // spawnFormation appends the new formation, so the last entry is the one just spawned.
    return *world.formations.back();
}
