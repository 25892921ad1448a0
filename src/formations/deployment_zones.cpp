#include "shell/scenario_codes.h"
#include "shell/world.h"

namespace {

// The defender holds a deeper zone than the attacker; a meeting gives both a quarter.
int zoneDepth(int extent, bool defending, bool attacking)
{
    if (defending)
        return extent / 3;
    if (attacking)
        return extent / 5;
    return extent / 4;
}

// A strip along one map edge, depth cells deep: 1 west, 2 north, 3 south, 4 east.
std::array<int, 4> edgeStrip(int edge, int depth, int width, int height)
{
    switch (edge) {
    case 1: return {0, 0, depth, height};
    case 2: return {0, 0, width, depth};
    case 3: return {0, height - depth, width, height};
    case 4: return {width - depth, 0, width, height};
    default: return {0, 0, width, height};
    }
}

int oppositeEdge(int edge)
{
    switch (edge) {
    case 1: return 4;
    case 2: return 3;
    case 3: return 2;
    case 4: return 1;
    default: return edge;
    }
}

}  // namespace

// Each side deploys along its own edge, side B opposite side A; the reconnaissance zone
// reaches an eighth of the map further forward.
void World::setupDeploymentZones()
{
    const bool acrossWidth = playerStartEdge == 1 || playerStartEdge == 4;
    const int extent = acrossWidth ? mapWidth : mapHeight;
    const int depthA = zoneDepth(extent, mission == MISSION_DEFEND, mission == MISSION_ADVANCE);
    const int depthB = zoneDepth(extent, mission == MISSION_ADVANCE, mission == MISSION_DEFEND);
    const int reconReach = extent / 8;
    const int edgeB = oppositeEdge(playerStartEdge);
    zoneA = edgeStrip(playerStartEdge, depthA, mapWidth, mapHeight);
    zoneB = edgeStrip(edgeB, depthB, mapWidth, mapHeight);
    reconZoneA = edgeStrip(playerStartEdge, depthA + reconReach, mapWidth, mapHeight);
    reconZoneB = edgeStrip(edgeB, depthB + reconReach, mapWidth, mapHeight);
}

int World::zoneX1(int recon) const { return (recon ? reconZoneA : zoneA)[0]; }
int World::zoneY1(int recon) const { return (recon ? reconZoneA : zoneA)[1]; }
int World::zoneX2(int recon) const { return (recon ? reconZoneA : zoneA)[2]; }
int World::zoneY2(int recon) const { return (recon ? reconZoneA : zoneA)[3]; }
int World::zoneBX1(int recon) const { return (recon ? reconZoneB : zoneB)[0]; }
int World::zoneBY1(int recon) const { return (recon ? reconZoneB : zoneB)[1]; }
int World::zoneBX2(int recon) const { return (recon ? reconZoneB : zoneB)[2]; }
int World::zoneBY2(int recon) const { return (recon ? reconZoneB : zoneB)[3]; }
