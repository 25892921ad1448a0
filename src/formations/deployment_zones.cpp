// The deployment zones of both sides, the placement cursors that walk their front lines, and the entry edge.
#include "platform/random.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <algorithm>

namespace {

using Zone = std::array<int, 4>;  // x1, y1, x2, y2; x2 and y2 one past the last cell

// No man's land between an attacker's and a defender's zone is at most this many cells.
constexpr int kWidestGap = 133;

enum ZoneBound { X1 = 0, Y1 = 1, X2 = 2, Y2 = 3 };

// The placement cursors in World::entryPoints.
std::array<int, 2>& cursorOf(World& world, int side, bool recon)
{
    return world.entryPoints[static_cast<std::size_t>((side == SIDE_A ? 0 : 1) + (recon ? 2 : 0))];
}

const Zone& zoneOf(const World& world, int side, bool recon)
{
    if (side == SIDE_A)
        return recon ? world.reconZoneA : world.zoneA;
    return recon ? world.reconZoneB : world.zoneB;
}

// One step of a cursor along its zone's front line: `along` is the coordinate that runs
// along the line (with its bounds), `back` the one that steps away from the enemy.
void stepAlongLine(int& along, int alongFirst, int alongEnd, int& back, int step, int stepBack)
{
    along += step;
    if (along >= alongEnd) {
        back += stepBack;
        along = alongFirst + 2;
    }
}

// A coordinate the walk has taken outside the zone is drawn anew inside it.
void keepInside(int& value, int first, int end)
{
    if ((value < first || value >= end) && end > first)
        value = first + platform::rand() % (end - first);
}

}  // namespace

// The defender gets a third of the map, the others a quarter; between an attacker and a
// defender the defender's zone reaches forward so that at most kWidestGap cells lie
// between them. The recon zones split the map in the middle of the gap.
void World::setupDeploymentZones()
{
    const int W = mapWidth;
    const int H = mapHeight;
    const int dA = mission == MISSION_DEFEND ? 3 : 4;
    const int dB = mission == MISSION_ADVANCE ? 3 : 4;
    const bool advance = mission == MISSION_ADVANCE;
    const bool defend = mission == MISSION_DEFEND;
    switch (playerStartEdge) {
    case EDGE_WEST: {
        zoneA = {0, 0, W / dA, H};
        zoneB = {W - W / dB, 0, W, H};
        if (zoneB[X1] - zoneA[X2] > kWidestGap) {
            if (advance)
                zoneB[X1] = zoneA[X2] + kWidestGap;
            else if (defend)
                zoneA[X2] = zoneB[X1] - kWidestGap;
        }
        const int mid = (zoneB[X1] + zoneA[X2]) / 2;
        reconZoneA = {0, 0, mid, H};
        reconZoneB = {mid, 0, W, H};
        break;
    }
    case EDGE_NORTH: {
        zoneA = {0, 0, W, H / dA};
        zoneB = {0, H - H / dB, W, H};
        if (zoneB[Y1] - zoneA[Y2] > kWidestGap) {
            if (advance)
                zoneB[Y1] = zoneA[Y2] + kWidestGap;
            else if (defend)
                zoneA[Y2] = zoneB[Y1] - kWidestGap;
        }
        const int mid = (zoneB[Y1] + zoneA[Y2]) / 2;
        reconZoneA = {0, 0, W, mid};
        reconZoneB = {0, mid, W, H};
        break;
    }
    case EDGE_SOUTH: {
        zoneA = {0, H - H / dA, W, H};
        zoneB = {0, 0, W, H / dB};
        if (zoneA[Y1] - zoneB[Y2] > kWidestGap) {
            if (advance)
                zoneB[Y2] = zoneA[Y1] - kWidestGap;
            else if (defend)
                zoneA[Y1] = zoneB[Y2] + kWidestGap;
        }
        const int mid = (zoneA[Y1] + zoneB[Y2]) / 2;
        reconZoneA = {0, mid, W, H};
        reconZoneB = {0, 0, W, mid};
        break;
    }
    case EDGE_EAST: {
        zoneA = {W - W / dA, 0, W, H};
        zoneB = {0, 0, W / dB, H};
        if (zoneA[X1] - zoneB[X2] > kWidestGap) {
            if (advance)
                zoneB[X2] = zoneA[X1] - kWidestGap;
            else if (defend)
                zoneA[X1] = zoneB[X2] + kWidestGap;
        }
        const int mid = (zoneB[X2] + zoneA[X1]) / 2;
        reconZoneA = {mid, 0, W, H};
        reconZoneB = {0, 0, mid, H};
        break;
    }
    default:
        break;
    }
}

