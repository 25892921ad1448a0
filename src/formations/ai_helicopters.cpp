// The computer's attack helicopters: their battle positions, entry and targets at battle start, and the once-per-battle move forward when its attack reaches side A's zone.

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "firesupport/flight.h"
#include "formations/ai_support.h"
#include "platform/random.h"

#include <algorithm>

namespace {

constexpr int kPositionClearing = 15;
constexpr int kSecondPositionReach = 43;

// Recon zone A beyond zone A's bound that faces side B: the helicopters lie forward.
CellRect forwardArea(const World& world)
{
    CellRect area = world.reconZoneA;
    switch (world.playerStartEdge) {
    case EDGE_WEST: area[0] = world.zoneA[2]; break;
    case EDGE_EAST: area[2] = world.zoneA[0]; break;
    case EDGE_NORTH: area[1] = world.zoneA[3]; break;
    case EDGE_SOUTH: area[3] = world.zoneA[1]; break;
    default: break;
    }
    return area;
}

// The entry cell on side B's own map edge, across from position 1 by up to a quarter of
// its distance to that edge.
std::pair<int, int> entryCell(const World& world, int column, int row)
{
    const int edge = world.playerStartEdge;
    const bool acrossRows = sidesFaceEastWest(edge);
    int line = 0;
    switch (edge) {
    case EDGE_WEST: line = world.mapWidth - 1; break;
    case EDGE_NORTH: line = world.mapHeight - 1; break;
    default: break;
    }
    const int distanceToEdge = std::abs(acrossRows ? line - column : line - row);
    int across = acrossRows ? row : column;
    const int quarter = distanceToEdge / 4;
    if (quarter >= 1) {
        const int offset = platform::rand() % quarter;
        across += platform::rand() % 2 == 0 ? offset : -offset;
    }
    const CellRect& zone = world.zoneB;
    if (acrossRows)
        return {line, std::clamp(across, zone[1], std::max(zone[1], zone[3] - 1))};
    return {std::clamp(across, zone[0], std::max(zone[0], zone[2] - 1)), line};
}

void planFlight(World& world, Flight& flight)
{
    const int edge = world.playerStartEdge;
    CellRect area = frontHalf(edge, world.zoneB);
    bool forward = false;
    if (world.mission == MISSION_MEETING) {
        area = frontHalf(edge, world.reconZoneB);
    } else if (world.mission == MISSION_DEFEND) {
        if (platform::rand() % 100 < 25) {
            area = frontHalf(edge, world.reconZoneB);
        } else {
            area = forwardArea(world);
            forward = true;
        }
    }
    int best = 0;
    int column = 0;
    int row = 0;
    if (!world.highestScoredCell(area, true, best, column, row))
        std::tie(column, row) = anyCellIn(world, area);
    world.clearPlacementScores(column, row, kPositionClearing, kPositionClearing);
    flight.position1X = column;
    flight.position1Y = row;

    const CellRect near{std::max(area[0], column - kSecondPositionReach), std::max(area[1], row - kSecondPositionReach),
                        std::min(area[2], column + kSecondPositionReach + 1),
                        std::min(area[3], row + kSecondPositionReach + 1)};
    best = 0;
    int column2 = column;
    int row2 = row;
    if (world.highestScoredCell(near, true, best, column2, row2))
        world.clearPlacementScores(column2, row2, kPositionClearing, kPositionClearing);
    flight.position2X = column2;
    flight.position2Y = row2;

    std::tie(flight.entryX, flight.entryY) = entryCell(world, column, row);
    std::tie(flight.target1X, flight.target1Y) = anyCellIn(world, world.zoneA);
    std::tie(flight.target2X, flight.target2Y) = anyCellIn(world, world.zoneA);
    flight.state = FLIGHT_STATE_INBOUND;
    flight.launch(world);
    // Forward positions wait until the attack reaches side A's zone.
    if (!forward)
        flight.moveToNextPosition(false);
}

}  // namespace

void World::planAiHelicopterPositions()
{
    for (const auto& flight : flights) {
        if (flight->side == SIDE_B && flight->state == FLIGHT_STATE_READY && flight->isHelicopterFlight())
            planFlight(*this, *flight);
    }
}

// Once per battle. The computer's helicopters that wait on their way in go on to their
// next battle position.
void World::scheduleAiHelicopterFlights()
{
    aiHelicoptersScheduled = 1;
    for (const auto& flight : flights) {
        if (flight->side == SIDE_B && flight->state == FLIGHT_STATE_INBOUND && flight->isHelicopterFlight() &&
            !flight->anyAircraftMoving() && !flight->anyAircraftOnMission())
            flight->moveToNextPosition(false);
    }
}
