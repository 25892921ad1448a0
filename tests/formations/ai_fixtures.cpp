// The computer opponent's test fixtures: an open battle map in deployment, and formations spawned on it.
#include "formations/ai_fixtures.h"

#include "formations/formation.h"
#include "formations/roster_formation.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

void layOpenField(World& world, int width, int height, int mission, int edge)
{
    allocateMapGrid(world, width, height);
    world.allocatePathBuffers();
    setGroundCondition(world, GROUNDCOND_GOOD);
    initOccupancyLayers(world);
    world.armyA = 1;
    world.armyB = 2;
    world.setScenarioDate(-1, 1985, 6);
    world.mission = mission;
    world.playerStartEdge = edge;
    world.computerOpponent = 1;
    world.forceTypeB = 1;
    world.setupDeploymentZones();
    world.slowTickId = 1;
    const auto inside = [](const std::array<int, 4>& zone) {
        return std::array<int, 2>{zone[0] + 1, zone[1] + 1};
    };
    world.entryPoints = {inside(world.zoneA), inside(world.zoneB), inside(world.reconZoneA), inside(world.reconZoneB)};
    world.mode = GAMEMODE_DEPLOYMENT;
}

Formation& spawnAt(World& world, int templateId, int side, int column, int row)
{
    RosterFormation roster(world, templateId, side);
    world.entryPoints[side == SIDE_A ? 0 : 1] = {column, row};
    world.spawnFormation(roster, side);
    Formation& formation = *world.formations.back();
    // Outside deployment and battle the members are put on their slots at once, anywhere
    // on the map.
    const int mode = world.mode;
    world.mode = GAMEMODE_MENU;
    formation.deployAt(column, row, -1, -1, false, world);
    world.mode = mode;
    formation.update(0.0f, world);
    return formation;
}