int World::zoneX1(int recon) const { return (recon ? reconZoneA : zoneA)[X1]; }
int World::zoneY1(int recon) const { return (recon ? reconZoneA : zoneA)[Y1]; }
int World::zoneX2(int recon) const { return (recon ? reconZoneA : zoneA)[X2]; }
int World::zoneY2(int recon) const { return (recon ? reconZoneA : zoneA)[Y2]; }
int World::zoneBX1(int recon) const { return (recon ? reconZoneB : zoneB)[X1]; }
int World::zoneBY1(int recon) const { return (recon ? reconZoneB : zoneB)[Y1]; }
int World::zoneBX2(int recon) const { return (recon ? reconZoneB : zoneB)[X2]; }
int World::zoneBY2(int recon) const { return (recon ? reconZoneB : zoneB)[Y2]; }

int World::deployCursorAX(int recon) const { return entryPoints[recon ? 2 : 0][0]; }
int World::deployCursorAY(int recon) const { return entryPoints[recon ? 2 : 0][1]; }
int World::deployCursorBX(int recon) const { return entryPoints[recon ? 3 : 1][0]; }
int World::deployCursorBY(int recon) const { return entryPoints[recon ? 3 : 1][1]; }

// The cursor walks along its zone's front line and steps back from the enemy when the
// line is full: side A's units spread by a 64th of the zone's breadth, side B's packed
// cell by cell two lines apart.
void World::nextDeployCell(int side, bool recon)
{
    if (side != SIDE_A && side != SIDE_B)
        return;
    std::array<int, 2>& cursor = cursorOf(*this, side, recon);
    int& column = cursor[0];
    int& row = cursor[1];
    const Zone& zone = zoneOf(*this, side, recon);
    if (side == SIDE_A) {
        const bool alongRows = sidesFaceEastWest(playerStartEdge);
        const int breadth = alongRows ? zone[Y2] - zone[Y1] : zone[X2] - zone[X1];
        const int step = std::max(1, breadth / 64);
        const int stepBack = std::max(1, step / 2);
        switch (playerStartEdge) {
        case EDGE_WEST: stepAlongLine(row, zone[Y1], zone[Y2], column, step, -stepBack); break;
        case EDGE_NORTH: stepAlongLine(column, zone[X1], zone[X2], row, step, -stepBack); break;
        case EDGE_SOUTH: stepAlongLine(column, zone[X1], zone[X2], row, step, stepBack); break;
        case EDGE_EAST: stepAlongLine(row, zone[Y1], zone[Y2], column, step, stepBack); break;
        default: break;
        }
    } else {
        switch (playerStartEdge) {
        case EDGE_WEST: stepAlongLine(row, zone[Y1], zone[Y2], column, 1, 2); break;
        case EDGE_NORTH: stepAlongLine(column, zone[X1], zone[X2], row, 1, 2); break;
        case EDGE_SOUTH: stepAlongLine(column, zone[X1], zone[X2], row, 1, -2); break;
        case EDGE_EAST: stepAlongLine(row, zone[Y1], zone[Y2], column, 1, -2); break;
        default: break;
        }
    }
    keepInside(column, zone[X1], zone[X2]);
    keepInside(row, zone[Y1], zone[Y2]);
}

bool World::isOnEntryEdge(int column, int row) const
{
    const bool withinRows = zoneA[Y1] <= row && row < zoneA[Y2];
    const bool withinColumns = zoneA[X1] <= column && column < zoneA[X2];
    switch (playerStartEdge) {
    case EDGE_WEST: return column == zoneA[X1] && withinRows;
    case EDGE_EAST: return column == zoneA[X2] - 1 && withinRows;
    case EDGE_NORTH: return row == zoneA[Y1] && withinColumns;
    case EDGE_SOUTH: return row == zoneA[Y2] - 1 && withinColumns;
    default: return false;
    }
}
